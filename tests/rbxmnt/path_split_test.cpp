// rbxmnt splits pathnames itself, faster than the library's blank-padded
// split; on every kind of pathname the parts must be the library's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dates/pathname_split.h"
#include "dbstore/constants.h"
#include "rbxmnt/series_block.h"

namespace kavri::test {
namespace {

// Puts each pathname through PTHSPL and rbxmnt::splitPath: both must accept it or both refuse it,
// and an accepted one must give equal parts.
TEST(PathSplit, GivesTheLibrarysParts) {
    // The two long F parts straddle the limit: with the 12 other characters the first path is
    // exactly kMaxPathChars long, the second 12 longer. The last path passes its length, 14,
    // because a plain literal would end at the embedded null.
    const std::vector<std::string> paths = {
        "/A/B/C/D/E/F/",
        "/A/B/C//1HOUR/F/",
        "//////",
        "///////",
        "/A/B/C/D/E/F",
        "/A/B/C/D/E/F/G/H/",
        "x /A/B/C/D/E/F/ tail",
        "/A/B/C/D/E/F/   ",
        "   /A/B/C/D/E/F/",
        "/EXAMPLE RIVER/CREEK/PRECIP-INC/01JAN1999/1HOUR/FIRST DECK/",
        "/A /B/C /D/E /F /",
        "no slashes",
        "",
        "/",
        "/" + std::string(78, 'x') + "/",
        "/A/B/C/D/E/" + std::string(kMaxPathChars - 12, 'F') + "/",
        "/A/B/C/D/E/" + std::string(kMaxPathChars, 'F') + "/",
        std::string("/A/B\0C/D/E/F/\t", 14),
    };
    for (const std::string& path : paths) {
        const PathnameParts library =
            PTHSPL(path, static_cast<int16_t>(path.size()), kMaxPathChars);
        const std::optional<rbxmnt::PathParts> parts = rbxmnt::splitPath(path);
        ASSERT_EQ(parts.has_value(), library.status == 0) << "[" << path << "]";
        // Past the assertion, no parts means that both refused the pathname.
        if (!parts) continue;
        for (std::size_t i = 0; i < parts->size(); ++i) {
            // A negative length counts as empty; cast unclamped it would turn huge, and substr
            // would return the whole padded part.
            const auto length = static_cast<std::size_t>(std::max<int16_t>(library.lengths[i], 0));
            EXPECT_EQ((*parts)[i], library.parts[i].substr(0, length)) << "[" << path << "] " << i;
        }
    }
}

}  // namespace
}  // namespace kavri::test
