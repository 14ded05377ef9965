/*
 * Compares a record's counts, time offset and data length with the block its pathname names, and
 * adds each mismatch to the findings. Without a block there is nothing to measure against, so the
 * check ends there. After the common tests, plain records are judged by their number of data
 * words, while compressed ones are decoded and their header compared with the record's fields.
 */
#include "rbxmnt/series_check.h"

#include <optional>
#include <string>
#include <vector>

#include "dbstore/library_state.h"
#include "rbxmnt/compressed_data.h"
#include "rbxmnt/file_contents.h"
#include "rbxmnt/series_block.h"
#include "timeseries/compression/compress_layout.h"
#include "timeseries/stored_block.h"

namespace kavri::rbxmnt {

std::optional<std::string> offsetProblem(int32_t offset, const SeriesBlock& block) {
    // For an interval of 60 minutes, 0 to 59 pass, while 60 and -1 are reported.
    if (offset >= 0 && offset < block.interval) return std::nullopt;
    return "a time offset of " + num(offset) + " minutes, outside 0.." + num(block.interval - 1) +
           " for " + block.parts[4];
}

void checkSeriesRecord(LibraryState& lib, BlockCalendar& calendar, const FileImage& image,
                       const RecordInfo& r, Findings& findings) {
    auto problem = [&](const std::string& text) { findings.addInRecord(r.path, text); };
    std::string why;
    const SeriesBlock* block = calendar.blockOfPath(r.path, why);
    if (!block) {
        problem(why);
        return;
    }
    if (r.logical != block->ndata) {
        problem(num(r.logical) + " values, but its block holds " + num(block->ndata));
    }
    // The offset is read only from a header of the expected length; in a shorter one that word
    // could belong to the next part.
    if (r.internalHeader.length != series::kInternalHeaderWords) {
        problem("an internal header of " + num(r.internalHeader.length) + " words");
    } else if (const std::optional<std::string> bad = offsetProblem(
                   image.word(r.internalHeader.address + series::kHeaderOffset - 1), *block)) {
        problem(*bad);
    }
    if (r.scheme == 0) {
        if (r.compressionHeader.length != 0) {
            problem("a compression header without a compression scheme");
        }
        // Quality flags take a second word for each value: 744 values need 744 words without flags
        // and 1488 with them.
        const int32_t expected = block->ndata * (r.quality == 1 ? 2 : 1);
        if (r.data.length != expected) {
            problem(num(r.data.length) + " data words for " + num(block->ndata) + " values");
        }
        return;
    }
    if (r.quality != 0) {
        problem("compressed with quality flags");
    }
    if (block->ndata > compress::kMaxBlockValues) {
        problem("a compressed block of more than 744 values");
    }
    std::vector<float> values;
    int16_t scheme = 0;
    // When decoding fails, scheme and values mean nothing, so the comparisons below are skipped.
    if (!decodeCompressed(lib, partWords(image, r.compressionHeader), partWords(image, r.data),
                          values, scheme, why)) {
        problem(why);
        return;
    }
    if (scheme != r.scheme) {
        problem("compression scheme " + num(r.scheme) + ", but its header says " + num(scheme));
    }
    // Compared with the record's own count, since that count was already held against the block
    // above.
    if (static_cast<int64_t>(values.size()) != r.logical) {
        problem("the compression header counts " + num(static_cast<int64_t>(values.size())) +
                " values");
    }
}

}  // namespace kavri::rbxmnt
