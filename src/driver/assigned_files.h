// The files the command line named, checked before anything is opened for
// writing: the deck must exist, and no output may be the deck, the table
// file or another output (which it would overwrite).
#pragma once

#include <string>
#include <string_view>

#include "cmdline/attach_state.h"

namespace kavri {

// The name of the deferred open of keyword, without a leading "+" and
// trailing blanks; empty when there is none.
std::string assignedName(const AttachState& attach, std::string_view keyword);

// Stops the run (ProgramStop, exit status 2) when the INPUT file does not
// exist, or when OUTPUT, PUNCH, the database file dbName (as the store
// resolves it) or the results file (JSON) is the same file as the deck,
// tableFile or another of them (same device and inode, so also through
// links; for a file still to be made, the same path).
void checkAssignedFiles(const AttachState& attach, std::string_view dbName,
                        std::string_view tableFile, std::string_view resultsName = {});

}  // namespace kavri
