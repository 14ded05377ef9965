// The message for a basin name that matches none: near misses in case and
// blanks suggested, the names there are listed.
#include "results/basin_names.h"

#include <gtest/gtest.h>

namespace kavri::results {
namespace {

TEST(BasinNamesTest, SuggestsNearMissesAndListsTheNames) {
    // "Cuivre" stands twice, yet the expected lists name it once, at its first place.
    const std::vector<std::string> names = {"Cuivre", "W FORK", "Cuivre", "Elk"};
    const struct {
        std::string asked;
        std::string message;
    } cases[] = {
        {"CUIVRE",
         "no basin 'CUIVRE'; did you mean 'Cuivre'? The basins are: 'Cuivre', "
         "'W FORK', 'Elk'"},
        {"WFORK", "no basin 'WFORK'; did you mean 'W FORK'? The basins are:"},
        {"w  fork ", "did you mean 'W FORK'?"},
        {"Salt", "no basin 'Salt'. The basins are: 'Cuivre', 'W FORK', 'Elk'"},
    };
    // Each message is searched for, not compared whole, so a case may give just the part it is
    // about.
    for (const auto& c : cases) {
        EXPECT_NE(noSuchBasin(c.asked, names).find(c.message), std::string::npos)
            << noSuchBasin(c.asked, names);
    }
    // Compared whole: no list follows when there are no names, and a single name takes "The basin
    // is".
    EXPECT_EQ(noSuchBasin("A", {}), "no basin 'A'; the file has no basins");
    EXPECT_EQ(noSuchBasin("a", {"A"}), "no basin 'a'; did you mean 'A'? The basin is: 'A'");
    std::vector<std::string> many;
    for (int k = 0; k < 25; ++k) {
        many.push_back("B" + std::to_string(k));
    }
    // Of B0 to B24 the list shows the first twenty, up to B19, and counts the other 5.
    EXPECT_NE(noSuchBasin("X", many).find("'B19' and 5 more"), std::string::npos);
}

}  // namespace
}  // namespace kavri::results
