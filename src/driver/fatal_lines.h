// Which of the database library's lines belong to a fatal or error message:
// those are copied to standard error, while the report keeps every line.
#pragma once

#include <string_view>

namespace kavri {

class FatalLines {
  public:
    // True for a line of a fatal or error message; call once per line, in
    // order, since a message's detail lines follow its first line.
    bool isPartOfFault(std::string_view line);

  private:
    int detailLines_ = 0;  // lines still to come of the message begun
};

}  // namespace kavri
