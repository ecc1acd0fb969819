/*
 * Imports a text table (a names line, optional units and steps lines, an optional configuration
 * line and data lines) into the work's variables. The public entry points first check that the
 * bytes look like text. The template Importer then reads the whole table and parses every data
 * line into per-column optional values with LireDonnees, and only after that resets or resizes the
 * table. It then picks a display window, maps the columns to variables through LireEnteteColonnes
 * and writes the values. Columns holding a single value become scalars, and FixerAxes settles the
 * window's abscissa and Y limits after a complete read.
 */
#include "core/files/ImportTexte.h"

#include "core/files/ChampsTexte.h"
#include "core/files/EnteteColonnes.h"
#include "core/store/Demandes.h"
#include "core/store/Hote.h"
#include "core/store/Nombres.h"
#include "core/travail/Travail.h"
#include "core/windows/Echelles.h"
#include "core/windows/TableFenetres.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <optional>
#include <vector>

namespace pelavorine {

namespace {

// Highest window the import picks for itself when no previous window is given; it is also the
// fallback when windows 1 to 8 all show points.
constexpr int kFenetresImport = 8;
// Caps both the points read and the count of ignored lines: 70000 data lines give nbPoints 65535
// and lignesIgnorees 4465.
constexpr int kPointsMax = 0xFFFF; // the largest NBPOINT

using Colonne = std::vector<std::optional<double>>;

// Values of the data lines, column by column; nothing is stored in the work yet.
struct Donnees {
    // One entry per column kept from the names line, each with one optional value per stored line;
    // an empty field stays nullopt, so the variable's point at that index is not written.
    std::vector<Colonne> colonnes;
    // Number, from 1, of the last line stored; every column then holds exactly this many entries.
    int nbLignes = 0;
    // 0 unless a bad field after the first line stopped the read; that line itself is not stored.
    int ligneArret = 0;
    // Set when the host refused to go on after a bad first line; the caller then leaves the work's
    // variables unwritten.
    bool abandonne = false;
};

// Reads at most nbPoints lines in order, splitting each into fields and converting each field with
// LireNombreSimple. The host is asked only about a bad first line; a bad later line ends the read
// with an error message.
Donnees LireDonnees(const TableTexte& texte, int nbPoints, int nbColonnes, Hote& hote) {
    const std::vector<QStringView>& lignes = texte.donnees;
    // What no line holds need not be looked for line by line: the data lines follow one
    // another in the text.
    const QStringView bloc =
        lignes.empty()
            ? QStringView()
            : QStringView(texte.source).sliced(lignes.front().data() - texte.source.constData());
    // Scanning the block once lets each line skip its own comma search, and lets the field
    // splitter ignore semicolons, whenever the whole block has none.
    const bool virgulesPossibles = bloc.contains(QLatin1Char(','));
    const bool pointsVirgulesPossibles = bloc.contains(QLatin1Char(';'));
    Donnees d;
    d.colonnes.assign(static_cast<std::size_t>(nbColonnes), {});
    // With a configuration line announcing 100 points and only 40 data lines, 40 lines are read.
    const int n = std::min(nbPoints, static_cast<int>(lignes.size()));
    std::vector<QStringView> champs;
    std::vector<std::optional<double>> valeurs(static_cast<std::size_t>(nbColonnes));
    for (auto& c : d.colonnes)
        c.reserve(static_cast<std::size_t>(n));
    // ligne and the fields point into this buffer, so it lives outside the loop and is replaced
    // only when a later line with commas is read.
    QString virgules; // a line with "," read as "."
    for (int i = 1; i <= n; ++i) {
        QStringView ligne = lignes[static_cast<std::size_t>(i - 1)];
        // A decimal comma becomes a point before splitting, so a field "1,5" reads as 1.5.
        if (virgulesPossibles && ligne.contains(QLatin1Char(','))) {
            virgules = ligne.toString().replace(QLatin1Char(','), QLatin1Char('.'));
            ligne = virgules;
        }
        champs_texte::ChampsDonnees(ligne, champs, pointsVirgulesPossibles);
        // Reset per line, so a line with fewer fields than columns leaves the missing columns
        // empty instead of repeating the previous line's values.
        std::fill(valeurs.begin(), valeurs.end(), std::nullopt);
        bool incorrecte = false;
        for (int k = 0; k < nbColonnes && k < static_cast<int>(champs.size()); ++k) {
            const QStringView champ = champs[static_cast<std::size_t>(k)];
            if (champ.isEmpty()) continue;
            const Lecture l = LireNombreSimple(champ);
            if (!l.correct) incorrecte = true;
            // A bad field is stored as 0; this only survives for the first line, when the host
            // agrees to go on.
            valeurs[static_cast<std::size_t>(k)] = l.correct ? l.valeur : 0.0;
        }
        if (incorrecte) {
            if (i > 1) {
                d.ligneArret = i;
                hote.Erreur(MessageLectureArretee(i));
                break;
            }
            if (!hote.Question(MessageErreurLectureDonnees())) {
                d.abandonne = true;
                return d;
            }
        }
        // Every column gets an entry per stored line, keeping all columns the same length.
        for (int k = 0; k < nbColonnes; ++k)
            d.colonnes[static_cast<std::size_t>(k)].push_back(valeurs[static_cast<std::size_t>(k)]);
        d.nbLignes = i;
    }
    return d;
}

// True when a variable shown in the window has at least one point; ChoisirFenetre treats such a
// window as taken.
bool MontreDesPoints(const TableVariables& table, int fenetre) {
    for (int slot = 1; slot <= table.DerniereCase(); ++slot)
        if (const TypeId* v = table.Variable(slot))
            if (v->EstAffichee(fenetre) && v->NbPoints > 0) return true;
    return false;
}

// Picks the window in order: a previous window in range, window 1 after a reset, else the first of
// windows 1 to 8 that is missing or shows no points, else window 8. The choice is created when
// missing and made current.
int ChoisirFenetre(Travail& travail, bool reinitialise, int precedente) {
    TableFenetres& fenetres = travail.TableDesFenetres();
    int choisie = kFenetresImport;
    if (precedente >= 1 && precedente <= FenetresVariables::NbFenetres) {
        choisie = precedente;
    } else if (reinitialise) {
        choisie = 1;
    } else {
        for (int f = 1; f <= kFenetresImport; ++f)
            if (!fenetres.Existe(f) || !MontreDesPoints(travail.Variables(), f)) {
                choisie = f;
                break;
            }
    }
    if (!fenetres.Existe(choisie)) fenetres.Creer(choisie);
    fenetres.FixerCourante(choisie);
    return choisie;
}

// The configuration line's abscissa and manual limits, for the window of the import. A limit
// pair that could not be read leaves the window's one as it was.
void AppliquerConfiguration(Travail& travail, int fenetre, const ConfigurationTexte& config) {
    DonneesFenetre* f = travail.TableDesFenetres().Donnees(fenetre);
    // Without the window or without a configuration line there is nothing to apply.
    if (!f || !config.presente) return;
    const TableVariables& table = travail.Variables();
    if (table.NomValide(config.nomAbscisse)) {
        // A valid name that no variable carries yet is recorded with the time slot as its
        // variable.
        const int slot = table.IndexVariable(config.nomAbscisse);
        travail.TableDesFenetres().FixerAbscisse(fenetre, config.nomAbscisse,
                                                 slot != 0 ? slot : table.CaseTemps(),
                                                 config.uniteAbscisse);
    }
    if (config.limitesXLues) {
        f->echelleX.minimumManuel = config.xMin;
        f->echelleX.maximumManuel = config.xMax;
    }
    if (config.limitesYLues) {
        f->echelleY.minimumManuel = config.yMin;
        f->echelleY.maximumManuel = config.yMax;
    }
}

// The abscissa ChoisirAbscisse settles on, consumed by PreparerVariableAbscisse and FixerAxes.
struct AbscisseImport {
    QString nom;
    QString unite;
    double xMin = 0.0, xMax = 0.0; // both 0: the abscissa variable's own range
};

// The abscissa the window takes: a time column T_EXT spans (count − 1) × its step; another
// T_EXT column is used as it is; the configuration line names one. None without either.
std::optional<AbscisseImport> ChoisirAbscisse(const TableVariables& table,
                                              const ConfigurationTexte& config, int nbPoints) {
    AbscisseImport a;
    if (config.presente) {
        a.nom = config.nomAbscisse;
        a.unite = config.uniteAbscisse;
        if (config.limitesXLues) {
            a.xMin = config.xMin;
            a.xMax = config.xMax;
        }
    } else {
        const int slot = table.IndexVariable(QStringLiteral("T_EXT"));
        // Only a user variable counts: a T_EXT found in the slots before PremiereCaseUtilisateur
        // is ignored.
        const TypeId* t = slot >= table.PremiereCaseUtilisateur() ? table.Variable(slot) : nullptr;
        if (!t) return std::nullopt;
        double origine = 0.0, pas = 0.0;
        if ((t->Genre & genre::Temps) && t->AbscisseLineaireDefinie(origine, pas) && pas > 0.0) {
            a.nom = QStringLiteral("T_EXT");
            a.unite = QStringLiteral("s");
            // 101 points with a step of 0.01 give limits 0 to 1.
            a.xMax = (nbPoints - 1) * pas;
        } else {
            a.nom = t->Nom;
            a.unite = t->Unite;
        }
    }
    // A name that normalises to T is replaced by T_EXT, so the window's abscissa is that variable
    // rather than T.
    if (table.NormaliserNom(a.nom) == QStringLiteral("T")) a.nom = QStringLiteral("T_EXT");
    // A name the table refuses gives no abscissa, and the window keeps its own.
    if (!table.NomValide(a.nom)) return std::nullopt;
    return a;
}

// The abscissa variable, created when missing; with at most one point it is filled evenly
// over the X limits (channels and the time base are never written).
TypeId* PreparerVariableAbscisse(TableVariables& table, const AbscisseImport& a, int nbPoints) {
    int slot = table.IndexVariable(a.nom);
    // A missing abscissa is created as an acquired variable holding nbPoints points.
    if (slot == 0) slot = table.CreerVariable(a.nom, nbPoints, genre::Acquise);
    TypeId* x = table.Variable(slot);
    if (!x) return nullptr;
    // Only an empty or single-point user variable is filled; a variable that already has points
    // keeps them.
    if (x->NbPoints <= 1 && slot >= table.PremiereCaseUtilisateur()) {
        if (x->Capacite() < nbPoints) {
            // Too small a variable is re-created under the same name with its abscissa bits
            // removed, falling back to Acquise when no other bit remains.
            const std::uint16_t g = x->Genre & ~(genre::AbscisseLineaire | genre::AbscisseVariable);
            slot = table.CreerVariable(x->Nom, nbPoints, g != 0 ? g : genre::Acquise);
            x = table.Variable(slot);
            if (!x) return nullptr;
        }
        // Equal limits would pile every point on one abscissa: count in points from there.
        const double pas =
            a.xMax != a.xMin && nbPoints > 1 ? (a.xMax - a.xMin) / (nbPoints - 1) : 1.0;
        for (int i = 1; i <= nbPoints; ++i)
            x->EcrirePoint(i, i == nbPoints && a.xMax != a.xMin ? a.xMax : a.xMin + (i - 1) * pas);
        if (!a.unite.isEmpty()) x->Unite = a.unite;
    }
    // The statistics give Minimum and Maximum, which FixerAxes uses when the abscissa comes
    // without limits.
    x->CalculerStatistiques();
    return x;
}

// Settles the window after a complete read: its abscissa, its X scale following it with the
// abscissa limits as manual ones, and the Y manual limits widened around the data shown.
void FixerAxes(Travail& travail, int fenetre, const ConfigurationTexte& config, int nbPoints) {
    TableVariables& table = travail.Variables();
    TableFenetres& fenetres = travail.TableDesFenetres();
    DonneesFenetre* f = fenetres.Donnees(fenetre);
    if (!f) return;

    if (const std::optional<AbscisseImport> a = ChoisirAbscisse(table, config, nbPoints)) {
        if (TypeId* x = PreparerVariableAbscisse(table, *a, nbPoints)) {
            double xMin = a->xMin, xMax = a->xMax;
            // Both limits 0 means none were given: the scale takes the variable's own range.
            if (xMin == 0.0 && xMax == 0.0) {
                xMin = x->Minimum;
                xMax = x->Maximum;
            }
            // The abscissa is hidden from every window, so it is not also drawn as a curve.
            for (int k = 1; k <= FenetresVariables::NbFenetres; ++k)
                x->AfficherDans(k, false);
            // The slot is looked up again by name, since PreparerVariableAbscisse may have
            // re-created the variable.
            const int slot = table.IndexVariable(x->Nom);
            fenetres.FixerAbscisse(fenetre, x->Nom, slot, a->unite.isEmpty() ? x->Unite : a->unite);
            f->echelleX.nom = x->Nom;
            f->echelleX.variable = slot;
            f->echelleX.minimumManuel = xMin;
            f->echelleX.maximumManuel = xMax;
            EvaluerEchelle(f->echelleX, table, false);
        }
    }

    double yMin = config.yMin, yMax = config.yMax;
    // Configuration limits take precedence. Otherwise the Y range is the union over shown
    // variables with more than one point: one from -1 to 2 and one from 0 to 5 give -1 to 5 before
    // widening.
    bool limites = config.presente && config.limitesYLues;
    if (!limites) {
        for (int slot = 1; slot <= table.DerniereCase(); ++slot) {
            const TypeId* v = table.Variable(slot);
            if (!v || !v->EstAffichee(fenetre) || v->NbPoints <= 1) continue;
            yMin = limites ? std::min(yMin, v->Minimum) : v->Minimum;
            yMax = limites ? std::max(yMax, v->Maximum) : v->Maximum;
            limites = true;
        }
    }
    // With nothing to measure the window keeps its limits rather than widen them again.
    if (limites) {
        BornerLimites(yMin, yMax);
        ElargirEtArrondir(yMin, yMax, 3, FacteurElargissementNormal);
        f->echelleY.minimumManuel = yMin;
        f->echelleY.maximumManuel = yMax;
    }
    // The scale is evaluated even when no new limits were set, so its limits in force follow the
    // new data.
    EvaluerEchelle(f->echelleY, table, false);
}

// The overload is chosen by Importer's text type: raw bytes here, decoded text below.
TableTexte Lire(const QByteArray& octets) {
    return LireTableTexte(octets);
}

TableTexte Lire(const QString& texte) {
    return LireTableTexteUnicode(texte);
}

// brut: the bytes of a file or a text already decoded, read once the work is reset.
template <typename Texte>
ResultatImportTexte Importer(Travail& travail, const Texte& brut,
                             const OptionsImportTexte& options) {
    ResultatImportTexte resultat;
    // Read before the work is touched: a table with nothing to import leaves it as it was.
    const TableTexte texte = Lire(brut);
    resultat.configuration = texte.configuration;
    // Refused before any change: no names, or neither a configuration line nor a first line that
    // reads as data.
    if (texte.noms.trimmed().isEmpty() ||
        (!texte.configuration.presente &&
         (texte.donnees.empty() || !EstLigneDonnees(texte.donnees.front())))) {
        resultat.rienALire = true;
        return resultat;
    }
    // The reset comes only after the table has been read and found importable.
    if (options.reinitialiser) travail.ReinitialiserTravail(0, 15);
    TableVariables& table = travail.Variables();

    int nbPoints = 0;
    // A configuration line gives the count, or the table's NbPoint when it announces none.
    // Otherwise the count is the run of leading data lines: "1 2", "3 4", then a text line, give
    // 2.
    if (texte.configuration.presente) {
        nbPoints =
            texte.configuration.nbPoints > 0 ? texte.configuration.nbPoints : table.NbPoint();
    } else {
        while (nbPoints < static_cast<int>(texte.donnees.size()) &&
               EstLigneDonnees(texte.donnees[static_cast<std::size_t>(nbPoints)]))
            ++nbPoints;
    }
    if (nbPoints == 0 || texte.noms.trimmed().isEmpty()) return resultat;
    if (nbPoints > kPointsMax) {
        resultat.lignesIgnorees = nbPoints - kPointsMax;
        nbPoints = kPointsMax;
    }

    const int nbColonnes = NombreColonnes(texte.noms);
    // Names beyond the columns NombreColonnes keeps are reported as ignored.
    resultat.colonnesIgnorees =
        static_cast<int>(champs_texte::ChampsRegroupes(texte.noms).size()) - nbColonnes;
    const Donnees donnees = LireDonnees(texte, nbPoints, nbColonnes, travail.hote());
    resultat.ligneArret = donnees.ligneArret;
    resultat.nbLignes = donnees.nbLignes;
    if (donnees.abandonne) {
        resultat.abandonne = true;
        return resultat;
    }
    if (donnees.nbLignes == 0) return resultat;
    if (!texte.configuration.presente) nbPoints = donnees.nbLignes;

    // A table already large enough only asks for a redraw; otherwise it grows to nbPoints.
    if (table.NbPoint() >= nbPoints)
        travail.DemanderMiseAJour(demande::RedessinerFenetreAvecAxes);
    else
        table.ChangerNbPoints(nbPoints, true);

    // A single line gets no window of its own, since its columns become scalars.
    const bool afficher = options.afficher && donnees.nbLignes > 1;
    if (afficher)
        resultat.fenetre = ChoisirFenetre(
            travail, options.reinitialiser,
            (options.mode & mode_import::MemeFenetre) ? options.fenetrePrecedente : 0);
    // Without a window of its own, the import speaks to the current window.
    const int fenetre = afficher ? resultat.fenetre : travail.TableDesFenetres().FenetreCourante();
    // Before the columns: their steps name the window's abscissa.
    AppliquerConfiguration(travail, fenetre, texte.configuration);
    if (!(options.mode & mode_import::Ajouter)) table.positionCouleur = 1;

    resultat.colonnes =
        LireEnteteColonnes(travail, texte.noms, texte.unites, texte.pas, afficher, options.mode);
    if (DonneesFenetre* f = travail.TableDesFenetres().Donnees(fenetre))
        f->titreUtilisateur = texte.titre.left(DonneesFenetre::LongueurTitreUtilisateur);
    // Per column: a positive slot receives values, a negative slot receives abscissas for that
    // variable, with its "_X" companion tracking the count, and 0 means no free slot.
    const std::vector<int>& carte = resultat.colonnes.colonnes;
    resultat.colonnesSansPlace = static_cast<int>(std::count(carte.begin(), carte.end(), 0));
    for (std::size_t k = 0; k < carte.size(); ++k) {
        TypeId* v = table.Variable(carte[k] < 0 ? -carte[k] : carte[k]);
        if (!v) continue;
        TypeId* nbX = carte[k] < 0
                          ? table.Variable(table.IndexVariable(v->Nom + QStringLiteral("_X")))
                          : nullptr;
        const Colonne& colonne = donnees.colonnes[k];
        for (std::size_t i = 0; i < colonne.size(); ++i) {
            if (!colonne[i]) continue;
            const int point = static_cast<int>(i) + 1;
            if (carte[k] > 0) {
                v->EcrirePoint(point, *colonne[i]);
                // NbPoints follows the last point written, so trailing empty fields leave the
                // variable shorter.
                v->NbPoints = point;
            } else {
                v->EcrireAbscisse(point, *colonne[i]);
                if (nbX) nbX->NbPoints = point;
            }
        }
    }
    for (const int c : carte) {
        if (c <= 0) continue;
        TypeId* v = table.Variable(c);
        if (!v) continue;
        // The variable is re-created under the same name as a one-point acquired variable holding
        // the value at point 0.
        if (v->NbPoints == 1) {
            // A single value is a scalar.
            const double valeur = v->LirePoint(1);
            const int slot = table.CreerVariable(v->Nom, 1, genre::Acquise);
            if (TypeId* s = table.Variable(slot)) s->EcrirePoint(0, valeur);
        } else {
            v->CalculerStatistiques();
        }
    }
    // Only a complete read with a window has its axes settled; otherwise a configuration line's
    // axes are resolved against the table.
    if (afficher && donnees.ligneArret == 0)
        FixerAxes(travail, fenetre, texte.configuration, nbPoints);
    else if (texte.configuration.presente && travail.TableDesFenetres().Existe(fenetre))
        // An abscissa named by the configuration line but never made falls back to T.
        travail.TableDesFenetres().ResoudreAxes(fenetre, table);
    travail.modifie = true;
    return resultat;
}

} // namespace

// Joins the reasons, separated by " ; ", into one sentence; returns an empty string when no column
// or line was left out.
QString MessageImportPartiel(const ResultatImportTexte& r) {
    const char* contexte = "ImportTexte";
    QStringList parties;
    if (r.lignesIgnorees > 0)
        parties << QCoreApplication::translate(contexte, "%1 lignes au-delà des %2 points d'une "
                                                         "variable")
                       .arg(r.lignesIgnorees)
                       .arg(kPointsMax);
    if (r.colonnesIgnorees > 0)
        parties << QCoreApplication::translate(contexte, "%1 colonnes au-delà des %2 lues")
                       .arg(r.colonnesIgnorees)
                       .arg(EnteteColonnes::NbColonnesMax);
    if (r.colonnesSansPlace > 0)
        parties << QCoreApplication::translate(contexte,
                                               "%1 colonnes faute de place pour de nouvelles "
                                               "variables")
                       .arg(r.colonnesSansPlace);
    if (parties.isEmpty()) return {};
    return QCoreApplication::translate(contexte, "Importation partielle, non lues : %1")
        .arg(parties.join(QStringLiteral(" ; ")));
}

QString MessageRienALire() {
    return QCoreApplication::translate("ImportTexte",
                                       "Aucune donnée lisible dans ce fichier : rien n'a été "
                                       "importé");
}

QString MessagePasUnTexte() {
    return QCoreApplication::translate("ImportTexte",
                                       "Ce fichier n'est pas un tableau de texte : rien n'a été "
                                       "importé");
}

// A NUL byte refuses the bytes outright. Other control bytes besides tab, line feed, carriage
// return, form feed and 0x1A are counted, and at most one per hundred bytes is accepted: 1000
// bytes pass with 10 of them and fail with 11. Empty bytes pass.
bool EstTexte(const QByteArray& octets) {
    qsizetype controles = 0;
    for (const char c : octets) {
        const auto u = static_cast<unsigned char>(c);
        if (u == 0) return false;
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f' && u != 0x1A) ++controles;
    }
    // A few stray control characters are tolerated (an end-of-file mark, a form feed).
    return controles * 100 <= octets.size();
}

QString MessageErreurLectureDonnees() {
    return QCoreApplication::translate("ImportTexte", "ERREUR en lecture de données. Continuer ?");
}

QString MessageLectureArretee(int ligne) {
    return QCoreApplication::translate("ImportTexte",
                                       "Donnée incorrecte à la ligne %1 : lecture arrêtée")
        .arg(ligne);
}

ResultatImportTexte ImporterTexte(Travail& travail, const QString& nom,
                                  const OptionsImportTexte& options) {
    QFile fichier(nom);
    // Code 3 when the file cannot be opened, code 1 for a read error; the work is untouched in
    // both cases.
    if (!fichier.open(QIODevice::ReadOnly)) {
        ResultatImportTexte r;
        r.code = 3;
        return r;
    }
    const QByteArray octets = fichier.readAll();
    if (fichier.error() != QFileDevice::NoError) {
        ResultatImportTexte r;
        r.code = 1;
        return r;
    }
    fichier.close();
    if (!EstTexte(octets)) {
        ResultatImportTexte r;
        r.pasUnTexte = true;
        return r;
    }
    ResultatImportTexte resultat = Importer(travail, octets, options);
    // A file handed over by another program for this import only.
    if (nom.contains(QStringLiteral("DATA$$$"), Qt::CaseInsensitive)) QFile::remove(nom);
    return resultat;
}

ResultatImportTexte ImporterTexteMemoire(Travail& travail, const QByteArray& bloc,
                                         const OptionsImportTexte& options) {
    if (!EstTexte(bloc)) {
        ResultatImportTexte r;
        r.pasUnTexte = true;
        return r;
    }
    return Importer(travail, bloc, options);
}

// No text check: the string is already decoded.
ResultatImportTexte ImporterTexteUnicode(Travail& travail, const QString& bloc,
                                         const OptionsImportTexte& options) {
    return Importer(travail, bloc, options);
}

} // namespace pelavorine
