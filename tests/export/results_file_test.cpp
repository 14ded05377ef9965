// The results file (J=) as a user meets it: a deck with errors lists them and
// marks its basins not computed; a file that cannot be written is an error
// and a non-zero exit status, with every other output as it is without J=
// and no file lost or left half written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "golden_support/golden_files.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;

const fs::path kProgram = fs::path(KAVRI_BINARY_DIR) / "kavri";
const fs::path kSource = KAVRI_SOURCE_DIR;

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct RunEnd {
    int status = -1;
    std::string err;
};

class ResultsFileRun : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kavri-results-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // A directory of its own with the deck and the table file.
    fs::path place(const std::string& name, const fs::path& deck) {
        const fs::path work = dir_ / name;
        fs::create_directories(work);
        fs::copy_file(deck, work / "deck.dat");
        fs::copy_file(kSource / "data" / "KAVRIT.DAT", work / "KAVRIT.DAT");
        return work;
    }

    // The program on deck.dat in work, with extra arguments; before is run
    // first in the shell (a ulimit).
    RunEnd run(const fs::path& work, const std::string& extra, const std::string& before = "") {
        const std::string command = "cd '" + work.string() + "' && " + before +
                                    "SOURCE_DATE_EPOCH=668164023 '" + kProgram.string() +
                                    "' INPUT=deck.dat OUTPUT=report.txt PUNCH=punch.txt "
                                    "RBXFILE=storms.rbx " +
                                    extra + " </dev/null >console.txt 2>err.txt";
        const int status = std::system(("sh -c \"" + command + "\"").c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(work / "err.txt")};
    }

    // The outputs of two runs are the same, byte for byte.
    static void expectSameOutputs(const fs::path& a, const fs::path& b) {
        for (const char* name : {"report.txt", "punch.txt", "STORMS.RBX", "console.txt"}) {
            EXPECT_EQ(readFile(a / name), readFile(b / name)) << name;
        }
    }

    // The names in work, the temporary ones of a results file among them.
    static std::vector<std::string> names(const fs::path& work) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(work)) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir_;
};

TEST_F(ResultsFileRun, ADeckWithErrorsListsThemAndComputesNothing) {
    const fs::path work = place("errors", kSource / "tests/golden/driver_cases/deck.dat");
    const RunEnd done = run(work, "J=results.json");
    EXPECT_EQ(done.status, 1);
    const auto json = nlohmann::json::parse(readFile(work / "results.json"));
    EXPECT_EQ(json["run"]["exitStatus"], 1);
    // The deck's passes: BAD (ERROR 6 on its BA card, line 3), then GOOD,
    // which is read but not computed after it; one deck per ZZ card after.
    struct Pass {
        int deck;
        std::string name;
        std::vector<int> errors;
    };
    const std::vector<Pass> passes = {
        {1, "BAD", {6}}, {1, "GOOD", {}}, {2, "ORIEN", {1}}, {3, "NONE", {2}}, {4, "BOTH", {2, 1}},
    };
    std::vector<Pass> found;
    for (const auto& deck : json["decks"]) {
        for (const auto& basin : deck["basins"]) {
            std::vector<int> errors;
            for (const auto& e : basin["errors"]) errors.push_back(e["number"].get<int>());
            found.push_back(
                {deck["number"].get<int>(), basin["name"].get<std::string>().substr(3), errors});
            EXPECT_FALSE(basin["computed"].get<bool>()) << basin["name"];
            EXPECT_TRUE(basin["storm"].is_null());
            EXPECT_TRUE(basin["hyetograph"].is_null());
            EXPECT_TRUE(basin["punchCards"].empty());
            EXPECT_TRUE(basin["database"].is_null());
        }
    }
    ASSERT_EQ(found.size(), passes.size());
    for (std::size_t i = 0; i < passes.size(); ++i) {
        EXPECT_EQ(found[i].deck, passes[i].deck) << i;
        EXPECT_EQ(found[i].name, passes[i].name) << i;
        EXPECT_EQ(found[i].errors, passes[i].errors) << i;
    }
    const auto& bad = json["decks"][0]["basins"][0]["errors"][0];
    EXPECT_EQ(bad["card"], 3);
    EXPECT_EQ(bad["lines"], nlohmann::json::array({"*** KAVRI ERROR 6 --- BA CARD NO.   3",
                                                   "BASIN AREA ON BA CARD IS NOT GREATER THAN "
                                                   "ZERO.",
                                                   "AREA =      0.000"}));
}

// A results file that cannot be written: the message, status 1, and the
// other outputs as a run without J= makes them.
TEST_F(ResultsFileRun, AFileThatCannotBeWrittenIsAnErrorAndChangesNothingElse) {
    const fs::path deck = kSource / "examples" / "first.dat";
    const fs::path plain = place("plain", deck);
    ASSERT_EQ(run(plain, "").status, 0);
    struct Case {
        const char* what;
        std::string target;
    };
    const std::vector<Case> cases = {
        {"a directory", "taken"},
        {"in a directory that does not exist", "missing/results.json"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const fs::path work = place("case" + std::to_string(i), deck);
        fs::create_directories(work / "taken");
        writeFile(work / "taken" / "kept.txt", "kept\n");
        const std::vector<std::string> before = names(work);
        const RunEnd done = run(work, "J=" + c.target);
        EXPECT_EQ(done.status, 1);
        EXPECT_NE(
            done.err.find("kavri: the results file " + c.target + " (JSON) was not written: "),
            std::string::npos)
            << done.err;
        expectSameOutputs(plain, work);
        EXPECT_EQ(readFile(work / "taken" / "kept.txt"), "kept\n");
        std::vector<std::string> after = names(work);
        std::erase_if(after, [](const std::string& n) {
            return n == "report.txt" || n == "punch.txt" || n == "STORMS.RBX" ||
                   n == "console.txt" || n == "err.txt";
        });
        EXPECT_EQ(after, before);
    }
}

// A write cut short (here by a file-size limit of 25,600 bytes that the
// report of the example without its plot, 23,650 bytes, stays under and its
// results file, 29,173 bytes, does not) leaves the old results file whole,
// and no temporary file beside it.
TEST_F(ResultsFileRun, AWriteCutShortKeepsTheOldFile) {
    std::string deck = readFile(kSource / "examples" / "first.dat");
    deck.erase(deck.find("PL    3."), 9);
    writeFile(dir_ / "no_plot.dat", deck);
    const fs::path work = place("cut", dir_ / "no_plot.dat");
    writeFile(work / "results.json", "{\"old\": true}\n");
    const RunEnd done = run(work, "J=results.json", "ulimit -f 50 && ");
    EXPECT_EQ(done.status, 1);
    EXPECT_NE(done.err.find("kavri: the results file results.json (JSON) was not written: "),
              std::string::npos)
        << done.err;
    EXPECT_EQ(readFile(work / "results.json"), "{\"old\": true}\n");
    for (const std::string& name : names(work)) {
        EXPECT_FALSE(name.starts_with(".results.json")) << name;
    }
    // Without the limit the same command replaces it.
    EXPECT_EQ(run(work, "J=results.json").status, 0);
    const auto json = nlohmann::json::parse(readFile(work / "results.json"));
    EXPECT_EQ(json["format"], "kavri-results");
}

// A run stopped in a basin (its database file refused) still writes the
// file, with the stop's status, the basin as far as it got and, in words,
// why the database file was refused (also on standard error).
TEST_F(ResultsFileRun, ARunStoppedInABasinWritesWhatItHad) {
    const fs::path work = place("stopped", kSource / "examples" / "first.dat");
    writeFile(work / "STORMS.RBX", "not a database file\n");
    const RunEnd done = run(work, "J=results.json");
    EXPECT_EQ(done.status, 1);
    EXPECT_EQ(readFile(work / "STORMS.RBX"), "not a database file\n");
    const auto json = nlohmann::json::parse(readFile(work / "results.json"));
    EXPECT_EQ(json["run"]["exitStatus"], 1);
    const auto& basin = json["decks"][0]["basins"][0];
    EXPECT_FALSE(basin["computed"].get<bool>());
    EXPECT_EQ(basin["hyetograph"]["valuesInches"].size(), 72u);
    EXPECT_EQ(basin["punchCards"].size(), 9u);  // punched before the store was tried
    const std::string why =
        "it is not a database file (its first words are not a database file's header, or it "
        "holds records but has lost its file size); it is left as it is";
    EXPECT_EQ(basin["database"], nlohmann::json::parse(R"({"file": "STORMS.RBX", "pathname": null,
        "stored": false, "refusal": ")" + why + R"("})"));
    EXPECT_NE(done.err.find("KAVRI STOPPED: DATABASE FILE STORMS.RBX CANNOT BE USED (ZOPEN "
                            "STATUS -4): " +
                            why + "\n"),
              std::string::npos)
        << done.err;
}

TEST_F(ResultsFileRun, TheDeckIsNoResultsFile) {
    const fs::path work = place("deck", kSource / "examples" / "first.dat");
    const std::string deck = readFile(work / "deck.dat");
    const RunEnd done = run(work, "J=deck.dat");
    EXPECT_EQ(done.status, 2);
    EXPECT_NE(done.err.find("JSON=deck.dat is the deck (INPUT=deck.dat); refused"),
              std::string::npos)
        << done.err;
    EXPECT_EQ(readFile(work / "deck.dat"), deck);
    EXPECT_FALSE(fs::exists(work / "report.txt"));
}

// Warnings as a user meets them: a second basin without its own SC and HO
// cards takes the first basin's storm centre (5, 5), which lies outside its
// square 20..30 by 0..10, and its preferred orientation 200; the first
// basin's ZW card has a key G. Each warning is on standard error and in the
// basin's results; --strict makes the run end with status 1 and counts them,
// and neither changes the report, the punch file or the database file.
TEST_F(ResultsFileRun, WarningsGoToStandardErrorAndTheResultsFile) {
    const fs::path deck = kSource / "tests/export/decks/two_basins_one_centre.dat";
    const fs::path plain = place("plain", deck);
    const RunEnd quiet = run(plain, "");
    EXPECT_EQ(quiet.status, 0);
    const std::string warnings =
        "kavri: warning: ZW card 14, 'G=GAUGE 2': the key G is not one of A to F; ignored.\n"
        "kavri: warning: basin TWO has no SC card: its storm centre (5, 5) is carried over from "
        "basin ONE.\n"
        "kavri: warning: basin TWO has no HO card: its preferred orientation 200 is carried over "
        "from basin ONE.\n"
        "kavri: warning: basin TWO: the storm centre (5, 5) lies outside the basin's boundary.\n";
    EXPECT_EQ(quiet.err, warnings);

    const fs::path strict = place("strict", deck);
    const RunEnd done = run(strict, "--strict J=results.json");
    EXPECT_EQ(done.status, 1);
    EXPECT_EQ(done.err, warnings + "kavri: 4 warnings (--strict); see report.txt\n");
    expectSameOutputs(plain, strict);

    const auto json = nlohmann::json::parse(readFile(strict / "results.json"));
    EXPECT_EQ(json["run"]["strict"], true);
    EXPECT_EQ(json["run"]["warningCount"], 4);
    EXPECT_EQ(json["run"]["exitStatus"], 1);
    const auto& basins = json["decks"][0]["basins"];
    ASSERT_EQ(basins.size(), 2u);
    const auto& zw = basins[0]["warnings"];
    ASSERT_EQ(zw.size(), 1u);
    EXPECT_EQ(zw[0], nlohmann::json::parse(R"({"line": 14, "code": "ZW", "field": null,
        "typed": "G=GAUGE 2", "value": null, "kind": "zw-key",
        "message": "ZW card 14, 'G=GAUGE 2': the key G is not one of A to F; ignored."})"));
    std::vector<std::string> kinds;
    for (const auto& w : basins[1]["warnings"]) {
        kinds.push_back(w["kind"].get<std::string>());
        EXPECT_TRUE(w["line"].is_null());
        EXPECT_EQ(w["message"].get<std::string>().substr(0, 9), "basin TWO");
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"storm-centre-carried", "orientation-carried",
                                               "storm-centre-outside"}));
    EXPECT_TRUE(basins[1]["computed"].get<bool>());  // still computed and written
}

// Deck text that is not UTF-8 (Latin-1 bytes in a comment card, the basin
// name and a ZW part): the results file is still written and valid, each bad
// byte as U+FFFD, and every other output is as without J=.
TEST_F(ResultsFileRun, TextThatIsNotUtf8IsWrittenValid) {
    std::string deck = readFile(kSource / "examples" / "first.dat");
    deck = "** caf\xe9 au lait\n" + deck;
    deck.replace(deck.find("BN CREEK"), 8, "BN CR\xe9\xe9K");
    deck.replace(deck.find("F=FIRST DECK"), 12, "F=FIRST \xff DECK");
    writeFile(dir_ / "latin1.dat", deck);
    const fs::path plain = place("plain", dir_ / "latin1.dat");
    const fs::path json = place("json", dir_ / "latin1.dat");
    EXPECT_EQ(run(plain, "").status, 0);
    const RunEnd done = run(json, "J=results.json");
    EXPECT_EQ(done.status, 0) << done.err;
    expectSameOutputs(plain, json);
    const auto results = nlohmann::json::parse(readFile(json / "results.json"));  // strict UTF-8
    const auto& basin = results["decks"][0]["basins"][0];
    const std::string fffd = "\xef\xbf\xbd";
    EXPECT_EQ(basin["name"], "   CR" + fffd + fffd + "K");
    EXPECT_EQ(basin["comments"][0]["text"], "** caf" + fffd + " au lait");
    EXPECT_NE(basin["database"]["pathname"].get<std::string>().find("/FIRST " + fffd + " DECK/"),
              std::string::npos);
}

// A basin whose comment cards carry a georeference (the plane a Lambert
// azimuthal equal-area in miles about 45 N, 100 W): the results file names
// it and gives the storm centre, 5 miles east of the plane's origin, in
// longitude and latitude. By hand: the parallel's radius at 45 degrees on
// WGS 84 is N cos 45 = 4,517,590 m, so 8,046.72 m east is 0.10206 degrees
// of longitude; the latitude falls by under 0.0001 degree.
TEST_F(ResultsFileRun, AGeoreferencedBasinHasItsStormCentreInDegrees) {
    const fs::path work = place("geo", kSource / "tests/export/decks/georeferenced.dat");
    const RunEnd done = run(work, "J=results.json");
    EXPECT_EQ(done.status, 0) << done.err;
    const auto basin =
        nlohmann::json::parse(readFile(work / "results.json"))["decks"][0]["basins"][0];
    EXPECT_EQ(basin["georeference"]["sourceCrs"], "EPSG:4326");
    EXPECT_EQ(basin["georeference"]["plane"],
              "+proj=laea +lat_0=45 +lon_0=-100 +x_0=0 +y_0=0 +datum=WGS84 +units=mi +no_defs");
    ASSERT_EQ(basin["storm"]["centreMapUnits"], nlohmann::json::array({5.0, 0.0}));
    const auto& lonLat = basin["stormCentreLonLat"];
    ASSERT_EQ(lonLat.size(), 2u);
    EXPECT_NEAR(lonLat[0].get<double>(), -100.0 + 0.10206, 0.0001);
    EXPECT_NEAR(lonLat[1].get<double>(), 45.0, 0.0001);
    EXPECT_LT(lonLat[1].get<double>(), 45.0);

    // Without the GEO cards neither key is there.
    const fs::path plain = place("plain", kSource / "examples" / "first.dat");
    ASSERT_EQ(run(plain, "J=results.json").status, 0);
    const auto other =
        nlohmann::json::parse(readFile(plain / "results.json"))["decks"][0]["basins"][0];
    EXPECT_FALSE(other.contains("georeference"));
    EXPECT_FALSE(other.contains("stormCentreLonLat"));
}

// PROJ is loaded by the run that needs it alone: one whose results file has
// a georeferenced basin. (The dynamic linker's log names every library it
// loads.)
TEST_F(ResultsFileRun, OnlyAResultsFileWithAGeoreferencedBasinLoadsProj) {
    const struct {
        const char* deck;
        const char* keyword;
        bool loadsProj;
    } cases[] = {
        {"examples/first.dat", "", false},
        {"examples/first.dat", "J=results.json", false},
        {"tests/export/decks/georeferenced.dat", "", false},
        {"tests/export/decks/georeferenced.dat", "J=results.json", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.deck) + " " + c.keyword);
        const fs::path work = place("run" + std::to_string(n++), kSource / c.deck);
        const RunEnd done = run(work, c.keyword, "LD_DEBUG=libs ");
        EXPECT_EQ(done.status, 0) << done.err;
        EXPECT_EQ(done.err.find("libproj") != std::string::npos, c.loadsProj);
    }
}

// Without PROJ (no such library, or a library that is not PROJ) the run says
// so once on standard error, and its results file leaves out the storm
// centres in degrees and nothing else; every other output is as with PROJ.
TEST_F(ResultsFileRun, WithoutProjOnlyTheDegreesAreLeftOut) {
    const std::string deck = readFile(kSource / "tests/export/decks/georeferenced.dat");
    writeFile(dir_ / "two.dat", deck + deck);  // two decks, a georeferenced basin each
    const fs::path with = place("with", dir_ / "two.dat");
    ASSERT_EQ(run(with, "J=results.json").status, 0);
    nlohmann::json expected = nlohmann::json::parse(readFile(with / "results.json"));
    ASSERT_EQ(expected["decks"].size(), 2u);
    for (auto& d : expected["decks"]) {
        ASSERT_TRUE(d["basins"][0].contains("stormCentreLonLat"));
        d["basins"][0].erase("stormCentreLonLat");
    }

    const struct {
        const char* library;
        const char* why;
    } cases[] = {
        {"/nonexistent/libproj.so", "/nonexistent/libproj.so: cannot open shared object file"},
        {"libm.so.6", "undefined symbol: proj_context_create"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        const fs::path work = place("without" + std::to_string(n++), dir_ / "two.dat");
        const RunEnd done =
            run(work, "J=results.json", std::string("KAVRI_PROJ_LIBRARY=") + c.library + " ");
        EXPECT_EQ(done.status, 0);
        const std::string start = "kavri: PROJ could not be loaded (";
        const std::string end =
            "): the results file gives no storm centre in longitude and latitude\n";
        EXPECT_EQ(done.err.rfind(start, 0), 0u) << done.err;
        EXPECT_NE(done.err.find(c.why), std::string::npos) << done.err;
        EXPECT_EQ(std::count(done.err.begin(), done.err.end(), '\n'), 1) << done.err;
        EXPECT_TRUE(done.err.size() >= end.size() &&
                    done.err.compare(done.err.size() - end.size(), end.size(), end) == 0)
            << done.err;
        EXPECT_EQ(nlohmann::json::parse(readFile(work / "results.json")), expected);
        expectSameOutputs(with, work);
    }
}

}  // namespace
}  // namespace kavri::test
