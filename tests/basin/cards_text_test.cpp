// The text of the cards: FIX-mode fields and the comment cards of the
// georeference, read back the way kavri and the results file hand them on.
#include <cmath>
#include <sstream>

#include "basin/boundary_cards.h"
#include "basin/card_fields.h"
#include "basin/errors.h"
#include "basin/georeference.h"
#include "basin_fixture.h"

namespace kavri::test {
namespace {

// Three decimals are expected where they fit, and fewer as the whole part grows. In 6 columns
// 123.4567 keeps two, 99999.4 keeps just the point, and 123456 would need a seventh column for its
// point, so there is no text. NaN has none either.
TEST(CardsText, FixFieldsAreRightJustifiedWithADecimalPoint) {
    struct Case {
        double value;
        int width;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {1.0, 6, " 1.000"},
        {14.4664, 6, "14.466"},
        {123.4567, 6, "123.46"},
        {99999.4, 6, "99999."},
        {123456.0, 6, std::nullopt},
        {1.5, 8, "   1.500"},
        {12345.678, 8, "12345.68"},
        {-3.25, 8, "  -3.250"},
        {std::nan(""), 8, std::nullopt},
        // A value that rounds to zero has no sign.
        {-0.0004, 6, " 0.000"},
        {-1e-9, 8, "   0.000"},
        {-0.0006, 6, "-0.001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(basin::fixField(c.value, c.width), c.text) << c.value << " in " << c.width;
    }
}

// 23 points need three BX cards and three BY cards, holding 10, 10 and 3 values, after four
// leading cards.
TEST(CardsText, BoundaryCardsHoldTenValuesACardInTheirColumns) {
    PlaneRing points;
    for (int i = 0; i < 23; ++i) {
        points.push_back({1.0 + i * 1.25, 100.0 + i});
    }
    const basin::BoundaryCards cards = basin::boundaryCards("LONGNAME", {"** A COMMENT"}, points);
    std::istringstream in(cards.text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        EXPECT_LE(line.size(), 80u) << line;
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 4u + 3u + 3u);
    EXPECT_EQ(lines[0], "*FIX");
    // The name is cut to the six columns after the code.
    EXPECT_EQ(lines[1], "BNLONGNA");
    EXPECT_EQ(lines[2], "** A COMMENT");
    EXPECT_EQ(lines[3], "BS   1.0");
    EXPECT_EQ(lines[4].substr(0, 16), "BX 1.000   2.250");
    EXPECT_EQ(lines[6].size(), 2u + 6u + 2u * 8u);  // points 21 to 23
    EXPECT_EQ(lines[7].substr(0, 2), "BY");
    // Every field has its decimal point, and the fields give the points back.
    const PlaneRing read = cardBoundary(cards.text);
    // Fatal, because the loop below indexes points and asRead by the size of read.
    ASSERT_EQ(read.size(), points.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        // Three decimals put a value off by at most half of 0.001. asRead has to match exactly,
        // since it stands for the values the cards carry and not the ones passed in.
        EXPECT_NEAR(read[i].x, points[i].x, 5e-4);
        EXPECT_DOUBLE_EQ(read[i].x, cards.asRead[i].x);
        EXPECT_DOUBLE_EQ(read[i].y, cards.asRead[i].y);
    }
    for (const std::string& line : lines) {
        if (line.rfind("BX", 0) == 0 || line.rfind("BY", 0) == 0) {
            // Fields start at columns 3, 9, 17 and so on. A last character other than a blank
            // shows that the field is right-justified.
            for (std::size_t at = 2; at < line.size(); at += at == 2 ? 6 : 8) {
                const std::string field = line.substr(at, at == 2 ? 6 : 8);
                EXPECT_NE(field.find('.'), std::string::npos) << line;
                EXPECT_NE(field.back(), ' ') << line;
            }
        }
    }
    // 1e7 has eight digits before its point, too many for the first field of 6 columns, so the
    // deck is refused instead of being written with a cut number.
    EXPECT_THROW(basin::boundaryCards("X", {}, {{1e7, 1.0}, {2.0, 1.0}, {1.0, 2.0}}),
                 basin::BasinError);
}

// Trailing blanks are lost on the way through kavri's results file.
std::vector<std::string> asHandedOn(const std::vector<std::string>& cards) {
    std::vector<std::string> out;
    for (std::string card : cards) {
        EXPECT_LE(card.size(), 80u) << card;
        // A card ending in a blank is reported here, and the loop then strips it, so the round
        // trip below would also show the lost text.
        EXPECT_NE(card.back(), ' ') << card;
        while (!card.empty() && card.back() == ' ') {
            card.pop_back();
        }
        out.push_back(card);
    }
    return out;
}

TEST(CardsText, GeoreferenceComesBackFromItsCommentCards) {
    basin::Georeference geo;
    // Blanks where a card would end, runs of blanks, and characters of
    // more than one byte where a card would be cut.
    geo.sourceCrs = "PROJCRS[\"Zone  " + std::string(60, 'x') + " Süd  Ä\",BASEGEOGCRS[\"A B\"," +
                    std::string(40, 'y') + "     ÄÖÜ" + std::string(70, 'z') + "]]";
    // Longer than a card's 80 columns, so the plane too has to be split and joined again.
    geo.plane =
        "+proj=laea +lat_0=35.1999964 +lon_0=-98.5 +x_0=25749.504 +y_0=17702.784 "
        "+datum=WGS84 +units=mi +no_defs";
    geo.units = "MILES";
    // The second comment starts with "** GEO" but has no blank after it, so a parser matching the
    // shorter prefix would wrongly take it as a georeference card.
    std::vector<std::string> comments = {"** SOMETHING ELSE", "** GEOMETRY IS NOT A KEY"};
    for (const std::string& c : asHandedOn(basin::georeferenceCards(geo))) {
        comments.push_back(c);
        EXPECT_EQ(c.rfind("** GEO ", 0), 0u);
    }
    const std::optional<basin::Georeference> back = basin::parseGeoreference(comments);
    // Fatal, as the lines below dereference back.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sourceCrs, geo.sourceCrs);
    EXPECT_EQ(back->plane, geo.plane);
    EXPECT_EQ(back->units, geo.units);

    // Comments without any georeference card give an empty result and no exception, unlike the
    // damaged sets below.
    EXPECT_FALSE(basin::parseGeoreference({"** A COMMENT", "** GEOGRAPHY"}));
    // In turn: a format number other than 1, no plane card, a plane card ahead of the format card,
    // and a format card given twice.
    const std::vector<std::vector<std::string>> faulty = {
        {"** GEO FORMAT KAVRI-BASIN 2", "** GEO SOURCE-CRS EPSG:4326", "** GEO PLANE +proj=laea"},
        {"** GEO FORMAT KAVRI-BASIN 1", "** GEO SOURCE-CRS EPSG:4326"},
        {"** GEO PLANE +proj=laea", "** GEO FORMAT KAVRI-BASIN 1"},
        {"** GEO FORMAT KAVRI-BASIN 1", "** GEO SOURCE-CRS EPSG:4326", "** GEO PLANE +proj=laea",
         "** GEO FORMAT KAVRI-BASIN 1"},
    };
    for (const auto& cards : faulty) {
        // Each set is parsed by itself, and its first card is printed on failure to tell which one
        // it was.
        EXPECT_THROW(basin::parseGeoreference(cards), basin::BasinError) << cards.front();
    }
}

}  // namespace
}  // namespace kavri::test
