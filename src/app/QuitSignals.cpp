#include "app/QuitSignals.h"

#include <signal.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t g_requested = 0;

void on_signal(int signal_number) {
    if (g_requested != 0) {
        std::signal(signal_number, SIG_DFL);
        std::raise(signal_number);
        return;
    }
    g_requested = 1;
}

}  // namespace

void QuitSignals::install() {
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignals::requested() { return g_requested != 0; }
