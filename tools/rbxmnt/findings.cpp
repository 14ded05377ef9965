#include "rbxmnt/findings.h"

namespace kavri::rbxmnt {

void Findings::add(std::string problem) {
    if (count_++ < kMaxKept) {
        lines_.push_back(std::move(problem));
    }
}

}  // namespace kavri::rbxmnt
