// In-process runs of ATTACH: a console driven by strings, a fresh state, and
// a temporary working directory for the files the calls open.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cmdline/attach.h"
#include "kavri_process.h"
#include "platform/unit_table.h"

namespace kavri::testing {

// Works in a fresh temporary directory while it lives.
class InTempDir {
  public:
    InTempDir() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir_.path());
    }
    ~InTempDir() { std::filesystem::current_path(previous_); }
    const TempDir& dir() const { return dir_; }

  private:
    TempDir dir_;
    std::filesystem::path previous_;
};

struct ConsoleSession {
    ConsoleSession(const std::string& tail, const std::string& typed, bool terminal)
        : in(typed), units(in, out, err) {
        state.commandTail = tail;
        state.consoleIsTerminal = terminal;
    }
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;  // trouble: refusals and failed opens
    UnitTable units;
    AttachState state;
};

struct Call {
    int16_t unit;
    std::string keyword, defaultName, options;
    std::size_t nameLength = 255;
};

// The four file calls of the program.
inline const std::vector<Call> kProgramCalls = {
    {7, "INPUT", "STDIN", "P=Y"},
    {6, "OUTPUT", "STDOUT", "P=Y"},
    {8, "PUNCH", "PUNCH", "   "},
    {0, "RBXFILE", "KAVRBX.RBX", "NOP,P=Y,S=N"},
};

// All five calls: the four, then the results file, which has no
// default and asks nothing.
inline const std::vector<Call> kAllProgramCalls = {
    kProgramCalls[0], kProgramCalls[1], kProgramCalls[2], kProgramCalls[3], {0, "JSON", "", "NOP"},
};

struct Outcome {
    std::vector<std::string> names;  // trailing blanks removed
    std::vector<int16_t> statuses;   // after each call
};

// Makes the calls in order with one status variable, as the program does.
inline Outcome callAll(ConsoleSession& session, const std::vector<Call>& calls) {
    Outcome outcome;
    int16_t status = 0;
    for (const Call& call : calls) {
        std::string name(call.nameLength, ' ');
        ATTACH(session.state, session.units,
               {.IUNIT = call.unit,
                .KEYWORD = call.keyword,
                .DEFAULT = call.defaultName,
                .OPTIONS = call.options},
               name, status);
        EXPECT_EQ(name.size(), call.nameLength);
        name.erase(name.find_last_not_of(' ') + 1);
        outcome.names.push_back(name);
        outcome.statuses.push_back(status);
    }
    return outcome;
}

}  // namespace kavri::testing
