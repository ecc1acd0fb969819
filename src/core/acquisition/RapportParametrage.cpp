/*
 * Builds the "parameter values" report of a work as a flat list of orders, each holding a text, a
 * column in millimetres and a line-end flag. Corps runs the section writers in a fixed order
 * (windows, inputs, outputs, curves, acquisition, synchronisation, modelling) and each one appends
 * to one shared Redaction. The window, input, output and curve sections print their title only
 * before their first entry, so an empty one leaves no trace. The modelling section appears only
 * for a computed model, and acquisition and synchronisation always appear. Lignes turns the orders
 * into tab-separated text lines.
 */
#include "core/acquisition/RapportParametrage.h"

#include "core/acquisition/ModeleParametres.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/store/Genres.h"
#include "core/store/Nombres.h"
#include "core/store/TypeSortie.h"
#include "core/store/TypeVoie.h"
#include "core/texte/CodageTexte.h"
#include "core/travail/Travail.h"
#include "core/windows/TableFenetres.h"

#include <QCoreApplication>

#include <cmath>

namespace pelavorine {

namespace {

// Column positions in millimetres, passed as xMm to Redaction::Texte.
constexpr double kColonne1 = 30;
constexpr double kColonne2 = 60;
constexpr double kColonne3 = 80;
constexpr double kColonne4 = 120;
constexpr int kLongueurNom = 10;

QString Tr(const char* texte) {
    return QCoreApplication::translate("RapportParametrage", texte);
}

// An index outside the list prints as its digits: Style 20 among 15 styles gives "20".
QString Nom(const QStringList& noms, int index) {
    return index >= 0 && index < noms.size() ? noms[index] : QString::number(index);
}

// Writes the orders of one report.
class Redaction {
public:
    explicit Redaction(const Travail& travail) : travail_(travail) {}

    void Texte(const QString& texte, double xMm, bool finLigne = false) {
        ordres.push_back({texte, finLigne, xMm});
    }
    // "  en " and the unit after a name, ending the line.
    void Unite(const QString& unite) {
        if (!unite.isEmpty())
            Texte(QCoreApplication::translate("RapportParametrage", "  en ") + unite, 0);
        Fin();
    }
    void Fin() {
        // Marks the last order as ending its line rather than adding an order; on an empty list it
        // does nothing, and repeating it changes nothing.
        if (!ordres.empty()) ordres.back().finLigne = true;
    }
    // The section's title goes before its first entry only.
    void Section(bool& ouverte, const QString& titre) {
        // `ouverte` belongs to the caller's loop and starts false for each section.
        if (ouverte) return;
        ouverte = true;
        Texte(titre, 0, true);
    }
    QString Nombre(double x) const { return Nombre(x, travail_.nombres.chiffres); }
    QString Nombre(double x, int chiffres) const {
        return TexteValeur(travail_.nombres, chiffres, 0, x);
    }

    std::vector<RapportParametrage::Ordre> ordres;

private:
    const Travail& travail_;
};

// A label of the interface (calibre, gain), or its number when the interface names none.
QString LibelleInterface(const Travail& t, int type, int index, int k) {
    const PointsEntree& e = t.Interface().Entrees();
    // The interface is asked only when a system is loaded and LireInfos is set; a null or empty
    // answer falls back to the number k, and a text answer is converted from Windows-1252.
    if (!t.Interface().SansSysteme() && e.LireInfos) {
        if (const char* texte = e.LireInfos(type, index, k); texte && *texte)
            return codage::DepuisWindows1252(QByteArray(texte));
    }
    return QString::number(k);
}

void Fenetres(Redaction& r, const Travail& t) {
    const TableFenetres& table = t.TableDesFenetres();
    const TableVariables& variables = t.Variables();
    bool ouverte = false;
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n) {
        const DonneesFenetre* f = table.Donnees(n);
        if (!f) continue;
        r.Section(ouverte, Tr("@FENÊTRE"));
        // Drops the first eight characters of the legend; a legend with no ':' left gets " :  Sans
        // titre".
        QString legende = f->Legende().mid(8);
        if (!legende.contains(QLatin1Char(':'))) legende += Tr(" :  Sans titre");
        r.Texte(legende, kColonne1);
        r.Texte(Tr("ABSCISSE"), kColonne2);
        const TypeId* abscisse = variables.Variable(f->abscisse.variable);
        // A time abscissa prints ": Temps", any other its name cut to kLongueurNom characters; the
        // unit comes from the variable when one exists, else from the window.
        const bool temps = abscisse && (abscisse->Genre & genre::Temps);
        QString texte =
            temps ? Tr(": Temps") : QStringLiteral(": ") + f->abscisse.nom.left(kLongueurNom);
        const QString unite = abscisse ? abscisse->Unite : f->abscisse.unite;
        if (!unite.isEmpty()) texte += Tr(" en ") + unite;
        r.Texte(texte, kColonne3);
        r.Texte(Nom(ModeleParametres::GenresAbscisse(), f->abscisse.genre), kColonne4, true);
        r.Texte(Tr("ECH. en X"), kColonne2);
        r.Texte(Tr(": Min=") + r.Nombre(f->Xmin()), kColonne3);
        r.Texte(Tr("Max=") + r.Nombre(f->Xmax()), kColonne4, true);
        r.Texte(Tr("ECH. en Y"), kColonne2);
        r.Texte(Tr(": Min=") + r.Nombre(f->Ymin()), kColonne3);
        r.Texte(Tr("Max=") + r.Nombre(f->Ymax()), kColonne4, true);
    }
}

void Entrees(Redaction& r, const Travail& t) {
    const TableVariables& variables = t.Variables();
    bool ouverte = false;
    for (int slot = 1; slot <= variables.DerniereCase(); ++slot) {
        const auto* v = dynamic_cast<const TypeVoie*>(variables.Variable(slot));
        // Only input variables; one with no points that is not in service is left out.
        if (!v || (v->NbPoints <= 0 && !regles::EntreeEnService(*v))) continue;
        r.Section(ouverte, Tr("@ENTRÉE"));
        r.Texte(Tr("@n° ") + QString::number(v->Numero) + QStringLiteral(" : "), 0);
        r.Texte(v->Nom.left(kLongueurNom), kColonne1);
        r.Unite(v->Unite);
        // Left item at column 2, right item at column 4 ending the line.
        const auto paire = [&r](const QString& a, const QString& b) {
            r.Texte(a, kColonne2);
            r.Texte(b, kColonne4, true);
        };
        paire(Tr("Points= ") + QString::number(v->NbPoints), Tr("Max= ") + r.Nombre(v->Maximum));
        paire(Tr("Style= ") + Nom(RapportParametrage::Styles(), v->Style),
              Tr("Min= ") + r.Nombre(v->Minimum));
        paire(Tr("Ampli= ") + r.Nombre(v->Echelle),
              Tr("Mode= ") + Nom(RapportParametrage::ModesEntree(), v->Etat));
        paire(Tr("Décal= ") + r.Nombre(v->DecalageCapteur),
              Tr("Saisie= ") + Nom(RapportParametrage::LecturesEntree(), v->Lecture));
        paire(Tr("Calibre ") +
                  LibelleInterface(t, PELAVORINE_INFO_CALIBRE_ENTREE, v->Numero, v->Calibre),
              Tr("Gain ") + LibelleInterface(t, PELAVORINE_INFO_GAIN, v->Numero, v->Gain));
    }
}

void Sorties(Redaction& r, const Travail& t) {
    const TableVariables& variables = t.Variables();
    bool ouverte = false;
    for (int slot = 1; slot <= variables.DerniereCase(); ++slot) {
        const auto* s = dynamic_cast<const TypeSortie*>(variables.Variable(slot));
        // Outputs of form 0 are skipped; form 6 prints the source variable's name, empty when its
        // slot holds nothing.
        if (!s || s->Forme == 0) continue;
        r.Section(ouverte, Tr("@SORTIE"));
        r.Texte(s->Nom, kColonne1);
        QString forme;
        if (s->Forme == 6) {
            const TypeId* source = variables.Variable(s->CaseSource);
            forme = Tr("Variable ") + (source ? source->Nom : QString());
        } else {
            forme = Tr("Forme= ") + Nom(ModeleParametres::Formes(), s->Forme);
        }
        r.Texte(forme, kColonne2);
        r.Texte(Tr("Calibre= ") +
                    LibelleInterface(t, PELAVORINE_INFO_CALIBRE_SORTIE, s->Numero, s->Calibre),
                kColonne4, true);
        r.Texte(Tr("Points= ") + QString::number(s->NbPoints), kColonne2);
        r.Texte(Tr("Min = ") + r.Nombre(s->MinimumSignal), kColonne4, true);
        r.Texte(Tr("Nb Periodes= ") + r.Nombre(s->Periodes), kColonne2);
        r.Texte(Tr("Max = ") + r.Nombre(s->MaximumSignal), kColonne4, true);
        // The repeat count comes from the work's emission settings, the same for every output.
        r.Texte(Tr("Répéter= ") + (t.emission.permanent ? Tr("Permanent")
                                                        : QString::number(t.emission.repetitions)),
                kColonne2, true);
    }
}

void Courbes(Redaction& r, const Travail& t) {
    const TableVariables& variables = t.Variables();
    bool ouverte = false;
    for (int slot = 1; slot <= variables.DerniereCase(); ++slot) {
        const TypeId* v = variables.Variable(slot);
        // A curve needs at least one window, more than one point, and must not be a provisional
        // copy.
        if (!v || v->Fenetres == 0 || v->NbPoints <= 1 || (v->Genre & genre::CopieProvisoire))
            continue;
        r.Section(ouverte, Tr("@COURBE"));
        r.Texte(v->Nom, kColonne1);
        r.Unite(v->Unite);
        r.Texte(Tr("Style = ") + Nom(RapportParametrage::Styles(), v->Style), kColonne2);
        r.Texte(Tr("Min= ") + r.Nombre(v->Minimum), kColonne4, true);
        r.Texte(Tr("Points= ") + QString::number(v->NbPoints), kColonne2);
        r.Texte(Tr("Max= ") + r.Nombre(v->Maximum), kColonne4, true);
    }
}

void Acquisition(Redaction& r, const Travail& t) {
    const ParametresAcquisition& p = t.Parametres();
    const TableVariables& variables = t.Variables();
    r.Texte(Tr("@ACQUISITION"), 0, true);
    r.Texte(Tr("Points = ") + QString::number(variables.NbPoint()), kColonne1);
    // Points times period, scaled by 1e-6 and printed in seconds: 1000 points at a period of 500
    // give 0.5.
    const double duree = variables.NbPoint() * p.periode * 1e-6;
    r.Texte(Tr("Durée  = ") +
                TexteDuree(t.nombres, t.nombres.chiffres, QStringLiteral("s"), true, duree),
            kColonne3, true);
    r.Texte(Tr("Moyenne= ") + QString::number(p.echantillons), kColonne1);
    r.Texte(Tr("Répéter= ") + (p.permanent ? Tr("Permanent") : QString::number(p.blocs)), kColonne3,
            true);
    if (p.differentiel) r.Texte(Tr("Mode différentiel"), kColonne1, true);
}

void Synchronisation(Redaction& r, const Travail& t) {
    const ParametresAcquisition& p = t.Parametres();
    r.Texte(Tr("@SYNCHRONISATION"), 0, true);
    const int source = p.sourceDeclenchement;
    if (source == PELAVORINE_SOURCE_AUCUNE) {
        r.Texte(Tr("Aucune"), kColonne1, true);
    } else if (source == PELAVORINE_SOURCE_SYNCHRO_EXTERNE) {
        r.Texte(Tr("Synchro externe"), kColonne1, true);
    } else if (ModeleParametres::SourcePort(source)) {
        // The port's offset from PELAVORINE_SOURCE_PORT(0) becomes a letter: 1 gives 'A', 2 gives
        // 'B'.
        const int port = source - PELAVORINE_SOURCE_PORT(0);
        r.Texte(Tr("Port  =") + QChar(QLatin1Char('A').unicode() + port - 1), kColonne1);
        const int masque = p.bitsDeclenchement;
        // The mask is printed in decimal and in upper-case hexadecimal: 12 gives "12 ($C)".
        r.Texte(Tr("Masque= ") + QString::number(masque) + QStringLiteral(" ($") +
                    QString::number(masque, 16).toUpper() + QLatin1Char(')'),
                kColonne3, true);
    } else {
        // Any other source is printed as an input number with its level and condition.
        r.Texte(Tr("Entrée = ") + QString::number(source), kColonne1);
        r.Texte(Tr("Niveau = ") + r.Nombre(p.niveauDeclenchement), kColonne2);
        r.Texte(Tr("Condition= ") +
                    Nom(RapportParametrage::Conditions(), static_cast<int>(p.condition)),
                kColonne4, true);
    }
}

// The model computed in this run: its formula, each parameter with its tolerance, r and Ecart.
void Modelisation(Redaction& r, const Travail& t) {
    const EtatModele& m = t.modele;
    // Printed only when the model was computed and its results obtained.
    if (!m.enregistrement.calcule || !m.resultats.obtenus) return;
    r.Texte(Tr("@MODÉLISATION"), 0, true);
    r.Texte(m.enregistrement.variable + QStringLiteral(" = ") + m.enregistrement.formule, kColonne1,
            true);
    for (int k = 0; k < LignesParametres::NbLignes; ++k) {
        const LigneParametre& l = m.parametres[k];
        // Empty parameter lines are skipped; a tolerance is printed only when it is positive.
        if (l.Vide()) continue;
        QString texte = l.nom + QStringLiteral(" = ") + r.Nombre(l.valeur);
        const double tolerance = m.resultats.tolerances[static_cast<std::size_t>(k)];
        if (tolerance > 0) texte += QStringLiteral(" ± ") + r.Nombre(tolerance);
        r.Texte(texte, kColonne1, true);
    }
    // r with the five digits of the modelling dialog's result line.
    r.Texte(QStringLiteral("r = ") + r.Nombre(m.resultats.r, 5), kColonne1);
    // A missing or non-finite Ecart prints "***".
    r.Texte(Tr("Ecart = ") + (m.resultats.ecart && std::isfinite(*m.resultats.ecart)
                                  ? r.Nombre(*m.resultats.ecart)
                                  : QStringLiteral("***")),
            kColonne3, true);
}

} // namespace

QString RapportParametrage::Titre() {
    return Tr("@_VALEUR DES PARAMÈTRES");
}

std::vector<RapportParametrage::Ordre> RapportParametrage::Corps(const Travail& travail) {
    Redaction r(travail);
    Fenetres(r, travail);
    Entrees(r, travail);
    Sorties(r, travail);
    Courbes(r, travail);
    Acquisition(r, travail);
    Synchronisation(r, travail);
    Modelisation(r, travail);
    // Closes the report's last line whatever section wrote it.
    r.Fin();
    return r.ordres;
}

// Column positions are ignored here: within a line the orders are joined by tabs. For "A", then
// "B" ending its line, then "C", the result is "A\tB" and "C", since a trailing line without an
// end is still kept.
QStringList RapportParametrage::Lignes(const std::vector<Ordre>& ordres) {
    QStringList lignes;
    QString ligne;
    bool vide = true;
    for (const Ordre& o : ordres) {
        if (!vide) ligne += QLatin1Char('\t');
        ligne += o.texte;
        vide = false;
        if (o.finLigne) {
            lignes << ligne;
            ligne.clear();
            vide = true;
        }
    }
    if (!vide) lignes << ligne;
    return lignes;
}

// Indexed by a variable's Style through Nom.
QStringList RapportParametrage::Styles() {
    return {Tr("Trait"),           Tr("Points"),          Tr("Petites croix"),
            Tr("Grandes croix"),   Tr("Ronds"),           Tr("Carrés"),
            Tr("Trait et croix"),  Tr("Trait et ronds"),  Tr("Trait et carrés"),
            Tr("Bâtons"),          Tr("Bâtons en T"),     Tr("Trait épais"),
            Tr("Carrés inverses"), Tr("Carrés encadrés"), Tr("Pointillés")};
}

QStringList RapportParametrage::ModesEntree() {
    return {Tr("Automatique"), Tr("Pas à pas"), Tr("Inactif")};
}

QStringList RapportParametrage::LecturesEntree() {
    return {Tr("Instantanée"), Tr("Minimum"), Tr("Maximum"),
            Tr("Moyenne"),     Tr("Clavier"), Tr("Fixe")};
}

QStringList RapportParametrage::Conditions() {
    return {Tr("Sens montant"), Tr("Sens descendant"), Tr("Variations"), Tr("Actif sur état 0"),
            Tr("Actif sur état 1")};
}

} // namespace pelavorine
