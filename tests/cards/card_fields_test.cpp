#include "cards/card_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavri {
namespace {

// The fields a card's data columns (3 onwards) give, blanks trimmed on the left.
std::vector<std::string> freeValues(const std::string& data, bool firstFieldOnly = false) {
    std::vector<std::string> fields;
    appendFreeFields(data, firstFieldOnly, fields);
    std::vector<std::string> values;
    for (const auto& f : fields) {
        EXPECT_EQ(f.size(), 8u);
        const auto first = f.find_first_not_of(' ');
        values.push_back(first == std::string::npos ? "" : f.substr(first));
    }
    return values;
}

struct FreeCase {
    const char* data;  // card columns 3 onwards
    std::vector<std::string> values;
};

TEST(FreeFields, SeparatorsAndCommas) {
    const FreeCase cases[] = {
        {"1,2,3", {"1", "2", "3"}},
        {",1 2 3", {"1", "2", "3"}},  // comma in column 3 is ignored
        {" ,1", {"", "1"}},           // comma after a blank column 3: empty field
        {"100,,45", {"100", "", "45"}},
        {"100, ,45", {"100", "", "45"}},
        {"100 , , 45", {"100", "", "45"}},
        {"1 ,2", {"1", "2"}},   // blanks and a comma: one separator
        {"1,  2", {"1", "2"}},  // a comma and blanks: one separator
        {"1,,,2", {"1", "", "", "2"}},
        {"   7.5    -3   ", {"7.5", "-3"}},
        {"123456789", {"12345678", "9"}},       // nine digits: two fields
        {"12345678,5", {"12345678", "", "5"}},  // ended by its length, then a comma
        {"1234567812345678", {"12345678", "12345678"}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(freeValues(c.data), c.values) << "data '" << c.data << "'";
    }
}

TEST(FreeFields, ValuesAreRightJustified) {
    std::vector<std::string> fields;
    appendFreeFields("12 3.5", false, fields);
    EXPECT_EQ(fields, (std::vector<std::string>{"      12", "     3.5"}));
}

TEST(FreeFields, FieldEndsAtColumn80AndManyFieldsAreKept) {
    // 38 ones in columns 3, 5, ..., 77 and a 9 in column 80: 39 fields.
    std::string data;
    for (int i = 0; i < 38; ++i) data += "1 ";
    data += " 9";
    ASSERT_EQ(data.size(), 78u);
    EXPECT_EQ(freeValues(data).size(), 39u);
    EXPECT_EQ(freeValues(data).back(), "9");
    // Nothing past column 80 is read.
    EXPECT_EQ(freeValues(std::string(77, ' ') + "45"), (std::vector<std::string>{"4"}));
    // A card of commas only marks an empty field for every comma after column 3.
    EXPECT_EQ(freeValues(std::string(78, ',')).size(), 77u);
}

TEST(FreeFields, BasinNameCardTakesTheRestAsFixedPieces) {
    // BN with a blank in column 3 and a 7-letter name in columns 4-10.
    std::string data = " RIVERXY 12345678ABCDEFGH";
    data.resize(78, ' ');
    data[77] = 'Z';  // column 80
    std::vector<std::string> fields;
    appendFreeFields(data, true, fields);
    ASSERT_EQ(fields.size(), 10u);
    EXPECT_EQ(fields[0], " RIVERXY");
    EXPECT_EQ(fields[1], "12345678");  // columns 12-19, after the blank in column 11
    EXPECT_EQ(fields[2], "ABCDEFGH");
    EXPECT_EQ(fields[3], "        ");
    EXPECT_EQ(fields[9], "       Z");  // columns 76-80, right-aligned
}

TEST(FreeFields, PunchCardKeepsItsFormatText) {
    std::vector<std::string> fields;
    appendFreeFields("ON ('PU',F6.2,9F8.2)", true, fields);
    ASSERT_EQ(fields.size(), 10u);
    std::string record;
    for (const auto& f : fields) record += f;
    EXPECT_EQ(record.substr(6, 2), "ON");  // record positions 7-8
    EXPECT_EQ(record.substr(8, 19), "('PU',F6.2,9F8.2)  ");
}

TEST(FreeFields, FirstFieldOnlyAfterAnEmptyFieldOrALongValue) {
    std::vector<std::string> fields;
    appendFreeFields(" ,AB", true, fields);  // empty field 1 marked by the comma in column 4
    ASSERT_EQ(fields.size(), 10u);
    EXPECT_EQ(fields[0], "        ");
    EXPECT_EQ(fields[1], "AB      ");  // columns 5-12
    fields.clear();
    appendFreeFields("ABCDEFGHIJ", true, fields);  // ended by its eighth character
    EXPECT_EQ(fields[0], "ABCDEFGH");
    EXPECT_EQ(fields[1], "IJ      ");
}

TEST(FixedFields, ColumnsKeepTheirPositions) {
    const std::string record = fixedRecord(" RIVERXY     12.5");
    ASSERT_EQ(record.size(), 80u);
    EXPECT_EQ(record.substr(0, 8), "   RIVER");  // field 1: columns 1-8, columns 1-2 blank
    EXPECT_EQ(record.substr(8, 8), "XY     1");
    EXPECT_EQ(record.substr(16), "2.5" + std::string(61, ' '));
    EXPECT_EQ(fixedRecord(std::string(100, 'X')), "  " + std::string(78, 'X'));
}

}  // namespace
}  // namespace kavri
