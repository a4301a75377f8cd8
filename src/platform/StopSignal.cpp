#include "platform/StopSignal.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t Signalled = 0;

// Only calls that are safe in a signal handler.
void OnStopSignal(int signal) {
    if (Signalled) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    Signalled = 1;
}

} // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Reads and writes under way go on rather than fail.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool StopSignalled() {
    return Signalled != 0;
}
