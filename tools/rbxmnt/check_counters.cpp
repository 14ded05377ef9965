// Hash codes of the entries and the counters of the permanent section.
#include <algorithm>
#include <string>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "rbxmnt/check_parts.h"

namespace kavri::rbxmnt {

namespace {

// The expected count is 64 bits wide and the stored word 32, so a count too large for the word
// shows as a difference instead of wrapping round to a match.
void compare(const FileImage& image, int word, int64_t expected, const std::string& what,
             Findings& findings) {
    const int32_t stored = permanent(image, word);
    if (stored != expected) {
        findings.add(what + " (permanent word " + num(word) + ") is " + num(stored) +
                     "; the bins give " + num(expected));
    }
}

}  // namespace

// Three hash codes are compared per entry: the one computed from the pathname, the one the entry
// carries, and that of the chain it was found on. The chain's code is the reference for both
// tests, so an entry with two wrong codes gives two findings.
void checkEntryHashes(LibraryState& lib, const FileContents& contents, Findings& findings) {
    for (const BinEntry& e : contents.walk.entries) {
        int32_t hash = 0;
        ZHASH(lib, e.path, e.npath, contents.layout.hsize, hash);
        if (hash != e.hashCode) {
            findings.add(e.path + ": its hash code is " + num(hash) +
                         ", but it is on the chain of " + num(e.hashCode));
        }
        if (e.storedHash != e.hashCode) {
            findings.add(e.path + ": the entry carries hash code " + num(e.storedHash) +
                         " on the chain of " + num(e.hashCode));
        }
        if (e.lastWord != 0) {
            findings.add(e.path + ": the entry's last word is not zero");
        }
    }
}

void checkCounters(const FileImage& image, const FileContents& contents, Findings& findings) {
    if (contents.walk.incomplete) {
        return;  // the counts below would be those of a part of the file
    }
    int64_t codes = 0;
    int64_t bins = 0;
    int64_t overflow = 0;
    // The first bin of a chain in use is not an overflow bin. Chains of 3 bins, 1 bin and one
    // without entries give 2 codes, 4 bins and 2 overflow bins; the chain without entries counts
    // nowhere, even if it has bins.
    for (const ChainCounts& c : contents.walk.chains) {
        if (c.entries > 0) {
            ++codes;
            bins += c.bins;
            overflow += c.bins - 1;
        }
    }
    const auto entries = static_cast<int64_t>(contents.walk.entries.size());
    compare(image, perm::kRecordCount, entries, "number of records", findings);
    compare(image, perm::kHashCodesInUse, codes, "hash codes in use", findings);
    compare(image, perm::kBinsInUse, bins, "bins in use", findings);
    compare(image, perm::kOverflowBins, overflow, "overflow bins", findings);

    // The longest scan was met under one hash code before a record was added
    // to its chain, so that chain now holds more entries and marks.
    const int32_t longest = permanent(image, perm::kMaxEntries);
    // Meaningful only with a positive longest scan: when that is zero, this word is not looked at.
    const int32_t where = permanent(image, perm::kMaxEntriesHash);
    if (longest < 0) {
        findings.add("the longest scan (permanent word 41) is " + num(longest));
    } else if (longest > 0) {
        // Hash codes run from 1 to hsize while the chains are indexed from 0, so the range must be
        // tested before the subscript.
        const bool inRange = where >= 1 && where <= contents.layout.hsize;
        const ChainCounts* c =
            inRange ? &contents.walk.chains[static_cast<std::size_t>(where - 1)] : nullptr;
        // The sum must exceed the stored scan, not just equal it: a scan of 5 needs at least 6
        // entries and marks on the chain. An out-of-range hash code arrives here as a null pointer
        // and gets the same finding.
        if (c == nullptr || int64_t{c->entries} + c->marks <= longest) {
            findings.add("the longest scan (permanent words 41, 42) of " + num(longest) +
                         " entries under hash code " + num(where) + " does not fit the bins");
        }
    }
}

}  // namespace kavri::rbxmnt
