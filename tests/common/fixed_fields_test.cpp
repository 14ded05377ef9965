/*
 * Checks the integer and text field writers against hand-written fields, and against what Format
 * writes for the same values under (I5) and (A2). Two helpers make a field of the wanted width
 * filled with '?', let the writer fill it and return it, so a column left unwritten shows up in
 * the comparison.
 */
#include "common/fixed_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "common/format.h"

namespace kavri {
namespace {

std::string integerField(int64_t value, int width) {
    std::string field(static_cast<std::size_t>(width), '?');
    putIntegerField(field, value);
    return field;
}

std::string textField(std::string_view text, int width) {
    std::string field(static_cast<std::size_t>(width), '?');
    putTextField(field, text);
    return field;
}

TEST(FixedRecordFields, IntegersAsIwWritesThem) {
    struct Case {
        int64_t value;
        int width;
        const char* field;
    };
    // The minus sign takes a column: -9999 just fills five, while -10000 needs six and turns the
    // whole field into asterisks. The smallest int64_t has 19 digits and a sign, so it fits 20
    // columns but not 19.
    const Case cases[] = {
        {0, 5, "    0"},
        {7, 5, "    7"},
        {99999, 5, "99999"},
        {100000, 5, "*****"},
        {-9999, 5, "-9999"},
        {-10000, 5, "*****"},
        {-1, 1, "*"},
        {std::numeric_limits<int64_t>::min(), 20, "-9223372036854775808"},
        {std::numeric_limits<int64_t>::min(), 19, "*******************"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(integerField(c.value, c.width), c.field) << c.value << " in I" << c.width;
    }
    // The same fields as the formatted writer makes them.
    for (const int32_t value : {0, 5, 42, 12345, 99999, 100000, 123456, -1, -9999, -10000}) {
        EXPECT_EQ(integerField(value, 5), Format::constant("(I5)").write({value}).at(0)) << value;
    }
}

TEST(FixedRecordFields, TextsAsAwWritesThem) {
    EXPECT_EQ(textField("BX", 2), "BX");
    EXPECT_EQ(textField("B", 2), " B");     // shorter: right-justified
    EXPECT_EQ(textField("ABCD", 2), "AB");  // longer: the leftmost characters
    EXPECT_EQ(textField("", 3), "   ");
    for (const std::string text : {"", "X", "AB", "ABC"}) {
        EXPECT_EQ(textField(text, 2), Format::constant("(A2)").write({text}).at(0)) << text;
    }
}

}  // namespace
}  // namespace kavri
