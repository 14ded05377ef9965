// The whole program run in this process, as its main does it: the files bound
// by command-line keyword, the internal files opened, the decks processed and
// everything closed. The run works in a directory of its own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "dbstore/library_state.h"

namespace kavri::bench {

// A fresh directory with the deck, a copy of the illustrative table file
// KAVRIT.DAT and room for the report, punch and database files; removed with
// everything in it when the object goes.
class RunDirectory {
  public:
    explicit RunDirectory(const std::vector<std::string>& cards);
    ~RunDirectory();
    RunDirectory(const RunDirectory&) = delete;
    RunDirectory& operator=(const RunDirectory&) = delete;

    const std::filesystem::path& path() const { return dir_; }
    // The command line of a run in this directory.
    static std::vector<std::string> arguments();

  private:
    std::filesystem::path dir_;
};

// Runs the program in dir with `arguments` (working directory changed there
// for the run and back after). Returns the exit status; message receives what
// the program wrote to the console.
int runProgram(LibraryState& lib, const std::filesystem::path& dir,
               const std::vector<std::string>& arguments, std::string& message);

}  // namespace kavri::bench
