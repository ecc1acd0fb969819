/*
 * Runs the command-line "functions" command through a tool and checks what it prints. The cases
 * are the whole list of shipped descriptions as JSON, the description of one word asked in lower
 * case, and a description file given with --descriptions. That file holds the asked word, lacks
 * it, or is absent. Lancer gathers standard output and errors into one text, so each case can find
 * its message in either.
 */
#include "cli/CommandeFonctions.h"
#include "cli/Outil.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace pelavorine;

namespace {

struct Sortie {
    int statut;
    QString texte;
};

// Runs one command line and returns its exit status along with everything it wrote, output first,
// then errors.
Sortie Lancer(const QStringList& arguments) {
    cli::Outil outil;
    QString sortie, erreurs;
    QTextStream s(&sortie), e(&erreurs);
    const int statut = outil.Lancer(arguments, s, e);
    s.flush();
    return {statut, sortie + erreurs};
}

} // namespace

// "functions" reads the shipped descriptions without the desk: all of them, or one word's.
TEST(FonctionsCli, ListsTheShippedDescriptionsAndOneWord) {
    const Sortie tout = Lancer({"functions", "--json"});
    ASSERT_EQ(tout.statut, 0) << tout.texte.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(tout.texte.toUtf8()).object();
    const QJsonArray fonctions = doc["functions"].toArray();
    EXPECT_TRUE(doc["error"].isNull());
    // Over 90 shipped words; the first entry pins where the list starts, ABS in section Base.
    EXPECT_GT(fonctions.size(), 90);
    EXPECT_EQ(fonctions[0].toObject()["section"].toString(), "Base");
    EXPECT_EQ(fonctions[0].toObject()["name"].toString(), "ABS");

    const Sortie lissage = Lancer({"functions", "lissage"});
    ASSERT_EQ(lissage.statut, 0) << lissage.texte.toStdString();
    // A word given in lower case is found: its text starts with its section in brackets, then the
    // word's signature in capitals.
    EXPECT_TRUE(lissage.texte.startsWith("[Tableaux]\nLISSAGE(")) << lissage.texte.toStdString();
    EXPECT_TRUE(lissage.texte.contains(QStringLiteral("Lissage polynomial")));
}

TEST(FonctionsCli, MissingFileOrUnknownWordIsReported) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("MATH.DTX");
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A minimal description file: a section line after "@", a word with its argument, then its
    // text on a tab-indented line.
    f.write("@Base\nSIN(x)\n\tSinus de x.\n");
    f.close();

    struct Cas {
        QStringList arguments;
        int statut;
        const char* contient;
    };
    // "sin" is in the file, so status 0 with its text. "cos" is not, and the message names COS in
    // capitals with status 1. An absent file fails with status 1 and its name in the message, even
    // under --json.
    for (const Cas& c :
         {Cas{{"functions", "sin", "--descriptions", chemin}, 0, "Sinus de x."},
          Cas{{"functions", "cos", "--descriptions", chemin}, 1, "COS"},
          Cas{{"functions", "--descriptions", dossier.filePath("absent.dtx"), "--json"},
              1,
              "absent.dtx"}}) {
        const Sortie s = Lancer(c.arguments);
        EXPECT_EQ(s.statut, c.statut) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(s.texte.contains(QString::fromUtf8(c.contient))) << s.texte.toStdString();
    }
}
