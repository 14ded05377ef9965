/*
 * Gives the database tests their surroundings and the means to look at files without going through
 * the library. The free functions convert between word addresses, characters and the raw bytes of
 * a file image. RbxTest::SetUp fixes the clock, resets the library, redirects its messages into a
 * list and makes a private directory; TearDown undoes this. The checks on messages, traced records
 * and faults all search that one list, which grows until a test clears it.
 */
#include "rbx_fixture.h"

#include <stdlib.h>

#include <fstream>
#include <iomanip>
#include <sstream>

#include "common/stop.h"
#include "dates/date_clock.h"
#include "dbstore/library_state.h"

namespace kavri::test {

// Addresses count from 1, and the last 4 bytes of each 512-byte slot belong to no word. Address
// 127 is at byte 504, and address 128 is at byte 512, the start of the next slot.
int32_t fileWord(const Bytes& image, int64_t address) {
    const int64_t record = (address - 1) / 127;
    const int64_t word = (address - 1) % 127;
    const int64_t at = record * 512 + word * 4;
    uint32_t u = 0;
    for (int b = 0; b < 4; ++b) {
        const auto k = static_cast<std::size_t>(at + b);
        // The end is tested for each byte, so a word cut off by the end of the image keeps the
        // bytes that are there.
        if (k < image.size()) u |= static_cast<uint32_t>(image[k]) << (8 * b);
    }
    return static_cast<int32_t>(u);
}

// The reverse of fileWord. The 4 bytes left over in each slot stay 0.
Bytes fileImage(int records, const std::function<int32_t(int64_t)>& value) {
    Bytes image(static_cast<std::size_t>(records) * 512, 0);
    for (int r = 0; r < records; ++r) {
        for (int w = 0; w < 127; ++w) {
            const auto u = static_cast<uint32_t>(value(int64_t{r} * 127 + w + 1));
            for (int b = 0; b < 4; ++b) {
                image[static_cast<std::size_t>(r * 512 + w * 4 + b)] =
                    static_cast<uint8_t>(u >> (8 * b));
            }
        }
    }
    return image;
}

int32_t textWord(std::string_view four) {
    uint32_t u = 0;
    for (std::size_t b = 0; b < 4 && b < four.size(); ++b) {
        // Going through unsigned char keeps a character above 0x7F from being sign-extended over
        // the bytes beside it.
        u |= static_cast<uint32_t>(static_cast<unsigned char>(four[b])) << (8 * b);
    }
    return static_cast<int32_t>(u);
}

// "ABCDE" becomes "ABCDE " and gives the two words 0x44434241 and 0x00002045.
std::vector<int32_t> packedWords(std::string_view text) {
    std::string even(text);
    if (even.size() % 2 != 0) even += ' ';
    std::vector<int32_t> words;
    for (std::size_t at = 0; at < even.size(); at += 4) {
        words.push_back(textWord(even.substr(at, 4)));
    }
    return words;
}

std::string errorCodeLine(int code, std::string_view routine) {
    std::ostringstream s;
    s << " Error Code" << std::setw(5) << code << ",  occuring in subroutine " << routine;
    return s.str();
}

void RbxTest::SetUp() {
    lib.clock = [] { return ClockReading{1999, 3, 5, 14, 7, 9}; };
    startAfresh(lib);
    // The sink stores into this object's own list, which lives as long as the library state beside
    // it.
    setMessageSink(lib, [this](int32_t unit, const std::string& line) {
        lines.push_back({unit, line});
    });
    std::string pattern = (std::filesystem::temp_directory_path() / "rbx-test-XXXXXX").string();
    // mkdtemp replaces the six X's inside the string itself, so pattern holds the real directory
    // name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
}

void RbxTest::TearDown() {
    startAfresh(lib);  // closes the files still open
    // With an error code given, a failed removal does not throw and cannot turn a passed test into
    // a failed one.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

void RbxTest::writeFile(const std::filesystem::path& p, const Bytes& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty result, the same as an empty file.
Bytes RbxTest::readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes RbxTest::readTail(const std::filesystem::path& p, std::uintmax_t offset) {
    std::ifstream in(p, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file that does not exist is created empty first. Permanent word n is table word n + 30, which
// is why the file size also goes into word 36.
Table RbxTest::openTable(const std::filesystem::path& p, int32_t fileSize, int32_t unit) {
    if (!std::filesystem::exists(p)) writeFile(p, {});
    int32_t handle = 0;
    const int32_t status = lib.handles.DOSOPN(p.string(), FileHandles::kReadWrite, handle);
    EXPECT_EQ(status, 0) << p;
    Table t{};
    t[0] = 6;                       // table version
    t[1] = t[99] = t[253] = 13579;  // guard words 2, 100, 254
    t[2] = unit;                    // word 3
    t[3] = handle;                  // word 4
    t[4] = 1;                       // word 5
    t[21] = 2;                      // word 22, KMULT
    t[24] = fileSize;               // word 25, end address written
    t[35] = fileSize;               // word 36, permanent word 6
    return t;
}

Table RbxTest::zopen(const std::string& name, int32_t expectedStatus) {
    Table t{};
    // A start value unlike a normal status, so a ZOPEN that leaves the status unset fails the
    // check.
    int32_t status = 12345;
    ZOPEN(lib, t, path(name).string(), status);
    EXPECT_EQ(status, expectedStatus) << name;
    return t;
}

// Counts lines, not occurrences: a line holding the text twice adds 1.
int RbxTest::countLines(std::string_view text) const {
    int n = 0;
    for (const Line& l : lines) n += l.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

std::vector<int32_t> RbxTest::physicalRecords(bool writes) const {
    const std::string_view tag = writes ? "Physical Write" : "Physical  Read";
    std::vector<int32_t> records;
    for (const Line& l : lines) {
        if (l.text.find(tag) == std::string::npos) continue;
        // The number follows the last "Record" in the line; stoi skips the blanks before it and
        // stops at the first character that is no digit.
        const std::size_t at = l.text.rfind("Record");
        records.push_back(std::stoi(l.text.substr(at + 6)));
    }
    return records;
}

std::vector<std::string> RbxTest::texts() const {
    std::vector<std::string> out;
    for (const Line& l : lines) out.push_back(l.text);
    return out;
}

// Only AbortRun is caught, so another exception still fails the test. The counts run over every
// line captured so far, so a second fault in one test needs the list cleared in between.
void RbxTest::expectFault(int code, std::string_view routine, const std::function<void()>& body) {
    bool aborted = false;
    try {
        body();
    } catch (const AbortRun& stop) {
        aborted = true;
        EXPECT_NE(stop.exitStatus(), 0);
    }
    ASSERT_TRUE(aborted) << "the run was not ended";
    EXPECT_EQ(countLines(errorCodeLine(code, routine)), 1) << errorCodeLine(code, routine);
    EXPECT_EQ(countLines(" ***** PROGRAM CALLED ABORT *****"), 1);
}

}  // namespace kavri::test
