/*
 * Captures points clicked with the pointer into table variables: an ordinate, an optional
 * abscissa, and, on image windows, relative copies that hold each click minus a reference click.
 * Shared state lives in r_ (slots, names, style, undo stacks, flags), the variables in table_, and
 * questions and error messages go through hote_. Saisir checks the names, creates or renames the
 * variables, and calls Demarrer. Each click's world coordinates go through Stocke and then
 * Capturer, which writes the same index in every variable and pushes an undo entry.
 * SupprimerDernier pops those entries; sorting and mass deletion clear them because indices move.
 * Terminer recomputes the statistics and ends the capture.
 */
#include "core/windows/SaisiePointeur.h"

#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/store/Nombres.h"
#include "core/store/NomsLibres.h"
#include "core/store/ServicesPoints.h"
#include "core/store/TableVariables.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/Projection.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelavorine {

namespace {

QString T(const char* texte) {
    // Every user-facing text is looked up under the translation context "SaisiePointeur".
    return QCoreApplication::translate("SaisiePointeur", texte);
}

QString Nom12(const QString& texte) {
    // The name is trimmed again after cutting to LongueurNom, so the cut never leaves a trailing
    // space.
    return texte.trimmed().left(ReglagesPointeur::LongueurNom).trimmed();
}

} // namespace

// --- Texts ---------------------------------------------------------------------------------------

QString SaisiePointeur::TexteTitreMenu() {
    return T("-- POINTEUR --");
}
QString SaisiePointeur::TexteAucuneOrdonnee() {
    return T("Variable en ordonnée non définie.");
}
QString SaisiePointeur::TexteMaximum() {
    return T("Nombre de points maximum atteint. Saisie supplémentaire impossible");
}
QString SaisiePointeur::TexteCourbeInconnue() {
    return T("Courbe inconnue ou pas de points valides");
}
QString SaisiePointeur::TexteNouveau() {
    return T("Définir de nouvelles variables");
}
QString SaisiePointeur::TexteNomIncorrect() {
    return T("Nom incorrect");
}
QString SaisiePointeur::TexteEncadrer() {
    return T("Maintenir le bouton gauche appuyé et encadrer les points à supprimer");
}
QString SaisiePointeur::QuestionEncadres(bool abscisseTemps) {
    QString texte = T("Supprimer tous les points encadrés");
    if (abscisseTemps)
        texte += T("\r\n(supprimer des points sur une courbe affichée en fonc-\r\ntion du temps, "
                   "provoque un \"retassement\" de la courbe)");
    return texte;
}
QString SaisiePointeur::QuestionTout() {
    return T("Supprimer tous les points");
}
QString SaisiePointeur::QuestionTri() const {
    return T("Trier par abscisses croissantes la variable ") + r_.nomOrdonnee;
}

// --- The dialog ---------------------------------------------------------------------------------

QString SaisiePointeur::EntreeFenetre(const QString& legende) {
    QString texte = legende.trimmed();
    // A legend longer than 30 characters becomes its first 30 plus "...", after a leading space.
    if (texte.size() > 30) texte = texte.left(30) + QStringLiteral("...");
    return QStringLiteral(" ") + texte;
}

std::vector<int> SaisiePointeur::Ordonnees(int fenetre) const {
    std::vector<int> cases;
    // Only user slots are offered, holding acquired or entered variables already shown in this
    // window.
    for (int slot = table_.PremiereCaseUtilisateur(); slot <= table_.DerniereCase(); ++slot) {
        const TypeId* v = table_.Variable(slot);
        if (v && (v->Genre & (genre::Acquise | genre::Entree)) && v->EstAffichee(fenetre))
            cases.push_back(slot);
    }
    return cases;
}

QString SaisiePointeur::UniteDe(const QString& nom) const {
    const TypeId* v = table_.Variable(table_.IndexVariable(nom.trimmed()));
    // An unknown name falls back to the unit "V".
    return v ? v->Unite : QStringLiteral("V");
}

bool SaisiePointeur::TriPossible(const QString& ordonnee, const QString& abscisse) const {
    const TypeId* y = table_.Variable(table_.IndexVariable(ordonnee.trimmed()));
    const TypeId* x = table_.Variable(table_.IndexVariable(abscisse.trimmed()));
    // Sorting needs two distinct variables with the same count of at least 2 points, so every
    // abscissa has its ordinate.
    return y && x && y != x && y->NbPoints == x->NbPoints && y->NbPoints >= 2;
}

EtatAbscisse SaisiePointeur::ChangementOrdonnee(const QString& texte,
                                                const QString& texteAbscisse) {
    EtatAbscisse etat;
    const QString n = Nom12(texte);
    const int slot = n.isEmpty() ? 0 : table_.IndexVariable(n);
    TypeId* v = table_.Variable(slot);
    // The abscissa field stays editable for a new name or for a variable the pointer made; other
    // existing variables are not given one.
    etat.active = !v || v->Origine == origine::Pointeur;
    if (v && v->Origine == origine::Pointeur) {
        etat.changer = true;
        etat.texte = v->NomAbscisse;
        r_.caseOrdonnee = slot;
        // An empty abscissa name keeps r_'s previous abscissa.
        if (!v->NomAbscisse.isEmpty()) {
            r_.nomAbscisse = v->NomAbscisse;
            r_.caseAbscisse = table_.IndexVariable(v->NomAbscisse);
        }
    } else if (v) {
        etat.changer = true;
        etat.texte.clear();
    }
    const QString abscisse = etat.changer ? etat.texte : texteAbscisse;
    // A name not yet in the table, or a pointer variable with no abscissa, gets a proposed
    // abscissa: "Tension" suggests "Tension_X", keeping at most 10 characters of the name.
    if ((!v || (etat.active && abscisse.trimmed().isEmpty())) && !n.isEmpty()) {
        etat.changer = true;
        etat.texte = n.left(10) + QStringLiteral("_X");
    }
    return etat;
}

bool SaisiePointeur::Nouveau() {
    if (!hote_.Question(TexteNouveau())) return false;
    // The colour index steps down and wraps from 0 (or below) to NbCouleurs − 1, so each new pair
    // gets another palette colour.
    r_.indiceCouleur =
        r_.indiceCouleur <= 0 ? ReglagesPointeur::NbCouleurs - 1 : r_.indiceCouleur - 1;
    r_.couleur = ReglagesPointeur::CouleurPalette(table_, r_.indiceCouleur);
    r_.caseAbscisse = 0;
    r_.caseOrdonnee = 0;
    // Slots go to 0 until Saisir creates the variables under these free names.
    r_.nomAbscisse = NomLibre(table_, QStringLiteral("X"), 0, QStringLiteral("_"));
    r_.nomOrdonnee = NomLibre(table_, QStringLiteral("Y"), 0, QStringLiteral("_"));
    return true;
}

bool SaisiePointeur::NomUtilisable(const QString& nom, QString& message) const {
    const int slot = table_.IndexVariable(nom);
    const TypeId* v = table_.Variable(slot);
    if (!v) {
        // An unknown name is acceptable when the table would accept it for a new variable.
        if (table_.NomValide(nom)) return true;
        message = TexteNomIncorrect();
        return false;
    }
    // The fixed variables, the time variables and the scalars never receive points by hand.
    if (slot < table_.PremiereCaseUtilisateur() || !v->EstTable() || (v->Genre & genre::Temps)) {
        message = TexteNomIncorrect();
        return false;
    }
    return true;
}

void SaisiePointeur::Renommer(TypeId& v, const QString& nom) {
    v.Nom = nom;
}

int SaisiePointeur::Capacite() const {
    // Room for points is at least PointsMax, or more when the table already holds more points.
    return std::max(PointsMax, table_.NbPoint());
}

bool SaisiePointeur::Saisir(const ChoixPointeur& choix) {
    const QString n = Nom12(choix.ordonnee);
    if (n.isEmpty()) {
        hote_.Erreur(TexteAucuneOrdonnee());
        return false;
    }
    QString message;
    if (!NomUtilisable(n, message)) {
        hote_.Erreur(message);
        return false;
    }
    const QString a = Nom12(choix.abscisse);
    if (!a.isEmpty() && (!NomUtilisable(a, message) ||
                         !VerifierGenreNom(table_, a, origine::Pointeur, 0, message) ||
                         table_.NormaliserNom(a) == table_.NormaliserNom(n))) {
        // The equal-names case sets no message, hence the fallback text.
        hote_.Erreur(message.isEmpty() ? TexteNomIncorrect() : message);
        return false;
    }
    r_.fenetre = choix.fenetre;
    r_.style = static_cast<std::uint8_t>(choix.style);
    r_.couleur = choix.couleur;
    r_.forme = choix.forme;

    // The ordinate: the pointer's own variable follows a new free name.
    TypeId* actuelle = Ordonnee();
    // When the new name is free, the pointer's current ordinate is renamed rather than replaced,
    // so its points stay under the new name.
    if (actuelle && actuelle->Origine == origine::Pointeur && table_.IndexVariable(n) == 0)
        Renommer(*actuelle, n);
    int slot = table_.IndexVariable(n);
    // Slot 0 means the name is unknown, so a new acquired variable is made with the full capacity.
    if (slot == 0) slot = table_.CreerVariable(n, Capacite(), genre::Acquise);
    TypeId* y = table_.Variable(slot);
    if (!y) {
        hote_.Erreur(TexteNomIncorrect());
        return false;
    }
    r_.nomOrdonnee = y->Nom;
    r_.caseOrdonnee = slot;
    y->Style = r_.style;
    y->Couleur = r_.couleur;
    y->Origine = origine::Pointeur;
    // The unit is kept to its first 10 characters.
    y->Unite = choix.unite.left(10);
    y->AfficherDans(r_.fenetre, true);

    if (!a.isEmpty()) {
        TypeId* ancienne = AbscisseVar();
        if (ancienne && ancienne->Origine == origine::Pointeur && table_.IndexVariable(a) == 0)
            Renommer(*ancienne, a);
        const QString ancienNom = r_.nomAbscisse;
        int caseX = table_.IndexVariable(a);
        if (caseX == 0) caseX = table_.CreerVariable(a, Capacite(), genre::Acquise);
        TypeId* x = table_.Variable(caseX);
        if (!x) {
            r_.nomAbscisse.clear();
            r_.caseAbscisse = 0;
            hote_.Erreur(TexteNomIncorrect());
            return false;
        }
        x->Origine = origine::Pointeur;
        r_.nomAbscisse = x->Nom;
        r_.caseAbscisse = caseX;
        // An ordinate that already took its abscissa from the renamed variable only gets the new
        // name; otherwise the abscissa link is set up from scratch.
        if ((y->Genre & genre::AbscisseVariable) && y->NomAbscisse == ancienNom &&
            !ancienNom.isEmpty())
            y->NomAbscisse = x->Nom;
        else
            y->FixerAbscisseVariable(x->Nom, choix.abscisseFenetre);
    } else {
        r_.nomAbscisse.clear();
        r_.caseAbscisse = 0;
    }
    r_.trie = choix.trie;
    // Demarrer clears the undo stacks, so no undo reaches back into an earlier capture.
    Demarrer();
    table_.DemanderMiseAJour(demande::Redessiner);
    return true;
}

bool SaisiePointeur::Trier() {
    TypeId* y = Ordonnee();
    TypeId* x = AbscisseVar();
    if (!y || !x || !TriPossible(y->Nom, x->Nom)) return false;
    if (!hote_.Question(QuestionTri())) return false;
    // Both slots are carried by the abscissa order over rows 1..NbPoints, so each pair stays
    // together.
    pelavorine::Trier(table_, r_.caseAbscisse, 1, x->NbPoints, true,
                      {r_.caseAbscisse, r_.caseOrdonnee});
    x->CalculerStatistiques();
    y->CalculerStatistiques();
    // The undo entries name indices that moved.
    r_.annulations.clear();
    table_.DemanderMiseAJour(demande::Redessiner);
    return true;
}

// --- The capture --------------------------------------------------------------------------------

TypeId* SaisiePointeur::Ordonnee() const {
    // Slot 0 or below means no ordinate yet.
    return r_.caseOrdonnee > 0 ? table_.Variable(r_.caseOrdonnee) : nullptr;
}

TypeId* SaisiePointeur::AbscisseVar() const {
    // An abscissa in the same slot as the ordinate is treated as none, so no point is written
    // twice into one variable.
    return r_.caseAbscisse > 0 && r_.caseAbscisse != r_.caseOrdonnee
               ? table_.Variable(r_.caseAbscisse)
               : nullptr;
}

TypeId* SaisiePointeur::OrdonneeRelative() const {
    // The relative variables exist only while a relative capture runs.
    return r_.relatifEnCours && r_.caseOrdonneeRelative > 0
               ? table_.Variable(r_.caseOrdonneeRelative)
               : nullptr;
}

TypeId* SaisiePointeur::AbscisseRelative() const {
    return r_.relatifEnCours && r_.caseAbscisseRelative > 0 &&
                   r_.caseAbscisseRelative != r_.caseOrdonneeRelative
               ? table_.Variable(r_.caseAbscisseRelative)
               : nullptr;
}

void SaisiePointeur::Demarrer() {
    r_.annulations.clear();
    r_.annulationsRelatives.clear();
    r_.referenceEnAttente = false;
    r_.relatifEnCours = false;
    r_.actif = true;
}

int SaisiePointeur::VariableRelative(const QString& nom) {
    const QString n = ReglagesPointeur::NomRelatif(nom);
    QString message;
    // The relative name must pass the same checks as the others; 0 reports failure.
    if (!NomUtilisable(n, message)) return 0;
    int slot = table_.IndexVariable(n);
    if (slot == 0) {
        slot = table_.CreerVariable(n, Capacite(), genre::Acquise);
        if (TypeId* v = table_.Variable(slot)) v->Origine = origine::Pointeur;
    }
    return table_.Variable(slot) ? slot : 0;
}

void SaisiePointeur::PreparerRelatif(bool fenetreImage, const QString& abscisseFenetre) {
    r_.relatifEnCours = false;
    r_.referenceEnAttente = false;
    r_.caseOrdonneeRelative = r_.caseAbscisseRelative = 0;
    const TypeId* y = Ordonnee();
    // Relative capture is prepared only in an image window, with r_.relatif set and an ordinate
    // chosen; otherwise the flags stay cleared.
    if (!fenetreImage || !r_.relatif || !y) return;
    const TypeId* x = AbscisseVar();
    const QString nomY = ReglagesPointeur::NomRelatif(y->Nom);
    const QString nomX = x ? ReglagesPointeur::NomRelatif(x->Nom) : QString();
    // Both names must be able to take points before either variable is made.
    QString message;
    if (!NomUtilisable(nomY, message) || (x && !NomUtilisable(nomX, message)) ||
        (x && table_.NormaliserNom(nomX) == table_.NormaliserNom(nomY)))
        return;
    // Tested before VariableRelative creates it, so the style, colour and abscissa link are only
    // given to a variable made now.
    const bool nouvelle = table_.IndexVariable(nomY) == 0;
    const int caseY = VariableRelative(y->Nom);
    const int caseX = x ? VariableRelative(x->Nom) : 0;
    if (caseY == 0 || (x && caseX == 0)) return;
    r_.caseOrdonneeRelative = caseY;
    r_.caseAbscisseRelative = caseX;
    r_.relatifEnCours = true;
    TypeId* yr = table_.Variable(caseY);
    if (nouvelle) {
        if (const TypeId* xr = table_.Variable(caseX))
            yr->FixerAbscisseVariable(xr->Nom, abscisseFenetre);
        yr->Style = r_.style;
        yr->Couleur = r_.couleur;
    }
    // Enough room for every point the ordinate already holds.
    for (TypeId* v : {yr, table_.Variable(caseX)})
        if (v) Agrandir(*v, std::max(v->Capacite(), y->Capacite()));
}

bool SaisiePointeur::Reference(int x, int y) {
    if (!r_.relatifEnCours) return false;
    // Calls alternate: the first stores the reference pixel and returns true, and the next one
    // clears it and returns false so that click is taken as a point.
    if (r_.referenceEnAttente) {
        r_.referenceEnAttente = false;
        return false;
    }
    r_.referenceX = x;
    r_.referenceY = y;
    r_.referenceEnAttente = true;
    return true;
}

void SaisiePointeur::Terminer() {
    // Statistics are recomputed once at the end rather than after each click.
    for (TypeId* v : {OrdonneeRelative(), AbscisseRelative(), AbscisseVar(), Ordonnee()})
        if (v) v->CalculerStatistiques();
    r_.annulations.clear();
    r_.annulationsRelatives.clear();
    r_.referenceEnAttente = false;
    r_.relatifEnCours = false;
    r_.actif = false;
}

bool SaisiePointeur::DansZone(const Projection& monde, int x, int y) {
    // The horizontal test only checks the left edge L.
    return x >= monde.L() && y >= 0 && y <= monde.H() - monde.B();
}

SaisiePointeur::Point SaisiePointeur::Stocke(double X, double Y, std::uint8_t genreAbscisse,
                                             bool degres) {
    if (genreAbscisse == DefinitionAbscisse::Polaire) {
        // atan alone covers (−π/2, π/2), so π is added for X < 0. X = −1, Y = 0 gives angle π and
        // radius 1; X = 0 gives ±π/2 by the sign of Y.
        double angle =
            X == 0 ? (Y >= 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2) : std::atan(Y / X);
        if (X < 0) angle += std::numbers::pi;
        if (degres) angle *= 180.0 / std::numbers::pi;
        return {angle, std::hypot(X, Y)};
    }
    // On a log axis the world abscissa is log10 of the value, so 10^X is stored.
    if (genreAbscisse == DefinitionAbscisse::Logarithmique) return {std::pow(10.0, X), Y};
    return {X, Y};
}

bool SaisiePointeur::Agrandir(TypeId& v, int n) {
    // Capacity only grows; true when n fits after the attempt.
    if (n > v.Capacite()) v.FixerCapacite(n);
    return n <= v.Capacite();
}

bool SaisiePointeur::Capturer(const Point& point, const Point& reference) {
    TypeId* y = Ordonnee();
    if (!y) return false;
    TypeId* x = AbscisseVar();
    TypeId* yr = OrdonneeRelative();
    TypeId* xr = AbscisseRelative();
    const std::uint16_t rafraichir =
        y->NbPoints == 0 ? demande::Cadre | demande::Courbes : demande::Courbes;
    const int n = y->NbPoints + 1;
    // Capacity doubles as points arrive, capped at Capacite(): 100 slots, n = 101 and Capacite() =
    // 1000 give 202.
    const int capacite = std::max(y->Capacite(), std::min(Capacite(), 2 * n));
    bool place = n <= Capacite() && Agrandir(*y, capacite);
    for (TypeId* v : {x, yr, xr})
        if (v && place) place = Agrandir(*v, std::max(v->Capacite(), y->Capacite()));
    if (!place) {
        hote_.Erreur(TexteMaximum());
        table_.DemanderMiseAJour(demande::Redessiner);
        return false;
    }
    int k = n;
    if (r_.trie && x) {
        k = 1;
        // For a sorted capture, k is the first index whose abscissa exceeds point.x. Abscissas 1,
        // 3, 5 and point.x = 4 give k = 3, and rows from k onward shift down by one.
        while (k < n && x->LirePoint(k) <= point.x)
            ++k;
        for (int i = n; i > k; --i)
            for (TypeId* v : {y, x, yr, xr})
                if (v) v->EcrirePoint(i, v->LirePoint(i - 1));
    }
    // The entry keeps the slots, the index and the values at k before they are overwritten.
    ReglagesPointeur::Noter(r_.annulations, {r_.caseAbscisse, r_.caseOrdonnee, k, y->LirePoint(k),
                                             x ? x->LirePoint(k) : 0.0});
    if (yr)
        ReglagesPointeur::Noter(r_.annulationsRelatives,
                                {r_.caseAbscisseRelative, r_.caseOrdonneeRelative, k,
                                 yr->LirePoint(k), xr ? xr->LirePoint(k) : 0.0});
    y->EcrirePoint(k, point.y);
    y->NbPoints = n;
    if (x) {
        x->EcrirePoint(k, point.x);
        // The other counts never shrink, since they may already hold more points than the
        // ordinate.
        x->NbPoints = std::max(x->NbPoints, n);
    }
    if (yr) {
        // Relative values are differences from the reference click's coordinates.
        yr->EcrirePoint(k, point.y - reference.y);
        yr->NbPoints = std::max(yr->NbPoints, n);
    }
    if (xr) {
        xr->EcrirePoint(k, point.x - reference.x);
        xr->NbPoints = std::max(xr->NbPoints, n);
    }
    table_.DemanderMiseAJour(rafraichir);
    return true;
}

void SaisiePointeur::Retirer(TypeId& v, int k) {
    // An index outside 1..NbPoints is ignored; later points shift up to close the gap.
    if (k < 1 || k > v.NbPoints) return;
    for (int i = k; i < v.NbPoints; ++i)
        v.EcrirePoint(i, v.LirePoint(i + 1));
    --v.NbPoints;
}

void SaisiePointeur::RetirerPoint(int k) {
    for (TypeId* v : {Ordonnee(), AbscisseVar(), OrdonneeRelative(), AbscisseRelative()})
        if (v) Retirer(*v, k);
}

bool SaisiePointeur::SupprimerDernier() {
    if (r_.annulations.empty()) return false;
    const AnnulationPointeur e = r_.annulations.back();
    r_.annulations.pop_back();
    if (!r_.annulationsRelatives.empty()) {
        const AnnulationPointeur relative = r_.annulationsRelatives.back();
        r_.annulationsRelatives.pop_back();
        // The slots are restored from the undo entries, so the undo hits the variables that
        // captured that point even if others were chosen since.
        r_.caseAbscisseRelative = relative.caseAbscisse;
        r_.caseOrdonneeRelative = relative.caseOrdonnee;
    }
    r_.caseAbscisse = e.caseAbscisse;
    r_.caseOrdonnee = e.caseOrdonnee;
    if (!Ordonnee()) return false;
    // The captured point goes: without an abscissa too, the count comes back.
    RetirerPoint(e.indice);
    table_.DemanderMiseAJour(demande::Courbes);
    return true;
}

bool SaisiePointeur::VerifierPoints() {
    const TypeId* y = Ordonnee();
    if (y && y->NbPoints > 0) return true;
    hote_.Erreur(TexteCourbeInconnue());
    return false;
}

int SaisiePointeur::SupprimerEncadres(int x1, int y1, int x2, int y2, const Projection& monde,
                                      const DonneesFenetre& fenetre, bool degres) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    TypeId* y = Ordonnee();
    // A flat rectangle, or one missing the plot area entirely, is refused with −1 before any
    // question; −1 also means no points, and 0 that the user declined.
    if (x1 == x2 || y1 == y2 ||
        !(x2 > monde.L() && x1 < monde.W() && y1 < monde.H() - monde.B() && y2 > 0))
        return -1;
    if (!y || y->NbPoints == 0) return -1;
    const TypeId* axe = table_.Variable(fenetre.abscisse.variable);
    const bool temps = axe && (axe->Genre & genre::Temps);
    if (!hote_.Question(QuestionEncadres(temps))) return 0;
    const double xa = monde.PWX(x1), xb = monde.PWX(x2);
    // Rows ordered y1 ≤ y2 give ya from y2; the min and max tests below do not depend on that
    // order.
    const double ya = monde.PWY(y2), yb = monde.PWY(y1);
    const double unAngle = degres ? std::numbers::pi / 180.0 : 1.0;
    for (int i = 1; i <= y->NbPoints; ++i) {
        double px = y->Abscisse(i, fenetre.Numero());
        double py = y->LirePoint(i);
        if (fenetre.abscisse.genre == DefinitionAbscisse::Polaire) {
            const double r = py;
            px = r * std::cos(px * unAngle);
            // The abscissa is read again because px already holds the projected X.
            py = r * std::sin(y->Abscisse(i, fenetre.Numero()) * unAngle);
        } else if (fenetre.abscisse.genre == DefinitionAbscisse::Logarithmique) {
            if (!(px > 0)) continue;
            px = std::log10(px);
        }
        if (px >= std::min(xa, xb) && px <= std::max(xa, xb) && py >= std::min(ya, yb) &&
            py <= std::max(ya, yb))
            y->EcrirePoint(i, 1.1 * Marque);
    }
    int supprimes = 0;
    for (int i = y->NbPoints; i >= 1; --i) {
        if (y->LirePoint(i) <= Marque) continue;
        RetirerPoint(i);
        ++supprimes;
    }
    if (supprimes > 0) {
        // The undo entries name indices that moved.
        r_.annulations.clear();
        r_.annulationsRelatives.clear();
        table_.DemanderMiseAJour(demande::Cadre | demande::Courbes);
    }
    return supprimes;
}

bool SaisiePointeur::ToutSupprimer() {
    if (!VerifierPoints()) return false;
    if (!hote_.Question(QuestionTout())) return false;
    // Removal runs from the last index, so no shifting happens while walking.
    for (int i = Ordonnee()->NbPoints; i >= 1; --i)
        RetirerPoint(i);
    r_.annulations.clear();
    r_.annulationsRelatives.clear();
    table_.DemanderMiseAJour(demande::Redessiner);
    return true;
}

QString SaisiePointeur::TexteStatut(const ReglagesNombres& nombres, double X, double Y,
                                    const QString& uniteX) const {
    const TypeId* y = Ordonnee();
    const QString uniteY = y ? y->Unite : QString();
    return (QStringLiteral("X=") + TexteValeurUnite(nombres, r_.chiffres, uniteX, 0, X) +
            QStringLiteral("    Y=") + TexteValeurUnite(nombres, r_.chiffres, uniteY, 0, Y))
        .left(40);
}

} // namespace pelavorine
