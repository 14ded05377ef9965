/*
 * Walks a series block by block from a given one up to a last day and looks each pathname up in
 * the file. For a pathname that is found, the information block is read at the address the lookup
 * left in the table and checked against the pathname. Regular time series are listed with their
 * start day and whether they carry quality flags, and blocks that fail the check are only counted.
 */
#include "rbxmnt/series_lookup.h"

#include <array>
#include <optional>
#include <string>

#include "dbstore/dbstore.h"
#include "dbstore/file_lock.h"
#include "dbstore/info_block.h"
#include "dbstore/library_state.h"

namespace kavri::rbxmnt {

namespace {

// The information block's words up to its quality flag, read through the
// library from the address the lookup remembered. nullopt when the block is
// not an active one of the pathname.
std::optional<std::array<int32_t, info::kMaxBlockWords>> infoWords(LibraryState& lib, Table& table,
                                                                   const std::string& path) {
    const auto chars = static_cast<int32_t>(path.size());
    // Rounds up to whole words: at four characters to a word, 9 characters take (9 - 1) / 4 + 1 =
    // 3.
    const int npp = (chars - 1) / kCharsPerWord + 1;
    std::array<int32_t, info::kMaxBlockWords> words{};
    // Must directly follow a successful ZCHECK of the same pathname, because the address comes
    // from what that lookup remembered. Fields after the quality flag are not asked for and must
    // not be relied on.
    ZGTREC(lib, table, words, info::field(npp, info::kQualityFlags),
           iflWord(table, ifl::kLastInfoAddress), false);
    if (words[info::kFlag - 1] != kInfoFlag || words[info::kStatus - 1] != info::kCurrent ||
        words[info::kNpath - 1] != chars) {
        return std::nullopt;
    }
    for (int32_t i = 0; i < chars; ++i) {
        const auto w = static_cast<uint32_t>(
            words[static_cast<std::size_t>(info::kPath - 1 + i / kCharsPerWord)]);
        // The first character sits in the lowest byte. At four to a word, character 5 (counting
        // from 0) is in the second word, shifted down by 8 bits.
        const auto c = static_cast<char>((w >> (8 * (i % kCharsPerWord))) & 0xFFu);
        if (c != path[static_cast<std::size_t>(i)]) return std::nullopt;
    }
    return words;
}

}  // namespace

LookedUpBlocks lookedUpBlocks(LibraryState& lib, Table& table, const SeriesBlock& first,
                              int32_t lastDay) {
    // One lock covers the whole walk, so each remembered address is used under the lock it was
    // looked up in.
    const file_lock::ReadLock lock(lib, table);
    LookedUpBlocks result;
    std::optional<SeriesBlock> block = first;
    while (block && block->startDay <= lastDay) {
        const std::string path = blockPath(*block);
        const auto chars = static_cast<int32_t>(path.size());
        if (chars <= kMaxPathChars && ZCHECK(lib, table, {.CPATH = path, .NPATH = chars}).LFOUND) {
            const auto words = infoWords(lib, table, path);
            const int npp = (chars - 1) / kCharsPerWord + 1;
            // Dereferences words, so it may be called only after the test for an empty result
            // below.
            auto word = [&](int n) {
                return (*words)[static_cast<std::size_t>(info::field(npp, n) - 1)];
            };
            if (!words) {
                ++result.damaged;
            } else if (word(info::kDataType) == kRegularTimeSeries) {
                result.blocks.push_back({block->startDay, word(info::kQualityFlags) == 1});
            }
        }
        // Reached for missing, damaged and other records too, so a gap in the series does not end
        // the walk.
        block = nextBlock(*block);
    }
    return result;
}

}  // namespace kavri::rbxmnt
