/*
 * Hands out a reference to one string that callers share.
 */
#include <string>

namespace kavri {

std::string g;

const std::string& name() {
    return g;
}

}  // namespace kavri
