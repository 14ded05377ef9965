// The permanent section of a file on disk and what follows from it: the
// size class, the hash table, and the blocks of pathname bins with the bins
// handed out so far. Reading it checks the section's own invariants.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "rbxmnt/file_image.h"
#include "rbxmnt/findings.h"

namespace kavri::rbxmnt {

struct BinBlock {
    int64_t start = 0;  // address of its first bin
    int32_t bins = 0;
};

struct FileLayout {
    int32_t sizeClass = 0;
    int32_t hsize = 0;
    int32_t ktable = 0;
    int32_t binsPerBlock = 0;
    int32_t nbsize = 0;
    int64_t firstBin = 0;
    // Address of the next free word; estimated from the disk when the file
    // was left open under a lock (sizeUnknown).
    int64_t fileSize = 0;
    bool sizeUnknown = false;
    // One past the last word that lies both within the file size and on the
    // disk: what a record or table can be read from.
    int64_t readableEnd = 0;
    std::vector<BinBlock> blocks;
    std::vector<int64_t> handedBins;  // addresses of the bins handed out, ascending

    bool dynamic() const;
    // The index of a handed-out bin in handedBins, or -1.
    int64_t handedIndex(int64_t address) const;
};

// Permanent word n (1..69) of the file.
int32_t permanent(const FileImage& image, int n);

// The layout, or nullopt when the permanent section is too damaged to walk
// the file by it (the reason is among the findings).
std::optional<FileLayout> readLayout(const FileImage& image, Findings& findings);

// The same from the permanent section alone: the blocks of bins are not
// followed (blocks and handedBins stay empty).
std::optional<FileLayout> readMainSection(const FileImage& image, Findings& findings);

}  // namespace kavri::rbxmnt
