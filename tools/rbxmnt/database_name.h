// The file a database file name stands for, as the library resolves it:
// trimmed, ".RBX" added to a last component without a period, that
// component upper-cased, or an existing file spelt so in another case.
#pragma once

#include <string>
#include <string_view>

namespace kavri::rbxmnt {

struct DatabaseName {
    std::string path;
    bool exists = false;
};

// Throws UsageError for a blank name.
DatabaseName resolveDatabaseName(std::string_view name);

}  // namespace kavri::rbxmnt
