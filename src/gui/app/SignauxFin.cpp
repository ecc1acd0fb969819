/*
 * Turns SIGTERM and SIGHUP into the Qt signal finDemandee. The handler writes the signal number as
 * one byte into one end of a socket pair. A QSocketNotifier on the other end reads that byte
 * inside the event loop and emits it. The pair is a global because the handler cannot reach the
 * object.
 */
#include "gui/app/SignauxFin.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace pelavorine {

namespace {

// The handler may only write to a descriptor: the event loop reads the signal number there.
int gTube[2] = {-1, -1};

extern "C" void Recevoir(int numero) {
    const char octet = static_cast<char>(numero);
    // write may be called from a signal handler; its result is ignored because the handler can do
    // nothing about a failure.
    [[maybe_unused]] const ssize_t n = ::write(gTube[0], &octet, 1);
}

} // namespace

SignauxFin::SignauxFin(QObject* parent) : QObject(parent) {
    // If the pair cannot be made, no handler is installed and both signals keep their default
    // action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gTube) != 0) return;
    notificateur_ = new QSocketNotifier(gTube[1], QSocketNotifier::Read, this);
    connect(notificateur_, &QSocketNotifier::activated, this, [this] {
        char octet = 0;
        if (::read(gTube[1], &octet, 1) == 1) emit finDemandee(octet);
    });
    struct sigaction action {};
    action.sa_handler = Recevoir;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume rather than fail.
    action.sa_flags = SA_RESTART;
    for (const int numero : {SIGTERM, SIGHUP})
        ::sigaction(numero, &action, nullptr);
}

SignauxFin::~SignauxFin() {
    for (const int numero : {SIGTERM, SIGHUP})
        std::signal(numero, SIG_DFL);
    delete notificateur_;
    notificateur_ = nullptr;
    for (int& d : gTube)
        if (d >= 0) {
            ::close(d);
            d = -1;
        }
}

} // namespace pelavorine
