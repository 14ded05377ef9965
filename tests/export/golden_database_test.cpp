// The database decks of tests/golden/database run through the whole driver
// in this process: the report and punch file equal the expected ones, and
// the database file holds the series of stored.txt, each equal to its
// punched hyetograph.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/text.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "driver/driver.h"
#include "driver/internal_files.h"
#include "golden_support/golden_files.h"
#include "printed_hyetograph.h"
#include "records/context.h"
#include "stored_series.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

struct Series {
    std::string pathname;
    std::string date;  // DDMMMYYYY
    std::string time;  // HHMM
    int count = 0;
    int interval = 0;
    int version = 0;
    int punched = 0;  // number of its hyetograph in the punch file
};

struct Stored {
    // Stays -1 when stored.txt has no records line, which no real count would match.
    int records = -1;
    std::vector<Series> series;
};

// The first word of a line says what it holds; lines with another first word are skipped. Words
// are split at blanks, so a pathname in stored.txt cannot contain any.
Stored readStored(const fs::path& file) {
    Stored stored;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "records") {
            words >> stored.records;
        } else if (key == "series") {
            Series s;
            words >> s.pathname >> s.date >> s.time >> s.count >> s.interval >> s.version >>
                s.punched;
            stored.series.push_back(s);
        }
    }
    return stored;
}

// Day number of a DDMMMYYYY text.
int32_t dayOfText(const std::string& date) {
    static const std::string months = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    // Each name takes three letters, so its position gives the month: MAR is found at 6, and 6 / 3
    // + 1 = 3. The name has to be in capitals.
    const auto month = static_cast<unsigned>(months.find(date.substr(2, 3)) / 3 + 1);
    return dayOf(std::stoi(date.substr(5, 4)), month,
                 static_cast<unsigned>(std::stoi(date.substr(0, 2))));
}

// The working directory for the length of a run, as a user's would be.
class InDirectory {
  public:
    // The old directory is stored before the change, and the destructor goes back to it even when
    // an ASSERT leaves the run early. The working directory belongs to the whole process, so later
    // cases depend on this.
    explicit InDirectory(const fs::path& dir) : previous_(fs::current_path()) {
        fs::current_path(dir);
    }
    ~InDirectory() { fs::current_path(previous_); }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

  private:
    fs::path previous_;
};

class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "kavri-golden-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Runs the deck with RBXFILE=storms.rbx in dir, as the program would.
void runDeck(const fs::path& deck, const fs::path& dir) {
    // Both copies are made before the directory changes, so a relative source path still resolves.
    fs::copy_file(deck, dir / "deck.dat");
    fs::copy_file(fs::path(KAVRI_SOURCE_DIR) / "data" / "KAVRIT.DAT", dir / "KAVRIT.DAT");
    // Declared before the context, so it is destroyed after it: the units are gone before the
    // working directory changes back.
    const InDirectory here(dir);
    LibraryState lib;
    std::istringstream consoleIn;
    std::ostringstream consoleOut;
    ProgramContext ctx(consoleIn, consoleOut);
    // The report prints the run's date and time, so the clock has to stand at the moment the
    // expected reports were made with.
    ctx.clock.setOverride(utcFromEpochSeconds(kGoldenEpoch));
    ASSERT_EQ(ctx.units.open(ctx.cardio.INP, "deck.dat", OpenStatus::Old), 0);
    ASSERT_EQ(ctx.units.open(ctx.cardio.IOUT, "report.txt", OpenStatus::New), 0);
    ASSERT_EQ(ctx.units.open(ctx.cardio.IPUN, "punch.txt", OpenStatus::New), 0);
    ctx.dbfile.DBNAME = fixedText("storms.rbx", ctx.dbfile.DBNAME.size());
    openInternalFiles(ctx);
    runDriver(lib, ctx);
    EXPECT_EQ(consoleOut.str(), "NORMAL END OF KAVRI\n");
}

TEST(GoldenDatabase, ReportsPunchAndStoredSeries) {
    const auto cases =
        goldenCases(fs::path(KAVRI_SOURCE_DIR) / "tests" / "golden" / "database", "stored.txt");
    ASSERT_FALSE(cases.empty());
    for (const fs::path& golden : cases) {
        SCOPED_TRACE(golden.filename().string());
        // A new directory for each deck, since the report and punch file are opened as new files.
        // It is declared before the StoredFile and so outlives it.
        const TempDir run;
        runDeck(golden / "deck.dat", run.path());

        const std::string expected = readFile(golden / "report.txt");
        const std::string actual = readFile(run.path() / "report.txt");
        // Compared as a condition so that a failure shows the first difference, not two whole
        // reports.
        EXPECT_TRUE(expected == actual) << firstDifference(expected, actual);
        EXPECT_EQ(readFile(run.path() / "punch.txt"), readFile(golden / "punch.txt"));

        const auto punched = punchedHyetographs((run.path() / "punch.txt").string());
        const Stored stored = readStored(golden / "stored.txt");
        // The run was given storms.rbx; the library names the file in capitals.
        StoredFile file((run.path() / "STORMS.RBX").string());
        EXPECT_EQ(file.records(), stored.records);
        for (const Series& e : stored.series) {
            SCOPED_TRACE(e.pathname);
            EXPECT_TRUE(file.holds(e.pathname));
            const StoredSeries s =
                file.read(e.pathname, e.date, e.time, static_cast<int16_t>(e.count));
            ASSERT_EQ(s.status, 0);
            EXPECT_EQ(s.version, e.version);
            EXPECT_EQ(s.program, "KAVR  ");
            EXPECT_EQ(s.series.units, "INCHES  ");
            EXPECT_EQ(s.series.type, "PER-CUM ");
            ASSERT_LE(static_cast<std::size_t>(e.punched), punched.size());
            // The numbers in stored.txt count from 1, so 1 means punched[0]; the check above keeps
            // the index within the list.
            const std::vector<float>& hyet = punched[static_cast<std::size_t>(e.punched - 1)];
            ASSERT_EQ(s.series.values.size(), hyet.size());
            const int32_t startDay = dayOfText(e.date);
            const int startMinute =
                std::stoi(e.time.substr(0, 2)) * 60 + std::stoi(e.time.substr(2));
            for (std::size_t k = 0; k < hyet.size(); ++k) {
                // Punched values have three decimals, so half a unit of the last one is allowed.
                EXPECT_NEAR(s.series.values[k], hyet[k], 0.0005f) << "value " << k + 1;
                // Taking off one minute before the division and adding it back keeps midnight as
                // minute 1440 of the day that ends. From 0100 at 60 minutes, k = 23 gives 1439,
                // the first day at 1440; k = 24 gives 1499, the next day at 60.
                const int at = startMinute + static_cast<int>(k) * e.interval - 1;
                EXPECT_EQ(s.series.days[k], startDay + at / 1440) << "value " << k + 1;
                EXPECT_EQ(s.series.minutes[k], at % 1440 + 1) << "value " << k + 1;
            }
        }
    }
}

}  // namespace
}  // namespace kavri::test
