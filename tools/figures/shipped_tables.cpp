/*
 * Checks a digest against the one compiled in through KAVRI_SHIPPED_TABLES_SHA256; only the
 * argument is lower-cased, so the macro itself must hold lower-case digits.
 */
#include "figures/shipped_tables.h"

#include <cctype>

namespace kavri::figures {

const char* shippedTablesSha256() {
    return KAVRI_SHIPPED_TABLES_SHA256;
}

bool isShippedTables(const std::string& sha256) {
    const std::string shipped = shippedTablesSha256();
    // Equal lengths let the loop below index both strings with i.
    if (sha256.size() != shipped.size()) {
        return false;
    }
    for (std::size_t i = 0; i < shipped.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(sha256[i])) != shipped[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace kavri::figures
