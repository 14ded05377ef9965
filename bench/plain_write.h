// Writing a number of bytes to a new file without the database store, to
// compare the store with: buffered writes of 512-byte chunks through
// std::FILE, or one unbuffered write of each 512-byte slot at its offset.
#pragma once

#include <cstdint>
#include <filesystem>

namespace kavri::bench {

inline constexpr int kChunkBytes = 512;

// fopen, fwrite of 512-byte chunks (the last one shorter), fclose; false
// when a call failed.
bool bufferedWrite(const std::filesystem::path& path, int64_t bytes);

// open, one pwrite per 512-byte slot in file order, close; false when a call
// failed.
bool slotWrites(const std::filesystem::path& path, int64_t bytes);

}  // namespace kavri::bench
