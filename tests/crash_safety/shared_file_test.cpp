// Several programs store into one new database file at the same time: runs
// of kavri, each with pathnames of its own, and crash writers of the
// library, each with a range of series of its own. Every round starts from no
// file, so the programs also race to lay it out. Afterwards the file must
// check clean, every series of every kavri run must read as it does from a
// file the same deck wrote alone, and every store a writer reported must
// read back exactly.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "crash_plan.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "file_checks.h"
#include "series_match.h"
#include "synthetic_runs.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The test run's figures; KAVRI_SHARED_ROUNDS, KAVRI_SHARED_RUNS,
// KAVRI_SHARED_BASINS and KAVRI_SHARED_WRITERS (for the test only) make a
// longer soak.
#ifdef KAVRI_SANITIZED
constexpr int kRounds = 2;
#else
constexpr int kRounds = 10;
#endif
constexpr int kRuns = 4;           // kavri runs per round
constexpr int kBasins = 8;         // basins of each run's deck
constexpr int kWriters = 2;        // crash writers per round
constexpr int kWriterStores = 12;  // stores of each writer
constexpr int kWriterRange = 100;  // series numbers of writer w from w * 100 + 1

int fromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

std::string runPart(int run) {
    return "RUN" + std::to_string(run);
}

class SharedFileTest : public ::testing::Test {
  protected:
    LibraryState lib;  // the database library's state, this object's own
    void SetUp() override {
        fs::remove_all(work_);
        fs::create_directories(work_);
        fs::copy_file(KAVRI_SOURCE_DIR "/data/KAVRIT.DAT", work_ / "KAVRIT.DAT");
    }

    static std::string deck(int run) { return "deck" + std::to_string(run) + ".dat"; }

    std::unique_ptr<ChildProcess> startKavri(int run, const std::string& rbxfile) {
        const std::string k = std::to_string(run);
        return std::make_unique<ChildProcess>(
            KAVRI_BINARY_DIR "/kavri",
            std::vector<std::string>{"kavri", "INPUT=" + deck(run), "OUTPUT=report" + k + ".txt",
                                     "PUNCH=punch" + k + ".txt", "RBXFILE=" + rbxfile},
            work_.string());
    }

    fs::path work_ = KAVRI_CRASH_WORK "-shared";  // beside the kill test's, not inside
};

TEST_F(SharedFileTest, WritersSideBySideLoseNothing) {
    const int rounds = fromEnvironment("KAVRI_SHARED_ROUNDS", kRounds);
    const int runs = fromEnvironment("KAVRI_SHARED_RUNS", kRuns);
    const int basins = fromEnvironment("KAVRI_SHARED_BASINS", kBasins);
    const int writerCount = fromEnvironment("KAVRI_SHARED_WRITERS", kWriters);

    // Each deck alone, into a file of its own: what its series must read as.
    std::map<std::string, std::string> expected;
    for (int run = 1; run <= runs; ++run) {
        ASSERT_TRUE(writeSyntheticDeck(work_ / deck(run), basins, runPart(run)));
        const std::string alone = "ALONE" + std::to_string(run) + ".RBX";
        ASSERT_EQ(startKavri(run, alone)->wait(), 0);
        for (int basin = 1; basin <= basins; ++basin) {
            const std::string text =
                rbxmntPrint(work_ / alone, syntheticSeries(basin, runPart(run)));
            ASSERT_EQ(text.rfind("status 0\n", 0), 0u) << syntheticSeries(basin, runPart(run));
            expected[syntheticSeries(basin, runPart(run))] = text;
        }
    }

    const fs::path file = work_ / "SHARED.RBX";
    int series = 0;
    int damaged = 0;
    int lost = 0;
    int failedRuns = 0;
    std::vector<std::string> failures;
    for (int round = 1; round <= rounds; ++round) {
        fs::remove(file);
        std::vector<std::unique_ptr<ChildProcess>> kavris;
        std::vector<std::unique_ptr<ChildProcess>> writers;
        for (int w = 1; w <= writerCount; ++w) {
            writers.push_back(std::make_unique<ChildProcess>(
                KAVRI_CRASH_WRITER,
                std::vector<std::string>{KAVRI_CRASH_WRITER, file.string(), "MED", "0",
                                         std::to_string(kWriterStores),
                                         std::to_string(w * kWriterRange)}));
        }
        for (int run = 1; run <= runs; ++run) kavris.push_back(startKavri(run, "shared.rbx"));

        std::vector<crash::Store> stored;
        for (auto& writer : writers) {
            const std::vector<std::string> lines = writer->remainingLines();
            ASSERT_EQ(writer->wait(), 0) << "round " << round;
            const std::vector<crash::Store> reported = reportedStores(lines);
            ASSERT_EQ(reported.size(), static_cast<std::size_t>(kWriterStores));
            stored.insert(stored.end(), reported.begin(), reported.end());
        }
        for (auto& kavri : kavris) {
            if (kavri->wait() != 0) {
                ++failedRuns;
                failures.push_back("round " + std::to_string(round) + ": a run failed");
            }
        }

        const CheckOutcome check = rbxmntCheck(file);
        if (check.status != 0) {
            ++damaged;
            for (const std::string& p : check.problems) failures.push_back(p);
        }
        for (const auto& [pathname, text] : expected) {
            ++series;
            if (rbxmntPrint(file, pathname) != text) {
                ++lost;
                failures.push_back("round " + std::to_string(round) + ": " + pathname);
            }
        }
        if (stored.empty()) continue;
        setMessageSink(lib, [](int32_t, const std::string&) {});
        std::array<int32_t, kIfltabProgram> table{};
        int32_t status = -1;
        ZOPEN(lib, table, file.string(), status);
        ASSERT_EQ(status, 0);
        for (const auto& [n, gen] : crash::generations(stored)) {
            ++series;
            if (compare(readSeries(lib, table, n), n, gen, -1) != Match::Exact) {
                ++lost;
                failures.push_back("round " + std::to_string(round) + ": S" + std::to_string(n));
            }
        }
        ZCLOSE(lib, table);
        startAfresh(lib);
    }

    std::ostringstream log;
    log << "rounds " << rounds << " of " << runs << " kavri runs (" << basins << " basins) and "
        << writerCount << " writers (" << kWriterStores << " stores): series " << series
        << ", files damaged " << damaged << ", series lost " << lost << ", runs failed "
        << failedRuns << "\n";
    for (const std::string& f : failures) log << "  " << f << "\n";
    std::cout << log.str();
    std::ofstream(work_ / "summary.txt") << log.str();
    EXPECT_EQ(damaged, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(failedRuns, 0);
}

}  // namespace
}  // namespace kavri::test
