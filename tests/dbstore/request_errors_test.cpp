// The fatal errors of ZGTREC and ZPTREC, each routine with its own wording:
// an address outside the file, a record that cannot be read, and a changed
// buffer that cannot be written out before it takes another record.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "dbstore/library_state.h"
#include "rbx_fixture.h"

namespace kavri::test {
namespace {

using RequestErrors = RbxTest;

// The message lines after the three blank ones that open every block.
std::vector<std::string> blockAfterBlanks(const std::vector<std::string>& text, std::size_t n) {
    if (text.size() < 3 + n) return {};
    return std::vector<std::string>(text.begin() + 3,
                                    text.begin() + 3 + static_cast<std::ptrdiff_t>(n));
}

TEST_F(RequestErrors, AddressOutsideTheFile) {
    // File size 0: ZGTREC's limit is 2000 words beyond it; ZPTREC's is word 1.
    Table t = openTable(path("size0.rbx"), 0);
    std::array<int32_t, 2> words{};
    expectFault(70, "ZGTREC", [&] { ZGTREC(lib, t, words, 2, 2001, false); });
    EXPECT_EQ(blockAfterBlanks(texts(), 3),
              (std::vector<std::string>{
                  " ********** RBX ******** ERROR DURING READ",
                  " ZGTREC, Invalid address:          2001,  File Size:             0",
                  " UNIT =      71 RECORD =      16  WORD =      96  SIZE:       2 ADDRESS: "
                  "        2001"}));

    lines.clear();
    expectFault(70, "ZPTREC", [&] { ZPTREC(lib, t, words, 2, -5, false); });
    EXPECT_EQ(blockAfterBlanks(texts(), 3),
              (std::vector<std::string>{
                  " ********** RBX ******** ERROR DURING READ",
                  " ZPTREC, Invalid address:            -5,  File Size:             0",
                  " UNIT =      71 RECORD =       1  WORD =      -5  SIZE:       2"}));
}

TEST_F(RequestErrors, ReadOfAMissingRecord) {
    Table t = openTable(path("empty.rbx"), 0);
    std::array<int32_t, 1> word{};
    expectFault(30, "ZGTREC", [&] { ZGTREC(lib, t, word, 1, 128, false); });
    EXPECT_EQ(blockAfterBlanks(texts(), 3),
              (std::vector<std::string>{
                  " ********* RBX ******** ERROR DURING READ",
                  " ZGTREC, ADDRESS:         128  RECORD:       2  STATUS:    -1     0",
                  " UNIT =      71 RECORD =       2  WORD =       1  SIZE:       1 ADDRESS: "
                  "         128"}));
}

TEST_F(RequestErrors, ChangedBufferWithoutRecordStopsEitherRoutine) {
    struct Case {
        const char* routine;
        std::function<void(Table&, std::span<int32_t>)> request;
        std::string requestLine;
    };
    const std::vector<Case> cases = {
        {"ZGTREC", [this](Table& t, std::span<int32_t> w) { ZGTREC(lib, t, w, 1, 130, false); },
         " ROUTINE ZGTREC, RECORD =       2  STATUS =     0"},
        {"ZPTREC", [this](Table& t, std::span<int32_t> w) { ZPTREC(lib, t, w, 1, 130, false); },
         " ROUTINE ZPTREC, Unit and Record:    71       2  Status:     0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        startAfresh(lib);
        setMessageSink(lib, [this](int32_t unit, const std::string& l) {
            lines.push_back({unit, l});
        });
        lines.clear();
        Table t = openTable(path(std::string(c.routine) + ".rbx"), 0);
        // Buffer 1, the first unpinned one, is marked changed but holds no record.
        PoolBuffer& b = lib.BUFPOL.buffer(1);
        b.writeFlag = 1;
        b.currentRecord = 0;
        b.words[0] = 1;
        b.words[1] = -22;
        b.words[2] = 333;
        b.words[3] = 4444;
        std::array<int32_t, 1> word = {7};
        expectFault(40, c.routine, [&] { c.request(t, word); });
        const std::vector<std::string> text = texts();
        const std::vector<std::string> expected = {
            "",
            "",
            "",
            " ********* RBX ********* ERROR ON WRITE REQUEST",
            c.requestLine,
            "  Record Buffer:            1         -22         333        4444"};
        ASSERT_GE(text.size(), expected.size());
        EXPECT_EQ(std::vector<std::string>(text.begin(), text.begin() + 6), expected);
    }
}

}  // namespace
}  // namespace kavri::test
