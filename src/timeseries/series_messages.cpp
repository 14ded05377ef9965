#include "timeseries/series_messages.h"

#include "dbstore/messages.h"

namespace kavri::series {

void fatalMessage(std::string_view routine, std::string_view what, const std::string& detail,
                  std::string_view pathname) {
    if (!messageAt(kFatalLevel)) return;
    writeBlankLines(1);
    writeMessage(" *****RBX*** " + std::string(routine) + ":  FATAL ERROR  - " + std::string(what));
    writeMessage(detail);
    writeMessage(" Pathname: " + std::string(pathname));
}

}  // namespace kavri::series
