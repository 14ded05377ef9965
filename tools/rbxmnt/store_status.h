// What the statuses of the library's time-series store mean, for messages.
#pragma once

#include <cstdint>
#include <string>

namespace kavri::rbxmnt {

std::string storeStatusText(int16_t status);

}  // namespace kavri::rbxmnt
