// Exit statuses of the stops of the command-line assignment.
#pragma once

namespace kavri {

// The run ended as asked (help table shown).
inline constexpr int kExitStatusHelp = 0;

// The run did nothing because the command line or an answer was not usable
// (unclaimed keyword, too many substitutions, no answer at a dialogue, append
// to a direct-access file): it must not report success.
inline constexpr int kExitStatusRefused = 2;

// The plain stop message of the run-time.
inline constexpr const char* kPlainStopMessage = "Stop - Program terminated.";

}  // namespace kavri
