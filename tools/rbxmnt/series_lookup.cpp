#include "rbxmnt/series_lookup.h"

#include <array>
#include <optional>
#include <string>

#include "dbstore/dbstore.h"
#include "dbstore/file_lock.h"
#include "dbstore/info_block.h"

namespace kavri::rbxmnt {

namespace {

// The information block's words up to its quality flag, read through the
// library from the address the lookup remembered.
std::optional<StoredBlock> storedBlock(Table& table, const SeriesBlock& block, int32_t pathChars) {
    const int npp = (pathChars - 1) / kCharsPerWord + 1;
    std::array<int32_t, info::kMaxBlockWords> words{};
    const int count = info::field(npp, info::kQualityFlags);
    ZGTREC(table, words, count, iflWord(table, ifl::kLastInfoAddress), false);
    auto word = [&](int n) { return words[static_cast<std::size_t>(info::field(npp, n) - 1)]; };
    if (words[info::kFlag - 1] != kInfoFlag || words[info::kNpath - 1] != pathChars ||
        word(info::kDataType) != kRegularTimeSeries) {
        return std::nullopt;
    }
    return StoredBlock{block.startDay, word(info::kQualityFlags) == 1};
}

}  // namespace

std::vector<StoredBlock> lookedUpBlocks(Table& table, const SeriesBlock& first, int32_t lastDay) {
    const file_lock::ReadLock lock(table);
    std::vector<StoredBlock> blocks;
    std::optional<SeriesBlock> block = first;
    while (block && block->startDay <= lastDay) {
        const std::string path = blockPath(*block);
        const auto chars = static_cast<int32_t>(path.size());
        int32_t nuhead = 0;
        int32_t ndata = 0;
        bool found = false;
        if (chars <= kMaxPathChars) ZCHECK(table, path, chars, nuhead, ndata, found);
        if (found) {
            if (const std::optional<StoredBlock> s = storedBlock(table, *block, chars)) {
                blocks.push_back(*s);
            }
        }
        block = nextBlock(*block);
    }
    return blocks;
}

}  // namespace kavri::rbxmnt
