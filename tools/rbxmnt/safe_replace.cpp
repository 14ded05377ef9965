/*
 * Turns a failed replacement of one file by another into a CommandError naming both paths, with
 * the system's text for the error.
 */
#include "rbxmnt/safe_replace.h"

#include <cstring>

#include "platform/replacing_output.h"
#include "rbxmnt/errors.h"

namespace kavri::rbxmnt {

void replaceDurably(const std::string& temporary, const std::string& target) {
    if (const int error = replaceFile(temporary, target); error != 0) {
        throw CommandError(temporary + ": cannot replace " + target + ": " + std::strerror(error));
    }
}

}  // namespace kavri::rbxmnt
