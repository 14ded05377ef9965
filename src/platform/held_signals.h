// Signals held back while a process does something that must not be cut in
// two, such as storing a series into a database file. Outside a hold,
// SIGINT, SIGTERM and SIGHUP end the process at once, as they do by default.
// Inside one, the first of them that arrives is kept, and the code that ends
// the hold decides how to stop (a clean close, then exit status 128 + n).
// SIGXFSZ is ignored, so that a file-size limit shows as a failed write.
#pragma once

namespace kavri::held_signals {

// Installs the handlers; call once at the start of main. Further calls do
// nothing.
void install();

// Starts and ends a hold; holds nest, and only the end of the outermost one
// ends holding. Cheap: no system call.
void beginHold();
void endHold();

// True while a hold is open.
bool holding();

// The signal kept during a hold (SIGINT, SIGTERM or SIGHUP), 0 when none.
int pending();

// Returns the kept signal and forgets it (0 when none).
int take();

// The name of a held signal for a message ("SIGTERM"); "a signal" for others.
const char* name(int signal);

// A signal held and then taken ends the process through an exit status of
// 128 + its number, as a shell reports a process that the signal killed.
inline int exitStatusFor(int signal) {
    return 128 + signal;
}

}  // namespace kavri::held_signals
