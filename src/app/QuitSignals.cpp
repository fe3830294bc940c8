#include "app/QuitSignals.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t g_requested = 0;
unsigned g_grace_seconds = QuitSignals::kGraceSeconds;

// Ends the process as the signal's default action would.
void end_now(int signal_number) {
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

// The quit asked for has not come within the grace time: a frame is stuck.
void on_alarm(int) {
    end_now(g_requested != 0 ? static_cast<int>(g_requested) : SIGTERM);
}

void on_signal(int signal_number) {
    if (g_requested != 0) {
        end_now(signal_number);
        return;
    }
    g_requested = signal_number;
    alarm(g_grace_seconds);
}

}  // namespace

void QuitSignals::install(unsigned grace_seconds) {
    g_grace_seconds = grace_seconds;
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    struct sigaction watchdog {};
    watchdog.sa_handler = on_alarm;
    sigemptyset(&watchdog.sa_mask);
    sigaction(SIGALRM, &watchdog, nullptr);
}

bool QuitSignals::requested() { return g_requested != 0; }
