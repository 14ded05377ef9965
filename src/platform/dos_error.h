// Error numbers of the DOS handle services, which the database file store
// prints and, for a few of them, interprets.
#pragma once

#include <cstdint>
#include <string_view>

namespace kavri::dos {

inline constexpr int32_t kOk = 0;
inline constexpr int32_t kInvalidFunction = 1;  // unknown seek method
inline constexpr int32_t kFileNotFound = 2;
inline constexpr int32_t kPathNotFound = 3;
inline constexpr int32_t kTooManyOpenFiles = 4;
inline constexpr int32_t kAccessDenied = 5;
inline constexpr int32_t kInvalidHandle = 6;
inline constexpr int32_t kInvalidAccessCode = 12;  // open mode other than 0, 1, 2
inline constexpr int32_t kNoMoreFiles = 18;
inline constexpr int32_t kSeekError = 25;  // position before the start or beyond 32 bits
inline constexpr int32_t kWriteFault = 29;
inline constexpr int32_t kReadFault = 30;
inline constexpr int32_t kGeneralFailure = 31;

// The DOS error number for an errno of a failed open or create of path: a
// missing file is 2, a missing or invalid directory on the way is 3.
int32_t errorFromOpen(int err, std::string_view path);

// The DOS error number for an errno of a failed read (reading) or write.
int32_t errorFromTransfer(int err, bool reading);

}  // namespace kavri::dos
