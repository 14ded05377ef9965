/*
 * Writes a given number of bytes in 512-byte chunks, either through stdio's buffer or as one
 * system call per chunk. Both functions run the same loop over fill, so for the same size the two
 * files get the same contents, and both stop at the first failed write.
 */
#include "plain_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace kavri::bench {

namespace {

using Chunk = std::array<unsigned char, kChunkBytes>;

// Chunk n's bytes: not all zero, so that nothing can skip them.
void fill(Chunk& chunk, int64_t n) {
    for (std::size_t k = 0; k < chunk.size(); ++k) {
        chunk[k] = static_cast<unsigned char>((n + static_cast<int64_t>(k)) & 0xFF);
    }
}

}  // namespace

bool bufferedWrite(const std::filesystem::path& path, int64_t bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    Chunk chunk{};
    bool ok = true;
    for (int64_t at = 0, n = 0; ok && at < bytes; at += kChunkBytes, ++n) {
        fill(chunk, n);
        // The last chunk is cut to what remains: 1300 bytes go out as 512, 512 and 276.
        const auto size = static_cast<std::size_t>(std::min<int64_t>(kChunkBytes, bytes - at));
        ok = std::fwrite(chunk.data(), 1, size, f) == size;
    }
    // fclose comes before ok so that the file is closed after a failed write too; it also flushes,
    // so a late write error can show up here.
    return std::fclose(f) == 0 && ok;
}

bool slotWrites(const std::filesystem::path& path, int64_t bytes) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    Chunk chunk{};
    bool ok = true;
    for (int64_t at = 0, n = 0; ok && at < bytes; at += kChunkBytes, ++n) {
        fill(chunk, n);
        const auto size = static_cast<std::size_t>(std::min<int64_t>(kChunkBytes, bytes - at));
        ok = ::pwrite(fd, chunk.data(), size, static_cast<off_t>(at)) == static_cast<ssize_t>(size);
    }
    return ::close(fd) == 0 && ok;
}

}  // namespace kavri::bench
