#include "platform/SignalBeenden.h"

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int gPaar[2] = {-1, -1};

void Handler(int signal) {
    const unsigned char byte = static_cast<unsigned char>(signal);
    // write() is async-signal-safe; the notifier reads it on the event loop.
    [[maybe_unused]] const ssize_t n = ::write(gPaar[0], &byte, 1);
}
} // namespace

tSignalBeenden::tSignalBeenden(QObject* parent) : QObject(parent) {
    if (gPaar[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, gPaar) != 0)
        return;
    fNotifier = std::make_unique<QSocketNotifier>(gPaar[1], QSocketNotifier::Read);
    connect(fNotifier.get(), &QSocketNotifier::activated, this, &tSignalBeenden::Lesen);
    struct sigaction aktion {};
    aktion.sa_handler = Handler;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &aktion, nullptr);
    sigaction(SIGINT, &aktion, nullptr);
}

tSignalBeenden::~tSignalBeenden() {
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
}

void tSignalBeenden::Lesen() {
    unsigned char byte = 0;
    if (::read(gPaar[1], &byte, 1) == 1)
        emit BeendenVerlangt(byte);
}
