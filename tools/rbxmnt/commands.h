// The subcommands. Each takes its arguments (after the subcommand's name)
// and returns the exit status; usage errors and failures are thrown
// (errors.h).
#pragma once

#include <string>
#include <vector>

#include "dbstore/library_state.h"
#include "rbxmnt/streams.h"

namespace kavri::rbxmnt {

using Args = std::vector<std::string>;

int runCatalog(const Args& args, Streams& io);
int runPrint(const Args& args, Streams& io);
int runImport(const Args& args, Streams& io);
int runCheck(const Args& args, Streams& io);
int runSqueeze(const Args& args, Streams& io);

}  // namespace kavri::rbxmnt
