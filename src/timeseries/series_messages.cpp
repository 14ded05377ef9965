/*
 * Writes the lines that report a failed request or block, or nothing when the message level is too
 * low. It does not stop the operation: callers still have to return their own status.
 */
#include "timeseries/series_messages.h"

#include "dbstore/library_state.h"
#include "dbstore/messages.h"

namespace kavri::series {

void fatalMessage(LibraryState& lib, std::string_view routine, std::string_view what,
                  const std::string& detail, std::string_view pathname) {
    if (!messageAt(lib, kFatalLevel)) return;
    writeBlankLines(lib, 1);
    writeMessage(lib,
                 " *****RBX*** " + std::string(routine) + ":  FATAL ERROR  - " + std::string(what));
    writeMessage(lib, detail);
    writeMessage(lib, " Pathname: " + std::string(pathname));
}

}  // namespace kavri::series
