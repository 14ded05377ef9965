// The table of compression defaults a file may carry (permanent words 43
// and 44): after the first bin among the readable words, a chain of
// entries, each within the table and before the next, with part numbers
// 1..6 and patterns of at most 32 characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rbxmnt/file_image.h"
#include "rbxmnt/file_layout.h"

namespace kavri::rbxmnt {

struct DefaultsTable {
    int64_t address = 0;
    int32_t length = 0;
};

// The file's table when it has a sound one. nullopt with fault empty when
// it has none, with fault saying what is wrong when its table is unsound.
std::optional<DefaultsTable> readDefaultsTable(const FileImage& image, const FileLayout& layout,
                                               std::string& fault);

}  // namespace kavri::rbxmnt
