/*
 * Serves little-endian words of a file from a small cache in which each page has one possible
 * place. word and words find that place, have load replace its page when another one is there, and
 * then assemble the result from the page's bytes.
 */
#include "rbxmnt/file_pages.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "rbxmnt/errors.h"

namespace kavri::rbxmnt {

void FilePages::load(Page& page, int64_t index) {
    const int64_t start = index * kPageBytes;
    // The last page is cut to the file: at 10000 bytes, page 2 starts at 8192 and wants 1808.
    const auto want = static_cast<std::size_t>(std::clamp<int64_t>(size_ - start, 0, kPageBytes));
    // Marked empty until the read succeeds; if it throws, the place does not pass half-read bytes
    // off as its former page.
    page.index = -1;
    page.bytes.resize(want);  // a page's room is reused, its bytes read over
    std::size_t done = 0;
    while (done < want) {
        const int64_t n =
            file_.readAt(page.bytes.data() + done, want - done, start + static_cast<int64_t>(done));
        if (n < 0) throw CommandError("read error");
        if (n == 0) break;  // shorter than it was: the rest reads as zeros
        done += static_cast<std::size_t>(n);
    }
    std::fill(page.bytes.begin() + static_cast<std::ptrdiff_t>(done), page.bytes.end(), uint8_t{0});
    page.index = index;
}

uint32_t FilePages::word(int64_t offset) {
    if (offset < 0 || offset >= size_) return 0;
    const int64_t index = offset / kPageBytes;
    // Pages 3 and 259 share place 3, so reading them in turn loads the page each time.
    Page& page = pages_[static_cast<std::size_t>(index) % kPages];
    if (page.index != index) load(page, index);
    const auto at = static_cast<std::size_t>(offset - index * kPageBytes);
    // At the end of the file fewer than four bytes may be left; the missing high bytes stay 0.
    const std::size_t have = std::min<std::size_t>(page.bytes.size() - at, 4);
    uint32_t u = 0;
    for (std::size_t b = 0; b < have; ++b) {
        u |= static_cast<uint32_t>(page.bytes[at + b]) << (8 * b);
    }
    return u;
}

void FilePages::words(int64_t offset, int64_t n, int32_t* out) {
    const int64_t index = offset / kPageBytes;
    Page& page = pages_[static_cast<std::size_t>(index) % kPages];
    if (page.index != index) load(page, index);
    auto at = static_cast<std::size_t>(offset - index * kPageBytes);
    if (at + static_cast<std::size_t>(n) * 4 <= page.bytes.size()) {
        const uint8_t* b = page.bytes.data() + at;
        if constexpr (std::endian::native == std::endian::little) {
            // The file's little-endian words are this machine's.
            std::memcpy(out, b, static_cast<std::size_t>(n) * 4);
            return;
        }
        for (int64_t k = 0; k < n; ++k, b += 4) {
            out[k] = static_cast<int32_t>(
                static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
        }
        return;
    }
    // Reached when the words run past the page's bytes, as in a file cut short; what is missing
    // reads as 0.
    for (int64_t k = 0; k < n; ++k, at += 4) {
        uint32_t u = 0;
        for (std::size_t b = 0; b < 4 && at + b < page.bytes.size(); ++b) {
            u |= static_cast<uint32_t>(page.bytes[at + b]) << (8 * b);
        }
        out[k] = static_cast<int32_t>(u);
    }
}

}  // namespace kavri::rbxmnt
