// A file read on demand through a descriptor, in pages of 4 KiB of which
// 256 are kept (page n in place n modulo 256), so that memory does not grow
// with the file and only the pages asked for are read.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/file_descriptor.h"
#include "rbxmnt/file_bytes.h"

namespace kavri::rbxmnt {

class FilePages {
  public:
    static constexpr int64_t kPageBytes = 4096;
    static constexpr std::size_t kPages = 256;

    // The file stays the caller's and must stay open; size is its size in
    // bytes.
    FilePages(const FileDescriptor& file, int64_t size) : file_(file), size_(size) {}

    int64_t size() const { return size_; }
    // The four bytes at offset as a little-endian word; bytes outside
    // 0..size() - 1 read as 0. Throws CommandError when the file cannot be
    // read. A word at an offset that is a multiple of 4 within a 512-byte
    // slot lies in one page.
    uint32_t word(int64_t offset);
    // n such words from offset on, which lie in one page (one slot's words).
    void words(int64_t offset, int64_t n, int32_t* out);

  private:
    struct Page {
        int64_t index = -1;
        FileBytes bytes;
    };
    void load(Page& page, int64_t index);

    const FileDescriptor& file_;
    int64_t size_;
    std::array<Page, kPages> pages_{};
};

}  // namespace kavri::rbxmnt
