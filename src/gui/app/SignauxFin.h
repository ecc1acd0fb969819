#pragma once

#include <QObject>

class QSocketNotifier;

namespace pelavorine {

// SIGTERM and SIGHUP (a session that ends, a terminal closed) reach the event loop as a
// signal of their own, so that the desk can write the emergency save of a modified work
// before it ends, instead of dying at once.
class SignauxFin : public QObject {
    Q_OBJECT
public:
    explicit SignauxFin(QObject* parent = nullptr);
    ~SignauxFin() override;

signals:
    void finDemandee(int signal);

private:
    QSocketNotifier* notificateur_ = nullptr;
};

} // namespace pelavorine
