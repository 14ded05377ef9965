/*
 * Counts each problem but keeps the text of only the first kMaxKept. The counts by pathname let
 * dropRecord() take a record's share out of the total; its lines stay in the list.
 */
#include "rbxmnt/findings.h"

namespace kavri::rbxmnt {

void Findings::add(std::string problem) {
    ++structural_;
    keep(std::move(problem));
}

void Findings::addInRecord(const std::string& path, const std::string& problem) {
    ++inRecords_;
    ++byRecord_[path];
    keep(path + ": " + problem);
}

void Findings::dropRecord(const std::string& path) {
    const auto it = byRecord_.find(path);
    if (it == byRecord_.end()) return;
    inRecords_ -= it->second;
    byRecord_.erase(it);
}

void Findings::keep(std::string problem) {
    if (lines_.size() < kMaxKept) {
        lines_.push_back(std::move(problem));
    }
}

}  // namespace kavri::rbxmnt
