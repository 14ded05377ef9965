// Walking every hash code's chain of pathname bins, as a lookup would, and
// collecting the entries met. The walk checks the chains themselves: heads
// and continuations that are bins of the file, no bin on two chains, entries
// that fit their bin, nothing after the end of a list, every bin handed out
// on some chain.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "rbxmnt/file_image.h"
#include "rbxmnt/file_layout.h"
#include "rbxmnt/findings.h"

namespace kavri::rbxmnt {

struct BinEntry {
    int32_t hashCode = 0;  // of the chain it was met on
    int64_t bin = 0;       // address of its bin
    int32_t position = 0;  // of its first word in the bin (1-based)
    int32_t status = 0;
    int32_t npath = 0;
    std::string path;
    int64_t infoAddress = 0;
    int32_t nuhead = 0;
    int32_t ndata = 0;
    int32_t logical = 0;
    int32_t dataType = 0;
    std::string tag;  // 8 characters
    int32_t storedHash = 0;
    int32_t lastWord = 0;  // entry word KLEN + 10
};

struct ChainCounts {
    int32_t entries = 0;  // of any status
    int32_t marks = 0;    // continuation marks
    int32_t bins = 0;
};

struct BinWalk {
    std::vector<BinEntry> entries;    // hash code order, then chain order
    std::vector<ChainCounts> chains;  // index h - 1
    bool incomplete = false;          // some chain could not be followed to its end
};

// The pathnames that start with head and end with tail (the two may
// overlap).
struct PathAffixes {
    std::string head;
    std::string tail;
    bool keeps(std::string_view path) const {
        return path.size() >= head.size() && path.size() >= tail.size() &&
               sameBytes(path.data(), head) &&
               sameBytes(path.data() + (path.size() - tail.size()), tail);
    }

  private:
    // Whether the bytes at p are those of text, eight at a time.
    static bool sameBytes(const char* p, std::string_view text) {
        std::size_t i = 0;
        for (; i + sizeof(uint64_t) <= text.size(); i += sizeof(uint64_t)) {
            uint64_t a = 0;
            uint64_t b = 0;
            std::memcpy(&a, p + i, sizeof a);
            std::memcpy(&b, text.data() + i, sizeof b);
            if (a != b) return false;
        }
        for (; i < text.size(); ++i) {
            if (p[i] != text[i]) return false;
        }
        return true;
    }
};

// Entries whose pathname the filter refuses are walked and counted but not
// collected, so that a search for a few pathnames keeps only theirs.
BinWalk walkBins(const FileImage& image, const FileLayout& layout, Findings& findings,
                 const PathAffixes* keep = nullptr);

}  // namespace kavri::rbxmnt
