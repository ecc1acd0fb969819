#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace pelavorine {

class Travail;

// A sectioned text file (.PH2) as read, before the work is touched. Texts are already
// converted from the DOS code page.
struct ContenuGravimod {
    struct Variable {
        QString nom;
        int premier = 1;
        int nbPoints = 0;
        int couleur = 0; // palette index
        int style = 0;
        int genre = 0;
        double decalage = 0, minimum = 0, maximum = 0;
        int masqueFenetres = 0;
        int drapeaux = 0;
        QString nomAbscisse;
        // A channel line read with the environment: its input and the input's settings.
        bool voie = false;
        int entree = 0;
        double echelle = 1, decalageVoie = 0;
        int mode = 0, calibre = 1, gain = 1;
        // Flag 0x80: an own linear abscissa.
        bool abscisseLineaire = false;
        double origine = 0, pas = 0;
    };
    struct Calculee {
        QString nom, unite;
        int couleur = 0, style = 0, masqueFenetres = 0;
        double decalage = 0;
    };
    struct Commentaire {
        QString texte;
        int gauche = 0, haut = 0;
        double x = 0, y = 0;
        int couleur = 0, ancrage = 0, taille = 0, cadre = 0;
        QString variable;
        std::optional<int> decimales; // present when the line that follows a scalar was read
    };
    struct Fleche {
        double y2 = 0, x2 = 0, y1 = 0, x1 = 0;
        int couleur = 0;
    };
    struct Fenetre {
        int placement = 1;
        QString titre;
        int genreAbscisse = 0;
        QString nomAbscisse;
        double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
        QString echelleX, echelleY;
        std::vector<Commentaire> commentaires;
        std::vector<Fleche> fleches;
    };
    struct Parametres {
        int affichage = 0;
        double periode = 0;
        int blocs = 0, echantillons = 0, modeAffichage = 0;
        int source = 0, bits = 0;
        double niveau = 0;
        std::vector<Fenetre> fenetres; // empty without "[FENETRES]"
    };
    struct ParametreModele {
        double valeur = 0;
        int mode = 0;
        QString nom;
    };
    struct Modele {
        int numero = 0, degre = 0, couleur = 0, fenetre = 0;
        QString formule;
        std::vector<ParametreModele> parametres;
    };
    struct Analyse {
        int entiers[5] = {0, 0, 0, 0, 0};
        QString signal;
    };
    // One group of "[SORTIES]"; only an output the work has takes it.
    struct Sortie {
        QString nom; // the output's variable name in the writing program (not applied)
        int numero = 0, forme = 0;
        int couleur = 0, style = 0;
        QString source; // the variable emitted by the form 6
        int mode = 0;
        double minimum = 0, maximum = 0, periodes = 1;
        int calibre = 1;
    };
    struct CourbeEquation {
        int couleur = 0, fenetre = 0;
        QString nom;
    };
    struct Equation {
        int forme = 0, excitation = 0;
        bool planDePhase = false;
        double a = 0, b = 0, c = 0, mu = 0, seuil = 0; // the record's order
        double E = 0, F = 0, Phi = 0;
        CourbeEquation courbes[3]; // solution, derivative, excitation
    };

    QString version;
    int nbPoints = 0;
    // The sections read, in file order (they apply in that order): 'D'onnees, 'V'ariables,
    // 'C'alculs, 'P'arametres, 'M'odele, 'A'nalyse, 'S'orties, 'E'quation, 'N'otes.
    QByteArray ordre;

    bool donnees = false;
    std::vector<Variable> variables;
    // The columns: names, units and step lines; points[k][i-1] the value of column k at i.
    bool colonnes = false;
    QString noms, unites, pas;
    std::vector<std::vector<std::optional<double>>> points;

    bool calculees = false;
    std::vector<Calculee> variablesCalculees;
    bool calculs = false;
    QStringList lignesCalcul;
    std::optional<int> genreAbscisseFenetre1; // from a ".POL", ".CAR" or ".LOG" line
    std::optional<Parametres> parametres;
    std::optional<Modele> modele;
    std::optional<Analyse> analyse;
    std::vector<Sortie> sorties;
    std::optional<Equation> equation;
    bool notes = false;
    QStringList lignesNotes;
};

namespace gravimod {
// Result codes beside those of the work file (FichierTravail).
inline constexpr int ErreurVersion = 6;
QString MessageVersion();
} // namespace gravimod

// Reads the whole text; 0 when it was read, FichierTravail::ErreurLecture for a damaged
// file, gravimod::ErreurVersion when line 1 is not a version line. parties: FichierTravail's
// Partie bits, which choose the sections read. nbSorties: the system's analog outputs; without
// any, nothing of "[SORTIES]" is read.
int AnalyserGravimod(const QByteArray& octets, int parties, ContenuGravimod& contenu,
                     int nbSorties = 0);

// Reads the file nom into the work. The work is touched only once the whole file was read:
// a damaged file shows the error box and leaves the work as it was. 0 on success.
int LireFichierGravimod(Travail& travail, const QString& nom, int parties);
// The same from the bytes of a file already in memory.
int LireOctetsGravimod(Travail& travail, const QByteArray& octets, int parties);

} // namespace pelavorine
