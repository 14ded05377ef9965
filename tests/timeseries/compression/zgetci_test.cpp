// ZGETCI on real files that carry a table of compression defaults: pattern
// matching, chain order, what schemes 2 and 3 also give, the position asked
// for with precision -99, entries that cross the 75-word window, and the
// copy kept in the file table.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <bit>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "timeseries/compression/compression.h"

namespace kavri::test {
namespace {

struct Pattern {
    int part;
    std::string text;
};

struct Entry {
    int scheme = 2;
    float base = 0.0f;
    int baseFlag = 0;
    int sizeSwitch = 0;
    int precision = 0;
    std::vector<Pattern> patterns;
};

// A table of defaults built word by word: entries at chosen positions with
// chosen chain words.
class TableImage {
  public:
    explicit TableImage(int32_t words) : words_(static_cast<std::size_t>(words), 0) {}

    // Lays the entry out from table word position; returns its length in words.
    int put(int32_t position, int32_t next, const Entry& e) {
        std::vector<int> bytes;
        auto word = [&bytes](uint32_t w) {
            for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<int>((w >> (8 * b)) & 0xFF));
        };
        word(static_cast<uint32_t>(next));
        word(std::bit_cast<uint32_t>(e.base));
        for (const int b : {e.scheme, e.baseFlag, e.sizeSwitch, e.precision + 50,
                            static_cast<int>(e.patterns.size())}) {
            bytes.push_back(b & 0xFF);
        }
        for (const Pattern& p : e.patterns) {
            bytes.push_back(p.part);
            bytes.push_back(static_cast<int>(p.text.size()));
            for (const char c : p.text) bytes.push_back(static_cast<unsigned char>(c));
        }
        const int length = static_cast<int>(bytes.size() + 3) / 4;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            auto& w = words_.at(static_cast<std::size_t>(position - 1) + i / 4);
            w = static_cast<int32_t>(static_cast<uint32_t>(w) |
                                     (static_cast<uint32_t>(bytes[i]) << (8 * (i % 4))));
        }
        return length;
    }
    const std::vector<int32_t>& words() const { return words_; }

  private:
    std::vector<int32_t> words_;
};

// Table entries one after the other from word 1, chained in order and ended
// by a zero word.
TableImage chained(const std::vector<Entry>& entries, std::vector<int32_t>* positions = nullptr) {
    TableImage sizing(400);
    int32_t at = 1;
    std::vector<int32_t> starts;
    for (const Entry& e : entries) {
        starts.push_back(at);
        at += sizing.put(at, 0, e);
    }
    TableImage table(at);  // the last word is the zero that ends the chain
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int32_t next = i + 1 < entries.size() ? starts[i + 1] : at;
        table.put(starts[i], next, entries[i]);
    }
    if (positions) *positions = starts;
    return table;
}

using Parts = std::array<std::string, 6>;

struct Result {
    int16_t scheme = -5;
    float base = -7.5f;
    bool baseSwitch = false;
    bool sizeSwitch = true;
    int16_t precision = 33;
};

class ZgetciTest : public ::testing::Test {
  protected:
    LibraryState lib;  // the database library's state, this object's own
    static constexpr int32_t kTableAddress = 300;

    void SetUp() override {
        startAfresh(lib);
        setMessageSink(lib, [this](int32_t, const std::string& line) { lines.push_back(line); });
        std::string pattern = (std::filesystem::temp_directory_path() / "zgetci-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        startAfresh(lib);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // A file holding the table at kTableAddress, opened, with the table as
    // an open would leave it; a length of 0 means no table.
    void open(const std::vector<int32_t>& table, int32_t length = -1) {
        if (length < 0) length = static_cast<int32_t>(table.size());
        const int32_t fileSize = kTableAddress + static_cast<int32_t>(table.size());
        const int records = (fileSize - 1) / 127 + 1;
        std::vector<unsigned char> image(static_cast<std::size_t>(records) * 512, 0);
        for (std::size_t i = 0; i < table.size(); ++i) {
            const int64_t a = kTableAddress + static_cast<int64_t>(i) - 1;  // 0-based word
            const auto at = static_cast<std::size_t>((a / 127) * 512 + (a % 127) * 4);
            for (int b = 0; b < 4; ++b) {
                image[at + static_cast<std::size_t>(b)] =
                    static_cast<unsigned char>(static_cast<uint32_t>(table[i]) >> (8 * b));
            }
        }
        const std::filesystem::path p = dir_ / "defaults.rbx";
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()),
                   static_cast<std::streamsize>(image.size()));
        int32_t handle = 0;
        ASSERT_EQ(lib.handles.DOSOPN(p.string(), FileHandles::kReadWrite, handle), 0);
        ifltab.fill(0);
        iflWord(ifltab, ifl::kVersion) = kTableVersion;
        iflWord(ifltab, ifl::kNkeyFirst) = iflWord(ifltab, ifl::kNkeyMiddle) =
            iflWord(ifltab, ifl::kNkeyLast) = kNkey;
        iflWord(ifltab, ifl::kUnit) = 71;
        iflWord(ifltab, ifl::kHandle) = handle;
        iflWord(ifltab, ifl::kOpenNumber) = 1;
        iflWord(ifltab, ifl::kKmult) = kMultiUserMode;
        iflWord(ifltab, ifl::kEndWritten) = fileSize;
        permWord(ifltab, perm::kFileSize) = fileSize;
        permWord(ifltab, perm::kCompressionArea) = length > 0 ? kTableAddress : 0;
        permWord(ifltab, perm::kCompressionAreaLength) = length;
    }

    Result lookUp(const Parts& parts, int16_t precision = 33) {
        Result r;
        const ZgetciResult d = ZGETCI(lib, ifltab,
                                      {.CA = parts[0],
                                       .CB = parts[1],
                                       .CC = parts[2],
                                       .CD = parts[3],
                                       .CE = parts[4],
                                       .CF = parts[5],
                                       .base = r.base,
                                       .baseSwitch = r.baseSwitch,
                                       .sizeSwitch = r.sizeSwitch,
                                       .precision = precision});
        r.scheme = d.scheme;
        r.base = d.base;
        r.baseSwitch = d.baseSwitch;
        r.sizeSwitch = d.sizeSwitch;
        r.precision = d.precision;
        return r;
    }

    int32_t areaWord1() { return iflWord(ifltab, ifl::kCompressionDefaults); }

    std::array<int32_t, kIfltabProgram> ifltab{};
    std::vector<std::string> lines;

  private:
    std::filesystem::path dir_;
};

const Parts kPath{"BASIN", "OUTLET", "PRECIP-INC", "01JAN1999", "1HOUR", "PMS"};

TEST_F(ZgetciTest, NoTableGivesSchemeZeroAndLeavesTheRest) {
    open({}, 0);
    const Result r = lookUp(kPath, -99);
    EXPECT_EQ(r.scheme, 0);
    EXPECT_EQ(r.base, -7.5f);
    EXPECT_FALSE(r.baseSwitch);
    EXPECT_TRUE(r.sizeSwitch);
    EXPECT_EQ(r.precision, -99);
}

TEST_F(ZgetciTest, PatternsMatchWholePartsOrPrefixesEndingInAt) {
    struct Case {
        std::string pattern;
        std::string part;  // part C
        bool matches;
        bool matchesLiterally;  // with precision -99
    };
    const Case cases[] = {
        {"PRECIP-INC", "PRECIP-INC", true, true},
        {"PRECIP-INC", "PRECIP-INC   ", true, true},  // the part is trimmed
        {"PRECIP", "PRECIP-INC", false, false},
        {"PRECIP-INCR", "PRECIP-INC", false, false},
        {"precip-inc", "PRECIP-INC", false, false},  // case counts
        {"PRECIP@", "PRECIP-INC", true, false},
        {"PRECIP@", "PRECIP", true, false},
        {"PRECIP@", "PREC", false, false},
        {"PRECIP@", "PRECIP@", true, true},
        {"@", "PRECIP-INC", false, false},  // nothing before the "@": never
        {"@", "@", false, true},
        {"", "", true, true},  // a pattern of length 0 matches an empty part
        {"", "PRECIP-INC", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pattern '" + c.pattern + "' part '" + c.part + "'");
        Entry e;
        e.patterns = {{1, "BASIN"}, {3, c.pattern}};
        open(chained({e}).words());
        Parts parts = kPath;
        parts[2] = c.part;
        EXPECT_EQ(lookUp(parts).scheme, c.matches ? 2 : 0);
        EXPECT_EQ(lookUp(parts, -99).scheme, c.matchesLiterally ? 2 : 0);
        startAfresh(lib);
    }
}

TEST_F(ZgetciTest, EveryPatternMustMatchAndPartsWithoutPatternMatchAnything) {
    Entry two;
    two.patterns = {{1, "BASIN"}, {6, "PM@"}};
    Entry wrongPart;
    wrongPart.patterns = {{7, "BASIN"}};  // no part 7
    open(chained({wrongPart, two}).words());
    EXPECT_EQ(lookUp(kPath).scheme, 2);
    Parts other = kPath;
    other[5] = "QPF";
    EXPECT_EQ(lookUp(other).scheme, 0);
}

TEST_F(ZgetciTest, TheFirstMatchingEntryAlongTheChainIsChosen) {
    // Physical order 1, 10, 40; chain 1 -> 40 -> 10 -> end. Entry 1 matches
    // but gives no scheme; 40 and 10 both match.
    Entry none;
    none.scheme = 0;
    Entry at10;
    at10.scheme = 5;
    at10.patterns = {{2, "OUTLET"}};
    Entry at40;
    at40.scheme = 1;
    at40.patterns = {{5, "1HOUR"}};
    TableImage t(60);
    t.put(1, 40, none);
    t.put(10, 59, at10);
    t.put(40, 10, at40);
    open(t.words());
    EXPECT_EQ(lookUp(kPath).scheme, 1);
    EXPECT_EQ(lookUp(kPath, -99).precision, 40);

    Parts daily = kPath;
    daily[4] = "1DAY";
    const Result r = lookUp(daily, -99);
    EXPECT_EQ(r.scheme, 5);
    EXPECT_EQ(r.precision, 10);

    // Past the last entry the chain reaches the zero word that ends it.
    Parts neither = daily;
    neither[1] = "INFLOW";
    EXPECT_EQ(lookUp(neither).scheme, 0);
    EXPECT_EQ(lookUp(neither, -99).precision, -99);
}

TEST_F(ZgetciTest, AnEntryWhoseChainWordIsZeroEndsTheTable) {
    Entry all;  // matches every pathname
    TableImage t(10);
    t.put(1, 0, all);
    open(t.words());
    EXPECT_EQ(lookUp(kPath).scheme, 0);
}

TEST_F(ZgetciTest, OffsetSchemesAlsoGivePrecisionSizeAndBase) {
    struct Case {
        int scheme;
        int baseFlag;
        int sizeSwitch;
        Result expected;
    };
    const Case cases[] = {
        {2, 1, 2, {2, 12.5f, true, true, -3}},
        {3, 0, 0, {3, -7.5f, false, false, -3}},  // no base: base and switch stay
        {2, 2, 1, {2, -7.5f, false, false, -3}},  // only flag 1 gives a base, only 2 two bytes
        {4, 1, 2, {4, -7.5f, false, true, 33}},   // other schemes give nothing else
        {1, 1, 0, {1, -7.5f, false, true, 33}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        Entry e;
        e.scheme = c.scheme;
        e.base = 12.5f;
        e.baseFlag = c.baseFlag;
        e.sizeSwitch = c.sizeSwitch;
        e.precision = -3;
        open(chained({e}).words());
        const Result r = lookUp(kPath);
        EXPECT_EQ(r.scheme, c.expected.scheme);
        EXPECT_EQ(r.base, c.expected.base);
        EXPECT_EQ(r.baseSwitch, c.expected.baseSwitch);
        EXPECT_EQ(r.sizeSwitch, c.expected.sizeSwitch);
        EXPECT_EQ(r.precision, c.expected.precision);
        startAfresh(lib);
    }
}

TEST_F(ZgetciTest, EntriesBeyondTheFirstWindowAreRead) {
    // Entry at 70 runs to word 80 (13 fixed bytes + 31 of pattern = 11
    // words); entry at 81 lies wholly in a later window.
    Entry small;
    small.patterns = {{1, "NOTHIS"}};
    Entry crossing;
    crossing.scheme = 3;
    crossing.patterns = {{3, std::string(29, 'X')}};
    Entry later;
    later.scheme = 1;
    later.patterns = {{1, "BASIN"}};
    TableImage t(100);
    t.put(1, 70, small);
    ASSERT_EQ(t.put(70, 81, crossing), 11);
    t.put(81, 99, later);
    open(t.words());

    Parts crossingPath = kPath;
    crossingPath[2] = std::string(29, 'X');
    const Result r = lookUp(crossingPath, -99);
    EXPECT_EQ(r.scheme, 3);
    EXPECT_EQ(r.precision, 70);
    EXPECT_EQ(areaWord1(), 0);  // a later window was read: the copy is marked unloaded

    const Result s = lookUp(kPath, -99);
    EXPECT_EQ(s.scheme, 1);
    EXPECT_EQ(s.precision, 81);
    EXPECT_EQ(areaWord1(), 0);
}

TEST_F(ZgetciTest, TheFirstWindowIsKeptInTheFileTable) {
    Entry e;
    e.scheme = 1;
    open(chained({e}).words());
    ASSERT_EQ(lookUp(kPath).scheme, 1);
    EXPECT_EQ(areaWord1(), 5);  // the entry's chain word, copied

    // The copy is used while word 179 is not 0: change its scheme byte.
    int32_t& schemeWord = iflWord(ifltab, ifl::kCompressionDefaults + 2);
    schemeWord = (schemeWord & ~0xFF) | 4;
    EXPECT_EQ(lookUp(kPath).scheme, 4);
    // Marked unloaded, it is read from the file again.
    iflWord(ifltab, ifl::kCompressionDefaults) = 0;
    EXPECT_EQ(lookUp(kPath).scheme, 1);
}

TEST_F(ZgetciTest, BrokenChainsEndTheSearch) {
    Entry e;
    e.scheme = 2;
    e.patterns = {{1, "ELSEWHERE"}};
    {
        TableImage loop(20);
        loop.put(1, 1, e);  // points to itself
        open(loop.words());
        EXPECT_EQ(lookUp(kPath).scheme, 0);
        startAfresh(lib);
    }
    {
        Entry matching;
        TableImage cut(20);
        cut.put(1, 8, e);
        cut.put(8, 20, matching);
        open(cut.words(), 9);  // the table ends inside the second entry
        EXPECT_EQ(lookUp(kPath).scheme, 0);
        startAfresh(lib);
    }
    {
        TableImage beyond(20);
        beyond.put(1, 21, e);  // next entry beyond the table
        open(beyond.words());
        EXPECT_EQ(lookUp(kPath).scheme, 0);
    }
}

TEST_F(ZgetciTest, TheSearchIsTracedFromMessageLevel10) {
    Entry e;
    e.scheme = 3;
    e.patterns = {{1, "BAS@"}};
    TableImage t(30);
    Entry skipped;
    skipped.patterns = {{1, "OTHER"}};
    t.put(1, 12, skipped);
    t.put(12, 29, e);
    open(t.words());

    lib.messageLevel = 9;
    lookUp(kPath);
    EXPECT_TRUE(lines.empty());

    lib.messageLevel = 10;
    lookUp(kPath);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "----RBX--- Entering ZGETCI");
    const std::string exit = "----RBX--- Exiting ZGETCI;  JCOMP:";
    ASSERT_EQ(lines[1].rfind(exit, 0), 0u) << lines[1];
    const std::string rest = lines[1].substr(exit.size());
    const std::size_t comma = rest.find(",   Position:");
    ASSERT_NE(comma, std::string::npos) << lines[1];
    EXPECT_EQ(std::stoi(rest.substr(0, comma)), 3);
    EXPECT_EQ(std::stoi(rest.substr(comma + 13)), 12);
}

}  // namespace
}  // namespace kavri::test
