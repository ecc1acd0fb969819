#include "core/format/EcritureAtomique.h"

#include "FichiersDeTest.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelavorine;

// A complete file replaces the previous one; a write that fails leaves it whole and no copy
// beside it, and says why in French.
TEST(EcritureAtomiqueTest, APreviousFileIsReplacedOnlyByACompleteOne) {
    QTemporaryDir dossier;
    const QString nom = dossier.filePath("mesures.TXT");
    Ecrire(nom, "ancien");

    ASSERT_EQ(EcrireAtomique(nom, "nouveau"), IssueEcriture::Ecrit);
    EXPECT_EQ(Lire(nom), "nouveau");

    // Small enough to sit in Qt's write buffer: its flush reported a cut write as done.
    for (const qsizetype taille : {qsizetype(40), qsizetype(200000)}) {
        IssueEcriture issue;
        {
            LimiteTailleFichiers limite(16);
            issue = EcrireAtomique(nom, QByteArray(taille, 'x'));
        }
        EXPECT_EQ(issue, IssueEcriture::DisquePlein) << taille;
        EXPECT_EQ(Lire(nom), "nouveau") << taille;
        EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{"mesures.TXT"});
    }
    EXPECT_EQ(RaisonEcriture(IssueEcriture::DisquePlein, nom), "disque plein");

    const QString absent = dossier.filePath("absent/figure.png");
    EXPECT_EQ(EcrireAtomique(absent, "x"), IssueEcriture::Creation);
    EXPECT_EQ(RaisonEcriture(IssueEcriture::Creation, absent),
              "le dossier " + dossier.filePath("absent") + " n'existe pas");
    const QString long_ = dossier.filePath(QString(300, u'é') + ".TXT");
    EXPECT_EQ(EcrireAtomique(long_, "x"), IssueEcriture::Creation);
    EXPECT_EQ(RaisonEcriture(IssueEcriture::Creation, long_), "nom de fichier trop long");
}
