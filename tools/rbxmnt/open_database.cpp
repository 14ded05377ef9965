/*
 * Opens a database file through ZOPEN and returns only when its status is 0; other statuses become
 * a CommandError that names the path.
 */
#include "rbxmnt/open_database.h"

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/options.h"
#include "rbxmnt/errors.h"

namespace kavri::rbxmnt {

void openDatabase(LibraryState& lib, Table& table, const std::string& path, bool readOnly) {
    if (readOnly) {
        // Set before ZOPEN so that it applies to this open; nothing here sets it back afterwards.
        ZSET(lib, "READ", "ON", 0);
    }
    int32_t status = 0;
    ZOPEN(lib, table, path, status);
    switch (status) {
        case 0:
            return;
        case kReadOnlyNewFile:
            throw CommandError(path + ": no such database file");
        case kOlderVersion:
            throw CommandError(path + ": a database file of an older, incompatible version");
        case kNotDatabaseFile:
            throw CommandError(path + ": not a database file");
        // A status without a message of its own is shown as its number.
        default:
            throw CommandError(path + ": cannot be opened (system error " + std::to_string(status) +
                               ")");
    }
}

}  // namespace kavri::rbxmnt
