// A writer storing many series is killed (SIGKILL) at random moments; what
// it left must still open and read, and every series it had reported stored
// must read back exactly.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "common/stop.h"
#include "crash_plan.h"
#include "damage_causes.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "file_checks.h"
#include "series_match.h"
#include "timeseries/regular_reader.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Starts repeat in a cycle of six trials, so 240 trials give 40 on each kind of fresh file and 80
// on each kind of filled file.
constexpr int kTrials = 240;          // KAVRI_CRASH_TRIALS overrides, for a longer soak
// Two of every three stores create a series, so 45 stores leave S1 to S30 in the file, 15 of the
// stores being rewrites. A trial on that file creates its new series from S31 on.
constexpr int kFillStores = 45;       // the stores of a complete run that fills a file
constexpr int kTrialStores = 30;      // the stores of a trial on a filled file
// Gives S1, S2, S1 again, S3, S4, S2 again: four new series, of which S4 is compressed, and two
// rewrites, so even the short run covers both kinds of store.
constexpr int kFreshStores = 6;       // the stores of a trial on no file
constexpr uint64_t kSeed = 20261223;  // KAVRI_CRASH_SEED overrides

// An unset or empty variable gives the fallback. Text that does not begin with a number is parsed
// as 0, not replaced by the fallback.
uint64_t fromEnvironment(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// The two shapes of file a trial starts from.
struct Start {
    bool fresh = false;
    std::string size;  // size name of a new file
    // Also the key of the measured run times, so it has to differ between any two starts, as in
    // "fresh MED" and "filled MED".
    std::string label() const { return std::string(fresh ? "fresh " : "filled ") + size; }
};

// What one writer process printed and how it ended; seconds stays 0 for a killed run.
struct WriterRun {
    std::vector<std::string> lines;
    int status = -1;
    double seconds = 0.0;  // from "start" to "closed" (a run not killed)
};

// Runs the writer to its end, or kills it killAfter its first line. Both the measured time and the
// delay count from that first line, so process start-up is in neither and a delay drawn from a
// measured time falls within the writer's work.
WriterRun runWriter(const fs::path& file, const Start& start, int fill, int count,
                    std::optional<std::chrono::microseconds> killAfter) {
    ChildProcess child(KAVRI_CRASH_WRITER, {KAVRI_CRASH_WRITER, file.string(), start.size,
                                            std::to_string(fill), std::to_string(count)});
    WriterRun run;
    const std::optional<std::string> first = child.readLine(60s);
    const auto t0 = std::chrono::steady_clock::now();
    if (first) run.lines.push_back(*first);
    if (killAfter) {
        std::this_thread::sleep_for(*killAfter);
        child.kill(SIGKILL);
    } else {
        // Ends at "closed", or when readLine gives no line within its limit; callers therefore
        // look for "closed" to know that the run was complete.
        while (const std::optional<std::string> line = child.readLine(60s)) {
            run.lines.push_back(*line);
            if (*line == "closed") break;
        }
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // Lines printed before the kill may still be unread. They have to be collected, since a
    // "stored" line missed here would make a finished store look like the one that was cut.
    for (const std::string& line : child.remainingLines()) run.lines.push_back(line);
    run.status = child.wait();
    return run;
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Totals over all trials. Each trial that runs to its end adds to exactly one of intact,
// notLaidOut and damaged.
struct Tally {
    int kills = 0;
    int afterEnd = 0;  // the writer had closed the file before the kill
    int intact = 0;
    int notLaidOut = 0;  // no file, or a layout cut short that ZOPEN redoes
    int damaged = 0;
    // Counts series, not files: one trial can add several.
    int lost = 0;
    std::map<std::string, int> inProgress;  // outcome of the store cut by the kill
    std::map<std::string, int> damageKinds;
    std::vector<std::string> damagedLines;
    std::vector<std::string> lostLines;
    // Findings that no known effect of a kill accounts for; a single entry fails the test.
    std::vector<std::string> unexplained;
};

class KilledWriterTest : public ::testing::Test {
  protected:
    LibraryState lib;  // the database library's state, this object's own
    // Clears the results of an earlier run at the start rather than at the end, so the summary and
    // the damaged files remain for inspection afterwards.
    void SetUp() override {
        fs::remove_all(work_);
        fs::create_directories(work_);
    }
    // A folder of its own: the other tests of crash-work run beside it.
    fs::path work_ = fs::path(KAVRI_CRASH_WORK) / "killed";
};

// Measures complete runs first, then in each trial kills a writer, lets a new library state open
// and close the file, checks it and reads back every series that should be there. Most findings
// are tallied rather than asserted on the spot, so that one run shows the whole distribution of
// outcomes.
TEST_F(KilledWriterTest, EveryReportedSeriesSurvivesAKill) {
    // The order matters: the fresh entry of a size makes the filled file that the later filled
    // entry copies, and the trials pick fresh starts by index 0 and 1, filled ones by 2 and 3.
    const std::vector<Start> starts = {
        {true, "MED"}, {true, "TINY"}, {false, "MED"}, {false, "TINY"}};
    // Complete runs: the filled files, and the writer's run time for each
    // kind of trial (the median of three), over which the kills are drawn.
    std::map<std::string, double> runTime;
    std::map<std::string, fs::path> filledFile;
    for (const Start& s : starts) {
        std::vector<double> times;
        for (int i = 0; i < 3; ++i) {
            const fs::path f = work_ / ("MEASURE-" + s.size + ".RBX");
            // The copy below does not overwrite, so a file left by the previous round would make
            // it throw; a fresh round must find no file at all.
            fs::remove(f);
            int fill = 0;
            int count = kFreshStores;
            if (!s.fresh) {
                fs::copy_file(filledFile.at(s.size), f);
                fill = kFillStores;
                count = kTrialStores;
            }
            const WriterRun run = runWriter(f, s, fill, count, std::nullopt);
            ASSERT_TRUE(has(run.lines, "closed")) << s.label();
            times.push_back(run.seconds);
        }
        std::sort(times.begin(), times.end());
        runTime[s.label()] = times[1];
        if (s.fresh) {
            const fs::path f = work_ / ("FILLED-" + s.size + ".RBX");
            const WriterRun run = runWriter(f, s, 0, kFillStores, std::nullopt);
            ASSERT_TRUE(has(run.lines, "closed")) << s.size;
            // The filled file has to check clean here, or damage found in a trial could not be put
            // down to the kill.
            ASSERT_EQ(rbxmntCheck(f).status, 0) << s.size;
            filledFile[s.size] = f;
        }
    }

    // The same seed repeats the same fractions of the run time, not the same moments, because the
    // run times are measured anew.
    const uint64_t seed = fromEnvironment("KAVRI_CRASH_SEED", kSeed);
    const auto trials = static_cast<int>(fromEnvironment("KAVRI_CRASH_TRIALS", kTrials));
    std::mt19937_64 random(seed);
    Tally tally;
    std::ostringstream log;
    log << "seed " << seed << ", trials " << trials << "\n";
    for (const auto& [label, seconds] : runTime) {
        log << "run time " << label << ": " << seconds * 1e3 << " ms\n";
    }
    // Six trials make a cycle: fresh MED, filled TINY, filled MED, fresh TINY, filled MED, filled
    // TINY.
    for (int trial = 0; trial < trials; ++trial) {
        // A third of the trials start from no file.
        const Start& start = starts[(trial % 3 == 0 ? 0 : 2) + trial % 2];
        const int fill = start.fresh ? 0 : kFillStores;
        const int count = start.fresh ? kFreshStores : kTrialStores;
        // The test's own copy of the writer's plan, against which the reported stores are matched
        // and from which the cut store is taken.
        const crash::Run plan = crash::runPlan(fill, count);
        const fs::path file = work_ / "TRIAL.RBX";
        fs::remove(file);
        if (!start.fresh) fs::copy_file(filledFile.at(start.size), file);

        // The range is a median, so a writer quicker than that can finish before its kill; such
        // trials are counted in afterEnd.
        std::uniform_real_distribution<double> moment(0.0, runTime.at(start.label()));
        const double killAt = moment(random);
        const WriterRun run =
            runWriter(file, start, fill, count,
                      std::chrono::microseconds(static_cast<int64_t>(killAt * 1e6)));
        ++tally.kills;
        // A writer that stopped by itself would also leave a store unreported, and its error would
        // pass for an effect of the kill.
        ASSERT_FALSE(std::any_of(run.lines.begin(), run.lines.end(),
                                 [](const std::string& l) {
                                     return l.rfind("failed", 0) == 0 ||
                                            l.rfind("stopped", 0) == 0 ||
                                            l.rfind("error", 0) == 0 ||
                                            l.rfind("open status", 0) == 0;
                                 }))
            << "trial " << trial << ": the writer failed before the kill";
        const bool closed = has(run.lines, "closed");
        if (closed) ++tally.afterEnd;
        const std::vector<crash::Store> reported = reportedStores(run.lines);
        ASSERT_LE(reported.size(), plan.stores.size());
        // The reports must be a prefix of the plan, because the cut store is found purely by
        // position.
        for (std::size_t i = 0; i < reported.size(); ++i) {
            ASSERT_EQ(reported[i].n, plan.stores[i].n) << "trial " << trial;
            ASSERT_EQ(reported[i].gen, plan.stores[i].gen) << "trial " << trial;
        }
        // The generation each series must hold at least: what the file had before, overlaid by the
        // reported stores. A series whose first store was cut is not in it.
        const std::map<int, int> must = crash::generations(reported, plan.before);
        // The store that had begun and not been reported (the kill may also
        // have come after it returned, before its line was written).
        std::optional<crash::Store> cut;
        // With 5 of 30 stores reported, this is plan.stores[5], the sixth. There is none once all
        // stores are reported, even if "closed" was not.
        if (!closed && reported.size() < plan.stores.size()) cut = plan.stores[reported.size()];

        std::ostringstream what;
        what << "trial " << trial << " (" << start.label() << ", kill at " << killAt * 1e3
             << " ms, " << reported.size() << " of " << plan.stores.size() << " stores reported"
             << (closed ? ", closed" : "") << "):";
        bool damaged = false;

        // Only a run that starts from no file, killed before it reported "opened", may leave none.
        // A filled file must still exist.
        if (!fs::exists(file)) {
            ASSERT_TRUE(start.fresh);
            ASSERT_FALSE(has(run.lines, "opened"));
            ++tally.notLaidOut;
            continue;
        }
        // The next program that opens the file for writing rolls back the
        // journal of the store the kill cut.
        {
            // A state separate from lib, as a new program would have, with its messages dropped.
            // Its status is not tested here, since the open through lib below records a failure.
            LibraryState next;
            std::array<int32_t, kIfltabProgram> t{};
            int32_t status = 0;
            setMessageSink(next, [](int32_t, const std::string&) {});
            ZOPEN(next, t, file.string(), status);
            if (status == 0) ZCLOSE(next, t);
        }
        ASSERT_FALSE(fs::exists(file.string() + "-JOURNAL")) << "trial " << trial;
        const CheckOutcome check = rbxmntCheck(file);
        // Only a fresh start is excused for an incomplete layout; the same finding on a filled
        // file counts as damage.
        const bool cutLayout = start.fresh && check.status != 0 && layoutCutShort(check.problems);
        if (check.status != 0 && !cutLayout) {
            damaged = true;
            what << " rbxmnt check:";
            for (const std::string& p : check.problems) {
                what << " [" << p << "]";
                // An explained problem is tallied by its kind but still marks the file as damaged,
                // which the final expectations do not allow.
                const std::string kind = explain(p, cut);
                if (kind.empty()) {
                    tally.unexplained.push_back("trial " + std::to_string(trial) + ": " + p);
                } else {
                    ++tally.damageKinds[kind];
                }
            }
        }

        startAfresh(lib);
        std::vector<std::string> messages;
        setMessageSink(lib, [&](int32_t, const std::string& line) { messages.push_back(line); });
        std::array<int32_t, kIfltabProgram> table{};
        // A value that still shows -99 in the log means ZOPEN aborted without setting a status.
        int32_t status = -99;
        bool opened = false;
        try {
            ZOPEN(lib, table, file.string(), status);
            opened = status == 0;
        } catch (const AbortRun&) {
        }
        // The library's own message tells whether it laid the file out anew; a cut layout must
        // lead to that.
        const bool laidOutAgain =
            opened && std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
                return m.find("New File Opened") != std::string::npos;
            });
        if (cutLayout) {
            EXPECT_TRUE(laidOutAgain) << what.str();
        }
        if (!opened) {
            damaged = true;
            what << " ZOPEN status " << status;
            tally.unexplained.push_back(what.str());
        }
        if (opened) {
            for (const auto& [n, gen] : must) {
                int oldGen = -1;
                // A series untouched by the cut store must match its one generation. For the cut
                // one, both are acceptable: if generation 2 was being written over 1, either may
                // be read, but not a mixture.
                int newGen = gen;
                if (cut && cut->n == n) {
                    oldGen = gen;
                    newGen = cut->gen;
                }
                const ReadOutcome r = readSeries(lib, table, n);
                const Match m = compare(r, n, newGen, oldGen);
                if (cut && cut->n == n) {
                    // Indexed by the numeric value of Match, so the names must stay in the order
                    // of that enum.
                    const char* names[] = {"new", "old", "torn", "scrambled", "wrong"};
                    ++tally.inProgress[names[static_cast<int>(m)]];
                    if (m == Match::Scrambled) {
                        damaged = true;
                        what << " store in progress S" << n
                             << ": a compressed block holds values of both generations";
                        ++tally.damageKinds
                              ["compressed block rewritten in place, header and data words from "
                               "different writes (not seen by rbxmnt check)"];
                    }
                    if (m == Match::Wrong) {
                        damaged = true;
                        what << " store in progress S" << n << " unreadable (istat " << r.istat
                             << (r.aborted ? ", aborted" : "") << ")";
                        ++tally.damageKinds["series in progress unreadable"];
                        // When the check also found problems, those lines have been through
                        // explain already; an unreadable series on a file that checks clean has
                        // nothing to account for it.
                        if (check.status == 0) {
                            tally.unexplained.push_back(what.str() +
                                                        " on a file that checks clean");
                        }
                    }
                } else if (m != Match::Exact) {
                    // Tells whether the lost series came from the filled file or from this trial;
                    // the position, counted from 1, is that of its first reported store.
                    const auto pos =
                        std::find_if(reported.begin(), reported.end(),
                                     [n = n](const crash::Store& s) { return s.n == n; });
                    std::ostringstream l;
                    l << "trial " << trial << ": S" << n << " generation " << gen << " lost ("
                      << (pos == reported.end()
                              ? "in the file before the trial"
                              : "store " + std::to_string(pos - reported.begin() + 1) +
                                    " of the trial")
                      << "; istat " << r.istat << (r.aborted ? ", aborted" : "") << ")";
                    tally.lostLines.push_back(l.str());
                    ++tally.lost;
                    damaged = true;
                }
            }
            // A series in progress that had never been stored before.
            if (cut && !must.count(cut->n)) {
                // There is no earlier generation to fall back on, so 0, below the first real
                // generation, is passed as the old one, and the second outcome reads "absent"
                // instead of "old".
                const ReadOutcome r = readSeries(lib, table, cut->n);
                const Match m = compare(r, cut->n, cut->gen, 0);
                const char* names[] = {"new", "absent", "partly stored", "scrambled", "wrong"};
                ++tally.inProgress[names[static_cast<int>(m)]];
                if (m == Match::Wrong) {
                    damaged = true;
                    what << " new series in progress S" << cut->n << " unreadable (istat "
                         << r.istat << (r.aborted ? ", aborted" : "") << ")";
                    ++tally.damageKinds["series in progress unreadable"];
                    if (check.status == 0) {
                        tally.unexplained.push_back(what.str() + " on a file that checks clean");
                    }
                }
            }
            try {
                ZCLOSE(lib, table);
            } catch (const AbortRun&) {
                damaged = true;
                what << " ZCLOSE aborted";
                tally.unexplained.push_back(what.str());
            }
        }
        startAfresh(lib);
        // Damage is tested first, so a cut layout that then showed damage is counted as damaged
        // and not twice.
        if (damaged) {
            ++tally.damaged;
            tally.damagedLines.push_back(what.str());
            // The copy shows the file after the rollback and the reopening, not as the kill left
            // it.
            fs::copy_file(file, work_ / ("DAMAGED-" + std::to_string(trial) + ".RBX"),
                          fs::copy_options::overwrite_existing);
        } else if (cutLayout) {
            ++tally.notLaidOut;
        } else {
            ++tally.intact;
        }
    }

    log << "kills " << tally.kills << " (after the writer closed the file: " << tally.afterEnd
        << ")\n";
    log << "files intact " << tally.intact << ", layout not complete (no file, or laid out anew "
        << "by ZOPEN) " << tally.notLaidOut << ", damaged " << tally.damaged << "\n";
    log << "series lost " << tally.lost << "\n";
    for (const std::string& l : tally.lostLines) log << "  " << l << "\n";
    log << "store in progress at the kill:";
    for (const auto& [kind, n] : tally.inProgress) log << " " << kind << " " << n << ";";
    log << "\n";
    for (const auto& [kind, n] : tally.damageKinds) log << "damage: " << kind << " x" << n << "\n";
    for (const std::string& l : tally.damagedLines) log << l << "\n";
    for (const std::string& l : tally.unexplained) log << "not explained: " << l << "\n";
    std::cout << log.str();
    // Written before the expectations, so a failing run leaves its summary too, unless an ASSERT
    // ended the test during a trial.
    std::ofstream(work_ / "summary.txt") << log.str();

    EXPECT_EQ(tally.lost, 0);
    EXPECT_TRUE(tally.unexplained.empty());
    // Every store is all or nothing: no file is left damaged, no series in
    // progress is left part old, part new or partly stored.
    EXPECT_EQ(tally.damaged, 0);
    // Needed beside the damage count: a torn or partly stored series does not mark its file as
    // damaged, so only this loop catches it. Looking up an outcome that never occurred adds it as
    // 0, which is harmless now that the log is out.
    for (const char* partial : {"torn", "scrambled", "partly stored", "wrong"}) {
        EXPECT_EQ(tally.inProgress[partial], 0) << partial;
    }
}

}  // namespace
}  // namespace kavri::test
