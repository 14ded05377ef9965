// Running the built kavri program in a directory of its own, with standard
// input from a pipe or from a pseudo-terminal.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace kavri::testing {

enum class Stdin { Pipe, Terminal };

struct ProcessResult {
    int exitStatus = -1;  // -1 when it did not exit normally
    std::string out;      // standard output (with a terminal: all the terminal showed)
    std::string err;      // standard error
};

// Runs KAVRI_BINARY_DIR/kavri with the arguments in dir. The input is written
// to standard input, then it is closed (a pipe) or an end-of-file is typed (a
// terminal, where "\x04" in the input types one at that point too). With a
// terminal, echo is off and line ends read back as "\n".
ProcessResult runKavri(const std::filesystem::path& dir, const std::vector<std::string>& arguments,
                       const std::string& input, Stdin stdinKind);

// What a run with a pipe for standard input may change: variables added to
// its environment, and a file (such as /dev/full) as its standard output.
struct RunSetting {
    std::vector<std::pair<std::string, std::string>> environment;
    std::string stdoutFile;  // empty: a pipe, read into out
};
ProcessResult runKavri(const std::filesystem::path& dir, const std::vector<std::string>& arguments,
                       const std::string& input, const RunSetting& setting);

// A fresh empty directory under the system's temporary directory, removed
// when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

    // Writes a file in the directory.
    void write(const std::string& name, const std::string& content) const;
    // The file's content, or "<missing>".
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Names of the files in the directory, sorted.
    std::vector<std::string> files() const;

  private:
    std::filesystem::path path_;
};

// Puts a generalized-table file KAVRIT.DAT into dir: the project's data file
// when there is one, else 335 lines of zero fields.
void installTables(const std::filesystem::path& dir);

}  // namespace kavri::testing
