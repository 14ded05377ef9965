#include "platform/file_digest.h"

#include <fstream>
#include <sstream>

#include "common/sha256.h"

namespace kavri {

std::optional<std::string> fileSha256Hex(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return sha256Hex(bytes.str());
}

}  // namespace kavri
