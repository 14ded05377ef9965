#include "rbxmnt/file_pages.h"

#include <algorithm>

#include "rbxmnt/errors.h"

namespace kavri::rbxmnt {

void FilePages::load(Page& page, int64_t index) {
    const int64_t start = index * kPageBytes;
    const auto want = static_cast<std::size_t>(std::clamp<int64_t>(size_ - start, 0, kPageBytes));
    page.index = -1;
    page.bytes.assign(want, 0);
    std::size_t done = 0;
    while (done < want) {
        const int64_t n =
            file_.readAt(page.bytes.data() + done, want - done, start + static_cast<int64_t>(done));
        if (n < 0) throw CommandError("read error");
        if (n == 0) break;  // shorter than it was: the rest reads as zeros
        done += static_cast<std::size_t>(n);
    }
    page.index = index;
}

uint8_t FilePages::byte(int64_t offset) {
    if (offset < 0 || offset >= size_) return 0;
    const int64_t index = offset / kPageBytes;
    Page& page = pages_[static_cast<std::size_t>(index) % kPages];
    if (page.index != index) load(page, index);
    return page.bytes[static_cast<std::size_t>(offset - index * kPageBytes)];
}

}  // namespace kavri::rbxmnt
