#include "platform/held_signals.h"

#include <signal.h>

#include <array>
#include <cstdio>

namespace kavri::held_signals {

namespace {

constexpr std::array<int, 3> kHeldSignals{SIGINT, SIGTERM, SIGHUP};

// A signal handler can reach nothing but these: the depth of the holds, the
// signal kept, and whether the handlers are in place. They are the process's
// own, as the signal dispositions are.
volatile sig_atomic_t holdDepth = 0;
volatile sig_atomic_t keptSignal = 0;
volatile sig_atomic_t installed = 0;

extern "C" void onHeldSignal(int signal) {
    if (holdDepth > 0) {
        if (keptSignal == 0) keptSignal = signal;
        return;
    }
    // Not holding: the default action, which ends the process by the signal.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

void install() {
    if (installed != 0) return;
    installed = 1;
    struct sigaction action {};
    action.sa_handler = onHeldSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : kHeldSignals) sigaddset(&action.sa_mask, signal);
    // Interrupted system calls resume: a write to a slow pipe during a hold
    // must not fail because a signal was kept.
    action.sa_flags = SA_RESTART;
    for (const int signal : kHeldSignals) {
        struct sigaction previous {};
        ::sigaction(signal, nullptr, &previous);
        // A signal the parent set to be ignored (nohup) stays ignored.
        if (previous.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
    ::signal(SIGXFSZ, SIG_IGN);
}

void beginHold() {
    holdDepth = holdDepth + 1;
}

void endHold() {
    if (holdDepth > 0) holdDepth = holdDepth - 1;
}

bool holding() {
    return holdDepth > 0;
}

int pending() {
    return keptSignal;
}

int take() {
    const int signal = keptSignal;
    keptSignal = 0;
    return signal;
}

const char* name(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

}  // namespace kavri::held_signals
