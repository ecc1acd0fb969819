#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace pelavorine {

class TableVariables;

// A tab of the assistant's function lists: its caption (also the section of the
// description file) and its templates, where "( )" and ", " hold the argument places.
struct OngletModeles {
    QString titre;
    QStringList modeles;
};

// What "Envoyer" hands to the sheet editor.
struct EnvoiAssistant {
    QString texte;         // inserted at the editor's caret
    QString variableCreee; // the target created as a calculated scalar, or empty
};

// The function assistant without its window: the "Résultat" line with its selection, the
// history that "C" walks back, the chosen variable or template, and the insertions of the
// keypad, the lists and "Argument suivant". The view copies the edit line's text and
// selection in before a command (FixerTexte) and shows Texte()/Selection() after it.
class ModeleAssistant {
public:
    static constexpr int TailleHistorique = 100;
    static constexpr int LongueurModele = 255;

    static const std::vector<OngletModeles>& Onglets();
    // The names of the variables from slot 3 (TBASE) up to the first empty slot.
    static QStringList ListeVariables(const TableVariables& table);

    const QString& Texte() const { return texte_; }
    int DebutSelection() const { return debut_; }
    int LongueurSelection() const { return longueur_; }
    QString Selection() const { return texte_.mid(debut_, longueur_); }
    // The edit line as the user left it (typing goes straight to the line).
    void FixerTexte(const QString& texte, int debut, int longueur);
    const std::deque<QString>& Historique() const { return historique_; }

    // Clicks in the lists: a template (SelectFonction) or a variable.
    void SelectionnerModele(const QString& modele);
    void SelectionnerVariable(int slot, const QString& nom);
    bool FonctionChoisie() const { return fonction_; }
    const QString& Modele() const { return modele_; }
    int Variable() const { return variable_; }

    // "Argument suivant": the space after the first "(" or "," followed by one, else the
    // caret at the end.
    void RechercherEmplacement();
    // A double click on a variable, or "Ajouter" after a click on the variable list.
    void AjouterVariable(const QString& nom);
    // A double click on a template, or "Ajouter" after a click on a function list.
    void AjouterFonction(const QString& modele);
    // "Ajouter": the last template or variable clicked.
    void Ajouter();
    // The keypad's keys "0"-"9", ".", "/", "-", "+", "(", ")", "E": appended to the selection.
    void AjouterValeurBouton(QChar touche);
    // The keys that replace the selection: "X" (gives "*"), "^", ",", "PI", "SQRT", "SQR".
    void GererBoutonCalc(const QString& touche);
    // "C": back to the text before the last insertion.
    void BCClick();
    // "CE": an empty line, no variable, no history.
    void BCEClick();
    // "Envoyer": the text for the editor; a target "NOM=" that names no variable is created
    // as a calculated scalar. The line and the history are then emptied.
    EnvoiAssistant BoutonEnvoyerClick(TableVariables& table);

private:
    void Memoriser();
    void Remplacer(const QString& texte);

    QString texte_;
    int debut_ = 0;
    int longueur_ = 0;
    std::deque<QString> historique_;
    QString modele_;
    QString nomVariable_;
    int variable_ = 0;
    bool fonction_ = false;
};

} // namespace pelavorine
