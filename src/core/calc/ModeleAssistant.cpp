/*
 * Keeps the assistant's edit line with its selection and carries out the insertions into it. Each
 * insertion first pushes the current text onto a bounded history (Memoriser), then replaces the
 * selection (Remplacer), and most insertions then move the selection to the next argument place
 * (RechercherEmplacement). The view has to copy the line in with FixerTexte before each command,
 * because the selection offsets are clamped against that text. BCClick pops the history.
 * BoutonEnvoyerClick hands out the text, may create the assignment target, and empties the line
 * and the history.
 */
#include "core/calc/ModeleAssistant.h"

#include "core/store/Genres.h"
#include "core/store/TableVariables.h"

#include <algorithm>

namespace pelavorine {

namespace {

QStringList Liste(std::initializer_list<const char*> textes) {
    QStringList liste;
    for (const char* t : textes)
        liste.append(QString::fromUtf8(t));
    return liste;
}

} // namespace

// The tabs are built once, on the first call, as a function-local static, so every caller shares
// the same tabs in this order. Templates that end in an open "(" leave the argument list open for
// any number of arguments.
const std::vector<OngletModeles>& ModeleAssistant::Onglets() {
    static const std::vector<OngletModeles> onglets = {
        {QStringLiteral("Base"),
         Liste({"ABS( )",      "ACH( )", "ACOS( )",  "ARGUMENT( , )", "ASH( )",    "ASIN( )",
                "ATAN( )",     "ATH( )", "CH( )",    "COS( )",        "DEG( )",    "DIV( , )",
                "EFF(",        "EXP( )", "EXP10( )", "FACT( )",       "FRAC( )",   "GAIN( )",
                "INT( )",      "LN( )",  "LOG( )",   "MAX(",          "MIN(",      "MOD( , )",
                "MODULE( , )", "MOY(",   "NUMPOINT", "RAD( )",        "RANDOM( )", "SGN( )",
                "SH( )",       "SIN( )", "SQR( )",   "SQRT( )",       "TAN( )",    "TH( )",
                "SI( , , )"})},
        {QStringLiteral("Création"),
         Liste({"AFFECTER( , , )", "CRENEAU( , )", "ENSEMBLE(", "LRAMPE( )", "RAMPE( , )",
                "PEIGNE( , )", "TABLE( )", "TRIANGLE( , )"})},
        {QStringLiteral("Tableaux"),
         Liste({"AVANCE( , )",   "CRETEMAXI( , )", "CRETEMINI( , )",  "DEPHASAGE( , )",
                "DERIV( , )",    "DER2( , )",      "EFF( )",          "FREQUENCE( )",
                "INDICE( , )",   "INTEG( , , , )", "INTEGN( , , , )", "LISSAGE( , )",
                "MAX( )",        "MIN( )",         "MOY( )",          "NBFRONTS( , )",
                "PBANDE( , , )", "PBAS( , )",      "PERIODE( , )",    "PHAUT( , )",
                "RETARD( , )",   "SEUIL( , , , )", "TRIER( , )",      "TOTALPOINTS( )",
                "TRIGGER( , )",  "TRUNC( , )"})},
        {QStringLiteral("Fourier"),
         Liste({"FFTM( )", "FFTA( )", "FFTR( )", "FFTI( )", "FFTP( )", "RFFT( , )"})},
        {QStringLiteral("Ports"), Liste({"IN( )", "OUT( )"})},
        {QStringLiteral("Directives"),
         Liste({".AFFICHER", ".ATAN 90", ".ATAN 180", ".DEGRE", ".EMETTRE", ".INHIB", ".INIT",
                ".OFF", ".ON", ".PAUSE", ".PERMANENT", ".RADIAN", ".REPETER ", ".TEMPO "})},
    };
    return onglets;
}

QStringList ModeleAssistant::ListeVariables(const TableVariables& table) {
    QStringList noms;
    // Slots below 3 are skipped, slot 254 is the last one read, and the walk stops at the first
    // empty slot, so no name after a gap is listed.
    for (int slot = 3; slot <= 254; ++slot) {
        const TypeId* v = table.Variable(slot);
        if (!v) break;
        noms.append(v->Nom);
    }
    return noms;
}

void ModeleAssistant::FixerTexte(const QString& texte, int debut, int longueur) {
    texte_ = texte;
    // Clamps the selection into the text. For example, text "AB" with debut 5 and longueur 3 gives
    // debut 2 and longueur 0; a negative length becomes 0.
    debut_ = std::clamp(debut, 0, static_cast<int>(texte_.size()));
    longueur_ = std::clamp(longueur, 0, static_cast<int>(texte_.size()) - debut_);
}

void ModeleAssistant::SelectionnerModele(const QString& modele) {
    fonction_ = true;
    // A template longer than LongueurModele (255) characters is cut to that length.
    modele_ = modele.left(LongueurModele);
}

void ModeleAssistant::SelectionnerVariable(int slot, const QString& nom) {
    fonction_ = false;
    variable_ = slot;
    nomVariable_ = nom;
}

void ModeleAssistant::Memoriser() {
    // Drops the oldest entry once 100 are kept, so BCClick can step back through at most 100
    // insertions.
    if (static_cast<int>(historique_.size()) == TailleHistorique) historique_.pop_front();
    historique_.push_back(texte_);
}

void ModeleAssistant::Remplacer(const QString& texte) {
    // Leaves the caret just after the inserted text with nothing selected. For example, inserting
    // "SIN( )" at debut 0 and length 0 gives debut 6.
    texte_.replace(debut_, longueur_, texte);
    debut_ += static_cast<int>(texte.size());
    longueur_ = 0;
}

void ModeleAssistant::RechercherEmplacement() {
    // Selects the single space after the first "(" or "," that is followed by one, so the next
    // insertion fills that argument place. In "MOD( , )" this selects index 4.
    for (int i = 0; i + 1 < texte_.size(); ++i)
        if ((texte_[i] == u'(' || texte_[i] == u',') && texte_[i + 1] == u' ') {
            debut_ = i + 1;
            longueur_ = 1;
            return;
        }
    debut_ = static_cast<int>(texte_.size());
    longueur_ = 0;
}

void ModeleAssistant::AjouterVariable(const QString& nom) {
    Memoriser();
    // On an empty line the first variable added becomes the target and is written as "NOM=".
    const bool cible = texte_.isEmpty() && longueur_ == 0;
    Remplacer(cible ? nom + u'=' : nom);
    RechercherEmplacement();
}

void ModeleAssistant::AjouterFonction(const QString& modele) {
    Memoriser();
    Remplacer(modele);
    RechercherEmplacement();
}

void ModeleAssistant::Ajouter() {
    if (fonction_) {
        // With no template clicked yet nothing is inserted. A variable is inserted only after a
        // slot above 0 was chosen.
        if (!modele_.isEmpty()) AjouterFonction(modele_);
    } else if (variable_ > 0) {
        AjouterVariable(nomVariable_);
    }
}

void ModeleAssistant::AjouterValeurBouton(QChar touche) {
    Memoriser();
    QString selection = Selection();
    // A selected single space is an argument place, so the key replaces it. Any other selection is
    // kept, and the key is appended after it.
    if (selection == QLatin1String(" ")) selection.clear();
    Remplacer(selection + touche);
}

void ModeleAssistant::GererBoutonCalc(const QString& touche) {
    Memoriser();
    if (touche == QLatin1String("X")) {
        // SQRT and SQR get their parentheses, and the selection moves into them. The other keys,
        // "X" included, leave the caret after what they inserted.
        Remplacer(QStringLiteral("*"));
    } else if (touche == QLatin1String("SQRT") || touche == QLatin1String("SQR")) {
        Remplacer(touche + QStringLiteral("( )"));
        RechercherEmplacement();
    } else {
        Remplacer(touche);
    }
}

void ModeleAssistant::BCClick() {
    // The selection is not saved with the text, so the restored line gets its first argument place
    // selected instead.
    if (historique_.empty()) return;
    texte_ = historique_.back();
    historique_.pop_back();
    RechercherEmplacement();
}

void ModeleAssistant::BCEClick() {
    texte_.clear();
    debut_ = longueur_ = 0;
    // Forgets the chosen variable, so Ajouter inserts no variable until one is clicked again. The
    // chosen template and fonction_ are kept.
    variable_ = 0;
    nomVariable_.clear();
    historique_.clear();
}

EnvoiAssistant ModeleAssistant::BoutonEnvoyerClick(TableVariables& table) {
    EnvoiAssistant envoi{texte_, {}};
    // Only the first "=" marks a target. Its left part must be a valid name not yet in the table
    // (IndexVariable 0); then a one-point calculated variable is created and reported. A failed
    // creation leaves variableCreee empty.
    const qsizetype egal = texte_.indexOf(u'=');
    if (egal >= 0) {
        // Stored names are never trimmed: the caller trims.
        const QString nom = table.NormaliserNom(texte_.left(egal).trimmed());
        // A comparison such as "SI(X>=1,...)" names no target and creates nothing.
        if (table.NomValide(nom) && table.IndexVariable(nom) == 0 &&
            table.CreerVariable(nom, 1, genre::Calculee) > 0)
            envoi.variableCreee = nom;
    }
    // The text is already copied into the result. The chosen variable and template survive the
    // reset.
    texte_.clear();
    debut_ = longueur_ = 0;
    historique_.clear();
    return envoi;
}

} // namespace pelavorine
