/*
 * Tests the single-instance guard built on a Unix socket whose name is derived from the
 * configuration folder and placed in XDG_RUNTIME_DIR. A first instance listens. Later instances
 * hand their arguments over, and outside programs send numbered text data to it. The tests cover
 * where the socket goes, the same-user check on a peer, a bind refused to another user, and a
 * stale socket file being taken over while a live one is not. They also check that messages are
 * held until Pret releases them in order, and that separate configuration folders give separate
 * names.
 */
#include "gui/app/InstanceUnique.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

using namespace pelavorine;

// runtime_ lives as long as the test object, so every test shares the one runtime folder prepared
// in initTestCase.
class InstanceUniqueTest : public QObject {
    Q_OBJECT

    QTemporaryDir runtime_;

private slots:
    // The tests' own private runtime folder, where the sockets go.
    void initTestCase() {
        QVERIFY(runtime_.isValid());
        // Owner-only permissions (0700) mean no other user can create entries here, which is what
        // the root-only test relies on.
        QFile::setPermissions(runtime_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        // Set before any NomServeur call, since the name it returns is expected to lie in this
        // folder.
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
    }

    // The name lies in the user's private folder, not in /tmp where anyone could take it.
    void TheSocketLivesInTheUsersPrivateFolder() {
        QTemporaryDir configuration;
        const QString nom = InstanceUnique::NomServeur(configuration.path());
        QCOMPARE(QFileInfo(nom).absolutePath(), runtime_.path());
        InstanceUnique desk(configuration.path());
        QVERIFY(desk.Ecouter());
        QVERIFY(QFileInfo::exists(nom));
        // The two ends of a socketpair belong to this same process, so MemeUtilisateur must accept
        // the peer as the current user.
        int paire[2];
        QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, paire), 0);
        QVERIFY(InstanceUnique::MemeUtilisateur(paire[0]));
        ::close(paire[0]);
        ::close(paire[1]);
    }

    // Another user can neither take the name first nor reach the desk; the desk starts.
    void AnotherUserCannotTakeOrReachTheName() {
        // Only root can switch to uid 65534 in the child.
        if (::geteuid() != 0) QSKIP("needs root to act as another user");
        QTemporaryDir configuration;
        const QString nom = InstanceUnique::NomServeur(configuration.path());
        const QByteArray chemin = QFile::encodeName(nom);
        // The child's exit code reports the outcome: 1 if its bind succeeded, 0 if it was refused,
        // 3 if it could not drop its privileges.
        const pid_t enfant = ::fork();
        if (enfant == 0) {
            // As "nobody": bind the name, as someone who wants the desk's files would.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
            const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un adresse{};
            adresse.sun_family = AF_UNIX;
            // The struct is value-initialised and the copy stops one byte short, so sun_path
            // always ends with a zero byte.
            std::strncpy(adresse.sun_path, chemin.constData(), sizeof adresse.sun_path - 1);
            ::_exit(::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0 ? 1 : 0);
        }
        int statut = 0;
        QCOMPARE(::waitpid(enfant, &statut, 0), enfant);
        QVERIFY(WIFEXITED(statut));
        QCOMPARE(WEXITSTATUS(statut), 0); // the bind was refused
        // The refused bind leaves the name free for this user, so the desk still listens.
        InstanceUnique desk(configuration.path());
        QVERIFY(desk.Ecouter());
    }

    // A socket left by a killed desk is taken over; a running desk's is not.
    void AStaleSocketIsReplacedButNotALiveOne() {
        QTemporaryDir configuration;
        const QByteArray chemin =
            QFile::encodeName(InstanceUnique::NomServeur(configuration.path()));
        // Binding then closing leaves the socket file on disk with no listener, as a killed desk
        // would.
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        std::strncpy(adresse.sun_path, chemin.constData(), sizeof adresse.sun_path - 1);
        QCOMPARE(::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
        ::close(s); // the file stays, with no one listening
        InstanceUnique premiere(configuration.path());
        QVERIFY(premiere.Ecouter());
        InstanceUnique seconde(configuration.path());
        // The first instance now listens, so a second one must not take the name over.
        QVERIFY(!seconde.Ecouter());
        // A third instance reaches the listener; even an empty argument list counts as delivered.
        QVERIFY(InstanceUnique(configuration.path()).TransmettreAPremiere({}));
    }

    // What arrives while the desk starts waits for it, in order.
    void DataSentDuringTheStartUpWaitForTheDesk() {
        QTemporaryDir configuration;
        InstanceUnique desk(configuration.path());
        QVERIFY(desk.Ecouter());
        // The spies are connected before anything is sent, so no early emission can be missed.
        QSignalSpy donnees(&desk, &InstanceUnique::DonneesRecues);
        QSignalSpy arguments(&desk, &InstanceUnique::ArgumentsRecus);
        const QString nom = InstanceUnique::NomServeur(configuration.path());
        QVERIFY(InstanceUnique::EnvoyerDonnees(nom, 1, "/DATA_TXT/A\n1\n2\n"));
        QVERIFY(InstanceUnique(configuration.path()).TransmettreAPremiere({"tp.PL2"}));
        QVERIFY(InstanceUnique::EnvoyerDonnees(nom, 2, "/DATA_TXT/B\n3\n4\n"));
        // The wait lets the event loop accept the connections, yet no signal may fire before Pret.
        QTest::qWait(300);
        QCOMPARE(donnees.size() + arguments.size(), 0);
        // The counts are checked right after Pret with no wait, so Pret emits the held messages at
        // once, in arrival order (1 then 2).
        desk.Pret();
        QCOMPARE(donnees.size(), 2);
        QCOMPARE(donnees.at(0).at(0).value<std::uint32_t>(), 1u);
        QCOMPARE(donnees.at(1).at(0).value<std::uint32_t>(), 2u);
        QCOMPARE(arguments.size(), 1);
        // Once ready, at once.
        QVERIFY(InstanceUnique::EnvoyerDonnees(nom, 3, "/DATA_TXT/C\n5\n6\n"));
        // Once ready, new data is emitted as it arrives, so the spy has to wait for it.
        QVERIFY(donnees.wait(2000));
    }

    void LaterStartHandsItsArgumentsOver() {
        QTemporaryDir configuration;
        InstanceUnique seconde(configuration.path());
        // Nothing listens yet, so the handover reports failure.
        QVERIFY(!seconde.TransmettreAPremiere({"essai.PL2"})); // no desk running yet

        InstanceUnique premiere(configuration.path());
        QVERIFY(premiere.Ecouter());
        premiere.Pret();
        QSignalSpy arguments(&premiere, &InstanceUnique::ArgumentsRecus);
        // The non-ASCII path and the order of the arguments must come through unchanged.
        QVERIFY(seconde.TransmettreAPremiere({"/home/élève/essai.PL2", "/TAMIS"}));
        QVERIFY(arguments.wait(2000));
        QCOMPARE(arguments.at(0).at(0).toStringList(),
                 (QStringList{"/home/élève/essai.PL2", "/TAMIS"}));

        // Another configuration folder is another desk.
        QTemporaryDir autre;
        QVERIFY(InstanceUnique::NomServeur(autre.path()) !=
                InstanceUnique::NomServeur(configuration.path()));
        QVERIFY(!InstanceUnique(autre.path()).TransmettreAPremiere({}));
    }

    void OtherProgramsSendTextData() {
        QTemporaryDir configuration;
        InstanceUnique desk(configuration.path());
        QVERIFY(desk.Ecouter());
        desk.Pret();
        QSignalSpy donnees(&desk, &InstanceUnique::DonneesRecues);
        // A tab-separated table with a non-ASCII column name; the signal carries the same text and
        // the number 9 given by the sender.
        const QString table = "/DATA_TXT/U\tθ\n1\t2\n";
        QVERIFY(InstanceUnique::EnvoyerDonnees(InstanceUnique::NomServeur(configuration.path()), 9,
                                               table));
        QVERIFY(donnees.wait(2000));
        QCOMPARE(donnees.at(0).at(0).value<std::uint32_t>(), 9u);
        QCOMPARE(donnees.at(0).at(1).toString(), table);
    }
};

QTEST_MAIN(InstanceUniqueTest)
#include "InstanceUniqueTest.moc"
