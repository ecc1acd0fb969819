/*
 * Tests the work file as a whole. Helpers list the record headers of a byte buffer, find the first
 * differing byte and build kept records; the fixture pairs a writing work and a reading work built
 * on the same two-input, one-output interface. The first test fills one record of every type,
 * writes, reads and writes again to identical bytes, then checks record order and the values read.
 * Later tests cover the measurement and sheet-window records, window placement and scaling on
 * another desk, the compatibility form, fields that depend on the file version, six-byte reals,
 * older kept records taking the current layout, and the model records.
 */
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include "core/calc/FeuilleCalcul.h"
#include "core/calc/MoteurCalcul.h"
#include "core/files/EnregistrementFeuille.h"
#include "core/files/FichierTravail.h"
#include "core/files/InventaireFichier.h"
#include "core/format/EnteteEnregistrement.h"
#include "core/format/LecteurBinaire.h"
#include "core/format/Reel6.h"
#include "core/store/TypeSortie.h"
#include "core/store/TypeVoie.h"
#include "core/texte/CodageTexte.h"

#include "FichiersDeTest.h"
#include "ImpressionQt.h"

#include <QRect>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace pelavorine;

namespace {

// An interface with two inputs and one analog output, the same in the writing and the
// reading work.
DescriptionVoies Interface() {
    // Both works are built with this interface, so the channel variables EA0, EA1 and SA1 exist on
    // both sides.
    DescriptionVoies v;
    v.interfacePresente = true;
    v.nomsEntrees = {"EA0", "EA1"};
    v.nomsSorties = {"SA1"};
    return v;
}

// The header fields as plain values, compared with the defaulted == operator.
struct Entete {
    QByteArray tag;
    int type;
    int index;
    int valeur;
    int taille;
    bool operator==(const Entete&) const = default;
};

// The record headers of a file, in file order.
std::vector<Entete> Entetes(const QByteArray& fichier) {
    std::vector<Entete> liste;
    // InventorierOctets parses the bytes in memory, with no file involved.
    for (const EnregistrementInventaire& r : InventorierOctets(fichier).enregistrements) {
        const EnteteEnregistrement& h = r.entete;
        liste.push_back({h.tag, h.type, h.index, h.valeur, h.taille});
    }
    return liste;
}

// The offset of the first byte that differs, -1 when the files are the same.
qsizetype PremiereDifference(const QByteArray& a, const QByteArray& b) {
    // For "abc" against "abd" the result is 2. For "ab" against "abc" it is 2, the shorter length.
    // For equal buffers it is -1.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i]) return i;
    return a.size() == b.size() ? -1 : n;
}

// Tags only, in file order, for checks of order and presence; indexOf on the list then finds the
// first record with a tag.
QStringList Tags(const QByteArray& fichier) {
    QStringList tags;
    for (const Entete& e : Entetes(fichier))
        tags << QString::fromLatin1(e.tag);
    return tags;
}

BlocEnregistrement Bloc(const char* tag, int type, int masque, int index, QByteArray donnees,
                        QByteArray suite = {}) {
    // The header is built as tag, type, mask, index, a zero byte and a size taken from donnees,
    // cast to 16 bits; suite defaults to empty.
    return {{tag, static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(masque),
             static_cast<std::uint8_t>(index), 0, static_cast<std::uint16_t>(donnees.size())},
            donnees,
            suite};
}

// A defined model: an exponential fitted to U, its rows Yo, Xo (fixed) Yp, Tau (active) and a
// name in Greek letters.
EtatModele ModeleDeTest() {
    EtatModele m;
    m.aReinitialiser = false;
    EnregistrementModele& e = m.enregistrement;
    e.variable = "U";
    e.variableModele = "Modèle_1";
    e.modele = 6;
    e.degre = 3;
    e.style = 2;
    e.couleur = 0x00FF8000;
    e.fenetre = 3;
    e.harmonique = 2;
    e.calcule = true;
    e.formule = "Yp+(Yo-Yp)*Exp(-(X-Xo)/Tau)";
    e.deltaY = 0.05;
    e.deltaX = 0.001;
    e.nbCoefficients = 4;
    const std::pair<const char*, double> lignes[] = {
        {"Yo", 0.0}, {"Xo", 0.0}, {"Yp", 4.998}, {"Tau", 0.0101}};
    // Rows 0 and 1 (Yo, Xo) are fixed and rows 2 and 3 (Yp, Tau) are active, each with position 0
    // until the renumbering.
    for (int k = 0; k < 4; ++k)
        m.parametres[k] = {QString::fromUtf8(lignes[k].first), lignes[k].second,
                           k < 2 ? LigneParametre::Fixe : LigneParametre::Actif, 0};
    m.parametres[4] = {QString(QChar(0x03C9)) + "0", -1.5, LigneParametre::FixeVerrouille, 0};
    // Renumeroter gives the active rows their positions in row order: Yp first, Tau second, as the
    // model record test reads them.
    m.parametres.Renumeroter();
    return m;
}

} // namespace

class EnregistrementsTravailTest : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    QString nom = dossier.filePath("essai.PL2");
    HoteScripte hote;
    Travail travail{hote, Interface()};
    HoteScripte hoteLu;
    Travail lu{hoteLu, Interface()};

    // Writes with the work's own kept records and description; compatible selects the form for
    // older versions.
    QByteArray Ecrit(Travail& t, bool compatible = false) {
        EXPECT_EQ(FichierTravail::EcrireTravail(t, nom, t.conserves, t.description, compatible), 0);
        return Lire(nom);
    }
    // parties chooses which parts are read, every part by default.
    void Relire(int parties = FichierTravail::Toutes) {
        ASSERT_EQ(FichierTravail::LireTravail(lu, nom, parties, lu.conserves, &lu.description), 0)
            << S(hoteLu.Textes(HoteScripte::Genre::Erreur).join('|'));
    }
    void RelireOctets(const QByteArray& octets) {
        Ecrire(nom, octets);
        Relire();
    }
};

TEST_F(EnregistrementsTravailTest, EveryRecordTypeComesBackWithTheSameBytes) {
    EtatBureau& b = travail.bureau;
    b.etat = EtatBureau::Normal;
    b.gauche = 10;
    b.haut = 20;
    b.largeur = 900;
    b.hauteur = 700;
    b.couleur = 0x00112233;
    b.teinte = 3;
    b.affichage = 0x0033;
    // The option bit must survive the read.
    travail.options = static_cast<std::uint16_t>(travail.options | option::SansCalculApresLecture);
    travail.Variables().ChangerNbPoints(500, true);
    // A line feed in the description comes back as a carriage return and line feed.
    travail.description = "Chute libre\nGroupe 2";

    TableFenetres& fenetres = travail.TableDesFenetres();
    DonneesFenetre* f3 = fenetres.Creer(3);
    f3->titreUtilisateur = "Vitesse";
    f3->gauche = 30;
    f3->largeur = 300;
    f3->hauteur = 200;
    f3->abscisse.nom = "U";
    f3->abscisse.genre = DefinitionAbscisse::Logarithmique;
    f3->echelleY.nom = EchelleAxe::NomManuel;
    f3->echelleY.minimumManuel = -2.5;
    f3->echelleY.maximumManuel = 7.25;
    f3->options = 0x0055;
    CommentaireFenetre c;
    c.police = "Arial";
    c.taille = 12;
    c.style = CommentaireFenetre::Gras | CommentaireFenetre::Italique;
    c.cadre = CommentaireFenetre::Double;
    c.ancrage = CommentaireFenetre::LieAuxAxes;
    c.x = 0.5;
    c.y = -1.5;
    c.nomVariable = "k";
    c.decimales = 3;
    c.multiplicateur = 2.0;
    c.lignes = {"Première ligne", "abc"}; // odd lengths
    f3->commentaires.append(c);
    // The arrow's fields in aggregate order, the sixth being the tip that the older-file test
    // checks.
    FlecheFenetre a{0, 1, 2, 3, 0x0000FF, 2, 0.785, FlecheFenetre::TeteDouble};
    f3->fleches.append(a);
    DonneesFenetre* f5 = fenetres.Creer(5);
    // Window 5 is an image window, which is what keeps the IMA block below as its state.
    f5->type = 1; // an image window: its record is kept
    // Activating window 1 makes it current, so in the file it comes after windows 3 and 5.
    fenetres.Activer(1);

    TableVariables& table = travail.Variables();
    const int u = table.CreerVariable("U", 3, genre::Acquise);
    for (int i = 1; i <= 3; ++i)
        table.Variable(u)->EcrirePoint(i, i * 1.5);
    TypeVoie& ea1 = *dynamic_cast<TypeVoie*>(table.Variable(table.IndexVariable("EA1")));
    ea1.Echelle = 2.5;
    ea1.DecalageCapteur = 0.25;
    ea1.Etat = TypeVoie::PasAPas;
    ea1.Lecture = 3;
    ea1.Calibre = 2;
    ea1.Gain = 4;
    ea1.Reglage = 0x123456;
    // Capacity and point count are both set to 3, matching the three points written.
    ea1.FixerCapacite(3); // as an acquisition leaves it
    ea1.NbPoints = 3;
    for (int i = 1; i <= 3; ++i)
        ea1.EcrirePoint(i, -i);
    TypeSortie& sa1 = *dynamic_cast<TypeSortie*>(table.Variable(table.IndexVariable("SA1")));
    sa1.Forme = 1;
    // The period count is rounded to six-byte precision first: 2.2 itself does not come back exact
    // from a six-byte real, and the check after the read needs exact equality.
    sa1.Periodes = ArrondiReel6(2.2);
    sa1.MinimumSignal = -1;
    sa1.MaximumSignal = 4;
    sa1.ModeEmission = 1;

    ParametresAcquisition& p = travail.Parametres();
    p.periode = 1000.0;
    p.permanent = 1;
    p.modeAffichage = 2;
    p.niveauDeclenchement = 1.5;
    p.sourceDeclenchement = 1;
    travail.Feuille().FixerLignes({"y=2*U", "z=INTG(U)", QString(QChar(0x03B1)) + "=3"});

    // Records whose owners keep them as read, one of each type.
    travail.conserves = {
        Bloc("IMA", 15, 2, 5, QByteArray(356, '\x15')),
    };
    // The vector plot's saved record, which the work keeps.
    travail.vecteurs.nomX = "U";
    travail.vecteurs.nomT = "T";
    travail.vecteurs.mot = 0x1919;
    travail.vecteurs.marques[9999] = 1;
    // A processing library's slot with its block, which the work keeps.
    travail.modules.cases[0] =
        CaseModule{"/opt/Modules/EXEMPLE.so", "bloc", {3, 4, 5, 0, 0, 0, 0, 0}, {12, 13}};
    // The actions, which the work keeps.
    travail.actions.tbase =
        ReglagesAction{5, 6, "TBASE", "s", 0.001, 0.0002, 0.005, true, true, false};
    travail.actions.calcul[0] = ReglagesAction{7, 8, "K", "V", 2, 1, 3, false, false, true};

    // The notes and their font, which the work keeps.
    travail.notes.rtf = "{\\rtf1 notes\\par}";
    travail.notes.police = {"Courier New", 0x00112233, 13, PoliceNotes::Italique};
    // The calculation window's record and the measurements' settings, which the work keeps.
    travail.fenetreFeuille = EtatFenetreFeuille{12, 34, 560, 230, EtatBureau::Normal, true, true};
    travail.Feuille().etat.nbChiffres = 6;
    travail.mesures = ReglagesMesures{"U", u, 3, false, 7, -0.375, 5};
    // The pointer's settings, which the work keeps.
    travail.pointeur.nomOrdonnee = "U";
    travail.pointeur.trie = true;
    travail.modele = ModeleDeTest();
    travail.equation = EnregistrementEquation{};
    // The Fourier analysis of U, computed, and a synthesis.
    travail.analyse.signal = "U";
    travail.analyse.variableSignal = u;
    travail.analyse.calcule = true;
    travail.synthese = EnregistrementSynthese{};
    travail.synthese->destination = "Synthé";
    // The spreadsheet window, showing U.
    travail.tableur = EtatTableur{};
    travail.tableur->affichees.set(static_cast<std::size_t>(u));
    travail.tableur->chiffres = 5;
    // The logic outputs' lists.
    travail.sortiesLogiques = EtatSortiesLogiques{};
    travail.sortiesLogiques->octets[0][0] = 0x55;
    travail.sortiesLogiques->nombres[0] = 1;

    const QByteArray premier = Ecrit(travail);
    Relire();
    const QByteArray second = Ecrit(lu);
    // Every record comes back with the same bytes: the second write from the read work equals the
    // first, byte for byte.
    EXPECT_EQ(PremiereDifference(premier, second), -1);

    // Windows from the least recently activated to the current one, each with its controls.
    const QStringList tags = Tags(premier);
    // Window 3 comes first with its comment and arrow, then window 5 with its image record, then
    // window 1.
    EXPECT_EQ(tags.mid(0, 7), (QStringList{"BUR", "FEN", "COM", "FLE", "FEN", "IMA", "FEN"}));
    for (const char* t :
         {"EAN", "SAN", "POI", "ACQ", "CAL", "MOD", "ANA", "SYN", "EQU", "MNL", "VCT", "ACT"})
        EXPECT_TRUE(tags.contains(t)) << t;
    // indexOf gives the first record with each tag, so these differences of 1 mean direct
    // succession.
    EXPECT_EQ(tags.indexOf("EAN") - tags.indexOf("VAR"), 1); // a channel's settings follow it
    EXPECT_EQ(tags.indexOf("LOG") - tags.indexOf("NOT"), 1); // the notes' step comes first
    EXPECT_EQ(tags.indexOf("FCA") - tags.indexOf("LOG"), 1);
    EXPECT_EQ(tags.indexOf("TAB") - tags.indexOf("FCA"), 1);
    EXPECT_EQ(tags.indexOf("MES") - tags.indexOf("TAB"), 1);
    EXPECT_EQ(tags.indexOf("DLL") - tags.indexOf("MES"), 1);
    EXPECT_EQ(tags.last(), "ACT");

    EXPECT_EQ(lu.bureau.largeur, 900);
    EXPECT_EQ(lu.bureau.teinte, 3);
    EXPECT_EQ(lu.bureau.affichage, 0x0033);
    EXPECT_TRUE(lu.options & option::SansCalculApresLecture);
    EXPECT_EQ(lu.Variables().NbPoint(), 500);
    // The line feed in the description comes back as a carriage return and line feed.
    EXPECT_EQ(lu.description, "Chute libre\r\nGroupe 2");
    const TableFenetres& fl = lu.TableDesFenetres();
    EXPECT_EQ(fl.FenetreCourante(), 1);
    EXPECT_EQ(fl.Anneau(), fenetres.Anneau());
    const DonneesFenetre& l3 = *fl.Donnees(3);
    EXPECT_EQ(l3.Legende(), "Fenêtre n° 3 : Vitesse");
    EXPECT_EQ(l3.abscisse.nom, "U");
    EXPECT_EQ(l3.abscisse.genre, DefinitionAbscisse::Logarithmique);
    EXPECT_EQ(l3.echelleY.maximumManuel, 7.25);
    EXPECT_EQ(l3.options, 0x0055);
    ASSERT_EQ(l3.commentaires.size(), 1);
    EXPECT_EQ(l3.commentaires[0], c);
    ASSERT_EQ(l3.fleches.size(), 1);
    EXPECT_EQ(l3.fleches[0], a);
    EXPECT_TRUE(fl.Donnees(5)->FenetreImage());
    const auto& ea1Lu = *dynamic_cast<const TypeVoie*>(
        lu.Variables().Variable(lu.Variables().IndexVariable("EA1")));
    EXPECT_EQ(ea1Lu.Echelle, 2.5);
    EXPECT_EQ(ea1Lu.Etat, TypeVoie::PasAPas);
    EXPECT_EQ(ea1Lu.Reglage, 0x123456);
    EXPECT_EQ(ea1Lu.LirePoint(3), -3.0);
    const auto& sa1Lu = *dynamic_cast<const TypeSortie*>(
        lu.Variables().Variable(lu.Variables().IndexVariable("SA1")));
    EXPECT_EQ(sa1Lu.Periodes, sa1.Periodes);
    EXPECT_EQ(sa1Lu.MaximumSignal, 4.0);
    EXPECT_EQ(lu.Parametres().periode, 1000.0);
    // TBase equals the sampling period times 1e-6: 1000 gives 1000e-6.
    EXPECT_EQ(lu.Variables().TBase(), 1000e-6);
    EXPECT_EQ(lu.Parametres().modeAffichage, 2);
    EXPECT_EQ(lu.Feuille().Lignes(), travail.Feuille().Lignes());
    // The image record read becomes the window's state; the others are kept as read.
    ASSERT_TRUE(fl.Donnees(5)->image.has_value());
    // The image record is consumed as window 5's state, so lu.conserves holds the kept blocks
    // without it, which here is none.
    EXPECT_EQ(fl.Donnees(5)->image->enregistrement, travail.conserves[0].donnees);
    EXPECT_EQ(lu.conserves,
              EnregistrementsConserves(travail.conserves.begin() + 1, travail.conserves.end()));
    EXPECT_EQ(lu.notes.rtf, travail.notes.rtf);
    EXPECT_EQ(lu.notes.police, travail.notes.police);
    EXPECT_EQ(lu.fenetreFeuille, travail.fenetreFeuille);
    EXPECT_EQ(lu.Feuille().etat.nbChiffres, 6);
    EXPECT_EQ(lu.mesures, travail.mesures);
    EXPECT_EQ(lu.modele.enregistrement, travail.modele.enregistrement);
    EXPECT_EQ(lu.modele.parametres, travail.modele.parametres);
    EXPECT_EQ(lu.equation, travail.equation);
    EXPECT_EQ(lu.tableur, travail.tableur);
    EXPECT_EQ(lu.sortiesLogiques, travail.sortiesLogiques);
    EXPECT_EQ(lu.vecteurs, travail.vecteurs);
}

TEST_F(EnregistrementsTravailTest, MeasurementRecordHoldsItsTwentySevenBytes) {
    TableVariables& table = travail.Variables();
    const int u = table.CreerVariable("Uc", 3, genre::Acquise);
    for (int i = 1; i <= 3; ++i)
        table.Variable(u)->EcrirePoint(i, i);
    travail.mesures = ReglagesMesures{"Uc", u, 2, false, 12, 0.1, -7};
    const QByteArray fichier = Ecrit(travail);
    const qsizetype mes = fichier.indexOf("\x05[MES]");
    ASSERT_GT(mes, 0);
    // The size bytes 1b 00 give 27.
    EXPECT_EQ(fichier.mid(mes + 6, 8).toHex(), "15020000001b00ff"); // type, parts, size 27
    const QByteArray donnees = fichier.mid(mes + 14, 27);
    // A 13-byte name field holds "Uc" as a length byte and two characters, followed by zero
    // padding.
    EXPECT_EQ(donnees.left(13).toHex(), "02"
                                        "5563"
                                        "00000000000000000000");
    // The curve's slot is stored in two bytes at 13 and 14, low byte first.
    EXPECT_EQ(static_cast<int>(donnees[13]) + 256 * donnees[14], u);
    EXPECT_EQ(donnees.mid(15, 4).toHex(), "02000c00"); // window, manual, 12 periods
    EXPECT_EQ(donnees.mid(19, 4).toHex(), "cdcccc3d"); // 0.1 as a single
    // The digit count -7 takes four bytes, low byte first.
    EXPECT_EQ(donnees.mid(23, 4).toHex(), "f9ffffff");

    // The slot is that of the name in the work as read, whatever the writer's; the level
    // keeps a single's precision.
    QByteArray autreCase = fichier;
    // The slot byte is overwritten with 200; the reader still takes the slot of "Uc" in its own
    // table.
    autreCase[mes + 14 + 13] = static_cast<char>(200);
    RelireOctets(autreCase);
    ASSERT_TRUE(lu.mesures.has_value());
    ReglagesMesures attendu = *travail.mesures;
    // The level was stored as a single, so the expectation is 0.1f widened to double, not 0.1.
    attendu.niveau = static_cast<double>(0.1f);
    attendu.caseCourbe = lu.Variables().IndexVariable("Uc");
    ASSERT_NE(attendu.caseCourbe, 0);
    EXPECT_EQ(*lu.mesures, attendu);

    // A damaged record gives its first values to the fields it spoils, never to the work.
    struct Cas {
        const char* cas;
        qsizetype position;
        QByteArray octets;
        std::function<void(ReglagesMesures&)> effet;
    };
    // The program's own digit setting, which the bad digit counts fall back to.
    const auto chiffresProgramme = lu.nombres.chiffres;
    const Cas cas[] = {
        {"window above 16", 15, QByteArray(1, '\x11'), [](ReglagesMesures& m) { m.fenetre = 0; }},
        {"no period", 17, QByteArray(2, '\0'), [](ReglagesMesures& m) { m.nbPeriodes = 1; }},
        {"too many periods", 17, QByteArray::fromHex("6500"),
         [](ReglagesMesures& m) { m.nbPeriodes = 1; }},
        {"level not a number", 19, QByteArray::fromHex("0000c07f"),
         [](ReglagesMesures& m) { m.niveau = 0; }},
        {"no digits", 23, QByteArray(4, '\0'),
         [&](ReglagesMesures& m) { m.chiffres = chiffresProgramme; }},
        {"too many digits", 23, QByteArray::fromHex("0d000000"),
         [&](ReglagesMesures& m) { m.chiffres = chiffresProgramme; }},
        {"length byte above 12", 0, QByteArray(1, '\x30'), [](ReglagesMesures&) {}},
    };
    for (const Cas& c : cas) {
        QByteArray octets = fichier;
        octets.replace(mes + 14 + c.position, c.octets.size(), c.octets);
        RelireOctets(octets);
        ReglagesMesures m = attendu;
        c.effet(m);
        ASSERT_TRUE(lu.mesures.has_value()) << c.cas;
        EXPECT_EQ(*lu.mesures, m) << c.cas;
        // Whatever the damage, the curve's points stay as read.
        EXPECT_EQ(lu.Variables().Variable(lu.Variables().IndexVariable("Uc"))->LirePoint(3), 3.0)
            << c.cas;
    }

    // A short record (an older writer's) leaves zeros to the fields it lacks.
    QByteArray court = fichier;
    // Size 13 keeps only the name field; the 14 bytes after it (27 - 13) are removed to match.
    court[mes + 11] = 13; // size 13: the name only
    court[mes + 12] = 0;
    court.remove(mes + 14 + 13, 14);
    RelireOctets(court);
    ASSERT_TRUE(lu.mesures.has_value());
    EXPECT_EQ(lu.mesures->nomCourbe, "Uc");
    EXPECT_EQ(lu.mesures->fenetre, 0);
    EXPECT_FALSE(lu.mesures->automatique);
    EXPECT_EQ(lu.mesures->nbPeriodes, 1);
    EXPECT_EQ(lu.mesures->niveau, 0.0);
    EXPECT_EQ(lu.mesures->chiffres, chiffresProgramme);
    EXPECT_EQ(lu.Variables().Variable(lu.Variables().IndexVariable("Uc"))->NbPoints, 3);

    // Without the settings nothing is written; a new work has none.
    travail.mesures.reset();
    EXPECT_FALSE(Tags(Ecrit(travail)).contains("MES"));
    Relire();
    EXPECT_FALSE(lu.mesures.has_value());
    // Settings put into lu by hand are dropped by a full reinitialisation of the work.
    lu.mesures = ReglagesMesures::Initiaux(3);
    lu.ReinitialiserTravail(0, Travail::ToutReconstruire);
    EXPECT_FALSE(lu.mesures.has_value());
}

TEST_F(EnregistrementsTravailTest, SheetWindowRecordHoldsItsTwentyBytes) {
    travail.fenetreFeuille =
        EtatFenetreFeuille{-5, 40, 600, 0x0102, EtatBureau::Maximise, false, true};
    travail.Feuille().etat.nbChiffres = 9;
    const QByteArray fichier = Ecrit(travail);
    const qsizetype fca = fichier.indexOf("\x05[FCA]");
    ASSERT_GT(fca, 0);
    // The size bytes 14 00 give 20.
    EXPECT_EQ(fichier.mid(fca + 6, 8).toHex(), "14020000001400ff"); // type, parts, size 20
    EXPECT_EQ(fichier.mid(fca + 14, 20).toHex(), "fbff280058020201020009000100000000000000");

    // The digit count is read as 4 outside 1..10.
    struct Cas {
        std::int16_t ecrit;
        int lu;
    };
    // Written digit counts of 1 and 10 come back as written, while 0, 11 and -3 read as 4.
    for (const Cas& c : {Cas{1, 1}, Cas{10, 10}, Cas{0, 4}, Cas{11, 4}, Cas{-3, 4}}) {
        QByteArray octets = fichier;
        // The digit count is a little-endian 16-bit value at data offset 10 (fca+14+10), low byte
        // first.
        octets[fca + 24] = static_cast<char>(c.ecrit & 0xFF);
        octets[fca + 25] = static_cast<char>((c.ecrit >> 8) & 0xFF);
        RelireOctets(octets);
        EXPECT_EQ(lu.Feuille().etat.nbChiffres, c.lu) << c.ecrit;
        // A bad digit count changes nothing of the window's own state.
        EXPECT_EQ(lu.fenetreFeuille, travail.fenetreFeuille) << c.ecrit;
    }

    // A file without the window gives none; a read without the environment keeps the work's.
    HoteScripte autreHote;
    Travail sansFenetre{autreHote, Interface()};
    EXPECT_EQ(FichierTravail::EcrireTravail(sansFenetre, nom, sansFenetre.conserves), 0);
    EXPECT_FALSE(Tags(Lire(nom)).contains("FCA"));
    // A read limited to numeric values leaves lu's sheet window untouched, even though the file
    // has none.
    Relire(FichierTravail::ValeursNumeriques);
    EXPECT_EQ(lu.fenetreFeuille, travail.fenetreFeuille);
    Relire();
    // A full read of a file without FCA clears the sheet window.
    EXPECT_FALSE(lu.fenetreFeuille.has_value());
}

TEST(EtatFenetreFeuille, PlacementAfterARead) {
    using E = EtatBureau;
    struct Cas {
        const char* cas;
        EtatFenetreFeuille lu;
        bool bureauMaximise;
        bool montrer, agrandie, mosaique;
        QRect bornes; // when shown
    };
    // The area given is 800 by 500. A 300 by 200 window at 700, 450 is pulled back to 500, 300 so
    // that it fits (800-300, 500-200). A window that is too small gets 200 by 150 at 0, 0. A
    // window that is too large is cut to 800 by 500.
    const Cas cas[] = {
        {"normal window",
         {700, 450, 300, 200, E::Normal, true, false},
         false,
         true,
         false,
         false,
         {500, 300, 300, 200}},
        {"too small, beyond the top left",
         {-10, -20, 0, 0, E::Normal, true, false},
         false,
         true,
         false,
         false,
         {0, 0, 200, 150}},
        {"too large",
         {0, 0, 2000, 900, E::Normal, true, false},
         false,
         true,
         false,
         false,
         {0, 0, 800, 500}},
        {"not shown", {0, 0, 300, 200, E::Normal, false, false}, false, false, false, false, {}},
        {"minimised", {0, 0, 300, 200, E::Minimise, true, false}, false, false, true, false, {}},
        {"maximised in a mosaic",
         {1, 2, 300, 200, E::Maximise, true, true},
         false,
         true,
         false,
         true,
         {1, 2, 300, 200}},
        // The desk maximised: the window's mosaic flag stays the desk's.
        {"maximised desk", {1, 2, 300, 200, E::Normal, true, true}, true, false, true, false, {}},
    };
    for (const Cas& c : cas) {
        // The first argument tells whether the desk is maximised; the area's width and height come
        // last.
        const EtatFenetreFeuille::Placement p =
            c.lu.AuChargement(c.bureauMaximise, false, 800, 500);
        EXPECT_EQ(p.montrer, c.montrer) << c.cas;
        EXPECT_EQ(p.agrandie, c.agrandie) << c.cas;
        EXPECT_EQ(p.mosaique, c.mosaique) << c.cas;
        if (c.montrer) {
            EXPECT_EQ(QRect(p.gauche, p.haut, p.largeur, p.hauteur), c.bornes) << c.cas;
        }
    }
}

TEST_F(EnregistrementsTravailTest, ReadingOnAnotherDeskKeepsTheWindowsInProportion) {
    travail.bureau.largeurClient = 1000;
    travail.bureau.hauteurClient = 600;
    DonneesFenetre* f = travail.TableDesFenetres().Donnees(1);
    f->gauche = 500;
    f->largeur = 400;
    f->haut = 300;
    f->hauteur = 400; // reaches beyond the client area: lowered to its edge
    Ecrit(travail);
    lu.bureau.largeurClient = 800;
    // Widths scale by 800/1000: a left of 500 becomes 400 and a width of 400 becomes 320. The
    // height of 600 is unchanged, so the top stays at 300. The bottom at 300+400 = 700 passes 600,
    // so the height is lowered to 300.
    lu.bureau.hauteurClient = 600;
    Relire();
    const DonneesFenetre* l = lu.TableDesFenetres().Donnees(1);
    EXPECT_EQ(l->gauche, 400);
    EXPECT_EQ(l->largeur, 320);
    EXPECT_EQ(l->haut, 300);
    EXPECT_EQ(l->hauteur, 300);
}

TEST_F(EnregistrementsTravailTest, CompatibilityFormForOlderVersions) {
    TableVariables& table = travail.Variables();
    travail.Feuille().FixerLignes({"f=FREQUENCE(EA0)"}); // level 31
    ASSERT_GT(EnregistrementFeuille::Niveau(travail.Feuille().Lignes()), 10);
    const int x = table.CreerVariable("X", 3, genre::Acquise);
    // CreerVariableEn puts Q at slot 200, above the range the compatibility form allows.
    const int q = table.CreerVariableEn(200, "Q", 3, genre::Acquise);
    ASSERT_EQ(q, 200);
    for (int i = 1; i <= 3; ++i) {
        table.Variable(x)->EcrirePoint(i, i);
        table.Variable(q)->EcrirePoint(i, 10 * i);
    }
    // Q gets a variable abscissa and a multiplier, which the compatibility descriptor checked
    // below does not carry.
    table.Variable(q)->FixerAbscisseVariable("X", "t");
    table.Variable(q)->Multiplicateur = 5;

    // The last argument asks for the compatibility form.
    const QByteArray f = Ecrit(travail, true);
    EXPECT_EQ(f.left(2), QByteArray::fromHex("5aa5"));
    const qsizetype cal = f.indexOf("\x05[CAL]");
    ASSERT_GT(cal, 0);
    // The header byte at cal+9 counts the .INHIB line together with the single sheet line.
    EXPECT_EQ(static_cast<std::uint8_t>(f[cal + 9]), 2); // the .INHIB line is counted
    // The data starts at cal+14 with a length byte, so the line's text begins at cal+15.
    EXPECT_EQ(f.mid(cal + 15, 6), ".INHIB");
    // The variable of slot 200 goes to the highest free slot up to 120.
    int slotQ = 0;
    for (const Entete& e : Entetes(f))
        if (e.tag == "VAR" && e.index > x) slotQ = e.index;
    EXPECT_EQ(slotQ, 120);
    // Finds the VAR record whose header index byte is 120.
    const qsizetype var = f.indexOf(QByteArray("\x05[VAR]\x07\x07") + static_cast<char>(120));
    const QByteArray descripteur = f.mid(var + 14, 76);
    // LecteurBinaire reads the 76-byte descriptor in sequence: skip 13 bytes, read the genre word,
    // skip 6, read a 12-byte string, skip 30, read a real.
    LecteurBinaire e(descripteur);
    e.Sauter(13);
    // In the compatibility form the abscissa variable flag is cleared, the 12-byte string is empty
    // and the real is 0.
    EXPECT_FALSE(e.U16() & genre::AbscisseVariable);
    e.Sauter(6);
    EXPECT_EQ(e.Chaine(12), QByteArray());
    e.Sauter(11 + 8 + 4 + 1 + 4 + 2);
    EXPECT_EQ(e.F64(), 0.0);

    Relire();
    EXPECT_EQ(lu.Feuille().Lignes(), travail.Feuille().Lignes());
    // On reading, Q is found at slot 120, the slot it was written to.
    EXPECT_EQ(lu.Variables().IndexVariable("Q"), 120);
    EXPECT_EQ(lu.Variables().Variable(120)->LirePoint(3), 30.0);
}

TEST_F(EnregistrementsTravailTest, SheetAboveThisVersionIsInhibited) {
    travail.Feuille().FixerLignes({"y=2"});
    QByteArray f = Ecrit(travail);
    // The header byte at cal+8 marks a later version, so the reader puts the inhibition line at
    // the head of the sheet.
    f[f.indexOf("\x05[CAL]") + 8] = 60; // written by a later version
    RelireOctets(f);
    EXPECT_EQ(lu.Feuille().Lignes(), (QStringList{EnregistrementFeuille::LigneInhibition, "y=2"}));
}

TEST_F(EnregistrementsTravailTest, FieldsFollowTheFileVersion) {
    DonneesFenetre* f = travail.TableDesFenetres().Donnees(1);
    f->options = 0x0011;
    f->famille = DonneesFenetre::FamilleAnalyse;
    TypeVoie& ea0 = *dynamic_cast<TypeVoie*>(
        travail.Variables().Variable(travail.Variables().IndexVariable("EA0")));
    ea0.Gain = 3;
    ea0.Reglage = 0x7F123456;
    const QByteArray courant = Ecrit(travail);
    // The options a new window gets, expected where the file's version predates the stored
    // options.
    const std::uint16_t optionsNeuves = DonneesFenetre::OptionsParDefaut;

    struct Cas {
        const char* version;
        std::uint16_t options;
        std::uint8_t famille;
        int gain;
        std::int32_t reglage;
    };
    // For 5.11 every field is read. For 5.00 the family falls back to ordinary. For 4.05 the
    // options also take their defaults. For 3.05 the gain reads 4 and the setting reads 0. For
    // 2.xx the gain stays 3 and the setting reads 0.
    const Cas cas[] = {
        {"5.11", 0x0011, DonneesFenetre::FamilleAnalyse, 3, 0x123456},
        {"5.00", 0x0011, DonneesFenetre::FamilleOrdinaire, 3, 0x123456},
        {"4.05", optionsNeuves, DonneesFenetre::FamilleOrdinaire, 3, 0x123456},
        {"3.05", optionsNeuves, DonneesFenetre::FamilleOrdinaire, 4, 0},
        {"2.xx", optionsNeuves, DonneesFenetre::FamilleOrdinaire, 3, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.version);
        QByteArray octets = courant;
        // The file's version string is the four bytes at offset 15.
        octets.replace(15, 4, c.version);
        RelireOctets(octets);
        const DonneesFenetre* l = lu.TableDesFenetres().Donnees(1);
        EXPECT_EQ(l->options, c.options);
        EXPECT_EQ(l->famille, c.famille);
        const auto* v = dynamic_cast<const TypeVoie*>(
            lu.Variables().Variable(lu.Variables().IndexVariable("EA0")));
        EXPECT_EQ(v->Gain, c.gain);
        EXPECT_EQ(v->Reglage, c.reglage);
    }
}

TEST_F(EnregistrementsTravailTest, InputSettingsWithoutAnInterface) {
    // Written with an interface, read by a work without one.
    TypeVoie& ea0 = *dynamic_cast<TypeVoie*>(
        travail.Variables().Variable(travail.Variables().IndexVariable("EA0")));
    ea0.Etat = TypeVoie::Automatique;
    ea0.Lecture = 0;
    Ecrit(travail);
    HoteScripte h;
    Travail sans{h};
    // The work has no interface, so its EA0 is read as inactive with keyboard reading.
    ASSERT_EQ(FichierTravail::LireTravail(sans, nom, FichierTravail::Toutes, sans.conserves), 0);
    const auto* v = dynamic_cast<const TypeVoie*>(
        sans.Variables().Variable(sans.Variables().IndexVariable("EA0")));
    EXPECT_EQ(v->Etat, TypeVoie::Inactif);
    EXPECT_EQ(v->Lecture, TypeVoie::LectureClavier);

    // Without its settings record the first input stays out of service.
    QByteArray f = Lire(nom);
    const qsizetype ean = f.indexOf("\x05[EAN]");
    // Removes the whole EAN record: its 14-byte tag and header plus 24 data bytes.
    f.remove(ean, 14 + 24);
    lu.Variables().Variable(lu.Variables().IndexVariable("EA0"));
    RelireOctets(f);
    const auto* l =
        dynamic_cast<const TypeVoie*>(lu.Variables().Variable(lu.Variables().IndexVariable("EA0")));
    // Without its settings record, EA0 in the work with an interface stays inactive.
    EXPECT_EQ(l->Etat, TypeVoie::Inactif);
}

TEST_F(EnregistrementsTravailTest, ArrowTipsAndCommentMultiplierOfOlderFiles) {
    DonneesFenetre* f = travail.TableDesFenetres().Donnees(1);
    // The tip value 7 comes back as 1, and the arrow's form comes back as a plain line.
    f->fleches.append(FlecheFenetre{0, 0, 1, 1, 0, 7, 0, FlecheFenetre::TeteSimple});
    CommentaireFenetre c;
    c.multiplicateur = 0; // older files
    f->commentaires.append(c);
    Ecrit(travail);
    Relire();
    const DonneesFenetre* l = lu.TableDesFenetres().Donnees(1);
    EXPECT_EQ(l->fleches[0].pointe, 1);
    EXPECT_EQ(l->fleches[0].forme, FlecheFenetre::Trait);
    // A zero multiplier reads as 1.
    EXPECT_EQ(l->commentaires[0].multiplicateur, 1.0);
}

TEST(Reel6Test, KnownBytesAndRoundTrips) {
    EXPECT_EQ(VersReel6(1.0).toHex(), "810000000000");
    EXPECT_EQ(VersReel6(-2.0).toHex(), "820000000080");
    EXPECT_EQ(VersReel6(0.0).toHex(), "000000000000");
    EXPECT_EQ(VersReel6(0.75).toHex(), "800000000040");
    for (double v : {1.0, -1.0, 0.5, 3.0, 1e10, -123.25, 0x1p-70})
        EXPECT_EQ(DeReel6(VersReel6(v)), v) << v;
    for (double v : {0.1, 2.2, 1.0 / 3.0})
        EXPECT_NEAR(DeReel6(VersReel6(v)), v, std::abs(v) * 1e-11) << v;
    // A value too large for the format comes back large rather than wrapped, and one too small
    // comes back as zero.
    EXPECT_GT(DeReel6(VersReel6(1e300)), 1e38); // clamped, not wrapped
    EXPECT_EQ(DeReel6(VersReel6(1e-300)), 0.0);
}

TEST_F(EnregistrementsTravailTest, KeptRecordsOfOlderFilesTakeTheCurrentLayout) {
    travail.TableDesFenetres().Creer(2)->type = 1;
    QByteArray image(161, '\x01');
    travail.conserves = {
        Bloc("IMA", 15, 2, 2, image),
        Bloc("MOD", 13, 4, 0, QByteArray(150, '\x0d')),
    };
    QByteArray f = Ecrit(travail);
    // Marks the file as version 1.02, so the kept records are read under the older layout.
    f.replace(15, 4, "1.02");
    RelireOctets(f);

    // The older model record is not kept; the image record is the window's state.
    EXPECT_TRUE(lu.conserves.empty());
    ASSERT_TRUE(lu.TableDesFenetres().Donnees(2)->image.has_value());
    const QByteArray& ima = lu.TableDesFenetres().Donnees(2)->image->enregistrement;
    EXPECT_EQ(ima.size(), 356);
    // The 161 bytes become 356: the first 62 are kept, 195 zero bytes are inserted, and the
    // remaining 99 follow (62+195+99 = 356).
    EXPECT_EQ(ima.left(62), image.left(62));
    EXPECT_EQ(ima.mid(62, 195), QByteArray(195, '\0'));
    EXPECT_EQ(ima.mid(257), image.mid(62));

    // Written again, the file reads back the same under the current version.
    const QByteArray courant = Ecrit(lu);
    Ecrire(nom, courant);
    // Clearing the kept records makes sure the image state after the read comes from the
    // current-version file.
    lu.conserves.clear();
    Relire();
    ASSERT_TRUE(lu.TableDesFenetres().Donnees(2)->image.has_value());
    EXPECT_EQ(lu.TableDesFenetres().Donnees(2)->image->enregistrement.size(), 356);
    EXPECT_EQ(courant.mid(courant.indexOf("\x05[IMA]") + 11, 2).toHex(), "6401"); // 356 bytes
}

TEST_F(EnregistrementsTravailTest, ModelRecordsHoldTheirBytesAndRefuseDamage) {
    // A new work has no model to write until the modelling dialog defines one.
    EXPECT_FALSE(Tags(Ecrit(travail)).contains("MOD"));
    travail.modele = ModeleDeTest();
    const QByteArray fichier = Ecrit(travail);
    const qsizetype mod = fichier.indexOf("\x05[MOD]");
    const qsizetype mnl = fichier.indexOf("\x05[MNL]");
    ASSERT_GT(mod, 0);
    ASSERT_GT(mnl, mod);
    // The size bytes be 00 give 190.
    EXPECT_EQ(fichier.mid(mod + 6, 8).toHex(), "0d04000000be00ff"); // type 13, part 4, 190
    // The size bytes bd 00 give 189, that is nine rows of 21 bytes.
    EXPECT_EQ(fichier.mid(mnl + 6, 8).toHex(), "18020000"
                                               "00bd00ff"); // type 24, part 2, 189
    const QByteArray m = fichier.mid(mod + 14, 190);
    EXPECT_EQ(m.left(2).toHex(), "0155");
    EXPECT_EQ(m.mid(13, 9).toHex(), "084d6f64e86c655f31"); // "Modèle_1" in Windows-1252
    EXPECT_EQ(m.mid(26, 3).toHex(), "060302");             // model, degree, style
    EXPECT_EQ(m.mid(29, 4).toHex(), "0080ff00");           // colour
    EXPECT_EQ(m.mid(33, 3).toHex(), "030201");             // window, harmonic, computed
    // The formula's length byte, 27, precedes its 27 characters at 37.
    EXPECT_EQ(static_cast<int>(m[36]), 27);
    EXPECT_EQ(m.mid(37, 27), "Yp+(Yo-Yp)*Exp(-(X-Xo)/Tau)");
    double dy = 0;
    // dy is copied as eight raw bytes in host order from offset 165.
    std::memcpy(&dy, m.constData() + 165, 8);
    EXPECT_EQ(dy, 0.05);
    // The coefficient count 4 is followed by eight zero bytes that end the 190.
    EXPECT_EQ(static_cast<int>(m[181]), 4);
    EXPECT_EQ(m.mid(182, 8), QByteArray(8, '\0'));
    // Rows are 21 bytes: an 11-byte name field, the value at +11, the mode at +19 and the position
    // at +20. Yp is the third row, at 42.
    const QByteArray p = fichier.mid(mnl + 14, 189);
    // Row 3 (Yp): name, value, active, first active position.
    EXPECT_EQ(p.mid(42, 3).toHex(), "025970");
    double yp = 0;
    std::memcpy(&yp, p.constData() + 42 + 11, 8);
    EXPECT_EQ(yp, 4.998);
    EXPECT_EQ(p.mid(42 + 19, 2).toHex(), "0101");
    EXPECT_EQ(p.mid(63 + 19, 2).toHex(), "0102"); // Tau, second active
    // Omega at its byte of the Greek font.
    EXPECT_EQ(p.mid(84, 3),
              "\x02" + codage::Encoder(QString(QChar(0x03C9)), codage::Champ::Grec) + "0");
    // The locked row's mode byte is 2 and its position is 0, because only active rows are
    // numbered.
    EXPECT_EQ(p.mid(84 + 19, 2).toHex(), "0200");

    // A damaged record gives each spoilt field its value after a reset, never the work.
    struct Cas {
        const char* cas;
        qsizetype position;
        QByteArray octets;
        std::function<void(EnregistrementModele&)> effet;
    };
    // The model name a reset would choose for this table, which is what an empty model name reads
    // as.
    const QString nomLibre = [&] {
        EtatModele e;
        e.Reinitialiser(travail.Variables());
        return e.enregistrement.variableModele;
    }();
    const Cas cas[] = {
        {"model 16", 26, QByteArray(1, '\x10'), [](EnregistrementModele& e) { e.modele = 2; }},
        {"degree 9", 27, QByteArray(1, '\x09'), [](EnregistrementModele& e) { e.degre = 1; }},
        {"window 17", 33, QByteArray(1, '\x11'), [](EnregistrementModele& e) { e.fenetre = 0; }},
        {"harmonic 0", 34, QByteArray(1, '\0'), [](EnregistrementModele& e) { e.harmonique = 1; }},
        {"no model name", 13, QByteArray(1, '\0'),
         [&](EnregistrementModele& e) { e.variableModele = nomLibre; }},
        {"dy not a number", 165, QByteArray::fromHex("000000000000f87f"),
         [](EnregistrementModele& e) { e.deltaY = 0; }},
        {"formula length above 128", 36, QByteArray(1, '\xff'), [](EnregistrementModele&) {}},
    };
    for (const Cas& c : cas) {
        QByteArray octets = fichier;
        octets.replace(mod + 14 + c.position, c.octets.size(), c.octets);
        RelireOctets(octets);
        EnregistrementModele attendu = travail.modele.enregistrement;
        c.effet(attendu);
        EXPECT_EQ(lu.modele.enregistrement, attendu) << c.cas;
        // A spoilt field never undefines the model.
        EXPECT_TRUE(lu.modele.Defini()) << c.cas;
    }

    // Rows: a mode beyond 2 is fixed, a ninth active row is fixed, positions are renumbered.
    QByteArray lignes = fichier;
    // All nine rows are written as P1 to P9, each active with position 7.
    for (int k = 0; k < 9; ++k) {
        lignes.replace(mnl + 14 + 21 * k, 3, QByteArray("\x02P") + char('1' + k));
        lignes[mnl + 14 + 21 * k + 19] = 1;
        lignes[mnl + 14 + 21 * k + 20] = 7;
    }
    // Row 0's mode becomes 9, beyond 2.
    lignes[mnl + 14 + 19] = 9;
    RelireOctets(lignes);
    EXPECT_EQ(lu.modele.parametres[0].mode, LigneParametre::Fixe);
    EXPECT_EQ(lu.modele.parametres.NbActives(), 8);
    EXPECT_EQ(lu.modele.parametres[1].position, 1);
    // Row 0 is now fixed, so rows 1 to 8 are the eight active rows and are renumbered 1 to 8.
    EXPECT_EQ(lu.modele.parametres[8].position, 8);

    // Before 1.09 the model record had another layout: it only clears the rows.
    QByteArray ancien = fichier;
    ancien.replace(13, 4, "1.08");
    // lu's model variable is preset to "autre" so the test can see that the old-layout record does
    // not bring back "U".
    lu.modele = ModeleDeTest();
    lu.modele.enregistrement.variable = "autre";
    RelireOctets(ancien);
    EXPECT_EQ(lu.modele.parametres, travail.modele.parametres); // MNL is read all the same
    EXPECT_NE(lu.modele.enregistrement.variable, "U");
}
