#include "gui/app/InstanceUnique.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace pelavorine {

namespace {

constexpr int kAttenteMs = 2000;
const QByteArray kArguments = "ARGS\n";
const QByteArray kMode = "MODE ";

} // namespace

InstanceUnique::InstanceUnique(const QString& dossierConfiguration, QObject* parent)
    : QObject(parent), nom_(NomServeur(dossierConfiguration)) {}

InstanceUnique::~InstanceUnique() = default;

QString InstanceUnique::NomServeur(const QString& dossierConfiguration) {
    // Not /tmp, where anyone could take the name first: the user's own runtime folder, which
    // Qt creates, or checks, with mode 0700 and this user as owner.
    const QString prive = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QFileInfo dossier(prive);
    if (prive.isEmpty() || !dossier.isDir() || dossier.ownerId() != ::geteuid() ||
        (dossier.permissions() &
         (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther)))
        return {};
    const QByteArray cle = QDir(dossierConfiguration).absolutePath().toUtf8();
    return QDir(prive).filePath(
        QStringLiteral("pelavorine-") +
        QString::fromLatin1(
            QCryptographicHash::hash(cle, QCryptographicHash::Sha1).toHex().left(16)));
}

bool InstanceUnique::MemeUtilisateur(qintptr descripteur) {
    ucred identite{};
    socklen_t taille = sizeof identite;
    return ::getsockopt(static_cast<int>(descripteur), SOL_SOCKET, SO_PEERCRED, &identite,
                        &taille) == 0 &&
           identite.uid == ::geteuid();
}

bool InstanceUnique::Envoyer(const QString& nomServeur, const QByteArray& message) {
    if (nomServeur.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(nomServeur);
    if (!socket.waitForConnected(kAttenteMs)) return false;
    // Only to a desk of this user: a file name or a table goes to no one else.
    if (!MemeUtilisateur(socket.socketDescriptor())) return false;
    socket.write(message);
    if (!socket.waitForBytesWritten(kAttenteMs)) return false;
    // The message ends where the connection ends.
    socket.disconnectFromServer();
    return socket.state() == QLocalSocket::UnconnectedState ||
           socket.waitForDisconnected(kAttenteMs);
}

bool InstanceUnique::TransmettreAPremiere(const QStringList& arguments) {
    return Envoyer(nom_, kArguments + arguments.join(QLatin1Char('\n')).toUtf8());
}

bool InstanceUnique::EnvoyerDonnees(const QString& nomServeur, std::uint32_t mode,
                                    const QString& texte) {
    return Envoyer(nomServeur, kMode + QByteArray::number(mode) + '\n' + texte.toUtf8());
}

bool InstanceUnique::Ecouter() {
    if (nom_.isEmpty()) return false;
    serveur_ = new QLocalServer(this);
    serveur_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket that answers is a desk that runs: its name is not taken from it (listening
    // would rename a new socket over it). One left by a desk that was killed is removed.
    if (QFileInfo::exists(nom_)) {
        QLocalSocket essai;
        essai.connectToServer(nom_);
        if (essai.waitForConnected(kAttenteMs)) return false;
        QLocalServer::removeServer(nom_);
    }
    if (!serveur_->listen(nom_)) return false;
    connect(serveur_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = serveur_->nextPendingConnection()) {
            if (!MemeUtilisateur(socket->socketDescriptor())) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            auto* message = new QByteArray;
            connect(socket, &QLocalSocket::readyRead, socket,
                    [socket, message] { message->append(socket->readAll()); });
            // The sender closes the connection once its message is written.
            connect(socket, &QLocalSocket::disconnected, this, [this, socket, message] {
                message->append(socket->readAll());
                Transmettre(*message);
                delete message;
                socket->deleteLater();
            });
        }
    });
    return true;
}

void InstanceUnique::Transmettre(const QByteArray& message) {
    if (pret_)
        Traiter(message);
    else
        enAttente_.append(message);
}

void InstanceUnique::Pret() {
    pret_ = true;
    const QList<QByteArray> messages = std::exchange(enAttente_, {});
    for (const QByteArray& m : messages)
        Traiter(m);
}

void InstanceUnique::Traiter(const QByteArray& message) {
    if (message.startsWith(kArguments)) {
        const QString texte = QString::fromUtf8(message.mid(kArguments.size()));
        emit ArgumentsRecus(texte.isEmpty() ? QStringList() : texte.split(QLatin1Char('\n')));
    } else if (message.startsWith(kMode)) {
        const qsizetype fin = message.indexOf('\n');
        bool ok = false;
        const std::uint32_t mode =
            message.mid(kMode.size(), fin - kMode.size()).trimmed().toUInt(&ok);
        if (ok && fin > 0) emit DonneesRecues(mode, QString::fromUtf8(message.mid(fin + 1)));
    }
}

} // namespace pelavorine
