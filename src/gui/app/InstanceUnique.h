#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <cstdint>

class QLocalServer;

namespace pelavorine {

// One desk per user and configuration folder: a later start hands its arguments to the
// running desk and ends; other programs push text data through the same local socket, as one
// UTF-8 message "MODE <mode word>\n" followed by the text.
class InstanceUnique : public QObject {
    Q_OBJECT
public:
    explicit InstanceUnique(const QString& dossierConfiguration, QObject* parent = nullptr);
    ~InstanceUnique() override;

    // The socket's path: in the user's private runtime folder ($XDG_RUNTIME_DIR, else the one
    // Qt makes with mode 0700), one per configuration folder, so that tests with their own
    // folder never meet a running desk. Empty when no private folder can be had: the desk then
    // runs alone, without a socket.
    static QString NomServeur(const QString& dossierConfiguration);
    // Whether the process at the other end of a connected local socket runs as this user.
    static bool MemeUtilisateur(qintptr descripteur);

    // Hands the arguments to a running desk; true when one took them (this start then ends).
    bool TransmettreAPremiere(const QStringList& arguments);
    // Listens for later starts and other programs; false when the name cannot be taken.
    bool Ecouter();
    // The desk is ready: what arrived during its start-up is handed over now, in order, and
    // what arrives later at once.
    void Pret();

    // What another program sends: a text table file name, or "/DATA_TXT/" and the table.
    static bool EnvoyerDonnees(const QString& nomServeur, std::uint32_t mode, const QString& texte);

signals:
    void ArgumentsRecus(const QStringList& arguments);
    void DonneesRecues(std::uint32_t mode, const QString& texte);

private:
    void Traiter(const QByteArray& message);
    static bool Envoyer(const QString& nomServeur, const QByteArray& message);

    void Transmettre(const QByteArray& message);

    QString nom_;
    QLocalServer* serveur_ = nullptr;
    bool pret_ = false;
    QList<QByteArray> enAttente_;
};

} // namespace pelavorine
