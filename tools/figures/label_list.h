// Isohyet labels as a short list: consecutive letters as a range (H-S).
#pragma once

#include <string>
#include <vector>

namespace kavri::figures {

std::string labelList(const std::vector<std::string>& labels);

}  // namespace kavri::figures
