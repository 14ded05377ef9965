#include "rbxmnt/findings.h"

namespace kavri::rbxmnt {

void Findings::add(std::string problem) {
    ++structural_;
    keep(std::move(problem));
}

void Findings::addInRecord(std::string problem) {
    ++inRecords_;
    keep(std::move(problem));
}

void Findings::keep(std::string problem) {
    if (lines_.size() < kMaxKept) {
        lines_.push_back(std::move(problem));
    }
}

}  // namespace kavri::rbxmnt
