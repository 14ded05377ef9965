// kavri-figures on a full disk: every figure and the page are written whole
// or not at all, so that the files of an earlier run stay byte for byte,
// and the run ends with exit status 1 and the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "figures/figures_fixture.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

using FiguresFullDiskTest = FiguresTest;

std::map<std::string, std::string> filesIn(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        out[e.path().filename().string()] = readText(e.path());
    }
    return out;
}

TEST_F(FiguresFullDiskTest, EarlierFiguresStayAsTheyWere) {
    fs::copy_file(fixture("small.results.json"), dir_ / "run.json");
    const std::vector<std::string> args = {"run.json", "--format", "svg,pdf,png", "--html"};
    ASSERT_EQ(runIn(dir_, figuresProgram(), args).status, 0);
    const std::map<std::string, std::string> before = filesIn(dir_);
    ASSERT_EQ(before.size(), 14u);  // the results, 4 figures in 3 formats, the page
    // Files of at most 512 bytes: none of them fits.
    std::string command = "ulimit -f 1; exec '" + figuresProgram().string() + "'";
    for (const std::string& a : args) {
        command += " " + a;
    }
    const Outcome r = runIn(dir_, "sh", {"-c", command});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("cannot write W_FORK_CO-map.svg: File too large"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("cannot write report.html: File too large"), std::string::npos) << r.err;
    EXPECT_TRUE(filesIn(dir_) == before) << "a file changed, was added or was lost";
}

}  // namespace
}  // namespace kavri::test
