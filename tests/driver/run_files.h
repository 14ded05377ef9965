// A program context for one test whose units are files in a fresh directory:
// the deck, the report and the punch file, the scratch file and a copy of the
// illustrative table file. The clock reads 5 March 1991, 09:07:03.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "records/context.h"

namespace kavri::test {

class RunFiles {
  public:
    RunFiles() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kavri-driver-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        dir_ = pattern;
        ctx_ = std::make_unique<ProgramContext>(consoleIn_, consoleOut_, consoleErr_);
        ctx_->clock.setOverride(ClockTime{1991, 3, 5, 9, 7, 3, 0});
    }
    ~RunFiles() {
        ctx_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    RunFiles(const RunFiles&) = delete;
    RunFiles& operator=(const RunFiles&) = delete;

    ProgramContext& ctx() { return *ctx_; }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    std::string console() const { return consoleOut_.str(); }
    std::string consoleErrors() const { return consoleErr_.str(); }

    // The deck on INP, the report on IOUT.
    void openDeckAndReport(const std::vector<std::string>& cards) {
        std::ofstream deck(file("deck.dat"), std::ios::binary);
        for (const auto& c : cards) deck << c << "\n";
        deck.close();
        open(ctx_->cardio.INP, file("deck.dat"), OpenStatus::Old);
        open(ctx_->cardio.IOUT, file("report.txt"), OpenStatus::New);
        open(ctx_->cardio.IPUN, file("punch.txt"), OpenStatus::Unknown);
    }
    void openScratch() { open(ctx_->cardio.ISCR, "", OpenStatus::Scratch, BlankMode::Zero); }
    void copyTables(const std::string& name = "KAVRIT.DAT") {
        std::filesystem::copy_file(std::string(KAVRI_SOURCE_DIR) + "/data/KAVRIT.DAT", file(name));
    }

    // The report's lines so far (the report unit is closed first).
    std::vector<std::string> report() {
        ctx_->units.close(ctx_->cardio.IOUT);
        std::ifstream in(file("report.txt"), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    void open(int unit, const std::string& name, OpenStatus status,
              BlankMode blanks = BlankMode::Null) {
        if (ctx_->units.open(unit, name, status, blanks) != 0) std::abort();
    }

  private:
    std::filesystem::path dir_;
    std::istringstream consoleIn_;
    std::ostringstream consoleOut_;
    std::ostringstream consoleErr_;
    std::unique_ptr<ProgramContext> ctx_;
};

}  // namespace kavri::test
