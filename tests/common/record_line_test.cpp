// A record laid out directly must match the record the equivalent format
// writes, over values at the edges of Fw.d (ties, too wide, non-finite).
#include "common/record_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/format.h"

namespace kavri {
namespace {

TEST(RecordLine, LaysOutTheRecordOfTheEquivalentFormat) {
    const float inf = std::numeric_limits<float>::infinity();
    const float values[] = {0.0f,   -0.0f,   0.125f,  -0.125f,       0.005f, 1.005f,
                            9.995f, 99.99f,  99.996f, -9.99f,        -10.0f, 1e30f,
                            -1e30f, inf,     -inf,    std::nanf(""), 1e-30f, 2.675f,
                            0.5f,   -0.004f, 123.45f, 6.0f};
    const std::string labels[] = {"0005", "12", "123456", ""};
    // Each of the four groups fills 9 + 4 + 2 + 5 + 3 + 5 = 28 columns, so the 12 values of a row
    // make one record of 112 characters.
    const Format format = Format::constant("(4(9X,A4,2X,F5.2,3X,F5.2))");
    RecordLine line;
    const std::size_t count = std::size(values);
    for (std::size_t k = 0; k < count; ++k) {
        line.clear();
        std::vector<OutValue> list;
        for (std::size_t c = 0; c < 4; ++c) {
            // The indexes wrap around, so over all rows each value passes through both number
            // fields of all four groups.
            const float a = values[(k + c) % count];
            const float b = values[(k + 7 * c + 3) % count];
            const std::string& label = labels[(k + c) % std::size(labels)];
            line.skip(9);
            line.text(label, 4);
            line.skip(2);
            line.fixed(a, 5, 2);
            line.skip(3);
            line.fixed(b, 5, 2);
            // The order must follow the descriptors A4, F5.2, F5.2, as the format takes its values
            // in sequence.
            list.insert(list.end(), {label, a, b});
        }
        const std::vector<std::string> records = format.write(list);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(std::string(line.view()), records[0]) << "row " << k;
    }
}

TEST(RecordLine, FieldsByHand) {
    RecordLine line;
    line.text("AB", 4);
    line.fixed(-0.125f, 5, 2);
    line.skip(1);
    line.fixed(std::nanf(""), 4, 1);
    line.fixed(1234.5f, 5, 0);
    line.text("LONGER", 3);
    // Fields join without separators: text is padded on the left or cut on the right, and the tie
    // -0.125 goes to -0.13.
    EXPECT_EQ(line.view(), "  AB-0.13  NaN1235.LON");
    line.clear();
    line.skip(2);
    line.fixed(0.25f, 3, 1);
    EXPECT_EQ(line.view(), "  0.3");
}

TEST(RecordLine, ALineBeyondItsCapacityIsAnError) {
    RecordLine line;
    // Two columns stay free, so the field of three must throw, and it must do so before adding
    // anything, as the unchanged size shows.
    line.skip(RecordLine::kCapacity - 2);
    EXPECT_THROW(line.fixed(1.0f, 3, 0), std::length_error);
    EXPECT_EQ(line.view().size(), RecordLine::kCapacity - 2);
}

}  // namespace
}  // namespace kavri
