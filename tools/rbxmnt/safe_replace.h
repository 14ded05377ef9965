// Replacing a file so that a failure leaves the old one as it was: the new
// file, written under a temporary name in the same directory, replaces it
// by the rule every output follows (platform/replacing_output.h: flushed,
// given the old file's permissions, renamed over it, the folder flushed;
// a symbolic link's file replaced, the link kept).
#pragma once

#include <string>

namespace kavri::rbxmnt {

// Renames temporary over target. Throws CommandError; the target is then
// unchanged.
void replaceDurably(const std::string& temporary, const std::string& target);

}  // namespace kavri::rbxmnt
