// The spreadsheet's clipboard: copying a block of cells as text, pasting a text block into the
// cells, and pasting one as new variables through the text-table reader.
#include "core/tableur/Tableur.h"

#include "core/files/ImportTexte.h"
#include "core/store/Hote.h"
#include "core/store/Nombres.h"
#include "core/tableur/TexteCollage.h"
#include "core/travail/Travail.h"

#include <QCoreApplication>
#include <algorithm>
#include <optional>
#include <vector>

namespace pelavorine {

namespace {

constexpr int kLongueurValeur = 20;
const char* const kContexte = "Tableur";

QString Tr(const char* source) {
    return QCoreApplication::translate(kContexte, source);
}

// The plain form of a value in at most 20 characters: fewer digits rather than a cut
// exponent, which would change the value.
QString FormeCourte(double x) {
    for (int chiffres = 15; chiffres > 1; --chiffres) {
        const QString texte = FormeGenerale(x, chiffres, 0);
        if (texte.size() <= kLongueurValeur) return texte;
    }
    return FormeGenerale(x, 1, 0);
}

// The values read from a pasted block, row by row, each row field by field (nullopt for an
// empty cell), and whether reading stopped at an unreadable field.
struct BlocLu {
    std::vector<std::vector<std::optional<double>>> lignes;
    bool incorrect = false;
    int largeur = 0; // the most fields in a row
};

// Rows from the first one that is empty or begins with a number; an empty row ends the block.
// The fields read before an unreadable one are kept.
BlocLu LireBloc(const QString& texte) {
    BlocLu bloc;
    const QStringList lignes = texte_collage::Lignes(texte);
    qsizetype i = 0;
    while (i < lignes.size() && !texte_collage::EstVide(lignes[i]) &&
           !texte_collage::EstLigneNombres(lignes[i]))
        ++i;
    for (; i < lignes.size() && !texte_collage::EstVide(lignes[i]); ++i) {
        const QStringList champs = texte_collage::Champs(lignes[i]);
        std::vector<std::optional<double>>& ligne = bloc.lignes.emplace_back();
        bloc.largeur = std::max(bloc.largeur, static_cast<int>(champs.size()));
        for (const QString& champ : champs) {
            if (champ.isEmpty()) {
                ligne.emplace_back();
                continue;
            }
            const Lecture l = LireValeur(texte_collage::SansMilliers(champ));
            if (!l.correct) {
                bloc.incorrect = true;
                return bloc;
            }
            ligne.emplace_back(l.valeur);
        }
    }
    return bloc;
}

// What a paste could not write, by cause, for the one message that reports it.
struct NonColles {
    int nonModifiables = 0; // fixed columns and columns without a variable
    int horsColonnes = 0;   // beyond the last column
    int horsPoints = 0;     // beyond the largest point count

    QString Message() const {
        const int total = nonModifiables + horsColonnes + horsPoints;
        if (total == 0) return {};
        QStringList causes;
        if (nonModifiables > 0) causes << Tr("colonnes non modifiables");
        if (horsColonnes > 0) causes << Tr("au-delà de la dernière colonne");
        if (horsPoints > 0) causes << Tr("au-delà de %1 points").arg(Tableur::CapaciteMax);
        const QString debut = total == 1 ? Tr("1 valeur n'a pas été collée")
                                         : Tr("%1 valeurs n'ont pas été collées").arg(total);
        return debut + QStringLiteral(" : ") + causes.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
};

} // namespace

QString Tableur::Copier(const PlageTableur& selection, bool formate) const {
    const TableVariables& table = travail_.Variables();
    std::vector<const TypeId*> variables;
    QStringList noms;
    for (int c = selection.gauche; c <= selection.droite; ++c) {
        const TypeId* v = table.Variable(VariableDeColonne(c));
        variables.push_back(v);
        noms << (v ? v->Nom.trimmed() : QString());
    }
    QStringList lignes{noms.join(QLatin1Char('\t'))};
    for (int point = selection.premier; point <= selection.dernier; ++point) {
        QStringList valeurs;
        for (const TypeId* v : variables) {
            if (!v) {
                valeurs << QString();
                continue;
            }
            // The array's value also beyond the last point, as the cell would be read.
            const double x = v->LirePoint(point);
            QString texte =
                formate ? TexteValeurUnite(travail_.nombres, chiffres_, v->Unite, 0, x).trimmed()
                        : QString();
            // A formatted text too long to be kept whole gives way to the plain form.
            if (texte.isEmpty() || texte.size() > kLongueurValeur) texte = FormeCourte(x);
            valeurs << texte;
        }
        lignes << valeurs.join(QLatin1Char('\t'));
    }
    return lignes.join(QStringLiteral("\r\n"));
}

ResultatCollage Tableur::Coller(const QString& texte, const PlageTableur& selection) {
    ResultatCollage resultat;
    const BlocLu bloc = LireBloc(texte);
    const int gauche = std::max(selection.gauche, 0);
    const int premier = std::max(selection.premier, 1);
    const int lignesAvant = NbLignes();
    TableVariables& table = travail_.Variables();
    NonColles nonColles;
    std::vector<int> touchees;
    if (bloc.largeur > 0)
        NoterAvantModification(CasesModifiables(gauche, gauche + bloc.largeur - 1));

    for (int k = 0; k < bloc.largeur; ++k) {
        const int colonne = gauche + k;
        // The rows that hold a value in this column, and the last one that fits.
        int dernier = 0, valeurs = 0, horsPoints = 0;
        for (std::size_t r = 0; r < bloc.lignes.size(); ++r) {
            const auto& ligne = bloc.lignes[r];
            if (static_cast<std::size_t>(k) >= ligne.size() || !ligne[static_cast<std::size_t>(k)])
                continue;
            ++valeurs;
            const int point = premier + static_cast<int>(r);
            if (point > CapaciteMax)
                ++horsPoints;
            else
                dernier = point;
        }
        if (valeurs == 0) continue;
        if (colonne >= NbColonnes()) {
            nonColles.horsColonnes += valeurs;
            continue;
        }
        TypeId* v = table.Variable(VariableDeColonne(colonne));
        if (!v || !ColonneModifiable(colonne)) {
            nonColles.nonModifiables += valeurs;
            continue;
        }
        nonColles.horsPoints += horsPoints;
        if (dernier == 0) continue;
        // The variable grows to hold the block, keeping its points.
        if (dernier > v->Capacite()) v->FixerCapacite(dernier);
        if (dernier > v->Capacite()) {
            nonColles.horsPoints += valeurs - horsPoints;
            continue;
        }
        const int ancienNbPoints = v->NbPoints;
        std::vector<bool> ecrit(static_cast<std::size_t>(dernier) + 1, false);
        for (std::size_t r = 0; r < bloc.lignes.size(); ++r) {
            const auto& ligne = bloc.lignes[r];
            const int point = premier + static_cast<int>(r);
            if (point > dernier) break;
            if (static_cast<std::size_t>(k) >= ligne.size() || !ligne[static_cast<std::size_t>(k)])
                continue;
            v->EcrirePoint(point, *ligne[static_cast<std::size_t>(k)]);
            ecrit[static_cast<std::size_t>(point)] = true;
        }
        // Points the block skipped between the last one and the new ones are 0, as when the
        // user types below the last point, rather than what the array held there before.
        for (int i = ancienNbPoints + 1; i < v->NbPoints; ++i)
            if (!ecrit[static_cast<std::size_t>(i)]) v->EcrirePoint(i, 0.0);
        v->CalculerStatistiques();
        touchees.push_back(colonne);
    }

    if (!touchees.empty()) ValeursModifiees(touchees.size() == 1 ? touchees[0] : -1, lignesAvant);

    if (!bloc.lignes.empty()) {
        resultat.plage.gauche = gauche;
        resultat.plage.droite = std::min(gauche + std::max(bloc.largeur, 1), NbColonnes()) - 1;
        resultat.plage.droite = std::max(resultat.plage.droite, gauche);
        resultat.plage.premier = premier;
        resultat.plage.dernier =
            std::min(premier + static_cast<int>(bloc.lignes.size()), NbLignes() + 1) - 1;
        resultat.plage.dernier = std::max(resultat.plage.dernier, premier);
        resultat.effectue = !bloc.incorrect;
    }
    resultat.avertissement = nonColles.Message();
    if (bloc.incorrect) travail_.hote().Erreur(Tr("Format des données incorrect"));
    if (!resultat.avertissement.isEmpty()) travail_.hote().Information(resultat.avertissement);
    return resultat;
}

bool Tableur::CollerNouvellesVariables(const QString& texte) {
    // Added to the work as a text file is: variables created or redefined, nothing reset,
    // shown in no curve window (the sheet shows them).
    OptionsImportTexte options;
    options.mode = mode_import::Ajouter;
    const ResultatImportTexte r =
        ImporterTexteUnicode(travail_, texte_collage::PourLectureTable(texte), options);
    if (r.rienALire) travail_.hote().Erreur(MessageRienALire());
    if (r.abandonne || r.nbLignes == 0) return false;
    if (const QString partiel = MessageImportPartiel(r); !partiel.isEmpty())
        travail_.hote().Information(partiel);
    EtatTableur::Cases ensemble;
    for (const int slot : r.colonnes.colonnes)
        if (slot > 0 && travail_.Variables().Variable(slot))
            ensemble.set(static_cast<std::size_t>(slot));
    if (ensemble.none()) return false;
    choixUtilisateur_ = ensemble;
    ChoisirAffichage(0);
    return true;
}

} // namespace pelavorine
