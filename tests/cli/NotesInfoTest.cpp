/*
 * Saves a work whose notes are rich text with a bold first word and non-ASCII characters. It then
 * runs "info" on the file in JSON and in text form and checks that the notes come back as plain
 * text. Formatting is dropped and the CRLF break becomes a single newline. In text form each line
 * is indented by two spaces under "Notes :".
 */
#include "cli/CommandeInfo.h"
#include "cli/Outil.h"
#include "core/files/FichierTravail.h"
#include "core/texte/EcritureRtf.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace pelavorine;

// "info" gives the notes of a work file as plain text, in JSON and for a person.
TEST(NotesInfo, InfoListsTheNotesAsPlainText) {
    QTemporaryDir dossier;
    const QString nom = dossier.filePath("notes.PL2");
    HoteScripte hote;
    Travail travail(hote);
    // Accented letters and the euro sign must survive the round trip through RTF and the work
    // file.
    riche::Document d = riche::DepuisTextePlat(QStringLiteral("Protocole\r\nété 5 €"));
    // Bold on the first fragment gives the RTF formatting for "info" to strip.
    d.paragraphes[0].fragments[0].format.gras = true;
    travail.notes.rtf = rtf::Ecrire(d);
    ASSERT_EQ(FichierTravail::EcrireTravail(travail, nom, travail.conserves), 0);

    cli::Outil outil;
    outil.Ajouter(std::make_unique<cli::CommandeInfo>());
    for (const bool json : {true, false}) {
        QString sortie, erreurs;
        QTextStream s(&sortie), e(&erreurs);
        QStringList arguments = {"info", nom};
        if (json) arguments << "--json";
        ASSERT_EQ(outil.Lancer(arguments, s, e), 0) << erreurs.toStdString();
        s.flush();
        if (json)
            EXPECT_EQ(QJsonDocument::fromJson(sortie.toUtf8()).object()["notes"].toString(),
                      QStringLiteral("Protocole\nété 5 €"));
        else
            EXPECT_TRUE(sortie.contains(QStringLiteral("Notes :\n  Protocole\n  été 5 €\n")))
                << sortie.toStdString();
    }
}
