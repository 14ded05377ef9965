// A run of the program ended by a signal while it waits for its next deck:
// the report and punch file must already hold everything the decks before
// produced.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "child_process.h"
#include "dbstore/library_state.h"
#include "file_checks.h"
#include "golden_support/golden_files.h"
#include "platform/file_locks.h"
#include "platform/lock_waiters.h"
#include "synthetic_runs.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

std::vector<std::string> runArguments(const std::string& input) {
    return {"kavri", "INPUT=" + input, "OUTPUT=report.txt", "PUNCH=punch.txt",
            "RBXFILE=storms.rbx"};
}

class SignalStopTest : public ::testing::Test {
  protected:
    LibraryState lib;  // the database library's state, this object's own
    void SetUp() override {
        ::setenv("SOURCE_DATE_EPOCH", std::to_string(kGoldenEpoch).c_str(), 1);
        std::string pattern = (fs::temp_directory_path() / "signal-stop-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        for (const fs::path& d : {dir_ / "reference", dir_ / "stopped"}) {
            fs::create_directory(d);
            fs::copy_file(KAVRI_SOURCE_DIR "/data/KAVRIT.DAT", d / "KAVRIT.DAT");
        }
        fs::copy_file(KAVRI_SOURCE_DIR "/examples/first.dat", dir_ / "reference" / "deck.dat");
    }
    void TearDown() override {
        if (writer_ >= 0) ::close(writer_);
        fs::remove_all(dir_);
    }

    // Opens the write end of the FIFO once the program has opened its read
    // end; -1 after the timeout.
    int openWriter(const fs::path& fifo, std::chrono::seconds timeout) {
        const auto until = steady_clock::now() + timeout;
        while (steady_clock::now() < until) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) return fd;
            if (errno != ENXIO) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    // Writes all of text to the FIFO, which has room for it.
    static bool writeAll(int fd, const std::string& text) {
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    fs::path dir_;
    int writer_ = -1;
};

TEST_F(SignalStopTest, ReportAndPunchHoldTheFinishedDeckWhenTheRunIsKilled) {
    const fs::path reference = dir_ / "reference";
    const fs::path stopped = dir_ / "stopped";
    {
        ChildProcess kavri(KAVRI_BINARY_DIR "/kavri", runArguments("deck.dat"), reference.string());
        ASSERT_EQ(kavri.wait(), 0);
    }
    const std::string punch = readFile(reference / "punch.txt");
    const std::string full = readFile(reference / "report.txt");
    ASSERT_FALSE(punch.empty());
    // The reference ends with the lines of the database file's close at
    // shutdown; the stopped run never gets there.
    const std::size_t close = full.find("\n-----RBX---ZCLOSE");
    ASSERT_NE(close, std::string::npos);
    const std::string beforeShutdown = full.substr(0, close + 1);

    // The stopped run reads its decks from a FIFO that stays open after the
    // first deck, so the program waits for a second one.
    const fs::path fifo = stopped / "decks.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ChildProcess kavri(KAVRI_BINARY_DIR "/kavri", runArguments("decks.fifo"), stopped.string());
    writer_ = openWriter(fifo, std::chrono::seconds(30));
    ASSERT_GE(writer_, 0) << "the program did not open its input";
    const std::string deck = readFile(KAVRI_SOURCE_DIR "/examples/first.dat");
    ASSERT_EQ(::write(writer_, deck.data(), deck.size()), static_cast<ssize_t>(deck.size()));

    // Waits until the first deck's report is complete, then ends the run.
    const auto until = steady_clock::now() + std::chrono::seconds(120);
    while (readFile(stopped / "report.txt").size() < beforeShutdown.size() &&
           steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kavri.kill(SIGTERM);
    EXPECT_EQ(kavri.wait(), 128 + SIGTERM);

    EXPECT_EQ(readFile(stopped / "punch.txt"), punch);
    EXPECT_EQ(readFile(stopped / "report.txt"), beforeShutdown);
}

TEST_F(SignalStopTest, SignalWhileAStoreWaitsForTheFileEndsTheRunWithTheFileClosed) {
    constexpr int kBasins = 40;
    const fs::path reference = dir_ / "alone";
    const fs::path stopped = dir_ / "stopped";
    fs::create_directory(reference);
    fs::copy_file(KAVRI_SOURCE_DIR "/data/KAVRIT.DAT", reference / "KAVRIT.DAT");
    for (const fs::path& d : {reference, stopped}) {
        ASSERT_TRUE(writeSyntheticDeck(d / "deck.dat", kBasins, "SIG"));
    }
    {
        ChildProcess alone(KAVRI_BINARY_DIR "/kavri", runArguments("deck.dat"), reference.string());
        ASSERT_EQ(alone.wait(), 0);
    }

    // The run reads its decks from a FIFO: a first deck of two basins, which
    // it stores before it waits for the next deck, however slow or fast it
    // runs. Another program then takes the file's write lock, and only then
    // does a second deck come, of the next two basins: the run's next store
    // waits for the lock, signals held.
    const std::string deck = readFile(stopped / "deck.dat");
    const std::size_t first = deck.find("\nBN B0001");
    const std::size_t third = deck.find("\nBN B0003");
    const std::size_t fifth = deck.find("\nBN B0005");
    ASSERT_NE(fifth, std::string::npos);
    const std::string firstDeck = deck.substr(0, third + 1) + "ZZ\n";
    const std::string secondDeck =
        deck.substr(0, first + 1) + deck.substr(third + 1, fifth - third) + "ZZ\n";
    const fs::path fifo = stopped / "deck.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ChildProcess kavri(KAVRI_BINARY_DIR "/kavri", runArguments("deck.fifo"), stopped.string(),
                       false, (stopped / "stderr.txt").string());
    writer_ = openWriter(fifo, std::chrono::seconds(120));
    ASSERT_GE(writer_, 0) << "the program did not open its input";
    ASSERT_TRUE(writeAll(writer_, firstDeck));
    const fs::path file = stopped / "STORMS.RBX";
    const auto until = steady_clock::now() + std::chrono::seconds(120);
    while (readFile(stopped / "report.txt").find("-----RBX---ZWRITE") == std::string::npos &&
           steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const int holder = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // The second basin's store may still hold the lock.
    bool held = false;
    while (!(held = tryFileLock(holder, LockRange::writes, LockKind::exclusive) == 0) &&
           steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(held) << "the run kept the file's write lock";
    ASSERT_TRUE(writeAll(writer_, secondDeck));
    while (!lockWaitedFor(file) && steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(lockWaitedFor(file)) << "the run never waited for the file";
    kavri.kill(SIGTERM);
    EXPECT_EQ(kavri.wait(), 128 + SIGTERM);
    ::close(holder);

    const std::string err = readFile(stopped / "stderr.txt");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(err, m,
                                 std::regex("kavri: SIGTERM received while storing "
                                            "/BENCH RIVER/B([0-9]{4})/PRECIP-INC//5MIN/SIG/ in "
                                            "STORMS.RBX; nothing was stored; the database file "
                                            "is closed.\n"
                                            "kavri: run stopped; 1 storm not stored; see "
                                            "report.txt\n")))
        << err;
    const int waiting = std::stoi(m[1].str());
    ASSERT_GE(waiting, 2);
    // Closed as ZCLOSE does: its statistics end the report.
    EXPECT_NE(readFile(stopped / "report.txt").find("-----RBX---ZCLOSE Unit:  71"),
              std::string::npos);

    EXPECT_EQ(rbxmntCheck(file).status, 0);
    for (int basin = 1; basin <= waiting; ++basin) {
        const std::string series = syntheticSeries(basin, "SIG");
        const std::string got = rbxmntPrint(file, series);
        if (basin < waiting) {
            EXPECT_EQ(got, rbxmntPrint(reference / "STORMS.RBX", series)) << series;
        } else {
            EXPECT_EQ(got.rfind("status 0", 0), std::string::npos) << series << " was stored";
        }
    }
}

TEST_F(SignalStopTest, AFileSizeLimitGivesAWriteErrorInTheReportNotAKill) {
    // A database file larger than the limit the run gets: its next record
    // lies beyond what the run may write. Every store of the deck fails, is
    // undone, and is counted; the file stays as it was.
    const fs::path stopped = dir_ / "stopped";
    ASSERT_TRUE(writeSyntheticDeck(stopped / "fill.dat", 60, "FILL"));
    ASSERT_TRUE(writeSyntheticDeck(stopped / "deck.dat", 3, "MORE"));
    {
        ChildProcess fill(KAVRI_BINARY_DIR "/kavri", runArguments("fill.dat"), stopped.string());
        ASSERT_EQ(fill.wait(), 0);
    }
    const fs::path file = stopped / "STORMS.RBX";
    ASSERT_GT(fs::file_size(file), 256000u);
    const std::string before = readFile(file);

    // 500 blocks of 512 bytes: room for the report of three basins.
    std::string command = "ulimit -f 500; exec " KAVRI_BINARY_DIR "/kavri";
    for (const std::string& a : runArguments("deck.dat")) {
        if (a != "kavri") command += " " + a;
    }
    ChildProcess kavri("/bin/sh", {"sh", "-c", command}, stopped.string(), false,
                       (stopped / "stderr.txt").string());
    EXPECT_EQ(kavri.wait(), 1);  // stores not made, not SIGXFSZ (128 + 25)
    const std::string failed =
        "RBX: nothing is written to STORMS.RBX: a write failed (File too large); the store was "
        "undone, the file is as it was before it";
    const std::string report = readFile(stopped / "report.txt");
    EXPECT_NE(report.find(" " + failed), std::string::npos);
    const std::string errors = readFile(stopped / "stderr.txt");
    EXPECT_NE(errors.find(failed), std::string::npos);
    EXPECT_NE(errors.find("kavri: 3 storms not stored; see report.txt"), std::string::npos)
        << errors;
    EXPECT_EQ(readFile(file), before);
    EXPECT_FALSE(fs::exists(stopped / "STORMS.RBX-JOURNAL"));
    EXPECT_EQ(rbxmntCheck(file).status, 0);
}

}  // namespace
}  // namespace kavri::test
