#include "TravailDeTest.h"

#include "core/calc/FeuilleCalcul.h"
#include "core/files/CommandesFichier.h"
#include "core/files/DialoguesFichier.h"
#include "core/files/EtatEnregistrement.h"
#include "core/files/FichierTravail.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

using namespace pelavorine;

namespace {

struct DialoguesMuets : DialoguesFichier {
    ChoixEnregistrement enregistrement;
    int exportee = 0; // the slot the text export writes
    ChoixOuverture DemanderOuverture() override { return {}; }
    ChoixEnregistrement DemanderEnregistrement(const QString&, const QString&) override {
        return enregistrement;
    }
    bool ReglerExportTexte(ReglagesExportTexte& reglages) override {
        reglages.variables = {};
        reglages.variables[0] = exportee;
        return true;
    }
};

// A change as some command makes it, without touching the modified flag: the digest alone
// must see it.
struct Changement {
    const char* nom;
    std::function<void(Travail&)> appliquer;
};

DonneesFenetre& Fenetre1(Travail& t) {
    return *t.TableDesFenetres().Donnees(1);
}

} // namespace

class EtatEnregistrementTest : public TravailDeTest {
protected:
    QTemporaryDir dossier;
    DialoguesMuets dialogues;

    // A saved work: one window showing U against T, a sheet line.
    void Enregistrer() {
        const int u = Table("U", {1, 2, 3});
        travail.TableDesFenetres().Creer(1);
        Var(u).AfficherDans(1, true);
        travail.Feuille().FixerLignes({"V=2*U"});
        ASSERT_TRUE(EnregistrerTravail(travail, dialogues, dossier.filePath("tp.PL2"), false).fait);
        ASSERT_FALSE(TravailModifie(travail));
    }
};

TEST_F(EtatEnregistrementTest, EveryKindOfChangeMarksTheSavedWorkModified) {
    const std::vector<Changement> changements = {
        {"a point pointed or typed",
         [](Travail& t) {
             TypeId* u = t.Variables().Variable(t.Variables().IndexVariable("U"));
             u->EcrirePoint(2, 2.5);
         }},
        {"a point deleted",
         [](Travail& t) {
             t.Variables().Variable(t.Variables().IndexVariable("U"))->NbPoints = 2;
         }},
        {"a variable typed in",
         [](Travail& t) {
             const int w = t.Variables().CreerVariable("W", 3, genre::Acquise);
             t.Variables().Variable(w)->EcrirePoint(1, 0.5);
             t.Variables().Variable(w)->NbPoints = 1;
         }},
        {"a variable's unit",
         [](Travail& t) { t.Variables().Variable(t.Variables().IndexVariable("U"))->Unite = "V"; }},
        {"a comment",
         [](Travail& t) {
             CommentaireFenetre c;
             c.lignes = QStringList{"Charge du condensateur"};
             Fenetre1(t).commentaires.append(c);
         }},
        {"an arrow",
         [](Travail& t) {
             FlecheFenetre f;
             f.x2 = 1;
             f.y2 = 1;
             Fenetre1(t).fleches.append(f);
         }},
        {"the notes", [](Travail& t) { t.notes.rtf = "{\\rtf1 Mesures du 14/12}"; }},
        {"a model chosen",
         [](Travail& t) {
             t.modele.aReinitialiser = false;
             t.modele.enregistrement.variable = "U";
             t.modele.enregistrement.formule = "A*EXP(-T/Tau)";
         }},
        {"a Fourier analysis",
         [](Travail& t) {
             t.analyse.signal = "U";
             t.analyse.variableSignal = t.Variables().IndexVariable("U");
         }},
        {"a window moved", [](Travail& t) { Fenetre1(t).gauche += 40; }},
        {"a window's scale", [](Travail& t) { Fenetre1(t).echelleY.maximumManuel = 7.5; }},
        {"a second window", [](Travail& t) { t.TableDesFenetres().Creer(2); }},
        {"the sheet's text", [](Travail& t) { t.Feuille().FixerLignes({"V=3*U"}); }},
        {"the pointer's settings", [](Travail& t) { t.pointeur.style = 1; }},
    };
    Enregistrer();
    const QByteArray sauve = travail.empreinteEnregistree;
    for (const Changement& c : changements) {
        SCOPED_TRACE(c.nom);
        HoteScripte h;
        Travail t{h};
        FichierTravail::LireTravail(t, dossier.filePath("tp.PL2"), FichierTravail::Toutes,
                                    t.conserves, &t.description);
        t.fichierCourant = dossier.filePath("tp.PL2");
        NoterTravailAJour(t);
        ASSERT_FALSE(TravailModifie(t));
        c.appliquer(t);
        EXPECT_FALSE(t.modifie);
        EXPECT_TRUE(TravailModifie(t));
    }
    EXPECT_EQ(travail.empreinteEnregistree, sauve);
}

TEST_F(EtatEnregistrementTest, WhatIsNotTheWorksChangesNothing) {
    Enregistrer();
    // Asking twice, moving the main window or a tool's pass over the scales changes nothing.
    EXPECT_FALSE(TravailModifie(travail));
    travail.bureau.gauche += 100;
    travail.bureau.largeur -= 50;
    travail.bureau.largeurEcran = 1920;
    EXPECT_FALSE(TravailModifie(travail));
    // A picture's window that followed the desk's size: the desk recomputes its scales and the
    // picture's height from the calibration; only a new calibration is a change.
    DonneesFenetre* image = travail.TableDesFenetres().Creer(3);
    image->type = 1;
    image->image.emplace();
    image->image->fichier = dossier.filePath("balle.png");
    NoterTravailAJour(travail);
    image->echelleX.maximumManuel = 2.5;
    image->echelleY.maximumManuel = 1.25;
    image->image->hauteurImage = 411;
    EXPECT_FALSE(TravailModifie(travail));
    // The desk made smaller: the picture's window refits its proportions; on the same desk,
    // resizing it is a change.
    travail.bureau.hauteurClient -= 20;
    image->hauteur -= 40;
    EXPECT_FALSE(TravailModifie(travail));
    travail.bureau.hauteurClient += 20;
    EXPECT_TRUE(TravailModifie(travail));
    image->hauteur += 40;
    image->image->valeurEtalon = 0.5;
    EXPECT_TRUE(TravailModifie(travail));
    NoterTravailAJour(travail);

    // The flag still counts on its own.
    travail.modifie = true;
    EXPECT_TRUE(TravailModifie(travail));
    // Saved again: as its file once more.
    ASSERT_TRUE(EnregistrerTravail(travail, dialogues, travail.fichierCourant, false).fait);
    EXPECT_FALSE(TravailModifie(travail));
    // A work no one has begun has only the flag.
    HoteScripte h;
    Travail neuf{h};
    EXPECT_FALSE(TravailModifie(neuf));
    neuf.Variables().CreerVariable("W", 3, genre::Acquise);
    EXPECT_FALSE(TravailModifie(neuf));
}

TEST_F(EtatEnregistrementTest, ATextExportLeavesTheWorkTiedToItsFileAndUnsaved) {
    Enregistrer();
    const QString travailPl2 = travail.fichierCourant;
    Var("U").EcrirePoint(1, 10);
    travail.modifie = true;
    dialogues.exportee = table.IndexVariable("U");
    const QString texte = dossier.filePath("tp.TXT");
    dialogues.enregistrement = {texte, {}, false}; // "Enregistrer sous", type "Texte"
    ASSERT_TRUE(EnregistrerTravail(travail, dialogues, QString(), false).fait);
    EXPECT_TRUE(QFileInfo::exists(texte));
    EXPECT_EQ(travail.fichierCourant, travailPl2);
    EXPECT_TRUE(TravailModifie(travail));
    // The next save writes the work file, not the text.
    const QByteArray tableTexte = [&] {
        QFile f(texte);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ASSERT_TRUE(EnregistrerTravail(travail, dialogues, travail.fichierCourant, false).fait);
    QFile f(texte);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), tableTexte);
    EXPECT_FALSE(TravailModifie(travail));
}
