// Subbasins through the whole driver: the basin's storm over each subbasin
// equals a basin pass of the subbasin's outline with that storm fixed on its
// cards, to the last bit; pieces that tile the basin average to the basin's
// depths; the checks warn on standard error.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "dbstore/library_state.h"
#include "driver/driver.h"
#include "driver/driver_calls.h"
#include "driver/internal_files.h"
#include "export/exporter.h"
#include "golden_support/golden_files.h"
#include "run_files.h"

namespace kavri {
namespace {

struct Piece {
    std::string name;
    std::string sx;
    std::string sy;
};

// A 20 by 10 rectangle at 1.5 miles a unit, cut into a west part, a
// north-east part and two triangles (one given clockwise).
const std::vector<Piece> kPieces = {
    {"WEST", "0 8 8 0", "0 0 10 10"},
    {"NORTHE", "8 20 20 8", "5 5 10 10"},
    {"SOUTHE", "8 20 20", "0 0 5"},
    {"MIDDLE", "8 20 8", "0 5 5"},  // clockwise
};

const std::vector<std::string> kStormCards = {
    "HP 10 26.0 31.0 35.0 39.5 42.0",
    "HP 200 20.5 25.0 29.0 33.5 36.0",
    "HP 1000 15.0 19.5 23.5 28.0 30.5",
    "HP 5000 9.5 13.0 17.0 21.5 24.0",
    "HP 10000 7.5 10.5 14.0 18.5 21.0",
    "HP 20000 5.5 8.0 11.0 15.0 17.5",
    "HO 200",
};

// Keeps every basin pass's results.
class Keeper : public Exporter {
  public:
    explicit Keeper(std::vector<BasinResults>& kept) : kept_(kept) {}
    void passEnded(ProgramContext&, const BasinResults& results) override {
        kept_.push_back(results);
    }

  private:
    std::vector<BasinResults>& kept_;
};

std::vector<BasinResults> run(const std::vector<std::string>& deck, std::string* errors = nullptr,
                              std::vector<std::string>* report = nullptr) {
    LibraryState lib;
    test::RunFiles files;
    files.openDeckAndReport(deck);
    files.copyTables();
    files.ctx().clock.setOverride(utcFromEpochSeconds(test::kGoldenEpoch));
    openInternalFiles(files.ctx(), files.file("KAVRIT.DAT"));
    std::vector<BasinResults> kept;
    DriverCalls calls = builtDriverCalls(lib);
    calls.exporters.push_back(std::make_unique<Keeper>(kept));
    runDriver(lib, files.ctx(), calls);
    if (errors != nullptr) *errors = files.consoleErrors();
    if (report != nullptr) *report = test::readLines(files.file("report.txt"));
    return kept;
}

// The watershed deck: the basin, its storm searched about a given centre,
// and the pieces as subbasins.
std::vector<std::string> watershedDeck(const std::string& timing,
                                       const std::vector<Piece>& pieces) {
    std::vector<std::string> deck{"*FREE",        "BN WHOLE",    "BS 1.5",   "BX 0 20 20 0",
                                  "BY 0 0 10 10", "SC 6.5 4.25", "SA 0 0 3", timing};
    deck.insert(deck.end(), kStormCards.begin(), kStormCards.end());
    for (const Piece& p : pieces) {
        deck.push_back("SB " + p.name);
        deck.push_back("SX " + p.sx);
        deck.push_back("SY " + p.sy);
    }
    deck.push_back("ZZ");
    return deck;
}

// A value as a card field that reads back as exactly that value.
std::string exactField(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.8g", static_cast<double>(value));
    const std::string field(text);
    EXPECT_LE(field.size(), 8u) << field;
    EXPECT_EQ(std::stof(field), value) << field;
    return field;
}

template <typename A>
void expectSameBits(const A& expected, const A& actual, const char* what) {
    for (std::size_t i = 0; i < expected.values().size(); ++i) {
        EXPECT_EQ(std::bit_cast<uint32_t>(expected.values()[i]),
                  std::bit_cast<uint32_t>(actual.values()[i]))
            << what << " " << i + 1 << ": " << expected.values()[i] << " vs " << actual.values()[i];
    }
}

TEST(SubbasinRun, EachSubbasinEqualsABasinPassWithTheStormFixed) {
    for (const std::string timing : {"ST 60 0.30 7 1.1", "ST 360 0.30 6"}) {
        SCOPED_TRACE(timing);
        const std::vector<BasinResults> whole = run(watershedDeck(timing, kPieces));
        ASSERT_EQ(whole.size(), 1u);
        const BasinResults& basin = whole[0];
        ASSERT_TRUE(basin.computed);
        ASSERT_EQ(basin.subbasins.size(), kPieces.size());

        // Each piece as a basin of its own, the chosen storm on its SA and
        // SC cards.
        std::vector<std::string> deck{"*FREE"};
        for (const Piece& p : kPieces) {
            deck.insert(
                deck.end(),
                {"BN " + p.name, "BS 1.5", "BX " + p.sx, "BY " + p.sy, "SC 6.5 4.25",
                 "SA " + exactField(basin.storm.SA) + " " + exactField(basin.storm.ORIENT) + " 3",
                 timing});
            deck.insert(deck.end(), kStormCards.begin(), kStormCards.end());
        }
        deck.push_back("ZZ");
        const std::vector<BasinResults> separate = run(deck);
        ASSERT_EQ(separate.size(), kPieces.size());
        for (std::size_t i = 0; i < kPieces.size(); ++i) {
            SCOPED_TRACE(kPieces[i].name);
            const SubbasinResults& sub = basin.subbasins[i];
            const BasinResults& alone = separate[i];
            ASSERT_TRUE(sub.computed);
            ASSERT_TRUE(alone.computed);
            EXPECT_EQ(alone.storm.SA, basin.storm.SA);
            EXPECT_EQ(alone.storm.ORIENT, basin.storm.ORIENT);
            EXPECT_EQ(std::bit_cast<uint32_t>(sub.area),
                      std::bit_cast<uint32_t>(alone.boundary.BAREA));
            expectSameBits(alone.storm.AREAIN, sub.AREAIN, "AREAIN");
            Array1<float, ISOHYT::NINC> averages;
            for (int j = 1; j <= ISOHYT::NINC; ++j) averages(j) = alone.storm.AVGDEP(j);
            expectSameBits(averages, sub.AVGDEP, "AVGDEP");
            EXPECT_EQ(sub.tabulated, alone.temporal.tabulated);
            expectSameBits(alone.temporal.AVGDD, sub.AVGDD, "AVGDD");
            expectSameBits(alone.temporal.HYET, sub.HYET, "HYET");
            // The outline as used: counter-clockwise, as the basin pass
            // turned it.
            expectSameBits(alone.boundary.BX, sub.SX, "SX");
            expectSameBits(alone.boundary.BY, sub.SY, "SY");
        }
    }
}

TEST(SubbasinRun, PiecesThatTileTheBasinAverageToItsDepths) {
    std::string errors;
    const std::vector<BasinResults> whole =
        run(watershedDeck("ST 60 0.30 7 1.1", kPieces), &errors);
    ASSERT_EQ(whole.size(), 1u);
    const BasinResults& basin = whole[0];
    EXPECT_EQ(errors, "");
    double area = 0.0;
    for (const SubbasinResults& sub : basin.subbasins) area += sub.area;
    EXPECT_NEAR(area, basin.boundary.BAREA, 1e-4 * basin.boundary.BAREA);
    for (int j = 1; j <= ISOHYT::NINC; ++j) {
        double volume = 0.0;
        for (const SubbasinResults& sub : basin.subbasins) volume += sub.area * sub.AVGDEP(j);
        const double expected = basin.storm.AVGDEP(j);
        EXPECT_NEAR(volume / area, expected, 0.001 * expected) << "increment " << j;
    }
    // Each piece's own depths differ from the basin's: the storm is not
    // uniform.
    EXPECT_NE(basin.subbasins[0].AVGDEP(1), basin.subbasins[1].AVGDEP(1));
}

TEST(SubbasinRun, AreasThatDoNotAddUpAndOutlinesOutsideAreWarnings) {
    std::vector<Piece> pieces(kPieces.begin(), kPieces.end() - 1);  // MIDDLE left out
    pieces.push_back({"BEYOND", "18 24 24 18", "2 2 4 4"});
    std::string errors;
    const std::vector<BasinResults> whole = run(watershedDeck("ST 360 0.30 6", pieces), &errors);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_TRUE(whole[0].computed);  // the storm is computed all the same
    EXPECT_TRUE(whole[0].subbasins.back().computed);
    EXPECT_TRUE(whole[0].subbasins.back().outside);
    EXPECT_FALSE(whole[0].subbasins.front().outside);
    EXPECT_EQ(errors,
              "kavri: warning: basin WHOLE: the subbasins' areas add up to 409.50 square miles, "
              "-9.00 % off the basin's 450.00.\n"
              "kavri: warning: basin WHOLE: subbasin BEYOND reaches outside the basin.\n");
    // Kept with the basin for the results file, the second at its SB card.
    const std::vector<LoggedWarning>& kept = whole[0].input.log.warnings;
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].kind, "subbasin-areas");
    EXPECT_EQ(kept[0].code, "SB");
    EXPECT_EQ(kept[0].line, 0);
    EXPECT_EQ(kept[1].kind, "subbasin-outside");
    EXPECT_EQ(kept[1].line, 24);
}

// The lines of a printed hyetograph from its title to the end of day 3,
// without the page ejects PAGFIT puts where the page is full.
std::vector<std::string> printedHyetograph(const std::vector<std::string>& report,
                                           const std::string& name) {
    // The hyetograph's title (the storm table's stands one column further).
    const std::string heading = std::string(41, ' ') + "PROBABLE MAXIMUM STORM FOR ";
    std::size_t at = 0;
    while (at < report.size() && report[at] != heading + name) ++at;
    // It ends with the line of 24:00 of day 3 (and the day's 6-hour totals
    // under 6 hours).
    std::vector<std::string> lines;
    for (int days = 0; at < report.size(); ++at) {
        const std::string& line = report[at];
        if (line == "1") continue;
        if (line.rfind(" DAY", 0) == 0) ++days;
        lines.push_back(line);
        if (days == 3 && line.find(" 2400 ") != std::string::npos) {
            if (at + 2 < report.size() && report[at + 2].rfind("   6-HR TOTAL", 0) == 0) {
                lines.push_back(report[at + 1]);
                lines.push_back(report[at + 2]);
            }
            break;
        }
    }
    return lines;
}

TEST(SubbasinRun, TheReportShowsTheTableAndEachSubbasinsHyetograph) {
    std::vector<std::string> report;
    std::string errors;
    const std::vector<BasinResults> whole =
        run(watershedDeck("ST 360 0.30 6", kPieces), &errors, &report);
    ASSERT_EQ(whole.size(), 1u);
    // The table as Fortran's formatted output writes it from the layout
    // (subbasin_table.f90), for the averages this deck gives.
    const std::vector<std::string> table = {
        "",
        "",
        "                                          SUBBASINS OF    WHOLE",
        "",
        " SUBBASIN      AREA                            DEPTHS (INCHES) FOR 6-HOUR INCREMENTS OF "
        "PMS",
        "           (SQ.MI.)         1       2       3       4       5       6       7       8     "
        " "
        " 9      10      11      12     TOTAL",
        "",
        "     WEST     180.0     18.99    4.56    2.61    1.83    1.42    1.16    0.98    0.85    "
        "0.75    0.67    0.60    0.55     34.95",
        "   NORTHE     135.0     16.80    4.12    2.40    1.70    1.32    1.08    0.91    0.79    "
        "0.69    0.62    0.56    0.51     31.51",
        "   SOUTHE      67.5     15.63    3.88    2.28    1.63    1.26    1.03    0.87    0.75    "
        "0.67    0.60    0.54    0.49     29.63",
        "   MIDDLE      67.5     19.27    4.62    2.64    1.85    1.43    1.17    0.99    0.86    "
        "0.76    0.68    0.61    0.56     35.43",
        "",
        "    WHOLE     450.0     17.87    4.34    2.50    1.76    1.37    1.12    0.94    0.82    "
        "0.72    0.64    0.58    0.53     33.20",
    };
    std::size_t title = 0;
    while (title < report.size() && report[title].find("SUBBASINS OF") == std::string::npos)
        ++title;
    ASSERT_LT(title, report.size());
    ASSERT_GE(title, 2u);
    // After the basin's hyetograph, its last day's lines.
    std::size_t basinDay3 = 0;
    for (std::size_t i = 0; i < title; ++i) {
        if (report[i].rfind(" DAY 3", 0) == 0) basinDay3 = i;
    }
    EXPECT_GT(basinDay3, 0u);
    std::vector<std::string> shown;
    for (std::size_t i = title - 2; i < report.size() && shown.size() < table.size(); ++i) {
        std::string line = report[i];
        line.erase(line.find_last_not_of(' ') + 1);
        shown.push_back(line);
    }
    EXPECT_EQ(shown, table);

    // Each subbasin's hyetograph is printed as the separate basin pass of its
    // outline prints its own.
    std::vector<std::string> deck{"*FREE"};
    for (const Piece& p : kPieces) {
        deck.insert(
            deck.end(),
            {"BN " + p.name, "BS 1.5", "BX " + p.sx, "BY " + p.sy, "SC 6.5 4.25",
             "SA " + exactField(whole[0].storm.SA) + " " + exactField(whole[0].storm.ORIENT) + " 3",
             "ST 360 0.30 6"});
        deck.insert(deck.end(), kStormCards.begin(), kStormCards.end());
    }
    deck.push_back("ZZ");
    std::vector<std::string> separate;
    run(deck, nullptr, &separate);
    for (const Piece& p : kPieces) {
        SCOPED_TRACE(p.name);
        const std::string name = std::string(8 - p.name.size(), ' ') + p.name;
        const std::vector<std::string> own = printedHyetograph(separate, name);
        EXPECT_GT(own.size(), 20u);
        std::vector<std::string> after(report.begin() + static_cast<std::ptrdiff_t>(title),
                                       report.end());
        EXPECT_EQ(printedHyetograph(after, name), own);
    }
    EXPECT_EQ(errors, "");
}

TEST(SubbasinRun, AnOutlineWithoutAreaIsACalculationErrorOfTheBasin) {
    std::vector<Piece> pieces(kPieces.begin(), kPieces.begin() + 2);
    pieces.insert(pieces.begin() + 1, {"FLAT", "1 2 3", "1 2 3"});
    std::vector<std::string> report;
    const std::vector<BasinResults> whole =
        run(watershedDeck("ST 360 0.30 6", pieces), nullptr, &report);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_FALSE(whole[0].computed);
    EXPECT_TRUE(whole[0].temporal.distributed);
    ASSERT_EQ(whole[0].subbasins.size(), 3u);
    EXPECT_TRUE(whole[0].subbasins[0].computed);
    EXPECT_FALSE(whole[0].subbasins[1].computed);
    EXPECT_TRUE(whole[0].subbasins[2].computed);
    std::vector<std::string> message;
    for (std::size_t i = 0; i + 1 < report.size(); ++i) {
        if (report[i].rfind(" *** KAVRI ERROR 31", 0) == 0) message = {report[i], report[i + 1]};
    }
    EXPECT_EQ(message,
              (std::vector<std::string>{" *** KAVRI ERROR 31 --- SB CARD NO.  18",
                                        " OUTLINE OF SUBBASIN     FLAT ENCLOSES NO AREA."}));
    bool listed = false;
    for (const std::string& line : report) {
        listed = listed || line == "     FLAT       0.0    NOT COMPUTED";
    }
    EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace kavri
