#pragma once

#include "core/acquisition/LecturePasAPas.h"
#include "core/windows/EchelleAxe.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace pelavorine {

class CoucheInterface;
class Travail;
class TypeId;
struct ReglagesPasAPas;

// The step-by-step acquisition without its window: the points are built one by one, some
// inputs read from the interface ("Saisie carte"), some typed ("Saisie clavier"), some only
// shown ("Valeurs fixes"). It owns the entries, the current entry and point, the live value,
// the commands that store, move, insert and delete points, and what opening and closing do to
// the work (sizes, kept acquisitions, windows counted in point numbers, sorting, statistics).
class PasAPas {
public:
    enum class Groupe : std::uint8_t { Fixe, Clavier, Carte };
    struct Entree {
        int numero = 0; // input number
        int slot = 0;   // slot of its variable
        Groupe groupe = Groupe::Fixe;
    };
    // Where a command left the user: nowhere else (refused), on another entry, on the next
    // point, or at the end of a point in the one-input-at-a-time method, where the window
    // pauses before going to the next point (PointSuivant()).
    enum class Suite { Refusee, Entree, Point, PointApresPause };

    static inline const QString TexteSansVoie = QStringLiteral("Pas de voie active en service");
    static inline const QString QuestionInsertion = QStringLiteral("Insersion d'un point");
    static inline const QString QuestionPointCourant = QStringLiteral("Supprimer le point courant");
    static inline const QString QuestionPointsSuivants =
        QStringLiteral("Supprimer les points au delà du curseur");
    static inline const QString QuestionTousLesPoints = QStringLiteral("Supprimer tous les points");
    static inline const QString TexteSaisieClavier = QStringLiteral("SAISIE CLAVIER");

    PasAPas(Travail& travail, CoucheInterface& couche);
    ~PasAPas(); // closes
    PasAPas(const PasAPas&) = delete;
    PasAPas& operator=(const PasAPas&) = delete;

    // Builds the entries; with none to type or read, shows "Pas de voie active en service"
    // and stays closed.
    bool Ouvrir();
    // Sorts, recomputes the statistics, gives the windows and the number display back.
    void Fermer();
    bool Ouverte() const { return ouverte_; }

    ReglagesPasAPas& Reglages();
    const ReglagesPasAPas& Reglages() const;
    const LecturePasAPas& Lecture() const { return lecture_; }

    // --- Entries ---
    const std::vector<Entree>& Entrees() const { return entrees_; }
    // The entries that are typed or read, in creation order (indexes into Entrees()).
    const std::vector<int>& Cycle() const { return cycle_; }
    // Position of the current entry in the cycle.
    int PositionCourante() const { return courant_; }
    const Entree& Courante() const;
    TypeId* Variable(const Entree& e) const;
    bool CarteCourante() const;
    void ChoisirEntree(int position);
    void EntreeSuivante();
    void EntreePrecedente();
    // Some card input keeps its minimum, maximum or mean: the samples and their duration
    // matter.
    bool SaisieSpecialeUtile() const;

    // --- Points ---
    int Point() const;
    // The capacity of the current entry's variable.
    int Capacite() const;
    // The largest point count of the entries, at least 1.
    int MaximumDefilement() const;
    QString TextePoint() const; // "Point n° p sur N"
    // Goes to point q, no further than one past the current entry's points; beyond the
    // variable's capacity it beeps and stays.
    bool AllerAuPoint(int q);
    bool PointSuivant() { return AllerAuPoint(Point() + 1); }

    // --- Values ---
    // An entry's value at the current point, or at the previous one while the current one
    // does not exist yet.
    double Valeur(const Entree& e) const;
    // The number shown in an entry's box, and with the variable's unit.
    QString TexteNombre(const Entree& e) const;
    QString TexteValeur(const Entree& e) const;

    // The live reading: for the current card entry, every card input is read into the current
    // point, the values kept, and the points put back as they were. False when nothing could
    // be read (no channel, a library error, a reading already running).
    bool LectureDirecte();
    bool LectureEnCours() const { return enCours_; }
    bool ValeurDirecteConnue() const;
    double ValeurDirecte() const;
    // " Y = " + live value and unit for a card entry, "SAISIE CLAVIER" for a typed one.
    QString TexteDirect() const;

    // --- Commands ---
    // "Acquérir" with the chosen method, or one input at a time (F9). Only on a card entry.
    Suite Acquerir(bool voieParVoie);
    // Stores the text typed in the current keyboard entry at the current point ("Erreur de
    // syntaxe" when it is no number). A text unchanged from the one shown stores the value
    // shown, not its rounded text.
    bool Stocker(const QString& texte);
    // Enter on a keyboard entry: stores, then goes to the next entry, or from the last entry
    // of the cycle to the first one and the next point.
    Suite Valider(const QString& texte);
    // Escape once stops the live reading until the next "Acquérir".
    void ArmerEchap() { echapArme_ = true; }
    bool EchapArme() const { return echapArme_; }

    // The menu, each behind its question (no question for the undo of the last point).
    bool Inserer();
    bool SupprimerPointCourant();
    bool SupprimerPointsSuivants();
    bool SupprimerTousLesPoints();
    bool AnnulerDernierPoint();

    // " Supprimer les zéros de fin" while the window is open.
    void FixerSansZeros(bool oui);
    bool SansZeros() const;

    // --- Windows ---
    // The curve windows 1..8 that show an entry (bit k−1 for window k).
    std::uint32_t FenetresDuJeu() const { return jeu_; }
    // The abscissa of point p of the current entry in window f; past the last point of the
    // window's abscissa, the last abscissa plus one N-th of the X range per point.
    double AbscissePoint(int fenetre, int point) const;

    // Sorts every variable's points by increasing values of `abscisse` (one of them): a Shell
    // sort with gaps halving over the abscissa's points, all variables swapped together.
    static void TrierParAbscisse(const std::vector<TypeId*>& variables, const TypeId& abscisse);

    // The beep of a refused move.
    std::function<void()> bip;
    bool SaisieFaite() const { return saisieFaite_; }

private:
    struct Fenetre {
        int numero = 0;
        bool enPoints = false;
        EchelleAxe x;
    };

    void CreerEntrees();
    void ConserverPrecedentes();
    void BasculerFenetres();
    void RestaurerFenetres();
    void Trier();
    std::vector<TypeId*> VariablesEntrees() const;
    // Zeros from the variable's last point up to point p.
    static void Completer(TypeId& v, int point);
    void Modifie();
    void Bip() const;
    bool Demander(const QString& question);
    // Removes point p from every entry variable that has it.
    void Retirer(int point);

    Travail& travail_;
    CoucheInterface& couche_;
    LecturePasAPas lecture_;
    std::vector<Entree> entrees_;
    std::vector<int> cycle_;
    int courant_ = 0;
    bool ouverte_ = false;
    bool enCours_ = false;
    bool echapArme_ = false;
    bool saisieFaite_ = false;
    std::uint16_t optionsAvant_ = 0;
    std::uint32_t jeu_ = 0;
    std::vector<Fenetre> fenetres_;
    // The last live reading: the values of the variables the reading writes, at that point.
    std::vector<double> directes_;
    int pointDirect_ = 0;
    int compteurCopies_ = 1;
};

} // namespace pelavorine
