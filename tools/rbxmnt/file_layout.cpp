/*
 * Works out from a file image's permanent section where its bins lie, testing the sizes before
 * addresses are computed from them. readMainSection fills a FileLayout, or gives nullopt when the
 * values contradict the size class or each other. readLayout then passes the same layout to
 * readBlocks, which follows the chain of bin blocks, and to readHandedBins, which lists the bins
 * in use from that chain. The order is fixed, since each step reads fields the one before it
 * filled. Faults met after the main section only go to the findings, and a layout is still
 * returned.
 */
#include "rbxmnt/file_layout.h"

#include <algorithm>
#include <string>

#include "dbstore/constants.h"
#include "dbstore/permanent.h"

namespace kavri::rbxmnt {

namespace {

// Addresses count from 1, so records start at 1 plus a multiple of kRecordWords, and an address
// already on a boundary comes back unchanged. With records of 128 words, 129 stays 129 and 130
// becomes 257.
int64_t nextRecordBoundary(int64_t address) {
    return (address - 1 + kRecordWords - 1) / kRecordWords * kRecordWords + 1;
}

// The first bin lies at the first record boundary after the permanent
// section and, in a dynamic file, the hash table.
int64_t expectedFirstBin(int32_t ktable, int32_t hsize) {
    const int64_t after = kPermWords + 1 + (ktable == kDynamicTable ? hsize : 0);
    return nextRecordBoundary(after);
}

// The blocks of bins: the first, then each one linked from word NBSIZE of
// the last bin of the one before.
void readBlocks(const FileImage& image, FileLayout& layout, Findings& findings) {
    // The first block of a stable file has hsize bins; blocks linked later have binsPerBlock in
    // both kinds of file.
    const int32_t firstBins = layout.dynamic() ? layout.binsPerBlock : layout.hsize;
    layout.blocks.push_back({layout.firstBin, firstBins});
    while (true) {
        // Fetched anew on each pass, because the push_back below may move the vector's elements
        // and leave an older reference dangling.
        const BinBlock& last = layout.blocks.back();
        const int64_t end = last.start + int64_t{last.bins} * layout.nbsize;
        // end is one past the block, so the link is the last word of its last bin. A block at 257
        // with 2 bins of 100 words ends at 457 and has its link in word 456.
        const int64_t link = image.word(end - 1);
        if (link == 0) {
            return;
        }
        const int64_t blockEnd = link + int64_t{layout.binsPerBlock} * layout.nbsize;
        // Requiring the link to lie at or beyond end makes the blocks strictly ascend, so a
        // damaged chain cannot send the loop round in a circle. The blocks accepted before a bad
        // link stay in the layout.
        if (link < end || (link - 1) % kRecordWords != 0 || blockEnd > layout.fileSize) {
            findings.add("the bin at " + num(end - layout.nbsize) +
                         " links to a block of bins at " + num(link) +
                         ", which is not a block of the file");
            return;
        }
        layout.blocks.push_back({link, layout.binsPerBlock});
    }
}

// Bins remaining and next bin against the last block; the bins handed out.
void readHandedBins(const FileImage& image, FileLayout& layout, Findings& findings) {
    const BinBlock& last = layout.blocks.back();
    int32_t remaining = permanent(image, perm::kBinsRemaining);
    // In a stable file with a single block every bin counts as handed out, so anything but 0 is
    // reported there.
    if (remaining < 0 || remaining > last.bins ||
        (!layout.dynamic() && layout.blocks.size() == 1 && remaining != 0)) {
        findings.add("bins remaining (permanent word 18) is " + num(remaining) +
                     "; the last block of bins has " + num(last.bins));
        // Brings the count back into 0..last.bins, so that handedInLast below stays within the
        // block.
        remaining = std::clamp(remaining, 0, last.bins);
    }
    const int32_t handedInLast = last.bins - remaining;
    // While bins remain, the next one is the first not handed out; with none left, the word stays
    // on the block's last bin. For 4 bins of 100 words from 257, 3 remaining gives 357, and both 1
    // and 0 remaining give 557.
    const int64_t expectedNext =
        last.start + int64_t{layout.nbsize} * (remaining > 0 ? handedInLast : last.bins - 1);
    const int64_t next = permanent(image, perm::kNextBin);
    if (next != expectedNext) {
        findings.add("next bin (permanent word 21) is " + num(next) + ", expected " +
                     num(expectedNext));
    }
    std::vector<int32_t> words(static_cast<std::size_t>(std::max(layout.nbsize, 0)));
    for (std::size_t b = 0; b < layout.blocks.size(); ++b) {
        const BinBlock& block = layout.blocks[b];
        // A new block is linked only after the last one, so the blocks before it count as handed
        // out in full.
        const int32_t handed = b + 1 == layout.blocks.size() ? handedInLast : block.bins;
        for (int32_t k = 0; k < block.bins; ++k) {
            const int64_t bin = block.start + int64_t{k} * layout.nbsize;
            if (k < handed) {
                // Blocks and bins are visited by rising address, which gives handedBins the order
                // that the binary search in handedIndex relies on.
                layout.handedBins.push_back(bin);
                continue;
            }
            image.copyWords(bin, layout.nbsize, words.data());  // a slot at a time
            if (std::any_of(words.begin(), words.end(), [](int32_t w) { return w != 0; })) {
                findings.add("the bin at " + num(bin) + " is not handed out but holds data");
            }
        }
    }
}

}  // namespace

bool FileLayout::dynamic() const {
    return ktable == kDynamicTable;
}

// A binary search that accepts exact bin starts only: with bins at 257 and 357, address 357 gives
// 1 and 300 gives -1. After readMainSection alone the list is empty and the answer is -1 for any
// address.
int64_t FileLayout::handedIndex(int64_t address) const {
    const auto it = std::lower_bound(handedBins.begin(), handedBins.end(), address);
    return it != handedBins.end() && *it == address ? it - handedBins.begin() : -1;
}

int32_t permanent(const FileImage& image, int n) {
    return image.word(n);
}

std::optional<FileLayout> readLayout(const FileImage& image, Findings& findings) {
    std::optional<FileLayout> layout = readMainSection(image, findings);
    if (layout) {
        readBlocks(image, *layout, findings);
        readHandedBins(image, *layout, findings);
    }
    return layout;
}

std::optional<FileLayout> readMainSection(const FileImage& image, Findings& findings) {
    if (image.byteCount() == 0) {
        findings.add("the file is empty");
        return std::nullopt;
    }
    if (image.text(perm::kFileTag, kCharsPerWord) != kFileTag) {
        findings.add("not a database file: no ZRBX tag in word 1");
        return std::nullopt;
    }
    const std::string version = image.text(perm::kVersion, kCharsPerWord);
    // Only the first kVersionCompared characters count; files whose versions differ after them are
    // accepted.
    if (version.substr(0, kVersionCompared) != kVersionText.substr(0, kVersionCompared)) {
        findings.add("the file's version is not this library's: word 5 holds \"" + version + "\"");
        return std::nullopt;
    }
    FileLayout layout;
    layout.sizeClass = permanent(image, perm::kSizeClass);
    if (layout.sizeClass < 1 || layout.sizeClass > kSizeClassCount) {
        findings.add("size class (permanent word 4) is " + num(layout.sizeClass));
        return std::nullopt;
    }
    const SizeClass& row = sizeClass(layout.sizeClass);
    layout.hsize = permanent(image, perm::kHsize);
    layout.binsPerBlock = permanent(image, perm::kBinsPerBlock);
    layout.nbsize = permanent(image, perm::kNbsize);
    // The stored sizes must equal the row of the size class, so a damaged size is refused here
    // before it can enter the address arithmetic below.
    if (layout.hsize != row.hsize || layout.nbsize != row.nbsize ||
        layout.binsPerBlock != row.binsPerBlock) {
        findings.add("hash size, bin size and bins per block (permanent words 15, 19, 17) are " +
                     num(layout.hsize) + ", " + num(layout.nbsize) + ", " +
                     num(layout.binsPerBlock) + "; size class " + num(layout.sizeClass) + " has " +
                     num(row.hsize) + ", " + num(row.nbsize) + ", " + num(row.binsPerBlock));
        return std::nullopt;
    }
    layout.ktable = permanent(image, perm::kKtable);
    if (layout.ktable != kDynamicTable && layout.ktable != kStableTable) {
        findings.add("table kind KTABLE (permanent word 16) is " + num(layout.ktable));
        return std::nullopt;
    }
    layout.firstBin = permanent(image, perm::kFirstBin);
    const int64_t expected = expectedFirstBin(layout.ktable, layout.hsize);
    if (layout.firstBin != expected) {
        findings.add("first bin (permanent word 20) is " + num(layout.firstBin) + ", expected " +
                     num(expected));
        return std::nullopt;
    }
    const int32_t size = permanent(image, perm::kFileSize);
    const int64_t onDisk = image.lastAddressOnDisk();
    if (size == kLockedSizeMarker) {
        findings.add(
            "the file was not closed after a locked access: its size is unknown "
            "(squeeze repairs this)");
        layout.sizeUnknown = true;
        // File size means the next free word, hence one more than the last address on disk.
        layout.fileSize = onDisk + 1;
    } else {
        layout.fileSize = size;
    }
    const int32_t firstBins = layout.dynamic() ? layout.binsPerBlock : layout.hsize;
    // readBlocks takes the first block without a check of its own and relies on this one. The
    // product is formed in 64 bits so that it cannot overflow.
    if (layout.fileSize < layout.firstBin + int64_t{firstBins} * layout.nbsize) {
        findings.add("file size (permanent word 6) " + num(size) +
                     " ends before the first block of bins");
        return std::nullopt;
    }
    // With a file size of 1001 and a disk that ends at word 900, readableEnd is 901, and the
    // shortfall is reported because word 1000 should exist.
    layout.readableEnd = std::min(layout.fileSize, onDisk + 1);
    if (onDisk < layout.fileSize - 1) {
        findings.add("the file on disk ends at word " + num(onDisk) + ", before its size " +
                     num(layout.fileSize));
    }
    return layout;
}

}  // namespace kavri::rbxmnt
