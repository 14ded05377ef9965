/*
 * Checks a database file image against its own bookkeeping without calling the library, so that an
 * error in the library cannot hide itself. inspectImage follows each hash code through its bins
 * and overflow bins, goes from each active entry to its information block, and then compares the
 * totals in the first words of the file with what it met. Mismatches are collected as texts and
 * the walk goes on where it can, so one report may show several. oracleHash recomputes the hash
 * code from a string of binary digits to confirm that an entry sits under the right code.
 */
#include "rbx_image.h"

#include <set>
#include <sstream>

namespace kavri::test {

namespace {

// The highest bit of each character comes first. The 16 zeros at the end let the last group of up
// to 14 bits be cut at full width.
std::string bitsOf(std::string_view path) {
    std::string bits;
    for (char c : path) {
        const auto u = static_cast<unsigned char>(c);
        for (int b = 7; b >= 0; --b) bits += ((u >> b) & 1) != 0 ? '1' : '0';
    }
    return bits + std::string(16, '0');
}

// Each character is fetched through fileWord, so a text that runs over the end of a slot skips the
// 4 unused bytes.
std::string textAt(const Bytes& image, int64_t address, int chars) {
    std::string s;
    for (int i = 0; i < chars; ++i) {
        const int32_t w = fileWord(image, address + i / 4);
        s += static_cast<char>((static_cast<uint32_t>(w) >> (8 * (i % 4))) & 0xFF);
    }
    return s;
}

}  // namespace

// The path needs at least one character. Its bits are cut into groups, combined by exclusive or
// and reduced to 1..maxh.
int32_t oracleHash(std::string_view path, int32_t maxh) {
    int nbits = 14;
    for (int n : {13, 12, 11, 10, 9}) {
        // The widths fall and the loop does not stop early, so the smallest sufficient one
        // remains: for maxh 1000 that is 10, since 512 is too small. Above 8192 it stays 14.
        if ((1 << n) >= maxh) nbits = n;
    }
    const std::string bits = bitsOf(path);
    // Rounds up: 3 characters are 24 bits, and at 10 bits a group 23 / 10 + 1 = 3 groups.
    const std::size_t groups = (8 * path.size() - 1) / static_cast<std::size_t>(nbits) + 1;
    unsigned x = 0;
    for (std::size_t g = 0; g < groups; ++g) {
        x ^= static_cast<unsigned>(std::stoul(bits.substr(g * nbits, nbits), nullptr, 2));
    }
    return static_cast<int32_t>(x % static_cast<unsigned>(maxh)) + 1;
}

ImageReport inspectImage(const Bytes& image) {
    ImageReport r;
    auto fault = [&](const std::string& what) { r.faults.push_back(what); };
    auto word = [&](int64_t a) { return fileWord(image, a); };
    if (word(1) != textWord("ZRBX")) fault("no file tag");
    const int32_t hsize = word(15);
    const int32_t ktable = word(16);
    const int32_t perBlock = word(17);
    const int32_t nbsize = word(19);
    const int32_t firstBin = word(20);
    const int32_t fileSize = word(6);
    if (nbsize != 63 && nbsize != 127) {
        fault("bin size");
        // The bin size sets every step of the walk, so nothing further can be read without it.
        return r;
    }
    std::set<int64_t> bins;
    int32_t active = 0;
    for (int32_t h = 1; h <= hsize; ++h) {
        // With a table, words 70 onwards hold the first bin of each code, and 0 means none yet.
        // Otherwise the bins lie in a row: from 200 with size 63, code 3 is at 326.
        int64_t bin = ktable == 1 ? word(69 + h) : firstBin + int64_t{h - 1} * nbsize;
        if (bin == 0) continue;
        bool any = false;
        int64_t j = 1;
        while (true) {
            bins.insert(bin);
            // The last two words of a bin are links, so a full bin ends here without a closing 0.
            if (j > nbsize - 2) break;
            const int32_t status = word(bin + j - 1);
            if (status == 0) break;
            // The entries go on in an overflow bin, whose address is in the last word but one.
            if (status == -1) {
                ++r.overflowBins;
                bin = word(bin + nbsize - 2);
                j = 1;
                continue;
            }
            any = true;
            const int32_t npath = word(bin + j);
            const int klen = (npath - 1) / 4 + 1;
            std::ostringstream at;
            at << "entry at " << bin + j - 1;
            // An entry takes klen + 11 words, so its last one is at j + klen + 10 and must lie
            // before the links.
            if (npath < 1 || npath > 80 || j + klen + 10 > nbsize - 2) {
                fault(at.str() + ": length");
                break;
            }
            const std::string path = textAt(image, bin + j + 1, npath);
            const int64_t e = bin + j - 1 + klen;  // entry word KLEN + n is e + n
            if (word(e + 9) != h) fault(at.str() + ": stored hash code is not its slot");
            if (oracleHash(path, hsize) != h) fault(at.str() + ": pathname hashes elsewhere");
            if (status == 1) {
                ++active;
                const int32_t info = word(e + 2);
                if (word(info) != -9753) fault(at.str() + ": no information block");
                if (word(info + 1) != 1) fault(at.str() + ": block not current");
                if (word(info + 2) != npath || textAt(image, info + 3, npath) != path) {
                    fault(at.str() + ": block carries another pathname");
                }
                const int64_t b = info - 1 + klen;  // block word NPP + n is b + n
                if (word(b + 7) != word(e + 4) || word(b + 26) != word(e + 3)) {
                    fault(at.str() + ": lengths differ from the block");
                }
                const int64_t end = word(b + 6) + int64_t{word(b + 7)};
                if (end > fileSize) fault(at.str() + ": data beyond the file size");
                r.records[path] = {info, word(e + 3), word(e + 4), h};
            }
            j += klen + 11;
        }
        // A code counts once however many entries it has, and entries that are not active count
        // too.
        if (any) ++r.codesInUse;
    }
    r.binsReached = static_cast<int32_t>(bins.size());

    // The chain of bin blocks, from the first block through word NBSIZE of
    // the last bin of each.
    int64_t block = firstBin;
    // Without a table the first block has one bin for each hash code; later blocks have perBlock
    // bins in both cases.
    const int32_t firstBlockBins = ktable == 1 ? perBlock : hsize;
    int32_t blockBins = firstBlockBins;
    // The limit ends the loop if the links run in a circle.
    while (block != 0 && r.blocks < 100000) {
        ++r.blocks;
        block = word(block + int64_t{blockBins} * nbsize - 1);
        blockBins = perBlock;
    }

    if (word(2) != active) fault("record count differs from the active entries");
    if (word(39) != r.codesInUse) fault("hash codes in use differ from the bins");
    if (word(40) != r.overflowBins) fault("overflow bins differ from the chains");
    const int32_t inUse = ktable == 1 ? r.binsReached : r.codesInUse + r.overflowBins;
    if (word(38) != inUse) fault("bins in use differ from the bins reached");
    // Word 18 holds the bins not yet handed out: 3 blocks of 32 with 5 left must mean 91 bins
    // reached.
    if (ktable == 1 && int64_t{r.blocks} * perBlock - word(18) != int64_t{r.binsReached}) {
        fault("bins handed out differ from the blocks");
    }
    // The last word in use is at fileSize - 1. For 2668 that lies in slot 20, so the image must
    // reach byte 20 * 512 + 4 = 10244.
    if (static_cast<int64_t>(image.size()) < (int64_t{fileSize} - 2) / 127 * 512 + 4) {
        fault("image shorter than the file size");
    }
    return r;
}

}  // namespace kavri::test
