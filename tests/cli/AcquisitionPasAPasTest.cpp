/*
 * Writes a work file whose input EA1 waits to be typed point by point from the keyboard. It then
 * runs the command-line "run" on that file with --acquire, --show EA1 and --json, and checks the
 * JSON it prints: exit status 1, the message saying the desk is needed, a negative error code, and
 * no points in EA1.
 */
#include "cli/AnalyseurOptions.h"
#include "cli/CommandeRun.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/files/FichierTravail.h"
#include "core/store/TypeVoie.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace pelavorine;
using namespace pelavorine::cli;

// A work whose input waits to be typed point by point cannot be acquired without the desk:
// "run --acquire" says so and acquires nothing.
TEST(AcquisitionPasAPas, TheHeadlessToolRefusesAStepByStepInput) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString fichier = dossier.filePath(QStringLiteral("pasapas.PL2"));
    {
        HoteScripte hote;
        Travail travail(hote);
        travail.PreparerNouveauTravail();
        TypeVoie* ea1 = regles::Entree(travail.Variables(), 1);
        ASSERT_NE(ea1, nullptr);
        ea1->Etat = TypeVoie::PasAPas;
        ea1->Lecture = TypeVoie::LectureClavier;
        ASSERT_EQ(FichierTravail::EcrireTravail(travail, fichier, travail.conserves), 0);
    }

    CommandeRun run;
    OptionsAnalysees options;
    QString erreur;
    ASSERT_TRUE(AnalyseurOptions(run).Analyser({fichier, QStringLiteral("--acquire"),
                                                QStringLiteral("--show"), QStringLiteral("EA1"),
                                                QStringLiteral("--json")},
                                               options, erreur))
        << erreur.toStdString();
    QString texte;
    QTextStream flux(&texte);
    EXPECT_EQ(run.Executer(options, flux), 1);
    // QTextStream buffers its output: without the flush, texte may not yet hold what Executer
    // wrote.
    flux.flush();
    const QJsonObject d = QJsonDocument::fromJson(texte.toUtf8()).object();
    EXPECT_EQ(d[u"error"][u"message"].toString(),
              QStringLiteral("Acquisition pas à pas impossible sans le bureau"))
        << texte.toStdString();
    // Only the sign of the code is pinned, so any negative code passes.
    EXPECT_LT(d[u"error"][u"code"].toInt(), 0);
    EXPECT_EQ(d[u"variables"][u"EA1"][u"count"].toInt(), 0) << texte.toStdString();
}
