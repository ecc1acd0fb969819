#pragma once

#include "core/calc/FeuilleCalcul.h"
#include "core/configuration/Configuration.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/Demandes.h"
#include "core/store/TypeId.h"
#include "core/travail/Travail.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/ui/HoteBureau.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// A desk over a fresh work whose configuration lives in a temporary folder. The work can be
// set up before `MontrerBureau` shows the desk (options read when the desk is built).
struct BureauDeTest {
    QTemporaryDir dossier;
    pelavorine::Configuration configuration{
        {dossier.path(), dossier.path(), dossier.path(), dossier.path(), dossier.path()}};
    pelavorine::HoteBureau hote;
    pelavorine::Travail travail{hote};
    std::unique_ptr<pelavorine::FenetrePrincipale> fenetre;

    ~BureauDeTest() { fenetre.reset(); }

    void MontrerBureau() {
        fenetre = std::make_unique<pelavorine::FenetrePrincipale>(travail, configuration);
        hote.FixerParent(fenetre.get());
        fenetre->resize(1200, 900);
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
        Traiter();
    }

#ifdef PELAVORINE_SIMULATION_SO
    // The desk over a new work on the simulated interface (fast mode), window 1 open.
    void MontrerSurSimulation() {
        qputenv("PELAVORINE_SIMULATION_FAST", "1");
        pelavorine::CoucheInterface& couche = travail.Interface();
        couche.Lister({QFileInfo(QStringLiteral(PELAVORINE_SIMULATION_SO)).path()});
        couche.Selectionner(QStringLiteral("SIMULATION"));
        QVERIFY(couche.Charger());
        travail.FixerVoies(couche.Description());
        travail.PreparerNouveauTravail();
        MontrerBureau();
        travail.TableDesFenetres().Creer(1);
        fenetre->SynchroniserFenetres();
    }
#endif

    // Lets the desk's idle pass answer every change request.
    void Traiter() {
        QTRY_COMPARE(travail.Demandes(), 0);
        QCoreApplication::processEvents();
    }

    int Slot(const char* nom) {
        return travail.Variables().IndexVariable(QString::fromLatin1(nom));
    }
    pelavorine::TypeId* Variable(const char* nom) {
        return travail.Variables().Variable(Slot(nom));
    }

    // Runs `lignes` as the sheet from the desk ("Lancer les calculs") and shows the variables
    // named in window `n`, drawn with their axes.
    void Calculer(const QStringList& lignes, std::initializer_list<const char*> montrees,
                  int n = 1) {
        travail.Feuille().FixerLignes(lignes);
        fenetre->Executer(pelavorine::Commande::LancerCalculs);
        Traiter();
        for (const char* nom : montrees) {
            pelavorine::TypeId* v = Variable(nom);
            QVERIFY2(v, nom);
            v->AfficherDans(n, true);
        }
        Redessiner();
    }

    void Redessiner() {
        travail.DemanderMiseAJour(pelavorine::demande::RedessinerAvecAxes);
        Traiter();
    }
};
