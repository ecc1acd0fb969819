/*
 * FichierLibre returns a name in the same folder that does not exist yet. That is the given name
 * if it is free. Otherwise -N goes before the last suffix, with N the lowest free number from 2,
 * so existing -2 and -4 give -3. A name without a suffix just gets -N.
 */
#include "core/files/FichierLibre.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelavorine;

TEST(FichierLibre, AnEarlierOutputIsNeverTheNextOnesName) {
    QTemporaryDir dossier;
    const auto creer = [&dossier](const char* nom) {
        QFile f(dossier.filePath(QString::fromUtf8(nom)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    const auto libre = [&dossier](const char* nom) {
        return QFileInfo(FichierLibre(dossier.filePath(QString::fromUtf8(nom)))).fileName();
    };
    EXPECT_EQ(libre("pelavorine.pdf"), "pelavorine.pdf");
    creer("pelavorine.pdf");
    EXPECT_EQ(libre("pelavorine.pdf"), "pelavorine-2.pdf");
    creer("pelavorine-2.pdf");
    creer("pelavorine-4.pdf");
    EXPECT_EQ(libre("pelavorine.pdf"), "pelavorine-3.pdf");
    // Dots in the name stay; a name without suffix gets none.
    creer("tp.rc.pdf");
    EXPECT_EQ(libre("tp.rc.pdf"), "tp.rc-2.pdf");
    creer("sortie");
    EXPECT_EQ(libre("sortie"), "sortie-2");
}
