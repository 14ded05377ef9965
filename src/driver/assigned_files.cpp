/*
 * Compares the files a run is going to write with one another, with the deck and with the table
 * file, and ends the run at the first clash. checkAssignedFiles collects the names: OUTPUT, PUNCH
 * and INPUT from the deferred opens through assignedName, the database name as ZFNAME resolves it,
 * and the results name as given. sameFile judges each pair, and refuse throws the ProgramStop that
 * carries the message. Only names are looked at and no state is kept.
 */
#include "driver/assigned_files.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include "cmdline/stop_status.h"
#include "common/stop.h"
#include "common/text.h"
#include "dbstore/dbstore.h"
#include "platform/file_queries.h"
#include "platform/io_unit.h"
#include "platform/same_file.h"

namespace kavri {

namespace {

// The same existing file (device and inode), or, for files still to be
// made, the same path.
bool sameFile(const std::string& a, const std::string& b) {
    // An empty name is a file not assigned, and several units may share the console, so neither is
    // a clash.
    if (a.empty() || b.empty() || isConsoleName(a) || isConsoleName(b)) return false;
    if (const std::optional<bool> same = sameExistingFile(a, b)) return *same;
    const std::optional<std::filesystem::path> pathA = absolutePath(a);
    const std::optional<std::filesystem::path> pathB = absolutePath(b);
    // Normalising drops "." and ".." steps, so "a/../x.dat" and "x.dat" match. Where a path cannot
    // be formed, the files count as different.
    return pathA && pathB && pathA->lexically_normal() == pathB->lexically_normal();
}

[[noreturn]] void refuse(const std::string& message) {
    throw ProgramStop("kavri: " + message, kExitStatusRefused);
}

std::string resolvedDatabaseName(std::string_view dbName) {
    std::string full;
    int length = 0;
    bool exists = false;
    ZFNAME(dbName, full, length, exists);
    // A negative length would turn into a huge size and keep the whole text, hence the floor of 0.
    return full.substr(0, static_cast<std::size_t>(std::max(length, 0)));
}

}  // namespace

std::string assignedName(const AttachState& attach, std::string_view keyword) {
    for (const DeferredOpen& open : attach.deferred) {
        if (open.keyword != keyword) continue;
        std::string_view name = trimRight(open.name);
        // Only one plus sign goes: "+OUT" gives "OUT". The first open with the keyword decides.
        if (!name.empty() && name.front() == '+') name.remove_prefix(1);
        return std::string(name);
    }
    return {};
}

void checkAssignedFiles(const AttachState& attach, std::string_view dbName,
                        std::string_view tableFile, std::string_view resultsName) {
    const std::string deck = assignedName(attach, "INPUT");
    if (!deck.empty() && !isConsoleName(deck) && !fileExists(deck)) {
        refuse("the deck " + deck + " (INPUT) does not exist; nothing was opened or created");
    }
    struct Output {
        std::string keyword;
        std::string name;
    };
    const std::array<Output, 4> outputs = {{
        {"OUTPUT", assignedName(attach, "OUTPUT")},
        {"PUNCH", assignedName(attach, "PUNCH")},
        {"RBXFILE", resolvedDatabaseName(trimRight(dbName))},
        {"JSON", std::string(resultsName)},
    }};
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const Output& output = outputs[i];
        // Looking back only at earlier outputs tests each pair once, six pairs for the four.
        for (std::size_t j = 0; j < i; ++j) {
            if (sameFile(output.name, outputs[j].name)) {
                refuse(output.keyword + "=" + output.name + " is the file of " +
                       outputs[j].keyword + "=" + outputs[j].name +
                       "; refused, nothing was written");
            }
        }
        if (sameFile(output.name, deck)) {
            refuse(output.keyword + "=" + output.name + " is the deck (INPUT=" + deck +
                   "); refused, nothing was written");
        }
        if (sameFile(output.name, std::string(tableFile))) {
            refuse(output.keyword + "=" + output.name + " is the table file " +
                   std::string(tableFile) + "; refused, nothing was written");
        }
    }
}

}  // namespace kavri
