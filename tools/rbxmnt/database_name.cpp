/*
 * Lets ZFNAME resolve the name, takes a returned length of zero as a blank name, and cuts the path
 * to that length.
 */
#include "rbxmnt/database_name.h"

#include "dbstore/dbstore.h"
#include "rbxmnt/errors.h"

namespace kavri::rbxmnt {

DatabaseName resolveDatabaseName(std::string_view name) {
    DatabaseName resolved;
    int length = 0;
    ZFNAME(name, resolved.path, length, resolved.exists);
    if (length == 0) {
        throw UsageError("the file name is blank");
    }
    resolved.path.resize(static_cast<std::size_t>(length));
    return resolved;
}

}  // namespace kavri::rbxmnt
