/*
 * Chooses the wording for a failed open from its status. The library's own codes and the system's
 * error codes share one switch, so they must stay distinct or it will not compile. Most texts
 * speak of the file as "it", so the caller's message has to name the file first.
 */
#include "export/database_refusal.h"

#include "dbstore/dbstore.h"
#include "platform/dos_error.h"

namespace kavri {

std::string databaseRefusal(int32_t status) {
    switch (status) {
        case kReadOnlyNewFile:
            return "it does not exist, and read-only access cannot create it";
        case kOlderVersion:
            return "it is a database file of an older version of the library, which this "
                   "program does not write; it is left as it is";
        case kNotDatabaseFile:
            return "it is not a database file (its first words are not a database file's "
                   "header, or it holds records but has lost its file size); it is left as it is";
        case dos::kFileNotFound:
            return "it does not exist and cannot be created";
        case dos::kPathNotFound:
            return "a folder on its path does not exist";
        case dos::kTooManyOpenFiles:
            return "too many files are open";
        case dos::kAccessDenied:
            return "access is denied (no permission to read and write it, or it is a folder)";
        // Including the number keeps an unlisted status traceable.
        default:
            return "the system refused to open or create it (error " + std::to_string(status) + ")";
    }
}

}  // namespace kavri
