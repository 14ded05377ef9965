// Several hundred records in a TINY file, so that bins chain and blocks of
// bins are added: every record is read back through ZCHECK, before and after
// the file is closed, and the image keeps the invariants of the layout.
#include <map>
#include <string>
#include <vector>

#include "dbstore/options.h"
#include "rbx_fixture.h"
#include "rbx_image.h"

namespace kavri::test {
namespace {

constexpr int kRecords = 400;

struct Stored {
    int32_t ndata = 0;
    int32_t seed = 0;
};

class ManyRecordsTest : public RbxTest {
  protected:
    static std::string pathOf(int i) {
        return "/BASIN/LOC-" + std::to_string(i) + "/PRECIP-INC/01JAN1999/15MIN/RUN" +
               std::string(static_cast<std::size_t>(i % 7), 'X') + "/";
    }
    // Looks the pathname up, writes or rewrites it, then its header and data.
    void store(Table& t, const std::string& p, const Stored& s) {
        const auto n = static_cast<int32_t>(p.size());
        const RecordWriteRequest record{.CPATH = p, .NPATH = n, .NIHEAD = 5, .NDATA = s.ndata};
        if (ZCHECK(lib, t, {.CPATH = p, .NPATH = n}).LFOUND) {
            ZOWRIT(lib, t, record);
        } else {
            ZNWRIT(lib, t, record);
        }
        const int npp = (n - 1) / 4 + 1;
        const auto& block = lib.infoBuffer;
        std::vector<int32_t> head(5, s.seed);
        ZPTREC(lib, t, head, 5, block[static_cast<std::size_t>(npp + 21 - 1)], false);
        std::vector<int32_t> data(static_cast<std::size_t>(s.ndata));
        for (std::size_t k = 0; k < data.size(); ++k)
            data[k] = s.seed * 1000 + static_cast<int32_t>(k);
        ZPTREC(lib, t, data, s.ndata, block[static_cast<std::size_t>(npp + 6 - 1)], false);
        ZBDUMP(lib, t, 2);
    }
    // Every record found with its lengths, its header and its data.
    void readBack(Table& t, const std::map<std::string, Stored>& model) {
        for (const auto& [p, s] : model) {
            const auto n = static_cast<int32_t>(p.size());
            const ZcheckResult check = ZCHECK(lib, t, {.CPATH = p, .NPATH = n});
            ASSERT_TRUE(check.LFOUND) << p;
            ASSERT_EQ(check.NDATA, s.ndata) << p;
            ASSERT_EQ(check.NUHEAD, 0);
            const int npp = (n - 1) / 4 + 1;
            std::vector<int32_t> block(static_cast<std::size_t>(npp + 28));
            ZGTREC(lib, t, block, npp + 28, iflWord(t, ifl::kLastInfoAddress), false);
            ASSERT_EQ(block[0], -9753);
            std::vector<int32_t> head(5);
            ZGTREC(lib, t, head, 5, block[static_cast<std::size_t>(npp + 21 - 1)], false);
            ASSERT_EQ(head, std::vector<int32_t>(5, s.seed)) << p;
            std::vector<int32_t> data(static_cast<std::size_t>(s.ndata));
            ZGTREC(lib, t, data, s.ndata, block[static_cast<std::size_t>(npp + 6 - 1)], false);
            for (std::size_t k = 0; k < data.size(); ++k) {
                ASSERT_EQ(data[k], s.seed * 1000 + static_cast<int32_t>(k)) << p;
            }
        }
    }
};

TEST_F(ManyRecordsTest, WrittenAndReadBack) {
    ZSET(lib, "SIZE", "TINY", 0);
    Table t = zopen("many");
    std::map<std::string, Stored> model;
    for (int i = 1; i <= kRecords; ++i) {
        const Stored s{3 + i % 17, i};
        store(t, pathOf(i), s);
        model[pathOf(i)] = s;
        if (i % 25 == 0) {
            // Rewrite an earlier record: grown, same, or fewer words.
            const std::string earlier = pathOf(i / 2);
            const Stored again{model[earlier].ndata + (i % 3) - 1, i + 5000};
            store(t, earlier, again);
            model[earlier] = again;
        }
    }
    readBack(t, model);
    EXPECT_EQ(permWord(t, perm::kRecordCount), kRecords);
    ZCLOSE(lib, t);

    const ImageReport report = inspectImage(readFile(path("MANY.RBX")));
    for (const std::string& f : report.faults) ADD_FAILURE() << f;
    EXPECT_EQ(report.records.size(), static_cast<std::size_t>(kRecords));
    EXPECT_EQ(report.codesInUse, 8);
    EXPECT_GT(report.overflowBins, 20);
    EXPECT_GT(report.blocks, 5);

    lines.clear();
    Table again = zopen("many");
    EXPECT_EQ(countLines("Existing File Opened"), 1);
    readBack(again, model);
    ZCLOSE(lib, again);
}

}  // namespace
}  // namespace kavri::test
