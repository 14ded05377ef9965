// ZOPEN of new files: the layout of every kind of new file, word by word,
// the order of its writes, and the table it fills.
#include <cctype>
#include <functional>
#include <map>
#include <vector>

#include "dbstore/library_state.h"
#include "dbstore/options.h"
#include "rbx_fixture.h"

namespace kavri::test {
namespace {

class NewFileTest : public RbxTest {};

struct Layout {
    const char* name;
    std::function<void()> settings;
    int32_t sizeClass, hsize, ktable, perBlock, remaining, nbsize, firstBin, nextBin, fileSize;
};

// The permanent section of a new file as the layout describes it.
std::map<int64_t, int32_t> permanentOf(const Layout& l) {
    std::map<int64_t, int32_t> w;
    w[1] = textWord("ZRBX");
    w[4] = l.sizeClass;
    w[5] = textWord("6-FO");
    w[6] = l.fileSize;
    w[8] = w[10] = textWord("05MA");
    w[9] = w[11] = textWord(std::string_view("R99\0", 4));
    w[12] = textWord("14:0");
    w[13] = textWord("7:09");
    w[15] = l.hsize;
    w[16] = l.ktable;
    w[17] = l.perBlock;
    w[18] = l.remaining;
    w[19] = l.nbsize;
    w[20] = l.firstBin;
    w[21] = l.nextBin;
    w[45] = 50;
    for (int n = 46; n <= 50; ++n) w[n] = 100;
    return w;
}

TEST_F(NewFileTest, LayoutOfEveryKind) {
    const std::vector<Layout> layouts = {
        {"tiny", [this] { ZSET(lib, "SIZE", "TINY", 0); }, 1, 8, 1, 4, 4, 63, 128, 128,
         128 + 4 * 63},
        {"default", [] {}, 4, 512, 1, 16, 16, 127, 636, 636, 636 + 16 * 127},
        {"smallex", [this] { ZSET(lib, "SIZE", "small extra", 0); }, 2, 32, 1, 4, 4, 63, 128, 128,
         380},
        // 70 + 8192 = 8262 lies in record 66 (8256..8382): bins from 8383.
        {"hugeex", [this] { ZSET(lib, "HSIZ", "", 8); }, 8, 8192, 1, 32, 32, 127, 8383, 8383,
         8383 + 32 * 127},
        {"largestable",
         [this] {
             ZSET(lib, "SIZE", "LARGE", 0);
             ZSET(lib, "TABL", "STABLE", 0);
         },
         5, 1024, 2, 32, 0, 127, 128, 128 + 1023 * 127, 128 + 1024 * 127},
        {"medstable",
         [this] {
             ZSET(lib, "HSIZ", "", 4);
             ZSET(lib, "TABL", "S", 0);
         },
         4, 512, 2, 16, 0, 127, 128, 128 + 511 * 127, 65152},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        l.settings();
        Table t = zopen(l.name);
        EXPECT_EQ(permWord(t, perm::kFileSize), l.fileSize);
        std::string upper = l.name;
        for (char& c : upper) c = static_cast<char>(std::toupper(c));
        const Bytes file = readFile(path(upper + ".RBX"));
        // Records up to the one holding the last word, 508 bytes in the last.
        const int64_t lastRecord = (l.fileSize - 2) / 127 + 1;
        EXPECT_EQ(static_cast<int64_t>(file.size()), (lastRecord - 1) * 512 + 508);
        const std::map<int64_t, int32_t> expected = permanentOf(l);
        for (int64_t a = 1; a < l.fileSize; ++a) {
            const auto it = expected.find(a);
            ASSERT_EQ(fileWord(file, a), it == expected.end() ? 0 : it->second) << "word " << a;
        }
        // The table holds the same section.
        for (int n = 1; n <= 69; ++n) {
            const auto it = expected.find(n);
            ASSERT_EQ(permWord(t, n), it == expected.end() ? 0 : it->second) << "perm " << n;
        }
        ZCLOSE(lib, t);
    }
}

TEST_F(NewFileTest, FirstWrittenWithoutItsSize) {
    // At every flush the file is taken as it is on disk.
    std::vector<Bytes> flushed;
    setMessageSink(lib, [&](int32_t, const std::string& line) {
        if (line.find("-----RBX---ZBDUMP:  Exit") != std::string::npos) {
            flushed.push_back(readFile(path("ORDER.RBX")));
        }
    });
    lib.messageLevel = 10;
    ZSET(lib, "SIZE", "TINY", 0);
    Table t = zopen("order");
    ASSERT_EQ(flushed.size(), 3u);
    EXPECT_TRUE(flushed[0].empty());
    // The first write: the section with its class but file size 0, nothing else.
    EXPECT_EQ(flushed[1].size(), 508u);
    EXPECT_EQ(fileWord(flushed[1], 1), textWord("ZRBX"));
    EXPECT_EQ(fileWord(flushed[1], 4), 1);
    EXPECT_EQ(fileWord(flushed[1], 6), 0);
    EXPECT_EQ(fileWord(flushed[2], 6), 380);

    // A file left so (cut short while its bins were cleared) is laid out
    // again by the next opening.
    ZCLOSE(lib, t);
    setMessageSink(lib, [this](int32_t unit, const std::string& l) { lines.push_back({unit, l}); });
    lib.messageLevel = 4;
    writeFile(path("CUT.RBX"), flushed[1]);
    Table again = zopen("cut");
    EXPECT_EQ(countLines("-----RBX---ZOPEN:  New File Opened,  File: "), 1);
    EXPECT_EQ(permWord(again, perm::kFileSize), 2668);  // the default class this time
    EXPECT_EQ(fileWord(readFile(path("CUT.RBX")), 6), 2668);
}

TEST_F(NewFileTest, EmptyFileIsLaidOutAsNew) {
    writeFile(path("empty.rbx"), {});
    ZSET(lib, "SIZE", "TINY", 0);
    Table t = zopen("empty.rbx");
    EXPECT_EQ(
        countLines("-----RBX---ZOPEN:  New File Opened,  File: " + path("empty.rbx").string()), 1);
    EXPECT_EQ(permWord(t, perm::kFileSize), 380);
    EXPECT_FALSE(std::filesystem::exists(path("EMPTY.RBX")));
    EXPECT_EQ(fileWord(readFile(path("empty.rbx")), 6), 380);
}

TEST_F(NewFileTest, TableOfAnOpenFile) {
    Table a = zopen("first");
    Table b = zopen("second");
    ZSET(lib, "UNIT", "", 150);
    Table c = zopen("third");
    Table d = zopen("fourth");
    struct Expect {
        Table* t;
        int32_t unit, number;
    };
    for (const Expect& e :
         std::vector<Expect>{{&a, 71, 1}, {&b, 72, 2}, {&c, 150, 3}, {&d, 73, 4}}) {
        Table& t = *e.t;
        EXPECT_EQ(iflWord(t, ifl::kUnit), e.unit);
        EXPECT_EQ(iflWord(t, ifl::kOpenNumber), e.number);
        EXPECT_EQ(iflWord(t, ifl::kVersion), 6);
        EXPECT_EQ(iflWord(t, 2), 13579);
        EXPECT_EQ(iflWord(t, 100), 13579);
        EXPECT_EQ(iflWord(t, 254), 13579);
        EXPECT_EQ(iflWord(t, ifl::kKmult), 2);
        EXPECT_EQ(iflWord(t, ifl::kKlock), 0);
        EXPECT_EQ(iflWord(t, ifl::kReadOnly), 0);
        EXPECT_EQ(iflWord(t, ifl::kStampPending), 0);  // a new file is stamped at creation
        EXPECT_EQ(iflWord(t, ifl::kEndWritten), 2668);
        EXPECT_EQ(iflWord(t, ifl::kCompressionDefaults), 0);
    }
    // The name as normalised, packed two characters per half word.
    const std::string name = path("FIRST.RBX").string().substr(0, 32);
    const std::vector<int32_t> packed = packedWords(name + std::string(32 - name.size(), ' '));
    for (int w = 0; w < 8; ++w) EXPECT_EQ(iflWord(a, 6 + w), packed[static_cast<std::size_t>(w)]);
    EXPECT_NE(iflWord(a, ifl::kHandle), iflWord(b, ifl::kHandle));
}

TEST_F(NewFileTest, SettingsAreConsumed) {
    ZSET(lib, "SIZE", "TINY", 0);
    ZSET(lib, "TABL", "STABLE", 0);
    ZSET(lib, "FDAT", "31DEC98XYZ", 0);
    Table a = zopen("one");
    EXPECT_EQ(permWord(a, perm::kSizeClass), 1);
    EXPECT_EQ(permWord(a, perm::kKtable), 2);
    EXPECT_EQ(permWord(a, 8), textWord("31DE"));
    EXPECT_EQ(permWord(a, 9), textWord(std::string_view("C98\0", 4)));
    EXPECT_EQ(permWord(a, 10), textWord("05MA"));  // written today
    Table b = zopen("two");
    EXPECT_EQ(permWord(b, perm::kSizeClass), 4);
    EXPECT_EQ(permWord(b, perm::kKtable), 1);
    EXPECT_EQ(permWord(b, 8), textWord("05MA"));
}

}  // namespace
}  // namespace kavri::test
