/*
 * Runs an external processing library from a slot of the work and serves the callbacks it makes
 * while it runs. ExecuterModule finds or creates the slot for a path, and ExecuterCase loads the
 * library, resolves its four entry points, snapshots the work, fills the exchange record's
 * callbacks, then calls DLLIdentifier, DLLInitialiser, DLLExecuter and DLLSupprimer in that order
 * before unloading. The file-global gActif points at the running instance from before
 * identification until after DLLSupprimer, and every callback reaches the run only through it. Any
 * failure keeps its first reason, stops later callbacks and restores the snapshot. Library window
 * numbers become curve windows through carte_, and library variable records become table variables
 * through PublierVariables, CopierDescription and TransfererPoints.
 */
#include "core/files/ModulesTraitement.h"

#include "core/files/BureauModules.h"
#include "core/files/FichierTravail.h"
#include "core/store/CopiesVariables.h"
#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/store/TableVariables.h"
#include "core/texte/CodageTexte.h"
#include "core/travail/Travail.h"
#include "core/windows/CommandesEchelles.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/TableFenetres.h"

#include "pelavorine/traitement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace pelavorine {

namespace {

// The file a library path names: an absolute path as it is; a relative one in the program's
// library folders only (empty when none holds it).
QString CheminBibliotheque(const QString& chemin) {
    // An absolute path is returned even when no file is there; the later load then reports it.
    if (QDir::isAbsolutePath(chemin)) return chemin;
    // With no application object there is no program folder, so a relative path gives an empty
    // name, which ExecuterCase treats as a failed load.
    if (!QCoreApplication::instance()) return {};
    const QDir programme(QCoreApplication::applicationDirPath());
    // The program folder is tried before the library folder beside it, and the first existing file
    // wins.
    for (const QString& dossier :
         {programme.path(), programme.filePath(QStringLiteral("../lib/pelavorine"))}) {
        const QFileInfo candidat(QDir(dossier).filePath(chemin));
        if (candidat.isFile()) return candidat.absoluteFilePath();
    }
    return {};
}

// The curve window used when a library window maps to no free curve window (a carte entry of 0).
constexpr int kFenetreSecours = 16;
constexpr int kFamilleModule = 0x0C;
// Largest capacity and point count accepted from a library; VerifierEchange and FixerNbPoint fail
// the run above it.
constexpr int kCapaciteMax = 65535;
// Capacities of the library's counted strings, checked against their length byte; a longer one
// fails the run. kLongueurUniteUtile is the shorter length kept when a unit is copied into a
// variable.
constexpr int kLongueurNomModule = 40;
constexpr int kLongueurUnite = 14;
constexpr int kLongueurUniteUtile = 10;
constexpr int kLongueurEchelle = 13;
constexpr int kLongueurTitre = 81;

// The one library running in the whole program, for the services it calls.
ModulesTraitement* gActif = nullptr;

// Translations are looked up under the context "ModulesTraitement".
QString Tr(const char* texte) {
    return QCoreApplication::translate("ModulesTraitement", texte);
}

// Reads a counted string whose first byte holds the length, capped at capacite: a length byte of
// 50 with capacite 40 reads 40 bytes. A null pointer gives an empty string; names and units use
// the Greek-font table by default.
QString Lire(const std::uint8_t* texte, int capacite, codage::Champ champ = codage::Champ::Grec) {
    if (!texte) return {};
    const int n = std::min<int>(texte[0], capacite);
    return codage::Decoder(QByteArray(reinterpret_cast<const char*>(texte + 1), n), champ);
}

// Encodes, cuts to capacite bytes and stores the length in byte 0, so the buffer needs capacite +
// 1 bytes. texte is not checked here; callers test it for null first.
void Ecrire(std::uint8_t* texte, const QString& valeur, int capacite,
            codage::Champ champ = codage::Champ::Grec) {
    const QByteArray octets = codage::Encoder(valeur, champ).left(capacite);
    texte[0] = static_cast<std::uint8_t>(octets.size());
    std::memcpy(texte + 1, octets.constData(), static_cast<std::size_t>(octets.size()));
}

// A record counts only when it exists and its deletion mark is 0.
bool Present(const PelavorineVariableModule* v) {
    return v && v->supprimee == 0;
}

bool Present(const PelavorineFenetreModule* f) {
    return f && f->supprimee == 0;
}

// Window k is bit k % 8 of byte k / 8: for k = 10 that is bit 2 of byte 1.
bool DansFenetre(const PelavorineVariableModule& v, int k) {
    return (v.fenetres[k / 8] >> (k % 8)) & 1;
}

// A service's work, unless the run already failed; an exception ends the run's services.
template <typename R, typename F> R Garder(R parDefaut, F&& travail) {
    // Every callback goes through here: with no run, or once the run has failed, the work is
    // skipped and parDefaut returned.
    ModulesTraitement* m = gActif;
    if (!m || m->Echoue()) return parDefaut;
    try {
        return travail(*m);
    } catch (const std::exception& e) {
        // An exception does not cross back into the library; Echouer records it and all later
        // callbacks become no-ops.
        m->Echouer(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        m->Echouer(Tr("exception inconnue"));
    }
    return parDefaut;
}

// The same for a service that reads the library's records: they are checked first.
template <typename R, typename F> R GarderRecords(R parDefaut, F&& travail) {
    // Callbacks that read variable or window records first validate the whole exchange record; a
    // bad record fails the run before the work reads it.
    return Garder(parDefaut, [&](ModulesTraitement& m) -> R {
        if (const QString raison = m.VerifierEchange(); !raison.isEmpty()) {
            m.Echouer(raison);
            return parDefaut;
        }
        return travail(m);
    });
}

// The outer lambdas capture nothing, so they convert to the record's plain function pointers; they
// find the run through gActif alone.
void Services(PelavorineEchange& e) {
    e.AfficherCurseur = [](std::int32_t w, double x, double y) {
        Garder(0, [&](ModulesTraitement& m) {
            const int f = m.FenetreDe(w);
            const int mode = m.Echange()->modeCurseur;
            // The cursor is shown in a mapped window, or with window 0 when mode is 0 and the call
            // names no window or all windows.
            if (f != 0 || (mode == 0 && (w == 0 || w == PELAVORINE_TOUTES_FENETRES)))
                m.Bureau().AfficherCurseur(f, mode, x, y, m.Echange()->couleurCurseur,
                                           m.Echange()->brasX, m.Echange()->brasY);
            return 0;
        });
    };
    e.TransfererTout = [] {
        GarderRecords(0, [](ModulesTraitement& m) {
            m.TransfererPoints(0);
            return 0;
        });
    };
    // k is the point number handed to TracerPoint; its sign chooses how much of the curve is
    // redrawn.
    e.TracerPoint = [](std::int32_t k) {
        GarderRecords(0, [&](ModulesTraitement& m) {
            m.TracerPoint(k);
            return 0;
        });
    };
    // PublierVariables(true) already applies the windows, which transfers all points; the points
    // are then transferred a second time.
    e.ToutPublier = [] {
        GarderRecords(0, [](ModulesTraitement& m) {
            m.PublierVariables(true);
            m.TransfererPoints(0);
            return 0;
        });
    };
    e.CreerLesVariables = [] {
        GarderRecords(0, [](ModulesTraitement& m) {
            m.PublierVariables(false);
            return 0;
        });
    };
    e.OuvrirFenetre = [](std::int32_t w) {
        GarderRecords(0, [&](ModulesTraitement& m) {
            m.OuvrirFenetre(w);
            return 0;
        });
    };
    e.RetracerFenetre = [](std::int32_t w) {
        Garder(0, [&](ModulesTraitement& m) {
            const TableFenetres& fenetres = m.LeTravail().TableDesFenetres();
            // Window 0 or the all-windows value redraws every existing curve window; otherwise
            // only the one mapped from w.
            for (int f = 1; f <= TableFenetres::NbFenetres; ++f)
                if (fenetres.Existe(f) &&
                    (f == m.FenetreDe(w) || w == 0 || w == PELAVORINE_TOUTES_FENETRES)) {
                    m.Bureau().Graduer(f);
                    m.Bureau().TracerCourbes(f);
                }
            return 0;
        });
    };
    e.AppliquerFenetres = [](std::int32_t v) {
        // This value skips the work entirely, even the record check.
        if (v == PELAVORINE_NE_RIEN_APPLIQUER) return;
        GarderRecords(0, [](ModulesTraitement& m) {
            m.AppliquerFenetres();
            return 0;
        });
    };
    e.GraduerFenetre = [](std::int32_t w) {
        Garder(0, [&](ModulesTraitement& m) {
            const TableFenetres& fenetres = m.LeTravail().TableDesFenetres();
            for (int f = 1; f <= TableFenetres::NbFenetres; ++f)
                if (fenetres.Existe(f) &&
                    (f == m.FenetreDe(w) || w == 0 || w == PELAVORINE_TOUTES_FENETRES))
                    m.Bureau().Graduer(f);
            return 0;
        });
    };
    // The outputs are written only when the conversion succeeds; an unmapped or closed window
    // leaves them untouched and shows a message.
    e.ValeursEnPixels = [](std::int32_t w, std::int32_t* px, std::int32_t* py, double x, double y) {
        Garder(0, [&](ModulesTraitement& m) {
            int a = 0;
            int b = 0;
            const int f = m.FenetreDe(w);
            if (f == 0 || !m.LeTravail().TableDesFenetres().Existe(f)) {
                m.LeTravail().hote().Information(
                    Tr("Plus de fenêtre disponible. Fermer les fenêtres inutiles"));
                return 0;
            }
            if (m.Bureau().ValeursEnPixels(f, x, y, a, b)) {
                if (px) *px = a;
                if (py) *py = b;
            }
            return 0;
        });
    };
    e.PixelsEnValeurs = [](std::int32_t w, std::int32_t sx, std::int32_t sy, double* x, double* y) {
        Garder(0, [&](ModulesTraitement& m) {
            double a = 0;
            double b = 0;
            const int f = m.FenetreDe(w);
            if (f == 0 || !m.LeTravail().TableDesFenetres().Existe(f)) {
                m.LeTravail().hote().Information(
                    Tr("Plus de fenêtre disponible. Fermer les fenêtres inutiles"));
                return 0;
            }
            if (m.Bureau().PixelsEnValeurs(f, sx, sy, a, b)) {
                if (x) *x = a;
                if (y) *y = b;
            }
            return 0;
        });
    };
    e.ObjetFenetre = [](std::int32_t w) -> void* {
        return Garder<void*>(nullptr, [&](ModulesTraitement& m) -> void* {
            const int f = m.FenetreDe(w);
            return f ? m.Bureau().ObjetFenetre(f) : nullptr;
        });
    };
    e.FermerFenetre = [](std::int32_t n) {
        Garder(0, [&](ModulesTraitement& m) {
            // n is a curve window number, not a library one; outside 1..NbFenetres it is passed as
            // 0.
            m.Bureau().FermerFenetre(n >= 1 && n <= TableFenetres::NbFenetres ? n : 0);
            return 0;
        });
    };
    e.DebutListe = [] {
        Garder(0, [](ModulesTraitement& m) {
            m.DebutListe();
            return 0;
        });
    };
    e.VariableSuivante = [](std::int16_t origine, std::uint8_t* nom) {
        Garder(0, [&](ModulesTraitement& m) {
            const QString suivante = m.VariableSuivante(origine);
            // At the end of the list an empty counted string is written.
            if (nom) Ecrire(nom, suivante, TableVariables::LongueurNom);
            return 0;
        });
    };
    e.DecrireVariable = [](const std::uint8_t* nom) -> PelavorineVariableModule* {
        return Garder<PelavorineVariableModule*>(
            nullptr, [&](ModulesTraitement& m) -> PelavorineVariableModule* {
                // The returned record is the single description_ buffer, overwritten by the next
                // call; the cast only adapts it to the record's non-const pointer type.
                return const_cast<PelavorineVariableModule*>(m.DecrireVariable(Lire(nom, 255)));
            });
    };
    e.RenommerVariable = [](const std::uint8_t* ancien, const std::uint8_t* nouveau) {
        return Garder<std::int32_t>(0, [&](ModulesTraitement& m) -> std::int32_t {
            return m.RenommerVariable(Lire(ancien, 255), Lire(nouveau, 255)) ? 1 : 0;
        });
    };
    e.ModifierVariable = [](const std::uint8_t* nom, std::int32_t action) {
        return Garder<std::int32_t>(0, [&](ModulesTraitement& m) -> std::int32_t {
            return m.ModifierVariable(Lire(nom, 255), action) ? 1 : 0;
        });
    };
    e.DupliquerVariable = [](const std::uint8_t* nom, std::int32_t w, std::uint8_t* nouveau) {
        // Cleared before Garder so that a skipped or failed call still leaves an empty name.
        if (nouveau) nouveau[0] = 0;
        Garder(0, [&](ModulesTraitement& m) {
            const QString copie = m.DupliquerVariable(Lire(nom, 255), w);
            if (nouveau) Ecrire(nouveau, copie, TableVariables::LongueurNom);
            return 0;
        });
    };
    e.AfficherFicheEnCours = [](const std::uint8_t* texte) {
        Garder(0, [&](ModulesTraitement& m) {
            m.AfficherFicheEnCours(Lire(texte, 255, codage::Champ::Texte));
            return 0;
        });
    };
    e.RafraichirTout = [] {
        Garder(0, [](ModulesTraitement& m) {
            m.LeTravail().DemanderMiseAJour(demande::Redessiner);
            m.Bureau().RafraichirTout();
            return 0;
        });
    };
    e.HabillerFiche = [](void* fiche) {
        Garder(0, [&](ModulesTraitement& m) {
            m.Bureau().HabillerFiche(fiche);
            return 0;
        });
    };
    e.LireDonnees = []() -> void* {
        // The pointer designates the bytes stored in the current slot, or is null when there is no
        // slot or no block.
        return Garder<void*>(nullptr, [](ModulesTraitement& m) { return m.LireDonnees(); });
    };
    e.EcrireDonnees = [](const void* adresse, std::uint16_t taille) {
        Garder(0, [&](ModulesTraitement& m) {
            m.EcrireDonnees(adresse, taille);
            return 0;
        });
    };
    e.RecalculerStatistiques = [] {
        GarderRecords(0, [](ModulesTraitement& m) {
            m.RecalculerStatistiques();
            return 0;
        });
    };
    e.FixerNbPoint = [](std::int32_t n) {
        Garder(0, [&](ModulesTraitement& m) {
            m.FixerNbPoint(n);
            return 0;
        });
    };
    e.TracerFleche = [](std::int32_t w, std::int32_t couleur, double x1, double y1, double x2,
                        double y2) {
        Garder(0, [&](ModulesTraitement& m) {
            if (const int f = m.FenetreDe(w)) m.Bureau().TracerFleche(f, couleur, x1, y1, x2, y2);
            return 0;
        });
    };
    e.PlacerCommentaire = [](const std::uint8_t* texte, std::int32_t w,
                             const PelavorinePolice* police, double x, double y, std::int32_t fond,
                             std::int32_t cadre) {
        Garder(0, [&](ModulesTraitement& m) {
            const int f = m.FenetreDe(w);
            if (f == 0) return 0;
            BureauModules::Police p;
            if (police) {
                p.nom = Lire(police->nom, 31, codage::Champ::Texte);
                p.taille = police->taille;
                p.style = police->style;
                p.couleur = police->couleur;
            }
            m.Bureau().PlacerCommentaire(f, Lire(texte, 255, codage::Champ::Texte),
                                         police ? &p : nullptr, x, y, fond, cadre);
            return 0;
        });
    };
    // Accepts any arguments and always answers 0 without touching the work.
    e.Reserve = [](std::int32_t, std::int32_t, std::int32_t, std::uint64_t) -> std::int32_t {
        return 0;
    };
    e.ObjetVariable = [](const std::uint8_t* nom) -> void* {
        return Garder<void*>(nullptr, [&](ModulesTraitement& m) -> void* {
            TableVariables& table = m.LeTravail().Variables();
            return table.Variable(table.IndexVariable(Lire(nom, 255)));
        });
    };
}

} // namespace

// With no desktop given, one is created and owned; bureau_ reads bureauParDefaut_, so it relies on
// that member being initialised first.
ModulesTraitement::ModulesTraitement(Travail& travail, BureauModules* bureau)
    : travail_(travail), bureauParDefaut_(bureau ? nullptr : std::make_unique<BureauModules>()),
      bureau_(bureau ? bureau : bureauParDefaut_.get()),
      description_(std::make_unique<PelavorineVariableModule>()) {}

ModulesTraitement::~ModulesTraitement() = default;

// True while any instance runs, since gActif is shared by the whole program.
bool ModulesTraitement::EnCours() {
    return gActif != nullptr;
}

// Entry w - 1 is the curve window for library window w. Curve windows are listed in order when
// they do not exist or show no user variable with capacity above 1 and points: if windows 1 and 3
// hold such curves, the map starts 2, 4, 5…, and unused entries stay 0.
std::array<std::uint8_t, CaseModule::NbFenetres>
ModulesTraitement::CarteFenetres(const Travail& travail) {
    std::array<std::uint8_t, CaseModule::NbFenetres> carte{};
    const TableVariables& table = travail.Variables();
    std::size_t k = 0;
    for (int j = 1; j <= CaseModule::NbFenetres; ++j) {
        bool libre = true;
        if (travail.TableDesFenetres().Existe(j))
            for (int s = table.PremiereCaseUtilisateur(); s <= table.DerniereCase() && libre; ++s)
                if (const TypeId* v = table.Variable(s))
                    if (v->Capacite() > 1 && v->NbPoints != 0 &&
                        (v->Fenetres & TableFenetres::Bit(j)))
                        libre = false;
        if (libre) carte[k++] = static_cast<std::uint8_t>(j);
    }
    return carte;
}

bool ModulesTraitement::ExecuterModule(const QString& chemin) {
    message_.clear();
    CasesModules& cases = travail_.modules;
    int s = 0;
    int libre = 0;
    try {
        if (chemin.isEmpty()) throw std::invalid_argument("chemin vide");
        // Stops at the first slot with the same path; libre keeps the first empty slot seen before
        // it.
        for (int k = 1; k <= CasesModules::NbCases && s == 0; ++k) {
            const CaseModule* c = cases.Case(k);
            if (c && c->chemin == chemin) s = k;
            if (!c && libre == 0) libre = k;
        }
        if (s == 0) {
            // A full slot table refuses a new path with no message.
            if (libre == 0) return false;
            CaseModule c;
            c.chemin = chemin;
            // The window map is fixed when the slot is made; later runs of the slot reuse it.
            c.carte = CarteFenetres(travail_);
            cases.cases[static_cast<std::size_t>(libre - 1)] = std::move(c);
            s = libre;
        }
        // Forgetting the linked variables makes PublierVariables take the names from the library
        // again; ExecuterCase alone keeps them.
        cases.Case(s)->variables.fill(0);
    } catch (...) {
        message_ = Tr("Erreur d'accès à la DLL ") + chemin;
        travail_.hote().Erreur(message_);
        return false;
    }
    return ExecuterCase(s);
}

bool ModulesTraitement::ExecuterCase(int s) {
    const CaseModule* c = travail_.modules.Case(s);
    message_.clear();
    // Runs do not nest: while one is active another returns false without a message.
    if (!c || c->chemin.isEmpty() || gActif) return false;
    travail_.modules.courante = s;
    const QString chemin = c->chemin;
    carte_ = c->carte;
    Hote& hote = travail_.hote();
    const QString incorrect = Tr("Fichier introuvable ou incorrect: ") + chemin;

    // A relative path (from a work file) is looked for in the program's folders only: the
    // loader would otherwise resolve it against the working folder.
    QLibrary bibliotheque(CheminBibliotheque(chemin));
    // An empty file name means a relative path found in no program folder.
    if (bibliotheque.fileName().isEmpty() || !bibliotheque.load()) {
        message_ = incorrect;
        hote.Erreur(message_);
        return false;
    }
    // Each entry point is looked up by name and is null when absent.
    const auto identifier =
        reinterpret_cast<PelavorineDLLIdentifier>(bibliotheque.resolve("DLLIdentifier"));
    const auto initialiser =
        reinterpret_cast<PelavorineDLLInitialiser>(bibliotheque.resolve("DLLInitialiser"));
    const auto executer =
        reinterpret_cast<PelavorineDLLExecuter>(bibliotheque.resolve("DLLExecuter"));
    const auto supprimer =
        reinterpret_cast<PelavorineDLLSupprimer>(bibliotheque.resolve("DLLSupprimer"));

    // What a run can touch, put back when it fails.
    QByteArray instantane;
    // DLLIdentifier may be missing: the library is then loaded and released, nothing more.
    const bool complet = initialiser && executer && supprimer;
    // The snapshot is taken only when the library will actually be run.
    if (complet && identifier)
        instantane = FichierTravail::Composer(travail_, travail_.conserves, travail_.description);

    // Set before identification so callbacks made from any entry point reach this run.
    gActif = this;
    raison_.clear();
    echange_ = nullptr;
    nom_ = QFileInfo(chemin).fileName();
    // The variable list used by VariableSuivante starts at the time slot.
    positionListe_ = travail_.Variables().CaseTemps();
    fenetresUtilisees_ = 0;
    try {
        if (complet && identifier) {
            echange_ = identifier();
            // A name length byte over 40 fails the run before any callback is installed;
            // DLLSupprimer is still called below.
            if (echange_ && echange_->nom[0] > kLongueurNomModule)
                Echouer(Tr("nom de module trop long"));
            // A null record runs nothing and is not a failure, so the call then returns true.
            if (echange_ && !Echoue()) {
                Services(*echange_);
                echange_->maintenance = maintenance ? 1 : 0;
                if (const QString nom =
                        Lire(echange_->nom, kLongueurNomModule, codage::Champ::Texte);
                    !nom.isEmpty())
                    nom_ = nom;
                // DLLInitialiser runs after the callbacks are filled, so it may use them.
                initialiser();
                const CoucheInterface& couche = travail_.Interface();
                Ecrire(echange_->systeme,
                       couche.SansSysteme()
                           ? QString()
                           : QCoreApplication::applicationDirPath() + u'/' + couche.SoucheSysteme(),
                       255, codage::Champ::Texte);
                // Menus turned off here are always turned back on after the run, failed or not.
                if (echange_->mode == PELAVORINE_MODE_MENUS_INACTIFS) bureau_->ActiverMenus(false);
                if (!Echoue()) {
                    executer();
                    travail_.DemanderMiseAJour(demande::Redessiner);
                }
            }
        }
    } catch (const std::exception& e) {
        Echouer(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        Echouer(Tr("exception inconnue"));
    }
    bureau_->ActiverMenus(true);
    echange_ = nullptr;
    // echange_ is already null, so a record-checking callback from DLLSupprimer fails the run; its
    // exceptions are caught like the others.
    if (supprimer) try {
            supprimer();
        } catch (const std::exception& e) {
            Echouer(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            Echouer(Tr("exception inconnue"));
        }
    gActif = nullptr;
    bibliotheque.unload();

    // A library lacking an entry point is loaded and released, then reported as incorrect.
    if (!complet) {
        message_ = incorrect;
        hote.Erreur(message_);
        return false;
    }
    if (Echoue()) {
        // The snapshot taken before the run is read back over the work.
        Restaurer(instantane);
        message_ = Tr("Le module ") + nom_ + Tr(" a échoué : ") + raison_;
        hote.Erreur(message_);
        return false;
    }
    return true;
}

// The work is reloaded from the snapshot bytes, but its file name, description, modified flag and
// current slot are kept as they are now.
void ModulesTraitement::Restaurer(const QByteArray& instantane) {
    const QString fichier = travail_.fichierCourant;
    const QString description = travail_.description;
    const bool modifie = travail_.modifie;
    const int courante = travail_.modules.courante;
    FichierTravail::LireOctets(travail_, instantane, FichierTravail::Toutes, travail_.conserves);
    travail_.fichierCourant = fichier;
    travail_.description = description;
    travail_.modifie = modifie;
    travail_.modules.courante = courante;
}

void ModulesTraitement::LibererCases() {
    travail_.modules.Vider();
}

void ModulesTraitement::Echouer(const QString& raison) {
    // Only the first reason is kept; an empty one is recorded as "erreur".
    if (raison_.isEmpty()) raison_ = raison.isEmpty() ? Tr("erreur") : raison;
}

// Returns the first problem found, or an empty string. Each present variable needs length bytes
// within their capacities, a capacity from 0 to 65535, no more points than capacity and a points
// array when capacity is above 0; present windows are checked for text lengths only.
QString ModulesTraitement::VerifierEchange() const {
    if (!echange_) return Tr("enregistrement d'échange absent");
    for (int i = 0; i < PELAVORINE_NB_VARIABLES_MODULE; ++i) {
        const PelavorineVariableModule* v = echange_->variables[i];
        if (!Present(v)) continue;
        const QString quoi = Tr("variable ") + QString::number(i + 1) + Tr(" : ");
        if (v->nom[0] > TableVariables::LongueurNom) return quoi + Tr("nom trop long");
        if (v->unite[0] > kLongueurUnite) return quoi + Tr("unité trop longue");
        if (v->capacite < 0 || v->capacite > kCapaciteMax)
            return quoi + Tr("capacité incorrecte (") + QString::number(v->capacite) + u')';
        if (v->nbPoints > v->capacite)
            return quoi + Tr("plus de points que la capacité (") + QString::number(v->nbPoints) +
                   u')';
        if (!v->points && v->capacite > 0) return quoi + Tr("points absents");
    }
    for (int k = 0; k < PELAVORINE_NB_FENETRES_MODULE; ++k) {
        const PelavorineFenetreModule* f = echange_->fenetres[k];
        if (!Present(f)) continue;
        if (f->abscisse[0] > TableVariables::LongueurNom || f->echelleX[0] > kLongueurEchelle ||
            f->titre[0] > kLongueurTitre)
            return Tr("fenêtre ") + QString::number(k + 1) + Tr(" : texte trop long");
    }
    return {};
}

int ModulesTraitement::FenetreDe(int w) const {
    // Library windows are numbered from 1; a number out of range maps to 0.
    return w >= 1 && w <= CaseModule::NbFenetres ? carte_[static_cast<std::size_t>(w - 1)] : 0;
}

// depuis = 0 copies points 1 to min(nbPoints, capacite); depuis > 0 copies only that point, when
// it is within capacity: depuis 5 with capacite 100 copies point 5 alone. The record's array is
// indexed by the point number itself.
void ModulesTraitement::TransfererPoints(int depuis) {
    TableVariables& table = travail_.Variables();
    TableFenetres& fenetres = travail_.TableDesFenetres();
    for (const PelavorineVariableModule* r : echange_->variables) {
        if (!Present(r)) continue;
        const int n = std::max(0, r->nbPoints);
        // The table's shared point count grows to hold the library's count; it never shrinks here.
        if (table.NbPoint() < n) table.ChangerNbPoints(n, true);
        TypeId* v = table.Variable(table.IndexVariable(Lire(r->nom, TableVariables::LongueurNom)));
        if (!v) continue;
        const int premier = depuis > 0 ? depuis : 1;
        const int dernier = std::min(depuis > 0 ? depuis : n, r->capacite);
        if (r->points)
            for (int j = premier; j <= dernier; ++j)
                v->EcrirePoint(j, r->points[j]);
        v->CalculerStatistiques();
        // A variable without an abscissa takes the one of its first window, when that window
        // exists.
        if (v->NomAbscisse.isEmpty())
            if (const int f = v->PremiereFenetre(); fenetres.Existe(f))
                v->NomAbscisse = fenetres.NomAbscisse(f).left(TableVariables::LongueurNom);
    }
}

void ModulesTraitement::CopierDescription(int slot, int i) {
    TableVariables& table = travail_.Variables();
    TypeId* v = table.Variable(slot);
    const PelavorineVariableModule* r = echange_->variables[i];
    if (!v || !r) return;
    const QString nom = Lire(r->nom, TableVariables::LongueurNom);
    // The library's name comes back, unless another variable bears it now.
    if (const int autre = table.IndexVariable(nom); autre == 0 || autre == slot)
        if (table.NomValide(nom)) v->Nom = codage::FormeCanonique(nom);
    v->Unite = Lire(r->unite, kLongueurUniteUtile);
    v->Couleur = r->couleur;
    // The count is kept within 0 and the variable's capacity.
    v->NbPoints = std::clamp(r->nbPoints, 0, v->Capacite());
    static constexpr std::array<std::uint8_t, 5> kStyles = {0, 1, 2, 4, 10};
    // Library styles 0 to 4 index kStyles; any other value leaves the style as it is.
    // DecrireVariable maps back, so library style 3 becomes 4 and reads back as 3.
    if (r->style >= 0 && r->style < 5) v->Style = kStyles[static_cast<std::size_t>(r->style)];
    v->FixerFenetres(0);
    TableFenetres& fenetres = travail_.TableDesFenetres();
    // Window bits are read from bit 1 upward, matching library window numbers.
    for (int k = 1; k <= PELAVORINE_NB_FENETRES_MODULE; ++k) {
        if (!DansFenetre(*r, k) || !Present(echange_->fenetres[k - 1])) continue;
        int m = FenetreDe(k);
        if (m == 0) {
            // A library window without a curve window falls back on the last one.
            m = kFenetreSecours;
            if (!fenetres.Existe(m)) fenetres.Creer(m);
        } else if (!fenetres.Existe(m)) {
            // A mapped window not yet open is opened as the library's window k.
            OuvrirFenetre(k);
        }
        v->FixerFenetres(v->Fenetres | TableFenetres::Bit(m));
    }
    v->Origine = r->origine;
    // A name starting with "T_" makes the variable an acquired time variable.
    if (nom.startsWith(QLatin1String("T_"))) v->Genre = genre::Acquise | genre::Temps;
    v->Decalage = r->decalage;
    v->Multiplicateur = r->multiplicateur;
}

// Each present record becomes a table variable. When the slot remembers a variable for this record
// and nbPoints is not negative, that variable's current name is reused, so a rename made in the
// program survives. A slot of 0 from CreerVariable skips the record.
void ModulesTraitement::PublierVariables(bool appliquer) {
    TableVariables& table = travail_.Variables();
    CaseModule* c = travail_.modules.Case(travail_.modules.courante);
    for (int i = 0; i < PELAVORINE_NB_VARIABLES_MODULE; ++i) {
        const PelavorineVariableModule* r = echange_->variables[i];
        if (!Present(r)) continue;
        QString nom = Lire(r->nom, TableVariables::LongueurNom);
        if (c && r->nbPoints >= 0)
            if (const TypeId* ancienne = table.Variable(c->variables[static_cast<std::size_t>(i)]))
                nom = ancienne->Nom;
        const int slot = table.CreerVariable(nom, r->capacite, genre::Acquise);
        if (slot == 0) continue;
        CopierDescription(slot, i);
        if (c) c->variables[static_cast<std::size_t>(i)] = slot;
    }
    if (appliquer) AppliquerFenetres();
}

void ModulesTraitement::AppliquerFenetres() {
    TableVariables& table = travail_.Variables();
    TableFenetres& fenetres = travail_.TableDesFenetres();
    fenetresUtilisees_ = 0;
    // Points are copied before the scales are computed, so calibration sees the new values.
    TransfererPoints(0);
    for (int k = 1; k <= PELAVORINE_NB_FENETRES_MODULE; ++k) {
        const PelavorineFenetreModule* r = echange_->fenetres[k - 1];
        if (!Present(r)) continue;
        int m = FenetreDe(k);
        if (m == 0) m = kFenetreSecours;
        // A missing curve window is created; a failed creation skips this library window.
        DonneesFenetre* f = fenetres.Existe(m) ? fenetres.Donnees(m) : fenetres.Creer(m);
        if (!f) continue;
        fenetresUtilisees_ |= TableFenetres::Bit(m);
        f->titreUtilisateur = Lire(r->titre, kLongueurTitre, codage::Champ::Texte)
                                  .left(DonneesFenetre::LongueurTitreUtilisateur);
        if (const QString abscisse = Lire(r->abscisse, TableVariables::LongueurNom);
            !abscisse.isEmpty()) {
            // An abscissa name that matches no variable falls back on the time slot under the name
            // "T".
            int x = table.IndexVariable(abscisse);
            const QString nom = x ? table.Variable(x)->Nom : QStringLiteral("T");
            if (x == 0) x = table.CaseTemps();
            const TypeId* vx = table.Variable(x);
            fenetres.FixerAbscisse(m, nom, x, vx ? vx->Unite : QString());
        }
        // Genre 1 or 3 is logarithmic, 2 polar, anything else linear.
        f->abscisse.genre = r->genre == 1 || r->genre == 3 ? DefinitionAbscisse::Logarithmique
                            : r->genre == 2                ? DefinitionAbscisse::Polaire
                                                           : DefinitionAbscisse::Lineaire;
        const QString echelle = Lire(r->echelleX, kLongueurEchelle);
        int courante = 0;
        // An empty scale name uses the record's manual limits on both axes; "TOUT" calibrates on
        // all curves; any other name calibrates both axes on that variable, with courante 0 when
        // the name is unknown.
        if (echelle.isEmpty()) {
            for (auto [axe, mini, maxi] : {std::tuple{&f->echelleX, r->xmin, r->xmax},
                                           std::tuple{&f->echelleY, r->ymin, r->ymax}}) {
                axe->variable = 0;
                axe->nom = EchelleAxe::NomManuel;
                axe->minimum = axe->minimumManuel = mini;
                axe->maximum = axe->maximumManuel = maxi;
            }
            f->DefinirMonde(r->xmin, r->ymin, r->xmax, r->ymax);
        } else if (echelle == QLatin1String("TOUT")) {
            echelles::CalibrageGlobal(*f, table, courante, bureau_->LargeurEcran());
        } else {
            f->echelleX.nom = f->abscisse.nom;
            f->echelleX.variable = f->abscisse.variable;
            courante = table.IndexVariable(echelle);
            echelles::CalibrageOrdonnee(*f, table, courante, bureau_->LargeurEcran());
            echelles::CalibrageAbscisse(*f, table, courante, bureau_->LargeurEcran());
        }
    }
    // Windows are tiled only on request, and each window touched above gets its graduations.
    if (echange_->mosaique != 0) bureau_->Mosaique(fenetresUtilisees_);
    for (int m = 1; m <= TableFenetres::NbFenetres; ++m)
        if (fenetresUtilisees_ & TableFenetres::Bit(m)) bureau_->Graduer(m);
    travail_.DemanderMiseAJour(demande::Redessiner);
}

void ModulesTraitement::OuvrirFenetre(int w) {
    TableFenetres& fenetres = travail_.TableDesFenetres();
    TableVariables& table = travail_.Variables();
    const int m = FenetreDe(w);
    // A non-zero m implies 1 ≤ w ≤ NbFenetres, which the record indexing below relies on.
    if (m == 0) {
        travail_.hote().Information(Tr("Plus de fenêtre disponible. Fermer les fenêtres inutiles"));
        return;
    }
    DonneesFenetre* f = fenetres.Existe(m) ? fenetres.Donnees(m) : fenetres.Creer(m);
    if (!f) return;
    // The channels and outputs do not appear in a library's window (the free range, where
    // the library's own variables are, keeps its windows).
    for (int s = table.PremiereCaseUtilisateur(); s < table.PremiereCaseLibre(); ++s)
        if (TypeId* v = table.Variable(s)) v->AfficherDans(m, false);
    PelavorineFenetreModule* r =
        w <= PELAVORINE_NB_FENETRES_MODULE ? echange_->fenetres[w - 1] : nullptr;
    if (r) {
        f->options = r->options;
        if (r->options & PELAVORINE_PLEIN_ECRAN) bureau_->PleinEcran(m);
        if (r->genre == PELAVORINE_GENRE_FAMILLE) f->famille = kFamilleModule;
    }
    bureau_->Graduer(m);
    travail_.EffacerDemandes(demande::Cadre);
    if (r) {
        fenetresUtilisees_ |= TableFenetres::Bit(m);
        // The window object and curve number are given back to the library in its record.
        r->fenetre = bureau_->ObjetFenetre(m);
        r->numero = static_cast<std::uint8_t>(m);
    }
}

// Redraws only around point |k|. For k = 5 and 100 points, each variable shows points from 4 to 6
// (Premier 4, NbPoints 6), point 5 is copied, then Premier and NbPoints are put back; k = -5 keeps
// the original Premier, so the curve is drawn from its start.
void ModulesTraitement::TracerPoint(int k) {
    TableVariables& table = travail_.Variables();
    const int a = std::abs(k);
    struct Garde {
        TypeId* v;
        int premier;
        int nbPoints;
    };
    std::vector<Garde> gardes;
    QList<int> cases;
    for (const PelavorineVariableModule* r : echange_->variables) {
        if (!Present(r)) continue;
        const int slot = table.IndexVariable(Lire(r->nom, TableVariables::LongueurNom));
        TypeId* v = table.Variable(slot);
        if (!v) continue;
        cases.append(slot);
        // The saved count is the clamped library count, not the variable's previous one.
        v->NbPoints = std::clamp(r->nbPoints, 0, v->Capacite());
        gardes.push_back({v, v->Premier, v->NbPoints});
        if (a < v->NbPoints) v->NbPoints = a + 1;
        if (a > 1) v->Premier = a - 1;
        if (k < 0) v->Premier = gardes.back().premier;
    }
    // The shown curves are erased first when the library asks for it.
    if (echange_->effacerAvantTrace != 0) bureau_->TracerCourbesIndiquees(cases, true);
    TransfererPoints(a);
    bureau_->TracerCourbesIndiquees(cases, false);
    for (const Garde& g : gardes) {
        g.v->Premier = g.premier;
        // The restored count is the larger of the count now and the clamped count saved before
        // drawing.
        g.v->NbPoints = std::max(g.v->NbPoints, g.nbPoints);
    }
}

void ModulesTraitement::DebutListe() {
    positionListe_ = travail_.Variables().CaseTemps();
}

// Scans from the saved position; origine 0 matches every variable. Once past the last slot it
// returns empty until DebutListe resets the position.
QString ModulesTraitement::VariableSuivante(std::int16_t origine) {
    const TableVariables& table = travail_.Variables();
    for (int s = std::max(1, positionListe_); s <= table.DerniereCase(); ++s)
        if (const TypeId* v = table.Variable(s); v && (origine == 0 || v->Origine == origine)) {
            positionListe_ = s + 1;
            return v->Nom;
        }
    positionListe_ = table.DerniereCase() + 1;
    return {};
}

const PelavorineVariableModule* ModulesTraitement::DecrireVariable(const QString& nom) {
    TableVariables& table = travail_.Variables();
    TypeId* v = table.Variable(table.IndexVariable(nom));
    if (!v) return nullptr;
    PelavorineVariableModule& d = *description_;
    // The one shared record is cleared before being filled, so nothing of an earlier description
    // remains.
    d = PelavorineVariableModule{};
    Ecrire(d.nom, v->Nom, TableVariables::LongueurNom);
    Ecrire(d.unite, v->Unite, kLongueurUnite);
    d.couleur = v->Couleur;
    d.style = v->Style == 1                    ? 1
              : v->Style == 2 || v->Style == 3 ? 2
              : v->Style == 4 || v->Style == 5 ? 3
                                               : 0;
    d.capacite = v->Capacite();
    d.nbPoints = v->NbPoints;
    // points designate the variable's own values storage, or null when it holds none.
    d.points = v->Valeurs().empty() ? nullptr : v->Valeurs().data();
    d.origine = v->Origine;
    d.decalage = v->Decalage;
    d.multiplicateur = v->Multiplicateur;
    return &d;
}

bool ModulesTraitement::RenommerVariable(const QString& ancien, const QString& nouveau) {
    TableVariables& table = travail_.Variables();
    // A name the table would refuse could never be found again.
    if (!table.NomValide(nouveau) || table.IndexVariable(nouveau) != 0) return false;
    TypeId* v = table.Variable(table.IndexVariable(ancien));
    if (!v) return false;
    // The kept name is cut to LongueurNom and put in canonical form.
    v->Nom = codage::FormeCanonique(nouveau.left(TableVariables::LongueurNom));
    return true;
}

// Returns true whenever the variable exists, even when the action is unknown or refused.
bool ModulesTraitement::ModifierVariable(const QString& nom, int action) {
    TableVariables& table = travail_.Variables();
    const int slot = table.IndexVariable(nom);
    TypeId* v = table.Variable(slot);
    if (!v) return false;
    if (action == PELAVORINE_CACHER) v->FixerFenetres(0);
    if (action == PELAVORINE_VIDER) v->NbPoints = 0;
    // The time base, the channels and the outputs belong to the work, not to a library.
    if (action == PELAVORINE_SUPPRIMER && slot >= table.PremiereCaseLibre())
        table.SupprimerCase(slot);
    return true;
}

QString ModulesTraitement::DupliquerVariable(const QString& nom, int w) {
    TableVariables& table = travail_.Variables();
    const int slot = table.IndexVariable(nom);
    const TypeId* source = table.Variable(slot);
    if (!source) return {};
    QString copie;
    // Tries suffixes _1 to _10, e.g. "U_1" then "U_2"; if all ten are taken the copy is not made.
    for (int i = 1; i <= 10; ++i) {
        // A name cut to 12 characters is what the table would hold: compare that.
        copie = (source->Nom + u'_' + QString::number(i)).left(TableVariables::LongueurNom);
        if (table.IndexVariable(copie) == 0) break;
    }
    if (table.IndexVariable(copie) != 0) return {};
    const int s = CopieDeSecours(table, slot, copie);
    TypeId* v = table.Variable(s);
    if (!v) return {};
    // The copy loses the provisional-copy kind bit.
    v->Genre &= static_cast<std::uint16_t>(~genre::CopieProvisoire);
    const int m = FenetreDe(w);
    // The copy is shown only in the curve window mapped from w, or in none.
    v->FixerFenetres(m ? TableFenetres::Bit(m) : 0);
    return v->Nom;
}

void ModulesTraitement::RecalculerStatistiques() {
    TableVariables& table = travail_.Variables();
    for (const PelavorineVariableModule* r : echange_->variables)
        if (Present(r))
            if (TypeId* v =
                    table.Variable(table.IndexVariable(Lire(r->nom, TableVariables::LongueurNom))))
                v->CalculerStatistiques();
}

void ModulesTraitement::FixerNbPoint(int n) {
    // A count outside 1 to 65535 fails the whole run.
    if (n < 1 || n > kCapaciteMax) {
        Echouer(Tr("nombre de points incorrect (") + QString::number(n) + u')');
        return;
    }
    travail_.Variables().ChangerNbPoints(n, true);
}

void ModulesTraitement::EcrireDonnees(const void* adresse, std::uint16_t taille) {
    CaseModule* c = travail_.modules.Case(travail_.modules.courante);
    // A null address or zero size leaves the stored block unchanged.
    if (!c || !adresse || taille == 0) return;
    // The bytes are copied, so the library's buffer may change after the call.
    c->bloc = QByteArray(static_cast<const char*>(adresse), taille);
}

void* ModulesTraitement::LireDonnees() {
    CaseModule* c = travail_.modules.Case(travail_.modules.courante);
    return c && !c->bloc.isEmpty() ? c->bloc.data() : nullptr;
}

void ModulesTraitement::AfficherFicheEnCours(const QString& texte) {
    if (!travail_.modules.Case(travail_.modules.courante)) return;
    // The caption is a space followed by the text, or the library name when the text is empty, cut
    // to 41 characters.
    const QString legende = (u' ' + (texte.isEmpty() ? nom_ : texte)).left(41);
    bureau_->AfficherFicheEnCours(travail_.modules.courante, legende);
}

} // namespace pelavorine
