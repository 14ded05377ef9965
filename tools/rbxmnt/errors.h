// How a subcommand ends other than by success: a usage error (exit status
// 2) or a failure of what it was asked to do (exit status 1). Both carry
// the message for the error stream.
#pragma once

#include <stdexcept>
#include <string>

namespace kavri::rbxmnt {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // also: a check found damage
inline constexpr int kExitUsage = 2;

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class CommandError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace kavri::rbxmnt
