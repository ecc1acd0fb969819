/*
 * Saves a work with the time-base action and the first calculation slot set. It then runs the
 * "info" command on the file twice, once for JSON and once for text, and checks that each field
 * comes back. The time base is reported as slot 0 and calcul[0] as slot 1. The text form prints
 * each action as its name, unit, value and range.
 */
#include "cli/CommandeInfo.h"
#include "cli/Outil.h"
#include "core/files/FichierTravail.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace pelavorine;

// "info" lists the actions a work file keeps: the time-base action first, then the slots.
TEST(ActionsInfo, InfoListsTheActionsOfTheWork) {
    QTemporaryDir dossier;
    const QString nom = dossier.filePath("actions.PL2");
    HoteScripte hote;
    Travail travail(hote);
    // The checks below bear out the three doubles as value, minimum and maximum. Of the three
    // flags, this one reads back as not visible and acquired.
    travail.actions.tbase =
        ReglagesAction{0, 0, "TBASE", "s", 0.001, 0.0002, 0.005, false, true, false};
    travail.actions.calcul[0] = ReglagesAction{10, 20, "K", "V", 2, 1, 3, true, false, true};
    ASSERT_EQ(FichierTravail::EcrireTravail(travail, nom, travail.conserves), 0);

    cli::Outil outil;
    outil.Ajouter(std::make_unique<cli::CommandeInfo>());
    // Both output forms are read from the same file. A new stream pair for each pass keeps the
    // output of one pass out of the other.
    for (const bool json : {true, false}) {
        QString sortie, erreurs;
        QTextStream s(&sortie), e(&erreurs);
        QStringList arguments = {"info", nom};
        if (json) arguments << "--json";
        ASSERT_EQ(outil.Lancer(arguments, s, e), 0) << erreurs.toStdString();
        s.flush();
        if (json) {
            const QJsonArray actions =
                QJsonDocument::fromJson(sortie.toUtf8()).object()["actions"].toArray();
            // Exactly two entries: the time base and calcul[0]; nothing else set in this work is
            // listed.
            ASSERT_EQ(actions.size(), 2) << sortie.toStdString();
            EXPECT_EQ(actions[0]["slot"].toInt(), 0);
            EXPECT_EQ(actions[0]["name"].toString(), "TBASE");
            EXPECT_EQ(actions[0]["minimum"].toDouble(), 0.0002);
            EXPECT_FALSE(actions[0]["visible"].toBool());
            EXPECT_TRUE(actions[0]["acquire"].toBool());
            EXPECT_EQ(actions[1]["slot"].toInt(), 1);
            EXPECT_EQ(actions[1]["name"].toString(), "K");
            EXPECT_EQ(actions[1]["unit"].toString(), "V");
            EXPECT_EQ(actions[1]["value"].toDouble(), 2.0);
            EXPECT_EQ(actions[1]["maximum"].toDouble(), 3.0);
            EXPECT_TRUE(actions[1]["comment"].toBool());
        } else {
            // The text form prints numbers in their shortest form (0.001, 2, 3) and keeps the
            // accented "à" between the bounds.
            EXPECT_TRUE(sortie.contains(QStringLiteral("Actions :\n"
                                                       "  Action sur TBASE (s) = 0.001, de 0.0002 "
                                                       "à 0.005\n"
                                                       "  Action sur K (V) = 2, de 1 à 3\n")))
                << sortie.toStdString();
        }
    }
}
