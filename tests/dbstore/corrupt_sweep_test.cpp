// Every word that gives the file its structure, damaged in turn: the
// permanent section, the hash-table word, bin entry, information block and
// internal header of an uncompressed and of a compressed record, and the
// compression header. Whatever the
// damage, reading the file ends (with the values, a status, a refused open
// or a fatal error), never with anything else, and never writes to it.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "corrupt_fixture.h"
#include "timeseries/regular_store.h"

namespace kavri::test {
namespace {

using CorruptSweep = CorruptFileTest;

struct Span {
    std::string what;
    int64_t first;
    int64_t count;
};

// The session ended with the values, a status of the reader, a refused
// open or a fatal error (readSession checks that nothing was written).
void expectHarmless(const CorruptFileTest::Session& r) {
    EXPECT_EQ(r.exception, "");
    if (r.aborted || r.openStatus != 0) return;
    EXPECT_TRUE(r.closed);
    for (const int16_t status : r.statuses) {
        EXPECT_TRUE(status == 0 || status == series::kNothingStored ||
                    status == series::kUndecodableBlock)
            << status;
    }
}

TEST_F(CorruptSweep, AnyStructuralWordReadsWithoutHarm) {
    std::vector<Span> spans = {{"permanent section", 1, 69}};
    for (const std::string& block : {kBlockHour, kBlockDay}) {
        const RecordPlace r = place(sample, block);
        spans.push_back({block + " hash-table word", r.hashWord, 1});
        spans.push_back({block + " entry", r.entry, r.npp + 11});
        spans.push_back({block + " information block", r.info, r.npp + 28});
        spans.push_back({block + " internal header", fileWord(sample, r.infoField(21)), 5});
    }
    const RecordPlace day = place(sample, kBlockDay);
    spans.push_back({"compression header", fileWord(sample, day.infoField(23)),
                     fileWord(sample, day.infoField(24))});

    const int32_t size = fileSize(sample);
    const std::vector<int32_t> values = {0,
                                         -1,
                                         81,
                                         size + 1,
                                         size + 2001,
                                         std::numeric_limits<int32_t>::max(),
                                         std::numeric_limits<int32_t>::min()};
    for (const Span& s : spans) {
        for (int64_t k = 0; k < s.count; ++k) {
            for (const int32_t v : values) {
                Bytes image = sample;
                setWord(image, s.first + k, v);
                if (image == sample) continue;
                SCOPED_TRACE(s.what + " word " + std::to_string(k + 1) + " = " + std::to_string(v));
                expectHarmless(readSession(image, false));
            }
        }
    }
}

// Every byte of the compression header set to a tag, the format code, 0 or
// all ones.
TEST_F(CorruptSweep, AnyCompressionHeaderByteReadsWithoutHarm) {
    const RecordPlace day = place(sample, kBlockDay);
    const int64_t header = fileWord(sample, day.infoField(23));
    const int bytes = 4 * fileWord(sample, day.infoField(24));
    for (int n = 1; n <= bytes; ++n) {
        for (const uint8_t v : {uint8_t{0}, uint8_t{255}, uint8_t{16}, uint8_t{'E'}}) {
            Bytes image = sample;
            setByte(image, header, n, v);
            if (image == sample) continue;
            SCOPED_TRACE("header byte " + std::to_string(n) + " = " + std::to_string(v));
            expectHarmless(readSession(image, false));
        }
    }
}

}  // namespace
}  // namespace kavri::test
