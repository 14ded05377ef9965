// A run given a torn database file (a copy cut short) stores nothing into
// it: every basin that would have stored counts as not stored, the run
// exits with 1, standard error says what is wrong and where to look, and
// the file is left as it was; reading it still works.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "child_process.h"
#include "crash_store.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "file_checks.h"
#include "golden_support/golden_files.h"
#include "rbxmnt/program.h"
#include "synthetic_runs.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

void writeFileBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(RefusedFileTest, ATornFileIsNeverWrittenIntoAndEveryStoreCounts) {
    ::setenv("SOURCE_DATE_EPOCH", std::to_string(kGoldenEpoch).c_str(), 1);
    std::string pattern = (fs::temp_directory_path() / "refused-file-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    fs::copy_file(KAVRI_SOURCE_DIR "/data/KAVRIT.DAT", dir / "KAVRIT.DAT");
    ASSERT_TRUE(writeSyntheticDeck(dir / "fill.dat", 10, "FILL"));
    ASSERT_TRUE(writeSyntheticDeck(dir / "deck.dat", 3, "MORE"));
    const auto run = [&](const std::string& deck) {
        ChildProcess kavri(KAVRI_BINARY_DIR "/kavri",
                           {"kavri", "INPUT=" + deck, "OUTPUT=report.txt", "PUNCH=punch.txt",
                            "RBXFILE=storms.rbx"},
                           dir.string(), false, (dir / "stderr.txt").string());
        return kavri.wait();
    };
    ASSERT_EQ(run("fill.dat"), 0);
    const fs::path file = dir / "STORMS.RBX";
    const std::uintmax_t whole = fs::file_size(file);
    fs::resize_file(file, whole / 2);
    const std::string torn = readFile(file);

    EXPECT_EQ(run("deck.dat"), 1);
    const std::string errors = readFile(dir / "stderr.txt");
    EXPECT_NE(errors.find("RBX: nothing is written to STORMS.RBX: the file is damaged: it is " +
                          std::to_string(whole / 2) + " bytes long, short of the"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("(the file was cut short); run rbxmnt check"), std::string::npos);
    EXPECT_NE(errors.find("kavri: 3 storms not stored; see report.txt"), std::string::npos);
    EXPECT_EQ(readFile(file), torn);
    // Reading commands still read it, and find it damaged.
    const CheckOutcome check = rbxmntCheck(file);
    EXPECT_NE(check.status, 0);
    EXPECT_FALSE(check.problems.empty());
    fs::remove_all(dir);
}

TEST(RefusedFileTest, SqueezeAndCheckUndoTheStoreOfAWriterCutShortAndCheckReportsIt) {
    std::string pattern = (fs::temp_directory_path() / "journal-check-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path file = dir / "J.RBX";
    const auto open = [&](LibraryState& lib, std::array<int32_t, kIfltabProgram>& t) {
        setMessageSink(lib, [](int32_t, const std::string&) {});
        int32_t status = 0;
        ZOPEN(lib, t, file.string(), status);
        return status;
    };
    {
        LibraryState lib;
        std::array<int32_t, kIfltabProgram> t{};
        ASSERT_EQ(open(lib, t), 0);
        ASSERT_EQ(crash::storeSeries(lib, t, {1, 1}), 0);
        ZCLOSE(lib, t);
    }
    const std::string before = readFile(file);
    // A writer ends at the third write of its store, as a killed one would.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LibraryState lib;
        std::array<int32_t, kIfltabProgram> t{};
        if (open(lib, t) != 0) _exit(1);
        lib.handles.writeSeam().arm(3, WriteSeam::Action::endProcess);
        crash::storeSeries(lib, t, {2, 1});
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), WriteSeam::kEndedStatus);
    ASSERT_TRUE(fs::exists(file.string() + "-JOURNAL"));
    const std::string journal = readFile(file.string() + "-JOURNAL");

    // Check undoes it, and reports what it found.
    const std::string cut = readFile(file);
    const CheckOutcome check = rbxmntCheck(file);
    EXPECT_EQ(check.status, 1);
    EXPECT_TRUE(std::any_of(check.problems.begin(), check.problems.end(), [](const std::string& p) {
        return p.find("the journal of an unfinished store lay beside the file") !=
                   std::string::npos &&
               p.find("it was rolled back before the check") != std::string::npos;
    }));
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(rbxmntCheck(file).status, 0);
    // Squeezed as it lies, the half-made store would be kept: the squeeze
    // undoes it first.
    writeFileBytes(file, cut);
    writeFileBytes(file.string() + "-JOURNAL", journal);
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(rbxmnt::runRbxmnt({"squeeze", file.string()}, in, out, err), 0) << err.str();
    EXPECT_NE(err.str().find("the unfinished store of a program that stopped was undone"),
              std::string::npos)
        << err.str();
    EXPECT_FALSE(fs::exists(file.string() + "-JOURNAL"));
    EXPECT_EQ(rbxmntCheck(file).status, 0);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kavri::test
