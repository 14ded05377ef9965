// Linking the storm-area row into the order of the isohyets.
#include "storm/depth/lnkstm.h"

#include <gtest/gtest.h>

#include <vector>

namespace kavri {
namespace {

// The rows in list order from row 1, up to 20 of them.
std::vector<int> walk(const ISOHYT& iso) {
    std::vector<int> rows{1};
    while (rows.size() < 20) rows.push_back(iso.NXTISO(rows.back()));
    return rows;
}

std::vector<int> withStormAfter(int row) {
    std::vector<int> rows;
    for (int i = 1; i <= 19; ++i) {
        rows.push_back(i);
        if (i == row) rows.push_back(20);
    }
    return rows;
}

struct Case {
    float sa;
    int after;  // the isohyet the storm row follows
};

class LinkStormRow : public ::testing::TestWithParam<Case> {};

TEST_P(LinkStormRow, FollowsTheLastIsohyetNotLarger) {
    ISOHYT iso;
    const ISOHYT initial;
    LNKSTM(iso, GetParam().sa);
    EXPECT_EQ(walk(iso), withStormAfter(GetParam().after));
    UNLSTM(iso);
    EXPECT_EQ(iso.NXTISO(20), -1);
    for (int i = 1; i <= 19; ++i) EXPECT_EQ(iso.NXTISO(i), initial.NXTISO(i)) << "row " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkStormRow,
                         ::testing::Values(Case{10, 1},                    // the smallest storm
                                           Case{24.9f, 1}, Case{1000, 9},  // equal to I: after it
                                           Case{1650, 10}, Case{20000, 16}));

TEST(LinkStormRow, NothingLargerLinksNothingAndUnlinksNothing) {
    ISOHYT iso;
    const ISOHYT initial;
    LNKSTM(iso, 60000);
    EXPECT_EQ(iso.NXTISO, initial.NXTISO);
    UNLSTM(iso);
    EXPECT_EQ(iso.NXTISO, initial.NXTISO);
}

}  // namespace
}  // namespace kavri
