/*
 * Gives each test a library state of its own, a temporary directory and a list of the lines the
 * library reports, and reads files back without the library's help. SetUp has to run before a file
 * is opened, since it resets the state, installs the sink and makes the directory that paths are
 * built on. What a test stores may still lie in the library's buffers, so flush comes before
 * FileWords, which copies the file once when constructed.
 */
#include "store_fixture.h"

#include <stdlib.h>

#include <algorithm>
#include <bit>
#include <fstream>
#include <iterator>

#include "dbstore/library_state.h"
#include "dbstore/options.h"

namespace kavri::test {

FileWords::FileWords(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int32_t FileWords::word(int64_t address) const {
    // Word addresses count from 1. A slot holds 127 words in 508 bytes and its last 4 bytes are
    // skipped: address 127 is at byte 504, address 128 at 512.
    const int64_t at = (address - 1) / 127 * 512 + (address - 1) % 127 * 4;
    uint32_t u = 0;
    for (int b = 0; b < 4; ++b) {
        const auto k = static_cast<std::size_t>(at + b);
        if (k < bytes_.size()) u |= static_cast<uint32_t>(bytes_[k]) << (8 * b);
    }
    return static_cast<int32_t>(u);
}

float FileWords::real(int64_t address) const {
    return std::bit_cast<float>(word(address));
}

std::string FileWords::text(int64_t address, int n) const {
    std::string s;
    for (int i = 0; i < n; ++i) {
        const auto u = static_cast<uint32_t>(word(address + i / 4));
        s.push_back(static_cast<char>((u >> (8 * (i % 4))) & 0xFFu));
    }
    return s;
}

void StoreTest::SetUp() {
    startAfresh(lib);
    setMessageSink(lib, [this](int32_t unit, const std::string& line) {
        lines.push_back({unit, line});
    });
    std::string pattern = (std::filesystem::temp_directory_path() / "store-test-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so dir_ can be set only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
}

void StoreTest::TearDown() {
    startAfresh(lib);
    // With an error code a failed removal does not throw and cannot fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

void StoreTest::open(Table& t, const std::string& name) {
    // A start value that is not 0, so that a status left unset is noticed.
    int32_t status = -99;
    ZOPEN(lib, t, path(name).string(), status);
    ASSERT_EQ(status, 0) << name;
    ZSET(lib, "PRGN", "KAVR", 0);
}

void StoreTest::flush(Table& t) {
    ZBDUMP(lib, t, 1);
}

Table StoreTest::rawTable(const std::filesystem::path& p, int32_t fileSize) {
    if (!std::filesystem::exists(p)) std::ofstream(p, std::ios::binary).flush();
    int32_t handle = 0;
    EXPECT_EQ(lib.handles.DOSOPN(p.string(), FileHandles::kReadWrite, handle), 0) << p;
    Table t{};
    t[0] = 6;                       // table version
    // Indexes count from 0 and word numbers from 1, so t[1] is word 2.
    t[1] = t[99] = t[253] = 13579;  // guard words 2, 100, 254
    t[2] = 71;                      // unit
    t[3] = handle;
    t[4] = 1;          // open number
    t[21] = 2;         // KMULT
    t[24] = fileSize;  // end address written
    t[35] = fileSize;  // permanent word 6
    return t;
}

int StoreTest::countLines(std::string_view text) const {
    // Counts lines, so a text that occurs twice in one line counts once.
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

bool StoreTest::hasLine(std::string_view exact) const {
    return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.text == exact; });
}

std::vector<std::string> StoreTest::texts() const {
    std::vector<std::string> out;
    for (const Line& l : lines) out.push_back(l.text);
    return out;
}

}  // namespace kavri::test
