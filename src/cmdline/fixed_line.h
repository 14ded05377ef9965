// Building a console line field by field, as a tabbed output format does:
// each text is placed at a column (1-based), overwriting what is there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kavri {

class FixedLine {
  public:
    // Places text starting at column (1-based), padding with blanks.
    FixedLine& at(int column, std::string_view text);

    // The line without trailing blanks.
    std::string str() const;

  private:
    std::string line_;
};

// An integer right-justified in width columns (Iw); asterisks when it does
// not fit.
std::string integerField(int32_t value, int width);

}  // namespace kavri
