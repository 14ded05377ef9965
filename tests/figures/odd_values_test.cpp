// Results with values no run of kavri writes but a file may hold: the
// program still exits 0 and every file it writes is well-formed, with no
// undefined behaviour (the sanitizer build runs this too).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "figures/figures_fixture.h"
#include "figures/program.h"

namespace kavri::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Parsed afresh on each call, so one case's changes never reach the next.
json smallResults() {
    return json::parse(readText(fixture("small.results.json")));
}

// The reference points into doc, so a change through it alters the document that is written out
// afterwards.
json& firstBasin(json& doc) {
    return doc["decks"][0]["basins"][0];
}

using OddValuesTest = FiguresTest;

TEST_F(OddValuesTest, DrawWithoutFault) {
    const struct {
        const char* what;
        void (*change)(json& basin);
        const char* note;  // on standard error, or ""
    } cases[] = {
        {"huge coordinates",
         [](json& b) {
             // Each value fits a double, but the width does not: 1.5e308 minus -1.5e308 is 3e308,
             // above the largest double of about 1.8e308, and becomes infinite.
             b["boundary"]["pointsMapUnits"] = {{-1.5e308, 0}, {1.5e308, 0}, {0, 1e300}};
             b["storm"]["centreMapUnits"] = {1e300, -1e300};
         },
         "no map figure: the boundary's coordinates are beyond"},
        {"one boundary point, no area",
         [](json& b) {
             b["boundary"]["pointsMapUnits"] = {{3, 3}};
         },
         ""},
        {"isohyets of no size and negative size",
         [](json& b) {
             // Three different oddities on three isohyets: a zero axis, a negative axis and an
             // empty list of depths.
             b["storm"]["isohyets"][0]["semiMajorMiles"] = 0;
             b["storm"]["isohyets"][1]["semiMinorMiles"] = -5;
             b["storm"]["isohyets"][2]["depthsInches"] = json::array();
         },
         ""},
        {"no isohyets, a centre far away",
         [](json& b) {
             b["storm"]["isohyets"] = json::array();
             b["storm"]["centreMapUnits"] = {1e6, 1e6};
         },
         ""},
        {"areas not above 0 on the log axes",
         [](json& b) {
             // Neither 0 nor a negative number has a finite logarithm, so these areas have no
             // place on a log axis.
             b["pmp"]["areasSquareMiles"] = {0, -1, 0, 0, 0, 0, 0};
             b["areaScan"][0]["stormAreaSquareMiles"] = -10;
             b["storm"]["areaSquareMiles"] = 0;
         },
         ""},
        {"huge depths and times",
         [](json& b) {
             b["hyetograph"]["valuesInches"][0] = 1e308;
             b["hyetograph"]["valuesInches"][1] = -1e308;
             b["hyetograph"]["minutesFromStart"][11] = 1e300;
             // One second before the year 10000, so times counted from this start run past
             // four-digit years.
             b["hyetograph"]["start"] = "9999-12-31T23:59:59";
             b["storm"]["peakSumInches"] = 1e308;
             b["pmp"]["depthsInches"][0][0] = -1e308;
         },
         ""},
        {"a start that is no date and 864 values",
         [](json& b) {
             json& h = b["hyetograph"];
             h["start"] = "31/12/1999";
             h["times"] = json::array();
             h["intervalMinutes"] = 5;
             h["valuesInches"] = json::array();
             h["minutesFromStart"] = json::array();
             // 864 steps of 5 minutes make 4320 minutes, or 72 hours. Both lists grow together
             // because the reader wants one time per value. The depths cycle from 0 to 0.16, with
             // 0 at every 17th step.
             for (int i = 1; i <= 864; ++i) {
                 h["valuesInches"].push_back(0.01 * (i % 17));
                 h["minutesFromStart"].push_back(5 * i);
             }
         },
         ""},
    };
    for (const auto& c : cases) {
        json doc = smallResults();
        c.change(firstBasin(doc));
        const fs::path out = dir_ / "out";
        // Without this the listing below would also show files of the case before.
        fs::remove_all(out);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // runFigures opens it.
        std::ofstream(dir_ / "odd.json") << doc.dump();
        std::ostringstream o, e;
        const int status =
            figures::runFigures({(dir_ / "odd.json").string(), "-o", out.string(), "--format",
                                 "svg,png", "--html", "--png-width", "200"},
                                o, e);
        EXPECT_EQ(status, 0) << c.what << ": " << e.str();
        // An empty note is found in any text, so those cases put no condition on standard error.
        EXPECT_NE(e.str().find(c.note), std::string::npos) << c.what << ": " << e.str();
        for (const std::string& name : listing(out)) {
            if (fs::path(name).extension() == ".svg") {
                std::string error;
                // The elements are not needed here; only the error text tells whether the file is
                // well-formed.
                parseXml(readText(out / name), error);
                EXPECT_EQ(error, "") << c.what << ": " << name;
            } else if (fs::path(name).extension() == ".png") {
                // decodePng gives width 0 for a file it cannot decode, so this one comparison
                // covers both decoding and size.
                EXPECT_EQ(decodePng(out / name).width, 200) << c.what << ": " << name;
            }
        }
    }
}

}  // namespace
}  // namespace kavri::test
