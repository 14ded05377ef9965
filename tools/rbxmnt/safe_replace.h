// Replacing a file so that a failure leaves the old one as it was: the new
// file is written under a temporary name in the same directory, made
// durable, given the old file's permissions and renamed over it.
#pragma once

#include <string>

namespace kavri::rbxmnt {

// Renames temporary over target (the file a symbolic link names, when
// target is one). Throws CommandError; the target is then unchanged.
void replaceDurably(const std::string& temporary, const std::string& target);

}  // namespace kavri::rbxmnt
