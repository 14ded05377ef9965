// A run given a torn database file (a copy cut short) stores nothing into
// it: every basin that would have stored counts as not stored, the run
// exits with 1, standard error says what is wrong and where to look, and
// the file is left as it was; reading it still works.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "child_process.h"
#include "file_checks.h"
#include "golden_support/golden_files.h"
#include "synthetic_runs.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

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

}  // namespace
}  // namespace kavri::test
