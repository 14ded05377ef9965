// The problems a walk of a file meets, as lines of text for the user.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kavri::rbxmnt {

class Findings {
  public:
    // At most this many problems are kept; a badly damaged file would
    // otherwise bury the first ones.
    static constexpr std::size_t kMaxKept = 1000;

    void add(std::string problem);
    bool empty() const { return count_ == 0; }
    std::size_t count() const { return count_; }
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
    std::size_t count_ = 0;
};

}  // namespace kavri::rbxmnt
