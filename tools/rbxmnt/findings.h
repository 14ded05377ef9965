// The problems a walk of a file meets, as lines of text for the user. Most
// are faults of the file's structure, which a squeeze rebuilds; the others
// lie in what a record holds (its data, its counts as a series), which a
// squeeze copies as it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kavri::rbxmnt {

// A number in the text of a problem.
inline std::string num(int64_t n) {
    return std::to_string(n);
}

class Findings {
  public:
    // At most this many problems are kept; a badly damaged file would
    // otherwise bury the first ones.
    static constexpr std::size_t kMaxKept = 1000;

    void add(std::string problem);
    // A problem of the record's own, shown after its pathname.
    void addInRecord(const std::string& path, const std::string& problem);

    bool empty() const { return count() == 0; }
    std::size_t count() const { return structural_ + inRecords_; }
    std::size_t structural() const { return structural_; }
    std::size_t inRecords() const { return inRecords_; }
    // The record is not kept: its own problems no longer count.
    void dropRecord(const std::string& path);
    const std::vector<std::string>& lines() const { return lines_; }
    // The first problem kept ("" for none).
    std::string first() const { return lines_.empty() ? std::string() : lines_.front(); }

  private:
    void keep(std::string problem);

    std::vector<std::string> lines_;
    std::size_t structural_ = 0;
    std::size_t inRecords_ = 0;
    std::map<std::string, std::size_t> byRecord_;
};

}  // namespace kavri::rbxmnt
