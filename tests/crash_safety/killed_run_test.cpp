// Runs of kavri storing a 1,000-basin deck are killed with SIGKILL at
// random moments: once the next program has opened the file, it checks
// clean and holds the series of a first run of basins, each whole, and none
// of the others (no series is ever left partly stored).
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "file_checks.h"
#include "golden_support/golden_files.h"
#include "synthetic_runs.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kBasins = 1000;
#ifdef KAVRI_SANITIZED
constexpr int kKills = 12;
#else
constexpr int kKills = 100;
#endif
constexpr int kSideBySide = 4;  // runs killed at once, each in a folder of its own
constexpr uint64_t kSeed = 20270103;

class KilledRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SOURCE_DATE_EPOCH", std::to_string(kGoldenEpoch).c_str(), 1);
        fs::remove_all(work_);
        fs::create_directories(work_);
        ASSERT_TRUE(writeSyntheticDeck(work_ / "deck.dat", kBasins, "KILL"));
    }

    std::unique_ptr<ChildProcess> startKavri(const fs::path& dir) {
        fs::create_directories(dir);
        fs::copy_file(KAVRI_SOURCE_DIR "/data/KAVRIT.DAT", dir / "KAVRIT.DAT",
                      fs::copy_options::overwrite_existing);
        return std::make_unique<ChildProcess>(
            KAVRI_BINARY_DIR "/kavri",
            std::vector<std::string>{"kavri", "INPUT=" + (work_ / "deck.dat").string(),
                                     "OUTPUT=report.txt", "PUNCH=punch.txt", "RBXFILE=storms.rbx"},
            dir.string());
    }

    // What rbxmnt print shows of basin's series in file ("status N" first).
    std::string printed(const fs::path& file, int basin) {
        return rbxmntPrint(file, syntheticSeries(basin, "KILL"));
    }

    const std::string& reference(int basin) {
        auto it = reference_.find(basin);
        if (it == reference_.end()) {
            it = reference_.emplace(basin, printed(work_ / "whole" / "STORMS.RBX", basin)).first;
        }
        return it->second;
    }

    fs::path work_ = KAVRI_CRASH_WORK "-killed-runs";
    std::map<int, std::string> reference_;
};

bool present(const std::string& text) {
    return text.rfind("status 0\n", 0) == 0;
}

TEST_F(KilledRunTest, NoSeriesIsLeftPartlyStored) {
    const auto t0 = Clock::now();
    ASSERT_EQ(startKavri(work_ / "whole")->wait(), 0);
    const double runSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
    ASSERT_TRUE(present(reference(kBasins)));

    std::mt19937_64 random(kSeed);
    std::uniform_real_distribution<double> moment(0.0, runSeconds);
    int none = 0;
    int all = 0;
    for (int first = 0; first < kKills; first += kSideBySide) {
        const int count = std::min(kSideBySide, kKills - first);
        std::vector<std::pair<double, int>> kills;
        std::vector<std::unique_ptr<ChildProcess>> runs;
        std::vector<fs::path> dirs;
        for (int i = 0; i < count; ++i) {
            dirs.push_back(work_ / ("trial" + std::to_string(i)));
            fs::remove_all(dirs.back());
            kills.emplace_back(moment(random), i);
        }
        const auto start = Clock::now();
        for (int i = 0; i < count; ++i)
            runs.push_back(startKavri(dirs[static_cast<std::size_t>(i)]));
        std::sort(kills.begin(), kills.end());
        for (const auto& [at, i] : kills) {
            std::this_thread::sleep_until(start + std::chrono::duration<double>(at));
            runs[static_cast<std::size_t>(i)]->kill(SIGKILL);
        }
        for (int i = 0; i < count; ++i) {
            const std::string what = "kill " + std::to_string(first + i) + " at " +
                                     std::to_string(kills[static_cast<std::size_t>(i)].first) +
                                     " s";
            runs[static_cast<std::size_t>(i)]->wait();
            const fs::path file = dirs[static_cast<std::size_t>(i)] / "STORMS.RBX";
            if (!fs::exists(file)) {
                ++none;
                continue;
            }
            // The next program to open the file for writing.
            {
                LibraryState next;
                setMessageSink(next, [](int32_t, const std::string&) {});
                std::array<int32_t, kIfltabProgram> t{};
                int32_t status = 0;
                ZOPEN(next, t, file.string(), status);
                ASSERT_EQ(status, 0) << what;
                ZCLOSE(next, t);
            }
            ASSERT_FALSE(fs::exists(file.string() + "-JOURNAL")) << what;
            const CheckOutcome check = rbxmntCheck(file);
            ASSERT_EQ(check.status, 0) << what << ": " << check.problems.front();
            // The first basin whose series is absent, by bisection; the
            // series on either side of it, and a few below, are checked.
            int lo = 0;  // basins 1..lo present
            int hi = kBasins + 1;
            while (hi - lo > 1) {
                const int mid = (lo + hi) / 2;
                (present(printed(file, mid)) ? lo : hi) = mid;
            }
            if (lo == kBasins) ++all;
            for (const int b : {lo, lo / 2, lo / 3 + 1}) {
                if (b >= 1 && b <= lo) {
                    EXPECT_EQ(printed(file, b), reference(b)) << what << ", " << b;
                }
            }
            for (const int b : {lo + 1, lo + 2, (lo + kBasins) / 2 + 1, kBasins}) {
                if (b > lo && b <= kBasins) {
                    EXPECT_FALSE(present(printed(file, b))) << what << ", " << b;
                }
            }
        }
    }
    std::cout << kKills << " kills: " << none << " before the file was made, " << all
              << " after the last store\n";
}

}  // namespace
}  // namespace kavri::test
