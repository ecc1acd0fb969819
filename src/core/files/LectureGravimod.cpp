/*
 * Reads a work file made of a version line starting with P, a point-count line and bracketed
 * sections, parsing it into a ContenuGravimod before anything in the work changes. Analyseur walks
 * the lines with one cursor. A missing line or malformed number throws Erreur, which Analyser
 * turns into the read-error code, so a file that fails to parse applies nothing. The parties bits
 * choose which sections are read, and ordre records them in file order. Appliquer replays that
 * order into the variables, windows, acquisition parameters, sheet, model, outputs, equation and
 * notes.
 */
#include "core/files/LectureGravimod.h"

#include "core/analysis/EnregistrementEquation.h"
#include "core/analysis/EquationDifferentielle.h"
#include "core/calc/FeuilleCalcul.h"
#include "core/files/ChampsTexte.h"
#include "core/files/EnregistrementsAcquisition.h"
#include "core/files/EnteteColonnes.h"
#include "core/files/FichierTravail.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/ConversionOem.h"
#include "core/store/Demandes.h"
#include "core/store/Hote.h"
#include "core/store/TypeSortie.h"
#include "core/store/TypeVoie.h"
#include "core/texte/CodageTexte.h"
#include "core/texte/EcritureRtf.h"
#include "core/texte/TexteRiche.h"
#include "core/travail/Travail.h"
#include "core/windows/Echelles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace pelavorine {

namespace {

// Bounds the point-count line and each variable's first point and count.
constexpr int kPointsMax = 0xFFFF; // the largest NBPOINT
// Longest trimmed line still taken as a section header.
constexpr int kEnTeteMax = 40;
const QByteArray kFin("\xFE\xFE\xFE");                 // "þþþ" in the file's own bytes
// Either form ends the variable list, so a file re-saved as UTF-8 still reads.
const QByteArray kFinUtf8("\xC3\xBE\xC3\xBE\xC3\xBE"); // the same saved as UTF-8

// The file's DOS text turned into a string (names and sheet lines use the Greek table).
QString Texte(const QByteArray& octets, int longueur, codage::Champ champ = codage::Champ::Texte) {
    return codage::Decoder(ConvertirTexteOEM(octets, longueur), champ);
}

// Only spaces and tabs separate fields; carriage returns are removed when the lines are split.
bool Blanc(char c) {
    return c == ' ' || c == '\t';
}

// One line, read field by field; a missing or malformed number is a read error.
class Champs {
public:
    explicit Champs(QByteArray ligne) : ligne_(std::move(ligne)) {}

    // Returns the next run of non-blank bytes, empty at the end of the line.
    QByteArray Jeton() {
        Sauter();
        const qsizetype debut = p_;
        while (p_ < ligne_.size() && !Blanc(ligne_[p_]))
            ++p_;
        return ligne_.mid(debut, p_ - debut);
    }
    // Parsed as 64 bits and then range-checked, so "3000000000" fails rather than wrapping; an
    // empty token fails as well.
    bool Entier(int& v) {
        bool ok = false;
        const qlonglong n = Jeton().toLongLong(&ok);
        if (!ok || n < INT32_MIN || n > INT32_MAX) return false;
        v = static_cast<int>(n);
        return true;
    }
    // Infinite or NaN values fail, like text that is not a number.
    bool Reel(double& v) {
        bool ok = false;
        v = Jeton().toDouble(&ok);
        return ok && std::isfinite(v);
    }
    // The rest of the line, at most n bytes.
    QByteArray Reste(int n) {
        Sauter();
        const QByteArray texte = ligne_.mid(p_, n);
        p_ += texte.size();
        return texte;
    }

private:
    void Sauter() {
        while (p_ < ligne_.size() && Blanc(ligne_[p_]))
            ++p_;
    }
    QByteArray ligne_;
    qsizetype p_ = 0;
};

// Thrown by Analyseur on a missing line or a failed number and caught only in Analyser, so a bad
// file yields no partial result.
struct Erreur {};

// Parses the lines in one forward pass, with i_ as the cursor that all section readers share,
// writing into c_.
class Analyseur {
public:
    Analyseur(const QByteArray& octets, int parties, std::function<bool(const QString&)> existe,
              int nbSorties, ContenuGravimod& c)
        : parties_(parties), existe_(std::move(existe)), nbSorties_(nbSorties), c_(c) {
        lignes_ = octets.split('\n');
        // The line break that ends the last line opens no further line.
        if (octets.endsWith('\n')) lignes_.removeLast();
        // A carriage return before each line feed is removed, so CRLF and LF files read alike.
        for (QByteArray& l : lignes_)
            if (l.endsWith('\r')) l.chop(1);
    }

    // Returns ErreurVersion, FichierTravail::ErreurLecture or 0. The version is checked outside
    // the try, since Version never throws.
    int Analyser() {
        if (!Version()) return gravimod::ErreurVersion;
        try {
            Champs l(Ligne());
            // The point count must lie from 1 to 65535.
            if (!l.Entier(c_.nbPoints) || c_.nbPoints < 1 || c_.nbPoints > kPointsMax)
                throw Erreur{};
            QByteArray entete;
            // A "[]" header ends the sections; text between sections is skipped by the header
            // search.
            while (EnTeteSuivant(entete) && entete != "[]")
                Section(entete);
        } catch (const Erreur&) {
            return FichierTravail::ErreurLecture;
        }
        return 0;
    }

private:
    bool Fin() const { return i_ >= lignes_.size(); }
    QByteArray Ligne() {
        if (Fin()) throw Erreur{};
        return lignes_[i_++];
    }
    static void Exiger(bool ok) {
        if (!ok) throw Erreur{};
    }
    int Entier(Champs& l) {
        int v = 0;
        Exiger(l.Entier(v));
        return v;
    }
    double Reel(Champs& l) {
        double v = 0;
        Exiger(l.Reel(v));
        return v;
    }
    // "[]" and "[NOTES]" qualify; a trimmed line over 40 characters never does.
    static bool EstEnTete(const QByteArray& ligne) {
        const QByteArray t = ligne.trimmed();
        return t.size() >= 2 && t.size() <= kEnTeteMax && t.startsWith('[') && t.endsWith(']');
    }
    // Passes the lines up to the next header; false at the end of the file.
    bool EnTeteSuivant(QByteArray& entete) {
        while (!Fin()) {
            const QByteArray& l = lignes_[i_++];
            if (EstEnTete(l)) {
                entete = l.trimmed().toUpper();
                return true;
            }
        }
        return false;
    }

    bool Version() {
        // The version is taken from the first digit onward, at most 60 bytes: "P 3.2" gives "3.2".
        // Parsing continues at the second line.
        if (lignes_.isEmpty() || !lignes_[0].startsWith('P')) return false;
        const QByteArray t = lignes_[0].trimmed();
        qsizetype k = 0;
        while (k < t.size() && (t[k] < '0' || t[k] > '9'))
            ++k;
        if (k == t.size()) return false;
        c_.version = QString::fromLatin1(t.mid(k, 60));
        i_ = 1;
        return true;
    }

    void Section(const QByteArray& entete) {
        // The section code is recorded before the section is parsed; a parse failure discards the
        // whole result anyway.
        const auto lire = [&](char code, auto section) {
            c_.ordre += code;
            (this->*section)();
        };
        // Bit 1 or 2 reads the data, bit 4 the calculated variables, sheet and model, bit 2 the
        // parameters, analysis, outputs and equation, bit 8 the notes.
        if (entete == "[DONNEES]" && (parties_ & 3))
            lire('D', &Analyseur::Donnees);
        else if (entete == "[VARIABLES]" && (parties_ & 4))
            lire('V', &Analyseur::Calculees);
        else if (entete == "[CALCULS]" && (parties_ & 4))
            lire('C', &Analyseur::Calculs);
        else if (entete == "[PARAMETRES]" && (parties_ & 2))
            lire('P', &Analyseur::Parametres);
        else if (entete == "[MODELE]" && (parties_ & 4))
            lire('M', &Analyseur::Modele);
        else if (entete == "[ANALYSE]" && (parties_ & 2))
            lire('A', &Analyseur::Analyse);
        else if (entete == "[SORTIES]" && (parties_ & 2))
            lire('S', &Analyseur::Sorties);
        else if (entete == "[EQUATION]" && (parties_ & 2))
            lire('E', &Analyseur::Equation);
        else if (entete == "[NOTES]" && (parties_ & 8))
            lire('N', &Analyseur::Notes);
        // Any other section is passed by the header search.
    }

    static bool EstFin(const QByteArray& champ) { return champ == kFin || champ == kFinUtf8; }

    // Reads variable lines until an empty line, a line beginning with a blank, or the end mark;
    // then either the end mark or the column header and its points.
    void Donnees() {
        c_.donnees = true;
        QByteArray ligne;
        for (;;) {
            ligne = Ligne();
            Champs l(ligne);
            const QByteArray premier =
                (!ligne.isEmpty() && Blanc(ligne[0])) ? QByteArray() : l.Jeton();
            if (premier.isEmpty() || EstFin(premier)) break;
            Variable(l, premier);
        }
        // After the variables: lines beginning with a blank, then "þþþ" or the names line.
        while (ligne.isEmpty() || Blanc(ligne[0]))
            ligne = Ligne();
        if (EstFin(Champs(ligne).Jeton())) return;
        c_.colonnes = true;
        c_.noms = Texte(ligne, -1, codage::Champ::Grec);
        const QByteArray suivante = Ligne();
        // A line with "t=" or "T=" is the step line, so the units line is absent; otherwise units
        // come first, then steps.
        if (suivante.contains("t=") || suivante.contains("T=")) {
            c_.pas = Texte(suivante, -1, codage::Champ::Grec);
        } else {
            c_.unites = Texte(suivante, -1, codage::Champ::Grec);
            c_.pas = Texte(Ligne(), -1, codage::Champ::Grec);
        }
        if (parties_ & 1) Points();
    }

    // Fields in order: name, first point, count, colour, style, genre, offset, minimum, maximum,
    // window mask, flags and abscissa name; any failed number throws.
    void Variable(Champs& l, const QByteArray& nom) {
        ContenuGravimod::Variable v;
        v.nom = Texte(nom, 20, codage::Champ::Grec);
        v.premier = Entier(l);
        v.nbPoints = Entier(l);
        Exiger(v.premier >= 0 && v.premier <= kPointsMax && v.nbPoints >= 0 &&
               v.nbPoints <= kPointsMax);
        v.couleur = Entier(l);
        v.style = Entier(l);
        // A style outside 0 to 10 becomes 0.
        if (v.style > 10 || v.style < 0) v.style = 0;
        v.genre = Entier(l);
        if (v.genre == 4) v.genre = 6;
        v.decalage = Reel(l);
        v.minimum = Reel(l);
        v.maximum = Reel(l);
        v.masqueFenetres = Entier(l) & 0xFF;
        v.drapeaux = Entier(l) & 0xFFFF;
        v.nomAbscisse = Texte(l.Reste(12), 12, codage::Champ::Grec).trimmed();
        // Genre 6 reads the input settings only with bit 2; without it the variable is read as
        // genre 2.
        if (v.genre == 6 && (parties_ & 2)) {
            // The input's settings follow the name of the abscissa on the same line.
            Champs& suite = l;
            v.voie = true;
            v.entree = Entier(suite);
            v.echelle = Reel(suite);
            v.decalageVoie = Reel(suite);
            v.mode = Entier(suite);
            v.calibre = Entier(suite);
            v.gain = Entier(suite);
        } else if (v.genre == 6) {
            v.genre = 2;
        }
        // Without bit 1 no points are kept, so the count and range are cleared.
        if (!(parties_ & 1)) v.nbPoints = 0, v.minimum = 0, v.maximum = 0;
        // Flag 0x80 means the next line gives the linear abscissa's origin, then its step.
        if (v.drapeaux & 0x80) {
            Champs abscisse(Ligne());
            v.abscisseLineaire = true;
            v.origine = Reel(abscisse);
            v.pas = Reel(abscisse);
        }
        c_.variables.push_back(v);
    }

    void Points() {
        // Each column reads as many points as its variable has.
        const QStringList noms = champs_texte::ChampsRegroupes(c_.noms);
        const int nbColonnes = NombreColonnes(c_.noms);
        // -1 marks a column that no variable line names.
        std::vector<int> limites(static_cast<std::size_t>(nbColonnes), -1);
        int largest = 0;
        for (const ContenuGravimod::Variable& v : c_.variables)
            largest = std::max(largest, v.nbPoints);
        for (int k = 0; k < nbColonnes; ++k) {
            // Column names are compared uppercased on 12 characters, with "_X" dropped: column
            // "VITESSE_X" matches variable "vitesse".
            QString nom = NomColonne(noms.value(k), k + 1).toUpper();
            if (nom.endsWith(QStringLiteral("_X"))) nom.chop(2);
            for (const ContenuGravimod::Variable& v : c_.variables)
                if (v.nom.trimmed().toUpper().left(12) == nom.left(12))
                    limites[std::size_t(k)] = v.nbPoints;
        }
        c_.points.assign(static_cast<std::size_t>(nbColonnes), {});
        for (int i = 1; i <= largest; ++i) {
            Champs l(Ligne());
            for (int k = 0; k < nbColonnes; ++k) {
                auto& colonne = c_.points[static_cast<std::size_t>(k)];
                const int limite = limites[static_cast<std::size_t>(k)];
                double v = 0;
                if (limite < 0) {
                    // A column no variable line announced: its value when the line has one.
                    if (l.Reel(v))
                        colonne.push_back(v);
                    else
                        colonne.push_back(std::nullopt);
                } else if (i <= limite) {
                    // Within its variable's count a column must hold a number, or the read fails.
                    colonne.push_back(Reel(l));
                } else {
                    colonne.push_back(std::nullopt);
                }
            }
        }
    }

    // Reads lines until an empty one or the end of the file.
    void Calculees() {
        c_.calculees = true;
        while (!Fin()) {
            const QByteArray ligne = Ligne();
            if (ligne.trimmed().isEmpty()) break;
            Champs l(ligne);
            ContenuGravimod::Calculee v;
            v.nom = Texte(l.Jeton(), 20, codage::Champ::Grec);
            v.unite = Texte(l.Jeton(), 10, codage::Champ::Grec);
            v.couleur = Entier(l);
            v.style = Entier(l);
            v.decalage = Reel(l);
            v.masqueFenetres = Entier(l) & 0xFF;
            c_.variablesCalculees.push_back(v);
            // Recorded so that a later window comment naming this variable reads its decimals
            // line.
            existes_.insert({v.nom.trimmed().toUpper(), true});
        }
    }

    void Calculs() {
        c_.calculs = true;
        Champs l(Ligne());
        const int n = Entier(l);
        // Three directives set window 1's abscissa genre instead of becoming sheet lines: .POL 2,
        // .CAR 0, .LOG 1.
        for (int k = 0; k < n; ++k) {
            const QByteArray ligne = Ligne();
            const QByteArray t = ligne.trimmed().toUpper();
            if (t == ".POL")
                c_.genreAbscisseFenetre1 = 2;
            else if (t == ".CAR")
                c_.genreAbscisseFenetre1 = 0;
            else if (t == ".LOG")
                c_.genreAbscisseFenetre1 = 1;
            else
                c_.lignesCalcul << Texte(ligne, -1, codage::Champ::Grec);
        }
    }

    void Parametres() {
        ContenuGravimod::Parametres p;
        Champs l1(Ligne());
        p.affichage = Entier(l1);
        Champs l2(Ligne());
        p.periode = Reel(l2);
        p.blocs = Entier(l2);
        p.echantillons = Entier(l2);
        // The fourth number of this line is read and dropped.
        Entier(l2);
        p.modeAffichage = Entier(l2);
        Champs l3(Ligne());
        p.source = Entier(l3);
        p.niveau = Reel(l3);
        p.bits = Entier(l3);
        const qsizetype avant = i_;
        QByteArray entete;
        // An optional [FENETRES] header brings exactly four windows. Any other header sends the
        // cursor back, so the main loop finds it.
        if (EnTeteSuivant(entete) && entete == "[FENETRES]") {
            for (int n = 1; n <= 4; ++n)
                p.fenetres.push_back(Fenetre());
        } else {
            i_ = avant; // that header opens the next section
        }
        c_.parametres = p;
    }

    ContenuGravimod::Fenetre Fenetre() {
        ContenuGravimod::Fenetre f;
        Champs l1(Ligne());
        // The first number is read and dropped.
        Entier(l1);
        f.placement = Entier(l1);
        f.titre = Texte(l1.Reste(80), 80).trimmed();
        Champs l2(Ligne());
        f.genreAbscisse = Entier(l2);
        f.nomAbscisse = Texte(l2.Reste(12), 12, codage::Champ::Grec).trimmed();
        Champs lx(Ligne());
        f.xMin = Reel(lx);
        f.xMax = Reel(lx);
        f.echelleX = Texte(lx.Reste(12), 12, codage::Champ::Grec).trimmed();
        Champs ly(Ligne());
        f.yMin = Reel(ly);
        f.yMax = Reel(ly);
        f.echelleY = Texte(ly.Reste(12), 12, codage::Champ::Grec).trimmed();
        Champs lk(Ligne());
        const int k = Entier(lk);
        for (int o = 0; o < k; ++o) {
            // Each object takes two lines: its text, then its numbers. A text equal to the byte
            // 0x1B marks an arrow, whose ends are read in the order y2, x2, y1, x1.
            const QByteArray texte = Ligne().trimmed();
            Champs l(Ligne());
            if (texte == "\x1B") {
                ContenuGravimod::Fleche a;
                a.y2 = Reel(l);
                a.x2 = Reel(l);
                a.y1 = Reel(l);
                a.x1 = Reel(l);
                a.couleur = Entier(l);
                f.fleches.push_back(a);
                continue;
            }
            ContenuGravimod::Commentaire m;
            m.texte = Texte(texte, -1);
            m.gauche = Entier(l);
            m.haut = Entier(l);
            m.x = Reel(l);
            m.y = Reel(l);
            m.couleur = Entier(l) & 0xFF;
            m.ancrage = Entier(l);
            m.taille = Entier(l);
            m.cadre = Entier(l);
            m.variable = Texte(l.Reste(12), 12, codage::Champ::Grec).trimmed();
            // A decimals line follows only when the named variable exists; reading it otherwise
            // would shift every later line.
            if (!m.variable.isEmpty() && Existe(m.variable)) {
                Champs d(Ligne());
                m.decimales = Entier(d);
            }
            f.commentaires.push_back(m);
        }
        return f;
    }

    // Looks in this file's calculated variables, then its variable lines, both without case, and
    // last in the callback, which may be empty.
    bool Existe(const QString& nom) {
        const QString cle = nom.trimmed().toUpper();
        if (existes_.count(cle)) return true;
        for (const ContenuGravimod::Variable& v : c_.variables)
            if (v.nom.trimmed().toUpper() == cle) return true;
        return existe_ && existe_(nom);
    }

    void Modele() {
        ContenuGravimod::Modele m;
        Champs l1(Ligne());
        m.numero = Entier(l1);
        m.degre = Entier(l1);
        m.couleur = Entier(l1);
        m.fenetre = Entier(l1);
        m.formule = Texte(Ligne(), 128, codage::Champ::Grec).trimmed();
        // An empty formula stops here: no parameter lines are read and c_.modele stays unset.
        if (m.formule.isEmpty()) return;
        Champs l3(Ligne());
        const int n = Entier(l3);
        for (int k = 0; k < n; ++k) {
            Champs l(Ligne());
            ContenuGravimod::ParametreModele p;
            p.valeur = Reel(l);
            p.mode = Entier(l);
            p.nom = Texte(l.Reste(10), 10, codage::Champ::Grec).trimmed();
            m.parametres.push_back(p);
        }
        c_.modele = m;
    }

    void Analyse() {
        ContenuGravimod::Analyse a;
        Champs l(Ligne());
        // Every entry of entiers comes from one line, followed by the signal name.
        for (int& e : a.entiers)
            e = Entier(l);
        a.signal = Texte(l.Reste(12), 12, codage::Champ::Grec).trimmed();
        c_.analyse = a;
    }

    void Sorties() {
        // A system without outputs reads nothing more: the lines go to the header search.
        if (nbSorties_ <= 0) return;
        Champs premiere(Ligne());
        // The first number is read and dropped.
        Entier(premiere);
        while (!Fin()) {
            const QByteArray ligne = Ligne();
            // A header ends the groups too, for a file that lacks the empty name line.
            if (EstEnTete(ligne)) {
                // The cursor steps back so the main loop sees this header.
                --i_;
                break;
            }
            ContenuGravimod::Sortie s;
            s.nom = Texte(Champs(ligne).Reste(12), 12, codage::Champ::Grec).trimmed();
            // An empty name ends the groups.
            if (s.nom.isEmpty()) break;
            Champs l1(Ligne());
            s.numero = Entier(l1);
            s.forme = Entier(l1);
            // The lines of an output this system lacks are read all the same, so that the
            // next group starts where the writer put it; applying passes that output.
            Champs l2(Ligne());
            s.couleur = Entier(l2);
            s.style = Entier(l2);
            Entier(l2);
            s.source = Texte(l2.Reste(12), 12, codage::Champ::Grec).trimmed();
            Champs l3(Ligne());
            s.mode = std::clamp(Entier(l3), 0, 2);
            s.minimum = Reel(l3);
            s.maximum = Reel(l3);
            s.periodes = Reel(l3);
            s.calibre = Entier(l3);
            c_.sorties.push_back(s);
        }
    }

    void Equation() {
        ContenuGravimod::Equation e;
        Champs l1(Ligne());
        e.forme = Entier(l1);
        e.excitation = Entier(l1);
        e.planDePhase = Entier(l1) != 0;
        Champs l2(Ligne());
        for (double* x : {&e.a, &e.b, &e.c, &e.mu, &e.seuil})
            *x = Reel(l2);
        Champs l3(Ligne());
        for (double* x : {&e.E, &e.F, &e.Phi})
            *x = Reel(l3);
        // One line per curve; the number of curves is fixed by e.courbes.
        for (ContenuGravimod::CourbeEquation& courbe : e.courbes) {
            Champs l(Ligne());
            courbe.couleur = Entier(l);
            Entier(l);
            courbe.fenetre = Entier(l);
            courbe.nom = Texte(l.Reste(20), 20, codage::Champ::Grec).trimmed();
        }
        c_.equation = e;
    }

    void Notes() {
        Champs l(Ligne());
        const int n = Entier(l);
        // notes is set only when at least one line is announced.
        c_.notes = n > 0;
        for (int k = 0; k < n; ++k)
            c_.lignesNotes << Texte(Ligne(), -1);
    }

    QList<QByteArray> lignes_;
    // Cursor into lines_, shared by every section reader.
    qsizetype i_ = 0;
    int parties_;
    // May be empty, as in AnalyserGravimod, in which case Existe only looks at the file.
    std::function<bool(const QString&)> existe_;
    int nbSorties_ = 0;
    // Names of [VARIABLES], uppercased, for Existe.
    std::map<QString, bool> existes_;
    ContenuGravimod& c_;
};

std::int32_t Couleur(const TableVariables& table, int index) {
    // The index is masked to 0 to 15: 17 gives palette[1].
    return table.palette[static_cast<std::size_t>(index & 15)];
}

// A system is selected: the work's channels come from it and its library answers.
bool SystemeChoisi(const Travail& travail) {
    return travail.Voies().interfacePresente && !travail.Interface().SansSysteme();
}

// Whether the selected system offers that calibre (from 1) on that input or output: the
// library names every calibre it has and answers an empty text past the last.
bool CalibreOffert(const Travail& travail, int genreInfo, int numero, int calibre) {
    // A calibre must lie from 1 to 255, so that it fits the uint8_t it is stored in.
    if (!SystemeChoisi(travail) || calibre < 1 || calibre > 255) return false;
    const PointsEntree& e = travail.Interface().Entrees();
    if (!e.LireInfos) return false;
    const char* libelle = e.LireInfos(genreInfo, numero, calibre);
    return libelle && *libelle;
}

// Returns the channel with that number unless this file already took it. A taken number gives the
// first untaken channel, and a number no channel has gives nullptr, so the line becomes an
// ordinary variable.
TypeVoie* Entree(TableVariables& table, int numero, const std::vector<int>& prises) {
    const auto prise = [&](int n) {
        return std::find(prises.begin(), prises.end(), n) != prises.end();
    };
    TypeVoie* premiere = nullptr;
    // The channels and outputs lie from the first user slot to the first free one.
    for (int slot = 1; slot < table.PremiereCaseLibre(); ++slot) {
        auto* voie = dynamic_cast<TypeVoie*>(table.Variable(slot));
        if (!voie) continue;
        if (voie->Numero == numero && !prise(numero)) return voie;
        if (!premiere && !prise(voie->Numero)) premiere = voie;
    }
    // An input already taken by this file is replaced by the first free one.
    return prise(numero) ? premiere : nullptr;
}

void AppliquerVoie(Travail& travail, const ContenuGravimod::Variable& v, TypeVoie& voie) {
    TableVariables& table = travail.Variables();
    const int slot = table.CaseDe(&voie);
    const QString nom = table.NormaliserNom(v.nom);
    const int ancien = table.IndexVariable(nom);
    // Another slot with the same name is removed, so that the name belongs to the channel alone.
    if (ancien != 0 && ancien != slot) table.SupprimerCase(ancien);
    voie.Nom = nom;
    if (voie.Capacite() < std::max(table.NbPoint(), v.nbPoints))
        voie.FixerCapacite(std::max(table.NbPoint(), v.nbPoints));
    voie.Premier = v.premier;
    voie.NbPoints = v.nbPoints;
    voie.Couleur = Couleur(table, v.couleur);
    voie.Style = static_cast<std::uint8_t>(v.style);
    voie.Fenetres = static_cast<std::uint32_t>(v.masqueFenetres);
    voie.Minimum = v.minimum;
    voie.Maximum = v.maximum;
    voie.Decalage = v.decalage;
    voie.NomAbscisse = v.nomAbscisse;
    voie.Multiplicateur = 1;
    voie.FixerReference(0);
    voie.Echelle = v.echelle;
    voie.DecalageCapteur = v.decalageVoie;
    // A calibre the input lacks becomes the first; the acquisition and the step-by-step
    // reading send every input's calibre to the library before they start.
    const bool offert =
        CalibreOffert(travail, PELAVORINE_INFO_CALIBRE_ENTREE, voie.Numero, v.calibre);
    voie.Calibre = static_cast<std::uint8_t>(offert ? v.calibre : 1);
    voie.Gain = static_cast<std::uint8_t>(v.gain >= 1 && v.gain <= 255 ? v.gain : 1);
    voie.Lecture = TypeVoie::LectureInstantanee;
    // Mode 2 reads step by step from the keyboard, mode 3 is inactive, and any other mode is
    // automatic.
    if (v.mode == 2) {
        voie.Etat = ReglagesVoie::PasAPas;
        voie.Lecture = TypeVoie::LectureClavier;
    } else if (v.mode == 3) {
        voie.Etat = ReglagesVoie::Inactif;
    } else {
        voie.Etat = ReglagesVoie::Automatique;
    }
    // Without a system every channel is inactive.
    if (!SystemeChoisi(travail)) voie.Etat = ReglagesVoie::Inactif;
    travail.DemanderMiseAJour(demande::ReglagesVoies);
}

void AppliquerDonnees(Travail& travail, const ContenuGravimod& c, int parties) {
    TableVariables& table = travail.Variables();
    std::vector<int> prises;
    std::vector<int> cases;
    for (const ContenuGravimod::Variable& v : c.variables) {
        if (v.voie) {
            TypeVoie* voie = Entree(table, v.entree, prises);
            if (voie) {
                prises.push_back(voie->Numero);
                AppliquerVoie(travail, v, *voie);
                cases.push_back(table.CaseDe(voie));
                continue;
            }
        }
        // At least 2 points and never fewer than the table's NbPoint.
        const int capacite = std::max(table.NbPoint(), std::max(v.nbPoints, 2));
        int slot = table.IndexVariable(v.nom);
        // A line naming a channel without its input's settings keeps it a channel.
        const bool voieNommee = slot != 0 && dynamic_cast<TypeVoie*>(table.Variable(slot));
        // Slots before the first user slot are written in place; a missing or user variable is
        // (re)created.
        if (slot == 0 || slot >= table.PremiereCaseUtilisateur())
            slot = table.CreerVariable(
                v.nom, capacite,
                static_cast<std::uint16_t>(voieNommee ? genre::Entree | genre::Acquise
                                                      : genre::Acquise));
        TypeId* x = table.Variable(slot);
        if (!x) continue;
        if (x->Capacite() < capacite) x->FixerCapacite(capacite);
        x->Premier = v.premier;
        x->NbPoints = v.nbPoints;
        x->Couleur = Couleur(table, v.couleur);
        x->Style = static_cast<std::uint8_t>(v.style);
        x->Decalage = v.decalage;
        x->Minimum = v.minimum;
        x->Maximum = v.maximum;
        x->Fenetres = static_cast<std::uint32_t>(v.masqueFenetres);
        x->NomAbscisse = v.nomAbscisse;
        // A zero step would make every point the same abscissa: the time base stays.
        if (v.abscisseLineaire && v.pas != 0)
            x->FixerAbscisseLineaire(v.nomAbscisse.isEmpty() ? QStringLiteral("T") : v.nomAbscisse,
                                     v.pas, v.origine);
        cases.push_back(slot);
    }
    if (!c.colonnes) return;

    // The column header (re)defines the variables it names: what the variable lines gave is
    // kept, apart from the units.
    std::map<int, ChampsVariable> avant;
    for (int slot = 1; slot <= table.DerniereCase(); ++slot)
        if (const TypeId* v = table.Variable(slot)) avant[slot] = v->Champs();
    const EnteteColonnes entete = LireEnteteColonnes(travail, c.noms, c.unites, c.pas, false);
    for (const auto& [slot, champs] : avant) {
        TypeId* v = table.Variable(slot);
        // A slot now holding another name is a different variable and is left as the header made
        // it.
        if (!v || v->Nom != champs.Nom) continue;
        const QString unite = v->Unite;
        const std::uint16_t genreLu = v->Genre;
        const QString abscisse = v->NomAbscisse;
        // The header redefines its variables with NBPOINT points, which may be fewer.
        if (v->Capacite() < champs.NbPoints) v->FixerCapacite(champs.NbPoints);
        v->Champs() = champs;
        v->Unite = unite;
        // When the header made the variable a linear abscissa, its genre and abscissa name stay;
        // otherwise the saved ones return.
        if (genreLu & genre::AbscisseLineaire) {
            v->Genre = genreLu;
            v->NomAbscisse = abscisse;
        }
    }
    if (!(parties & 1)) return;
    for (std::size_t k = 0; k < entete.colonnes.size() && k < c.points.size(); ++k) {
        const int carte = entete.colonnes[k];
        TypeId* v = table.Variable(carte < 0 ? -carte : carte);
        if (!v) continue;
        const auto& colonne = c.points[k];
        for (std::size_t i = 0; i < colonne.size(); ++i) {
            const int point = static_cast<int>(i) + 1;
            if (!colonne[i] || point < v->Premier || point > v->NbPoints || point > v->Capacite())
                continue;
            if (carte > 0)
                v->EcrirePoint(point, *colonne[i]);
            else
                v->EcrireAbscisse(point, *colonne[i]);
        }
        // A flat range from the file is recomputed from the points written.
        if (carte > 0 && v->Minimum == v->Maximum) v->CalculerStatistiques();
    }
}

void AppliquerCalculees(Travail& travail, const ContenuGravimod& c, int parties) {
    TableVariables& table = travail.Variables();
    // A partial read clears the sheet first; a full read has reset the work already.
    if ((parties & FichierTravail::Toutes) != FichierTravail::Toutes)
        travail.Feuille().ToutSupprimer();
    for (const ContenuGravimod::Calculee& v : c.variablesCalculees) {
        TypeId* x = table.Variable(table.CreerVariable(v.nom, 1, genre::Calculee));
        if (!x) continue;
        x->Unite = v.unite;
        x->Couleur = Couleur(table, v.couleur);
        x->Style = static_cast<std::uint8_t>(std::clamp(v.style, 0, 10));
        x->Decalage = v.decalage;
        x->Fenetres = static_cast<std::uint32_t>(v.masqueFenetres);
    }
}

void AppliquerFenetre(Travail& travail, int n, const ContenuGravimod::Fenetre& lue) {
    TableVariables& table = travail.Variables();
    TableFenetres& fenetres = travail.TableDesFenetres();
    DonneesFenetre* f = fenetres.Creer(n);
    if (!f) return;
    f->titreUtilisateur = lue.titre.left(DonneesFenetre::LongueurTitreUtilisateur);
    // Placement 1 keeps the window's position. Otherwise windows 1 and 2 take the left half and 3
    // and 4 the right, with 2 and 4 lower down; placement 2 spans the full width. In an 800 by 600
    // client, window 4 lies at 400, 300 and measures 400 by 300.
    if (lue.placement != 1) {
        const int l = travail.bureau.largeurClient, h = travail.bureau.hauteurClient;
        f->gauche = (n >= 3 && lue.placement != 2) ? l / 2 : 0;
        f->haut = (n == 2 || n == 4) ? h / 2 : 0;
        f->largeur = lue.placement == 2 ? l : l / 2;
        f->hauteur = h / 2;
    }
    const int slot = table.IndexVariable(lue.nomAbscisse);
    if (slot != 0)
        fenetres.FixerAbscisse(n, table.Variable(slot)->Nom, slot, table.Variable(slot)->Unite);
    f->abscisse.genre = static_cast<std::uint8_t>(std::clamp(lue.genreAbscisse, 0, 2));
    const auto echelle = [&](EchelleAxe& e, const QString& nom, double min, double max) {
        e.minimumManuel = min;
        e.maximumManuel = max;
        const int s = table.IndexVariable(nom);
        e.variable = s;
        // A name not in the table leaves the scale manual.
        e.nom = s != 0 ? table.Variable(s)->Nom : EchelleAxe::NomManuel;
    };
    echelle(f->echelleX, lue.echelleX, lue.xMin, lue.xMax);
    echelle(f->echelleY, lue.echelleY, lue.yMin, lue.yMax);
    // The limits in force follow at once: the window is drawn with them before any zoom.
    EvaluerEchelle(f->echelleX, table, false);
    EvaluerEchelle(f->echelleY, table, false);
    for (const ContenuGravimod::Fleche& a : lue.fleches) {
        FlecheFenetre fl;
        fl.x1 = a.x1;
        fl.y1 = a.y1;
        fl.x2 = a.x2;
        fl.y2 = a.y2;
        fl.couleur = Couleur(table, a.couleur);
        fl.pointe = 1;
        fl.forme = FlecheFenetre::TeteSimple;
        f->fleches << fl;
    }
    for (const ContenuGravimod::Commentaire& m : lue.commentaires) {
        // A comment stored off the old screen is dropped.
        if (m.gauche >= 640) continue;
        CommentaireFenetre co;
        // The left position is shifted by 60.
        co.gauche = static_cast<std::int16_t>(std::max(m.gauche, -32768) + 60);
        co.haut = static_cast<std::int16_t>(std::clamp(m.haut, -32768, 32767));
        co.x = m.x;
        co.y = m.y;
        // The low nibble picks the text colour and the high one the background as palette[15 -
        // high]. 0x12 gives text palette[0], as colours from 16 up always do, and background
        // palette[14]. Equal colours turn the text white or black.
        const int police = m.couleur & 15;
        co.couleur = m.couleur >= 16 ? table.palette[0] : table.palette[std::size_t(police)];
        co.fond = table.palette[static_cast<std::size_t>(15 - m.couleur / 16)];
        if (co.couleur == co.fond) co.couleur = co.fond == 0 ? 0xFFFFFF : 0;
        co.ancrage =
            m.ancrage == 1 ? CommentaireFenetre::LieAuxAxes : CommentaireFenetre::PositionFixe;
        // Stored in tenths: 120 gives size 12, kept between 1 and 72.
        co.taille = static_cast<std::uint8_t>(std::clamp(m.taille / 10, 1, 72));
        co.cadre = static_cast<std::uint8_t>(std::clamp(m.cadre, 0, 4));
        QString texte = m.texte;
        // A comment with decimals shows its variable's value through the appended " {name}" field.
        if (m.decimales) {
            texte += QStringLiteral(" {") + m.variable + QLatin1Char('}');
            co.nomVariable = m.variable;
            co.decimales = static_cast<std::uint8_t>(std::clamp(*m.decimales, 0, 6));
        }
        co.lignes << texte.left(255);
        f->commentaires << co;
    }
}

void AppliquerParametres(Travail& travail, const ContenuGravimod::Parametres& p) {
    // The low byte is the display, always with bit 1 set; bits 8 to 23 become the options.
    travail.bureau.affichage = static_cast<std::uint16_t>((p.affichage & 0xFF) | 1);
    travail.options = static_cast<std::uint16_t>((p.affichage >> 8) & 0xFFFF);
    travail.AppliquerOptions();
    ParametresAcquisition& a = travail.Parametres();
    a.differentiel = travail.options & 1;
    // A period that is not positive keeps the current one; the rounded copy is capped at 2e9 to
    // fit an int.
    if (p.periode > 0) {
        a.periode = p.periode;
        a.periodeEntiere = static_cast<int>(std::lround(std::min(p.periode, 2e9)));
    }
    // Zero blocks means permanent acquisition, stored as a single block.
    a.permanent = p.blocs == 0;
    a.blocs = static_cast<std::int16_t>(std::clamp(p.blocs == 0 ? 1 : p.blocs, 1, 32767));
    a.echantillons = static_cast<std::uint8_t>(std::clamp(p.echantillons, 1, 100));
    a.modeAffichage =
        a.permanent ? static_cast<std::uint8_t>(std::clamp(p.modeAffichage, 0, 255)) : 0;
    if (!a.permanent) a.modeCalcul = 0;
    a.sourceDeclenchement = static_cast<std::int8_t>(std::clamp(p.source, -128, 127));
    a.niveauDeclenchement = p.niveau;
    a.bitsDeclenchement = static_cast<std::uint8_t>(p.bits & 0xFF);
    // The time base is rebuilt from the period times 1e-6.
    travail.Variables().CreerBaseDeTemps(a.periode * 1e-6);
    for (std::size_t n = 0; n < p.fenetres.size(); ++n)
        AppliquerFenetre(travail, static_cast<int>(n) + 1, p.fenetres[n]);
    // Windows placed by the file come to the front, window 4 first.
    for (int n = static_cast<int>(p.fenetres.size()); n >= 1; --n)
        if (p.fenetres[std::size_t(n - 1)].placement == 1 ||
            p.fenetres[std::size_t(n - 1)].placement == 2)
            travail.TableDesFenetres().Activer(n);
}

void AppliquerCalculs(Travail& travail, const ContenuGravimod& c) {
    QStringList lignes = travail.Feuille().Lignes();
    // The file's lines are appended to the sheet's current lines.
    lignes << c.lignesCalcul;
    travail.Feuille().FixerLignes(lignes);
    if (c.genreAbscisseFenetre1)
        if (DonneesFenetre* f = travail.TableDesFenetres().Donnees(1))
            f->abscisse.genre = f->abscisse.genreSauve =
                static_cast<std::uint8_t>(*c.genreAbscisseFenetre1);
}

void AppliquerModele(Travail& travail, const ContenuGravimod::Modele& m) {
    EnregistrementModele& e = travail.modele.enregistrement;
    e.modele = m.numero;
    e.degre = m.degre;
    e.couleur = Couleur(travail.Variables(), m.couleur);
    e.fenetre = m.fenetre;
    e.formule = m.formule;
    travail.modele.parametres.Effacer();
    // Parameters beyond the model's NbLignes rows are dropped.
    for (std::size_t k = 0; k < m.parametres.size() && k < LignesParametres::NbLignes; ++k) {
        LigneParametre& l = travail.modele.parametres[static_cast<int>(k)];
        l.nom = m.parametres[k].nom;
        l.valeur = m.parametres[k].valeur;
        l.mode = static_cast<std::uint8_t>(std::clamp(m.parametres[k].mode, 0, 2));
    }
    travail.modele.parametres.Renumeroter();
    travail.modele.aReinitialiser = false;
}

void AppliquerAnalyse(Travail& travail, const ContenuGravimod::Analyse& a) {
    const int partie = a.entiers[0];
    // A part outside 0 to 2 becomes 0; the scales are optimised when the fourth number is 0.
    travail.analyse.partie = static_cast<std::uint8_t>(partie > 2 || partie < 0 ? 0 : partie);
    travail.analyse.echellesOptimisees = a.entiers[3] == 0;
    travail.analyse.signal = a.signal;
}

void AppliquerSorties(Travail& travail, const ContenuGravimod& c, int parties) {
    TableVariables& table = travail.Variables();
    const auto sorties = [&](const std::function<void(TypeSortie&)>& f) {
        for (int slot = 1; slot < table.PremiereCaseLibre(); ++slot)
            if (auto* s = dynamic_cast<TypeSortie*>(table.Variable(slot))) f(*s);
    };
    // A partial read first resets every output's settings and points its source at the first user
    // slot.
    if ((parties & FichierTravail::Toutes) != FichierTravail::Toutes)
        sorties([&](TypeSortie& s) {
            s.Reglages() = ReglagesSortie{};
            s.CaseSource = static_cast<std::int16_t>(table.PremiereCaseUtilisateur());
        });
    for (const ContenuGravimod::Sortie& lue : c.sorties) {
        // An output this system lacks gives nullptr and is passed.
        TypeSortie* s = EnregistrementsAcquisition::Sortie(travail, lue.numero);
        if (!s) continue;
        s->Forme = static_cast<std::uint8_t>(std::clamp(lue.forme, 0, 6));
        s->Couleur = Couleur(table, lue.couleur);
        s->Style = static_cast<std::uint8_t>(std::clamp(lue.style, 0, 10));
        const int source = lue.source.isEmpty() ? 0 : table.IndexVariable(lue.source);
        s->CaseSource =
            static_cast<std::int16_t>(source != 0 ? source : table.PremiereCaseUtilisateur());
        s->ModeEmission = static_cast<std::uint8_t>(std::clamp(lue.mode, 0, 2));
        s->MinimumSignal = lue.minimum;
        s->MaximumSignal = lue.maximum;
        s->Periodes = lue.periodes;
        const bool offert =
            CalibreOffert(travail, PELAVORINE_INFO_CALIBRE_SORTIE, lue.numero, lue.calibre);
        s->Calibre = static_cast<std::uint8_t>(offert ? lue.calibre : 1);
    }
    // Every output, read or not, is marked to be generated again.
    sorties([](TypeSortie& s) { s.ARegenerer = true; });
    travail.DemanderMiseAJour(demande::Sorties);
}

void AppliquerEquation(Travail& travail, const ContenuGravimod::Equation& lue) {
    const TableVariables& table = travail.Variables();
    // Starts from the defaults, so an out-of-range form or excitation keeps its default.
    EnregistrementEquation q = EquationDifferentielle::Defauts(table);
    if (lue.forme >= 0 && lue.forme <= EnregistrementEquation::Seuil)
        q.forme = static_cast<std::uint8_t>(lue.forme);
    if (lue.excitation >= 0 && lue.excitation <= EnregistrementEquation::Cosinus)
        q.excitation = static_cast<std::uint8_t>(lue.excitation);
    q.planDePhase = lue.planDePhase;
    q.a = lue.a;
    q.b = lue.b;
    q.c = lue.c;
    q.mu = lue.mu;
    q.seuil = lue.seuil;
    q.E = lue.E;
    q.F = lue.F;
    q.Phi = lue.Phi;
    for (std::size_t k = 0; k < q.courbes.size(); ++k) {
        const ContenuGravimod::CourbeEquation& l = lue.courbes[k];
        CourbeEquation& courbe = q.courbes[k];
        courbe.couleur = Couleur(table, l.couleur);
        // A window outside 1 to 8 keeps the default.
        if (l.fenetre >= 1 && l.fenetre <= 8) courbe.fenetre = l.fenetre;
        if (!l.nom.isEmpty()) courbe.nom = l.nom.left(EnregistrementEquation::LongueurNom);
        courbe.variable = table.IndexVariable(courbe.nom);
    }
    q.calcule = false;
    travail.equation = q;
}

void AppliquerNotes(Travail& travail, const ContenuGravimod& c) {
    if (!c.notes) return;
    // The note lines are joined as plain text and stored as RTF.
    travail.notes.rtf = rtf::Ecrire(riche::DepuisTextePlat(c.lignesNotes.join(QLatin1Char('\n'))));
    travail.notes.Annoncer(NotesTravail::Changement::Lues);
}

void Appliquer(Travail& travail, const ContenuGravimod& c, int parties) {
    TableVariables& table = travail.Variables();
    // Only a read of every part resets the work first.
    if ((parties & FichierTravail::Toutes) == FichierTravail::Toutes)
        travail.ReinitialiserTravail(0, 15);
    // Reading parameters always sets the point count; data alone only grows it.
    if ((parties & 2) || ((parties & 1) && table.NbPoint() < c.nbPoints))
        table.ChangerNbPoints(c.nbPoints, true);
    for (const char section : c.ordre) {
        switch (section) {
        case 'D':
            AppliquerDonnees(travail, c, parties);
            break;
        case 'V':
            AppliquerCalculees(travail, c, parties);
            break;
        case 'C':
            AppliquerCalculs(travail, c);
            break;
        case 'P':
            if (c.parametres) AppliquerParametres(travail, *c.parametres);
            break;
        case 'M':
            if (c.modele) AppliquerModele(travail, *c.modele);
            break;
        case 'A':
            if (c.analyse) AppliquerAnalyse(travail, *c.analyse);
            break;
        case 'S':
            AppliquerSorties(travail, c, parties);
            break;
        case 'E':
            if (c.equation) AppliquerEquation(travail, *c.equation);
            break;
        case 'N':
            AppliquerNotes(travail, c);
            break;
        default:
            break;
        }
    }
    travail.modifie = true;
}

} // namespace

QString gravimod::MessageVersion() {
    return QCoreApplication::translate("LectureGravimod", "Version du fichier incompatible");
}

int AnalyserGravimod(const QByteArray& octets, int parties, ContenuGravimod& contenu,
                     int nbSorties) {
    // Without a callback, a comment's decimals line is read only when its variable is named in the
    // file itself.
    return Analyseur(octets, parties, {}, nbSorties, contenu).Analyser();
}

int LireOctetsGravimod(Travail& travail, const QByteArray& octets, int parties) {
    ContenuGravimod contenu;
    // After a full reset only the channels and the time base stay to name a comment's scalar.
    const bool toutes = (parties & FichierTravail::Toutes) == FichierTravail::Toutes;
    const TableVariables& table = travail.Variables();
    const auto existe = [&](const QString& nom) {
        const int slot = table.IndexVariable(nom);
        return slot != 0 && (!toutes || slot < table.PremiereCaseLibre());
    };
    // The system's outputs are the output variables of the table (a reset rebuilds the same).
    int nbSorties = 0;
    // The output count lets the parser read or skip the lines of [SORTIES].
    for (int slot = 1; slot < table.PremiereCaseLibre(); ++slot)
        if (dynamic_cast<const TypeSortie*>(table.Variable(slot))) ++nbSorties;
    const int code = Analyseur(octets, parties, existe, nbSorties, contenu).Analyser();
    if (code == gravimod::ErreurVersion) {
        travail.hote().Erreur(gravimod::MessageVersion());
        return code;
    }
    if (code != 0) {
        travail.hote().Erreur(FichierTravail::MessageErreur(code));
        return code;
    }
    Appliquer(travail, contenu, parties);
    return 0;
}

int LireFichierGravimod(Travail& travail, const QString& nom, int parties) {
    QFile fichier(nom);
    // Code 2 when the file cannot be opened, reported to the host.
    if (!fichier.open(QIODevice::ReadOnly)) {
        travail.hote().Erreur(FichierTravail::MessageErreur(2));
        return 2;
    }
    // A read-only file only draws a warning; reading goes on.
    if (!QFileInfo(nom).isWritable())
        travail.hote().Information(QCoreApplication::translate(
            "FichierTravail", "Attention fichier en lecture seule ..."));
    const QByteArray octets = fichier.readAll();
    if (fichier.error() != QFileDevice::NoError) {
        travail.hote().Erreur(FichierTravail::MessageErreur(FichierTravail::ErreurLecture));
        return FichierTravail::ErreurLecture;
    }
    return LireOctetsGravimod(travail, octets, parties);
}

} // namespace pelavorine
