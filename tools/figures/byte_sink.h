// Where the bytes of a PNG or PDF go: the caller decides where they land.
#pragma once

#include <functional>

namespace kavri::figures {

// Receives the bytes; returns false when they cannot be kept.
using ByteSink = std::function<bool(const unsigned char* data, unsigned int length)>;

}  // namespace kavri::figures
