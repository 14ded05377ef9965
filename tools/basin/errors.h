// How a command of kavri-basin ends other than by success: a usage error
// (exit status 2) or a failure of what it was asked to do (exit status 1).
// Both carry the message for standard error.
#pragma once

#include <stdexcept>
#include <string>

namespace kavri::basin {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class BasinError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace kavri::basin
