// File names from basin names, texts from the file made safe for XML, and
// the hyetograph as CSV.
#include <gtest/gtest.h>

#include <cmath>

#include "figures/basin_choice.h"
#include "figures/file_names.h"
#include "figures/hyetograph_csv.h"
#include "figures/label_list.h"
#include "figures/safe_text.h"

namespace kavri::figures {
namespace {

TEST(FileStemsTest, AreSafeAndUnique) {
    const std::vector<std::string> names = {
        "CREEK",         "creek", "CREEK", "../../etc/x",       ".hidden",
        "A B/C\\D:E*F?", "",      "_-_",   "\xC3\xA9t\xC3\xA9", std::string(80, 'N')};
    // Stems come back in the order of the names. The clash check ignores case, so "creek" becomes
    // creek-2 and the second "CREEK" creek-3, and the files stay apart on a file system that
    // ignores case too. Names left with nothing usable, "" and "_-_", fall back to basin and
    // basin-2; the eighty letters are cut to 48.
    const std::vector<std::string> stems = fileStems(names);
    const std::vector<std::string> expected = {"CREEK",  "creek-2",           "CREEK-3", "etc_x",
                                               "hidden", "A_B_C_D_E_F",       "basin",   "basin-2",
                                               "t",      std::string(48, 'N')};
    EXPECT_EQ(stems, expected);
}

TEST(SafeTextTest, EscapesMarkupAndReplacesBrokenBytes) {
    EXPECT_EQ(xmlEscape("<a href=\"x\">&'</a>"),
              "&lt;a href=&quot;x&quot;&gt;&amp;&#39;&lt;/a&gt;");
    EXPECT_EQ(xmlEscape("\xC3\xA9"), "\xC3\xA9");  // é stays
    const std::string replacement = "\xEF\xBF\xBD";
    // The literal is split because a hex escape takes every hex digit after it: "\x01b" would be
    // the single character 0x1B.
    EXPECT_EQ(xmlEscape(std::string("a\x01") + "b"), "a" + replacement + "b");
    EXPECT_EQ(xmlEscape("\xC3"), replacement);                                      // cut short
    // Each byte of a broken sequence gets its own replacement, so two bytes give two here and
    // three give three below.
    EXPECT_EQ(xmlEscape("\xC0\xAF"), replacement + replacement);                    // overlong '/'
    EXPECT_EQ(xmlEscape("\xED\xA0\x80"), replacement + replacement + replacement);  // surrogate
}

TEST(LabelListTest, JoinsRunsOfLetters) {
    EXPECT_EQ(labelList({"H", "I", "J", "K"}), "H\xE2\x80\x93K");
    // Two neighbours stay a list; the runs joined by a dash in these cases have three letters or
    // more.
    EXPECT_EQ(labelList({"A", "B", "D"}), "A, B, D");
    EXPECT_EQ(labelList({"C", "+", "Q", "R", "S"}), "C, +, Q\xE2\x80\x93S");
    EXPECT_EQ(labelList({}), "");
}

}  // namespace
}  // namespace kavri::figures

namespace kavri::figures {
namespace {

TEST(HyetographCsvTest, QuotesWhatNeedsItAndLeavesGapsForMissingValues) {
    Hyetograph h;
    h.valuesInches = {0.25, NAN};
    h.minutesFromStart = {30, 60};
    // Without times the first column is left out altogether. The NAN row keeps its minutes but
    // leaves both depth and cumulative empty.
    EXPECT_EQ(hyetographCsv(h),
              "minutes from start,depth (in),cumulative (in)\r\n30,0.25,0.250000\r\n60,,\r\n");
    h.times = {"day 1, \"noon\"", "x"};
    // 63 is the length of this header with its line end, so only the first line is compared.
    EXPECT_EQ(hyetographCsv(h).substr(0, 63),
              "end of interval,minutes from start,depth (in),cumulative (in)\r\n");
    // The comma and the quotes force the field into quotes, with each inner quote doubled.
    EXPECT_NE(hyetographCsv(h).find("\r\n\"day 1, \"\"noon\"\"\",30,0.25,"), std::string::npos);
    // The comma after the type separates it from the data and stays; the one in the data becomes
    // %2C, and é is escaped byte by byte.
    EXPECT_EQ(dataUrl("text/csv", "a b,%\r\n\xC3\xA9"), "data:text/csv,a%20b%2C%25%0D%0A%C3%A9");
}

}  // namespace
}  // namespace kavri::figures

namespace kavri::figures {
namespace {

TEST(NoBasinNamedTest, OffersTheNearMissesAndListsTheNames) {
    // Near misses differ only in case or blanks. "Cuivre" is given twice but offered and listed
    // once.
    EXPECT_EQ(noBasinNamed("CUIVRE", {"Cuivre", "CREEK", "CUI VRE", "Cuivre"}),
              "no basin named 'CUIVRE'; did you mean 'Cuivre' or 'CUI VRE'? (the basins: "
              "'Cuivre', 'CREEK', 'CUI VRE')");
    EXPECT_EQ(noBasinNamed("X", {}), "no basin named 'X' (the file holds no basin)");
    std::vector<std::string> many;
    for (int i = 1; i <= 23; ++i) {
        many.push_back("B" + std::to_string(i));
    }
    // The list stops after 20 of the 23 names, yet B23 is still suggested, so the search for near
    // misses must cover the names the list leaves out.
    const std::string said = noBasinNamed("b 23", many);
    EXPECT_NE(said.find("did you mean 'B23'?"), std::string::npos) << said;
    EXPECT_NE(said.find("'B19', 'B20' and 3 more)"), std::string::npos) << said;
}

}  // namespace
}  // namespace kavri::figures
