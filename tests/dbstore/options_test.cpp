// ZSET and ZINQIR, and the library's initialisation on first use.
#include "dbstore/options.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "dates/date_clock.h"
#include "dbstore/library_state.h"
#include "rbx_fixture.h"

namespace kavri::test {
namespace {

// Fixes the library's clock at 5 March 1999, 14:07:09, so that the date and time texts made at
// initialisation can be compared literally. The single-digit day, minute and second also show the
// padding with zeros.
class OptionsTest : public RbxTest {
  protected:
    // The base set-up has to run first, so that the clock assigned here is the one left in place
    // when a test makes its first library call.
    void SetUp() override {
        RbxTest::SetUp();
        lib.clock = [] { return ClockReading{1999, 3, 5, 14, 7, 9}; };
    }
    LibraryState& state() { return lib; }
    PendingSettings& settings() { return lib.LIBSET; }
};

// Nothing has called the library yet, so the inquiry below is its first use and triggers ZINIT.
// The ZSET after it must not run ZINIT again, hence a single exit line.
TEST_F(OptionsTest, FirstUseInitialisesTheLibraryOnce) {
    state().messageLevel = 10;
    // These leftovers are planted so that the reset shows: initialisation must turn data type 5
    // into 0 and buffer 3's record 9 into -1.
    settings().dataType = 5;
    state().BUFPOL.buffer(3).currentRecord = 9;
    Table t{};
    int32_t number = 0;
    std::string text;
    ZINQIR(lib, t, "MLEV", text, number);
    EXPECT_TRUE(state().initialised);
    // The date, time and tag fields are ten characters wide, so the seven characters of 05MAR99
    // are followed by three blanks.
    EXPECT_EQ(settings().dateText, "05MAR99   ");
    EXPECT_EQ(settings().timeText, "14:07:09  ");
    EXPECT_EQ(state().fileTag, "ZRBX      ");
    EXPECT_EQ(settings().dataType, 0);
    EXPECT_EQ(state().BUFPOL.buffer(3).currentRecord, -1);
    ZSET(lib, "MLEV", "", 10);
    EXPECT_EQ(countLines("-----RBX---ZINIT:  Exit"), 1);
}

TEST_F(OptionsTest, SettingsReachTheirFields) {
    struct Case {
        const char* flag;
        const char* text;
        int16_t number;
        // Checks the field that the setting should reach. It takes the whole state because the
        // settings are spread over LIBSET, options and the state itself.
        std::function<bool(const LibraryState&)> holds;
    };
    // Texts are fitted to the width of their field: KAVR is padded to ten characters, while
    // KAVRI-PROGRAM is cut to KAVRI-PROG. Several flags may lead to one field, as PRGN and PROG
    // do.
    const std::vector<Case> cases = {
        {"PRGN", "KAVR", 0, [](auto& s) { return s.LIBSET.programName == "KAVR      "; }},
        {"PROG", "KAVRI-PROGRAM", 0, [](auto& s) { return s.LIBSET.programName == "KAVRI-PROG"; }},
        {"MLVL", "", 3, [](auto& s) { return s.messageLevel == 3; }},
        {"MLFN", "", 199, [](auto& s) { return s.messageUnit == 199; }},
        {"PREC", "", 8, [](auto& s) { return s.LIBSET.precision == 8; }},
        {"TOLERANCE", "", 3,
         [](auto& s) {
             // The number acts as a count of decimal places on 0.6: 3 gives 0.6 x 10^-3 = 0.0006,
             // and the next case, 0, gives 0.6 itself. The margin allows for float rounding.
             return s.options.toleranceSet && std::fabs(s.options.tolerance - 0.0006f) < 1e-9f;
         }},
        {"TOL", "", 0,
         [](auto& s) { return s.options.toleranceSet && s.options.tolerance == 0.6f; }},
        {"FILN", "", 72, [](auto& s) { return s.LIBSET.unitSet && s.LIBSET.unit == 72; }},
        {"MAP ", "ON", 0, [](auto& s) { return s.options.map; }},
        {"MAPU", "", 9, [](auto& s) { return s.options.mapUnit == 9; }},
        {"TYPE", "", 100, [](auto& s) { return s.LIBSET.dataType == 100; }},
        {"80CO", "ON", 0, [](auto& s) { return s.options.shortMessages; }},
        {"WLOC", "", 0, [](auto& s) { return s.LIBSET.exclusive; }},
        {"FDAT", "21DEC89 and more", 0,
         [](auto& s) {
             // The creation date holds twelve characters, so the text is cut after the blank that
             // follows "and".
             return s.LIBSET.creationDateSet && s.LIBSET.creationDate == "21DEC89 and ";
         }},
        {"SIZE", "medium", 0,
         [](auto& s) { return s.LIBSET.LSZSET && s.LIBSET.CSIZE == "medium      "; }},
        {"SIZE", "", 20, [](auto& s) { return s.LIBSET.LSZSET && s.LIBSET.NSIZE == 20; }},
        {"TABL", "STABLE", 0, [](auto& s) { return s.LIBSET.stable; }},
        {"TABL", "stable", 0, [](auto& s) { return !s.LIBSET.stable; }},
        {"TAG ", "STORM-TAG-1", 0, [](auto& s) { return s.LIBSET.tag == "STORM-TAG-"; }},
        {"RVER", "", 3, [](auto& s) { return s.LIBSET.recordVersion == 3; }},
        {"RDAT", "05 MAR 99", 0, [](auto& s) { return s.LIBSET.dateText == "05 MAR 99 "; }},
        {"RTIM", "1407", 0, [](auto& s) { return s.LIBSET.timeText == "1407      "; }},
        {"QUAL", "", 1, [](auto& s) { return s.LIBSET.qualityFlags == 1; }},
        {"READ", "ON", 0, [](auto& s) { return s.LIBSET.readOnly; }},
        {"SYNC", "ON", 0, [](auto& s) { return s.options.durable; }},
        // Accepted and without effect in this program.
        {"TWCA", "ON", 0, [](auto&) { return true; }},
        {"COMP", "ON", 0, [](auto&) { return true; }},
        {"CAST", "ON", 0, [](auto&) { return true; }},
        {"SQST", "ON", 0, [](auto&) { return true; }},
    };
    for (const Case& c : cases) {
        // Each case starts from a new state, so a value left by an earlier case cannot satisfy a
        // later check. The sink is set after the restart so that this case's messages are sure to
        // reach lines.
        startAfresh(lib);
        setMessageSink(lib, [this](int32_t unit, const std::string& l) {
            lines.push_back({unit, l});
        });
        lines.clear();
        ZSET(lib, c.flag, c.text, c.number);
        EXPECT_TRUE(c.holds(lib)) << c.flag << " " << c.text;
        EXPECT_EQ(countLines("ZSET ERROR"), 0) << c.flag;
    }
}

// Four characters decide: ON and two blanks. A short ON counts as padded, and the X in "ON  X" is
// the fifth character and is ignored, but in ONX it is the third and turns the switch off.
TEST_F(OptionsTest, SwitchesAreOnOnlyForOnAndTwoBlanks) {
    struct Case {
        const char* text;
        bool on;
    };
    for (const Case& c : std::vector<Case>{
             {"ON", true}, {"ON  X", true}, {"ONX", false}, {" ON", false}, {"on", false}}) {
        // Switched on first, so that a false result proves the next call turned it off and did not
        // merely leave it alone.
        ZSET(lib, "PROT", "ON", 0);
        ZSET(lib, "PROT", c.text, 0);
        EXPECT_EQ(state().options.protect, c.on) << c.text;
    }
}

TEST_F(OptionsTest, OffAndCancellations) {
    ZSET(lib, "TOL", "", 2);
    // OFF clears the tolerance although a usable number, 5, comes with it.
    ZSET(lib, "TOL", "OFF", 5);
    EXPECT_FALSE(state().options.toleranceSet);

    ZSET(lib, "PREC", "", 6);
    ZSET(lib, "PREC", "OFFSET", 9);  // "OFF" wins over the number
    EXPECT_EQ(settings().precision, 0);

    ZSET(lib, "SIZE", "LARGE", 0);
    // A number of -1 withdraws the pending size class: the flag is cleared and the name goes back
    // to twelve blanks.
    ZSET(lib, "SIZE", "", -1);
    EXPECT_FALSE(settings().LSZSET);
    EXPECT_EQ(settings().CSIZE, std::string(12, ' '));

    ZSET(lib, "SIZE", "LARGE", 0);
    // HSIZ replaces a pending SIZE, so the two are not both in force when the next file is
    // created.
    ZSET(lib, "HSIZ", "", 3);
    EXPECT_FALSE(settings().LSZSET);
    EXPECT_EQ(settings().IHSIZE, 3);
    ZSET(lib, "HSIZ", "", 9);  // ignored without a message
    EXPECT_EQ(settings().IHSIZE, 3);
    EXPECT_EQ(countLines("ZSET ERROR"), 0);
}

// A refused call must report one error and leave the fields checked below at their initial values.
// Flags are case-sensitive, so prgn is refused where PRGN is legal.
TEST_F(OptionsTest, IllegalFlagsAndNumbersChangeNothing) {
    struct Case {
        const char* flag;
        const char* text;
        int16_t number;
        // The full message expected, or null where counting the error line is enough.
        const char* line;
    };
    const std::vector<Case> cases = {
        {"prgn", "KAVR", 0,
         "-----RBX *** ZSET ERROR: Illegal Flag; Flag: prgn  String: KAVR  Integer:     0"},
        {"MUNI", "", 200,
         "-----RBX *** ZSET ERROR: Illegal Flag; Flag: MUNI  String:       Integer:   200"},
        {"MUNI", "", 0, nullptr},
        {"PREC", "", 9, nullptr},
        {"TOLX", "", -1, nullptr},
        {"UNIT", "", 200, nullptr},
        {"FILN", "", 0, nullptr},
        {"TAGS", "T1", 0, nullptr},
        {"PRGNAME", "KAVR", 0, nullptr},  // compared as PRGN: legal
    };
    for (const Case& c : cases) {
        startAfresh(lib);
        setMessageSink(lib, [this](int32_t unit, const std::string& l) {
            lines.push_back({unit, l});
        });
        lines.clear();
        ZSET(lib, c.flag, c.text, c.number);
        // Only the first four characters of a flag are compared, so PRGNAME works as PRGN and is
        // the one case that changes a field.
        const bool legal = std::string(c.flag) == "PRGNAME";
        EXPECT_EQ(countLines("-----RBX *** ZSET ERROR: Illegal Flag; Flag: "), legal ? 0 : 1)
            << c.flag;
        if (c.line != nullptr) {
            EXPECT_EQ(countLines(c.line), 1) << c.flag;
        }
        const LibraryState& s = lib;
        EXPECT_EQ(s.messageUnit, 6);
        EXPECT_EQ(s.LIBSET.precision, 0);
        EXPECT_FALSE(s.options.toleranceSet);
        EXPECT_FALSE(s.LIBSET.unitSet);
        EXPECT_EQ(s.LIBSET.tag, std::string(10, ' '));
        EXPECT_EQ(s.LIBSET.programName, legal ? "KAVR      " : "Undefi    ");
    }
}

// Raises the level step by step: at 1 neither error is shown, at 2 only the one from ZSET, and at
// 15 the entry and exit traces appear as well.
TEST_F(OptionsTest, MessagesFollowTheLevel) {
    ZSET(lib, "MLEV", "", 1);
    ZSET(lib, "BAD!", "", 0);
    Table t{};
    std::string text(4, ' ');
    int32_t number = 0;
    ZINQIR(lib, t, "BAD!", text, number);
    EXPECT_TRUE(lines.empty());
    ZSET(lib, "MLEV", "", 2);
    ZSET(lib, "BAD!", "", 0);
    ZINQIR(lib, t, "BAD!", text, number);
    EXPECT_EQ(countLines("ZSET ERROR"), 1);
    EXPECT_EQ(countLines("Unrecognized Inquire"), 0);
    ZSET(lib, "MLEV", "", 15);
    ZSET(lib, "PRGN", "KAVR", 0);
    ZINQIR(lib, t, "MLEV", text, number);
    EXPECT_EQ(countLines("-----RBX---Debug:  Enter ZSET;  Flag: PRGN"), 1);
    EXPECT_EQ(countLines("-----RBX---Debug:  Enter ZINQIR;  Flag: -MLEV-"), 1);
    EXPECT_EQ(countLines("-----RBX---Debug:  Exit ZINQIR"), 1);
}

// Fills a table by hand instead of opening a file, so each inquiry can be checked against known
// words.
class InquiryTest : public OptionsTest {
  protected:
    void SetUp() override {
        OptionsTest::SetUp();
        t[2] = 71;  // unit
        // The 20-character name and 12 blanks make 32 characters, which fill 16 half words, or the
        // 8 words from word 6 on.
        WPACK(lib, std::string("C:\\STORMS\\KAVRBX.RBX") + std::string(12, ' '), iflWords(t, 6, 8),
              16);
        permWord(t, 2) = 3;  // records
        permWord(t, 4) = 4;  // size class
        // Character positions count from 1, so 4 * 4 + 1 = 17 is the first character of word 5.
        // Likewise 7 * 4 + 1 = 29 below starts word 8.
        putChars("6-FO", 4, permSection(t), 4 * 4 + 1);
        permWord(t, 6) = 2668;  // file size
        permWord(t, 7) = 500;   // inactive words
        putChars("21DEC89", 7, permSection(t), 7 * 4 + 1);
        permWord(t, 16) = 1;
        iflWord(t, 102) = 100;
    }
    // Asks for a numeric fact and checks that the caller's text was left untouched.
    int32_t number(const char* flag) {
        int32_t n = -99;
        std::string text = "unchanged";
        ZINQIR(lib, t, flag, text, n);
        EXPECT_EQ(text, "unchanged") << flag;
        return n;
    }
    // Asks for a text fact. The length given is the width of the answer, and the question marks
    // would show any position not filled. The number must stay as it was.
    std::string text(const char* flag, std::size_t length = 12) {
        int32_t n = -99;
        std::string s(length, '?');
        ZINQIR(lib, t, flag, s, n);
        EXPECT_EQ(n, -99) << flag;
        return s;
    }
    Table t{};
};

TEST_F(InquiryTest, FileFacts) {
    EXPECT_EQ(number("UNIT"), 71);
    EXPECT_EQ(number("HSIZ"), 4);
    EXPECT_EQ(number("NREC"), 3);
    // (2668 - 1) x 128/127 x 4 / 1000 = 10.75; 500 / 2667 x 100 = 18.7
    EXPECT_EQ(number("SIZE"), 10);
    // Both results are truncated, not rounded: 10.75 gives 10 and 18.7 gives 18.
    EXPECT_EQ(number("DEAD"), 18);
    EXPECT_EQ(text("NAME", 32), "C:\\STORMS\\KAVRBX.RBX            ");
    EXPECT_EQ(text("FDAT"), "21DEC89     ");
    EXPECT_EQ(text("FVER"), "6-FO        ");
    EXPECT_EQ(text("VERS", 4), "6-FO");
    EXPECT_EQ(text("TABL", 10), "DYNAMIC   ");
    // An answer longer than the caller's text is cut to fit, and a shorter one is padded with
    // blanks.
    EXPECT_EQ(text("TABL", 3), "DYN");
    EXPECT_EQ(text("READ", 3), "OFF");
    EXPECT_EQ(text("80CO", 3), "OFF");
    EXPECT_EQ(number("MLEV"), 4);
    EXPECT_EQ(number("MUNI"), 6);

    permWord(t, 6) = 130176;  // the 128/127 factor shows: 524.8, not 520.7
    permWord(t, 7) = 0;
    permWord(t, 16) = 2;
    iflWord(t, 27) = 1;
    ZSET(lib, "80CO", "ON", 0);
    EXPECT_EQ(number("SIZE"), 524);
    EXPECT_EQ(number("DEAD"), 0);
    EXPECT_EQ(text("TABL", 8), "STABLE  ");
    EXPECT_EQ(text("READ", 3), "ON ");
    EXPECT_EQ(text("80CO", 2), "ON");

    // The words in use are the file size less 1, here 0, so the 5 inactive words would otherwise
    // be divided by zero.
    permWord(t, 6) = 1;  // nothing in use: no division by zero
    permWord(t, 7) = 5;
    EXPECT_EQ(number("DEAD"), 0);
    EXPECT_EQ(number("SIZE"), 0);
}

// TYPE answers with both a number and a name, so the helpers, which insist that one of them is
// unchanged, cannot be used. An unlisted type such as 101 is named UND but its number is still
// returned.
TEST_F(InquiryTest, DataTypeNames) {
    struct Case {
        int32_t type;
        const char* name;
    };
    for (const Case& c : std::vector<Case>{
             {100, "RTS"}, {110, "ITS"}, {200, "PD "}, {800, "TXT"}, {0, "UND"}, {101, "UND"}}) {
        iflWord(t, 102) = c.type;
        std::string s(3, '?');
        int32_t n = -99;
        ZINQIR(lib, t, "TYPE", s, n);
        EXPECT_EQ(n, c.type);
        EXPECT_EQ(s, c.name);
    }
}

TEST_F(InquiryTest, RecordLastLookedUp) {
    // A block for a 13-character pathname: NPP 4, fields at their number + 4.
    auto& block = lib.infoBuffer;
    block.fill(0);
    block[0] = kInfoFlag;
    block[1] = 1;
    block[2] = 13;
    // Fields are numbered from 1 after the 4 pathname words, (13 - 1) / 4 + 1 = 4, so field 9 is
    // block[12].
    auto setWord = [&](int n, int32_t v) { block[static_cast<std::size_t>(4 + n - 1)] = v; };
    // The same place as a character position from 1: field 10 starts at (4 + 10 - 1) * 4 + 1 = 53.
    auto setText = [&](int n, const char* s, int chars) {
        putChars(s, chars, block, (4 + n - 1) * 4 + 1);
    };
    setWord(9, 2);
    setText(10, "KAVR", 6);
    setText(12, "05MAR99", 7);
    setText(14, "14:07:09", 8);
    setText(16, "T1", 8);
    setWord(20, 1);
    setWord(27, 3);
    EXPECT_EQ(number("PREC"), 3);
    EXPECT_EQ(number("RVER"), 2);
    EXPECT_EQ(number("QUAL"), 1);
    EXPECT_EQ(text("PROG", 6), "KAVR  ");
    EXPECT_EQ(text("RDAT", 7), "05MAR99");
    EXPECT_EQ(text("RTIM", 8), "14:07:09");
    EXPECT_EQ(text("TAG ", 8), "T1      ");
    EXPECT_EQ(text("TAGX", 8), "T1      ");

    setWord(27, 9);  // out of 0..8
    EXPECT_EQ(number("PREC"), 0);

    // Only the flag is cleared and the fields keep their values, so the blanks and the 0 below can
    // come only from the check of the flag.
    block[0] = 0;  // no valid block: nothing looked up
    EXPECT_EQ(text("TAG ", 8), std::string(8, ' '));
    EXPECT_EQ(text("RDAT", 7), std::string(7, ' '));
    EXPECT_EQ(number("RVER"), 0);
}

// An unknown inquiry changes both results: the number becomes -1 and the text is blanked over its
// own length, here 9.
TEST_F(InquiryTest, UnknownInquiry) {
    std::string s = "something";
    int32_t n = 5;
    ZINQIR(lib, t, "XYZW", s, n);
    EXPECT_EQ(n, -1);
    EXPECT_EQ(s, std::string(9, ' '));
    EXPECT_EQ(countLines(" ----ZINQIR - Unrecognized Inquire: XYZW"), 1);
    // The message appears at the level of 4 in force before this call but not at 3, so the count
    // below stays at 1 while the number is still set to -1.
    ZSET(lib, "MLEV", "", 3);
    ZINQIR(lib, t, "unit", s, n);  // case counts
    EXPECT_EQ(n, -1);
    EXPECT_EQ(countLines("Unrecognized Inquire"), 1);
}

// MLEV is answered from the library state, so an empty table will do.
TEST_F(InquiryTest, OptionsNeedNoTable) {
    std::string s;
    int32_t n = 0;
    ZINQIR(lib, Ifltab{}, "MLEV", s, n);
    EXPECT_EQ(n, 4);
    ZINQIR(lib, Ifltab{}, "VERS", s, n);
    EXPECT_TRUE(s.empty());  // a text of length 0 receives nothing
}

}  // namespace
}  // namespace kavri::test
