/*
 * Follows the bin chain of each hash code and gathers its entries, noting damage as findings
 * instead of throwing. One walker serves the whole file, so its record of visited bins spans the
 * chains; that is how a shared or looping bin is noticed. Within a bin the walk steps from entry
 * to entry by the length each pathname implies, and moves to another bin at a continuation mark.
 * Bins that no chain reached are reported at the end, so that step must follow all the walks.
 */
#include "rbxmnt/bin_walk.h"

#include <algorithm>

#include "dbstore/bin_entry.h"
#include "dbstore/permanent.h"

namespace kavri::rbxmnt {

namespace {

std::string at(int64_t bin, int32_t j) {
    return "bin " + num(bin) + " word " + num(j);
}

// Words from..NBSIZE-2 of the bin (the part entries may use) are zero.
bool restIsZero(const WordBlock& image, int64_t bin, int32_t from, int32_t nbsize) {
    // Word j of a bin stands at address bin + j - 1, since j counts from 1.
    return image.zeroes(bin + from - 1, bin + nbsize - bin::kEntrySlack - 1);
}

// The words after the pathname shift with its length, so npath is read first and klen is added to
// each later offset. The caller must already have checked npath and that the entry fits the bin.
BinEntry readEntry(const WordBlock& image, int64_t bin, int32_t j, int32_t h) {
    const int64_t e = bin + j - 1;
    BinEntry entry;
    entry.hashCode = h;
    entry.bin = bin;
    entry.position = j;
    entry.status = image.word(e + bin::kStatus);
    entry.npath = image.word(e + bin::kNpath);
    const int klen = bin::pathWords(entry.npath);
    entry.path = image.text(e + bin::kPath, entry.npath);
    entry.infoAddress = image.word(e + klen + bin::kInfoAddress);
    entry.nuhead = image.word(e + klen + bin::kNuhead);
    entry.ndata = image.word(e + klen + bin::kNdata);
    entry.logical = image.word(e + klen + bin::kLogicalCount);
    entry.dataType = image.word(e + klen + bin::kDataType);
    entry.tag = image.text(e + klen + bin::kTag, kTagChars);
    entry.storedHash = image.word(e + klen + bin::kHashCode);
    entry.lastWord = image.word(e + klen + bin::kZero);
    return entry;
}

class ChainWalker {
  public:
    ChainWalker(const FileImage& image, const FileLayout& layout, Findings& findings, BinWalk& walk,
                const PathFilter& keep)
        : layout_(layout),
          findings_(findings),
          walk_(walk),
          visited_(layout.handedBins.size(), false),
          bin_(image),
          keep_(keep) {}

    // Follows one chain from its head. Damage that hides where to go next marks the walk
    // incomplete and ends this chain only; other damage is noted and the walk goes on.
    void walk(int32_t h, int64_t head) {
        ChainCounts& counts = walk_.chains[static_cast<std::size_t>(h - 1)];
        if (!enter(head)) {
            findings_.add("hash code " + num(h) + " leads to " + num(head) +
                          ", which is not a bin of the file or is on another chain");
            walk_.incomplete = true;
            return;
        }
        const int32_t nbsize = layout_.nbsize;
        int64_t bin = head;
        bin_.load(bin, nbsize);
        int32_t j = 1;
        counts.bins = 1;
        // A bin may be filled to the brim with no end mark; the bound then ends the loop.
        while (j <= nbsize - bin::kEntrySlack) {
            const int32_t status = bin_.word(bin + j - 1);
            if (status == bin::kEndOfList) {
                if (!restIsZero(bin_, bin, j + 1, nbsize)) {
                    findings_.add(at(bin, j) + ": words after the end of the list are not zero");
                }
                break;
            }
            if (status == bin::kContinued) {
                ++counts.marks;
                if (!restIsZero(bin_, bin, j + 1, nbsize)) {
                    findings_.add(at(bin, j) + ": words after the continuation mark are not zero");
                }
                // The next bin's address sits at a fixed place counted from the bin's end, outside
                // the part entries may use.
                const int64_t next = bin_.word(bin + nbsize - 1 - bin::kChainFromEnd);
                // Entering each bin at most once also guarantees an end: a chain that leads back
                // to itself stops here.
                if (!enter(next)) {
                    findings_.add(at(bin, j) + ": the chain continues at " + num(next) +
                                  ", which is not a bin of the file or is on another chain");
                    walk_.incomplete = true;
                    return;
                }
                bin = next;
                bin_.load(bin, nbsize);
                j = 1;
                ++counts.bins;
                continue;
            }
            const int32_t npath = bin_.word(bin + j);
            // The length decides where every later word lies, so it is checked before anything is
            // derived from it.
            if (npath < 1 || npath > kMaxPathChars) {
                findings_.add(at(bin, j) + ": entry with pathname length " + num(npath));
                walk_.incomplete = true;
                return;
            }
            const int klen = bin::pathWords(npath);
            if (!bin::entryFits(j, klen, nbsize)) {
                findings_.add(at(bin, j) + ": the entry leaves no room after it in its bin");
                walk_.incomplete = true;
                return;
            }
            const bool known =
                status == bin::kActive || status == bin::kDeleted || status == bin::kSuperseded;
            // Tested on the bare characters before an entry is built, which spares the copying for
            // refused pathnames. Entries of unknown status skip the filter and are collected, so
            // the finding can name their path.
            if (known && keep_ && !keep_(bin_.chars(bin + j - 1 + bin::kPath, npath, scratch_))) {
                ++counts.entries;
                j += bin::entryLength(klen);
                continue;
            }
            BinEntry entry = readEntry(bin_, bin, j, h);
            if (!known) {
                findings_.add(at(bin, j) + ": entry status " + num(status) + " for " + entry.path);
            }
            walk_.entries.push_back(std::move(entry));
            ++counts.entries;
            j += bin::entryLength(klen);
        }
        // A bin that does not continue has no chain address.
        if (bin_.word(bin + nbsize - 1 - bin::kChainFromEnd) != 0) {
            findings_.add("bin " + num(bin) + " has a chain address but no continuation mark");
        }
        // Only in a dynamic file is this odd: otherwise each hash code has its bin at a computed
        // place, whether or not it holds entries.
        if (counts.entries == 0 && layout_.dynamic()) {
            findings_.add("hash code " + num(h) + " has a bin without entries");
        }
    }

    // Bins beyond the point where a chain broke off are reported here too, unless another chain
    // reached them.
    void reportUnvisited() {
        for (std::size_t k = 0; k < visited_.size(); ++k) {
            if (!visited_[k]) {
                findings_.add("the bin at " + num(layout_.handedBins[k]) +
                              " is handed out but on no hash code's chain");
            }
        }
    }

  private:
    // Marks a bin visited; false when it is not a handed-out bin or was met before.
    bool enter(int64_t bin) {
        const int64_t k = layout_.handedIndex(bin);
        if (k < 0 || visited_[static_cast<std::size_t>(k)]) return false;
        visited_[static_cast<std::size_t>(k)] = true;
        return true;
    }

    const FileLayout& layout_;
    Findings& findings_;
    BinWalk& walk_;
    std::vector<bool> visited_;
    WordBlock bin_;  // the words of the bin being walked
    const PathFilter& keep_;
    std::string scratch_;
};

}  // namespace

BinWalk walkBins(const FileImage& image, const FileLayout& layout, Findings& findings,
                 const PathFilter& keep) {
    BinWalk walk;
    // Sized before any walk, because each walk writes its counts at index h - 1.
    walk.chains.resize(static_cast<std::size_t>(layout.hsize));
    ChainWalker walker(image, layout, findings, walk, keep);
    for (int32_t h = 1; h <= layout.hsize; ++h) {
        // A dynamic file keeps the heads in a table; otherwise the bins lie in a row. With a first
        // bin at 1000 and 112 words a bin, hash code 3 starts at 1224.
        const int64_t head = layout.dynamic() ? image.word(perm::kHashTableBase + h)
                                              : layout.firstBin + int64_t{h - 1} * layout.nbsize;
        // A zero head means the hash code has no chain; its counts stay zero.
        if (head != 0) {
            walker.walk(h, head);
        }
    }
    walker.reportUnvisited();
    return walk;
}

}  // namespace kavri::rbxmnt
