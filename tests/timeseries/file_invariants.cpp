/*
 * Walks the words of a whole database file, lists each broken rule as text and collects the active
 * records it finds. checkFile reads the fixed words at the start first and returns early when the
 * size class, the sizes or KTABLE are wrong, because the later steps use them as strides. It then
 * follows the blocks of bins and the chain of bins of each hash code, adding to one list of word
 * ranges and a set of running counts. An active entry that agrees with its information block on
 * the pathname goes on to checkSeries, which works out from the pathname how many values the block
 * must hold. Counts, overlaps and the total of words are compared last, since they need the
 * complete walk.
 */
#include "file_invariants.h"

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <string_view>

#include "calendar_oracle.h"

namespace kavri::test {
namespace {

// Half open, so a range ending at 380 and one starting at 380 touch without overlapping.
struct Range {
    int64_t first;
    int64_t end;  // one past the last word
    std::string what;
};

struct SizeRow {
    int32_t hsize, nbsize, perBlock;
};
// Indexed by size class minus 1. Class 3 is row 2: 128 hash codes, bins of 127 words and 8 bins to
// a block.
constexpr std::array<SizeRow, 8> kSizes = {{{8, 63, 4},
                                            {32, 63, 4},
                                            {128, 127, 8},
                                            {512, 127, 16},
                                            {1024, 127, 32},
                                            {2048, 127, 32},
                                            {4096, 127, 32},
                                            {8192, 127, 32}}};

struct IntervalRow {
    std::string_view name;
    int32_t minutes;
};
// Months and years have nominal lengths of 30 and 365 days here, so checkSeries does not divide by
// them.
constexpr std::array<IntervalRow, 20> kIntervals = {{
    {"1YEAR", 525600}, {"1MON", 43200}, {"1WEEK", 10080}, {"1DAY", 1440}, {"12HOUR", 720},
    {"8HOUR", 480},    {"6HOUR", 360},  {"4HOUR", 240},   {"3HOUR", 180}, {"2HOUR", 120},
    {"1HOUR", 60},     {"30MIN", 30},   {"20MIN", 20},    {"15MIN", 15},  {"10MIN", 10},
    {"5MIN", 5},       {"4MIN", 4},     {"3MIN", 3},      {"2MIN", 2},    {"1MIN", 1},
}};

int32_t intervalOf(std::string_view ePart) {
    for (const IntervalRow& r : kIntervals) {
        // Four characters are enough to tell all the names apart, and longer spellings such as
        // 1MONTH match too. A part shorter than four characters matches no row and gives 0.
        if (r.name.substr(0, 4) == ePart.substr(0, std::min<std::size_t>(4, ePart.size()))) {
            return r.minutes;
        }
    }
    return 0;
}

std::vector<std::string> partsOf(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    // Starts after the leading slash and stores a part only at its closing slash. An empty part
    // between two slashes is kept, so "/A//C/D/E/F/" still gives six parts; text after the last
    // slash is dropped.
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (path[i] == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part.push_back(path[i]);
        }
    }
    return parts;
}

bool parseBlockDate(const std::string& d, Date& date) {
    static constexpr std::string_view kMonths = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    if (d.size() != 9) return false;
    const std::size_t m = kMonths.find(d.substr(2, 3));
    // The remainder test rejects letters that straddle two months: "ANF" is found at 1. For
    // "01FEB1999" the name is found at 3, which gives month 3 / 3 + 1 = 2.
    if (m == std::string_view::npos || m % 3 != 0) return false;
    date = {std::stoi(d.substr(5, 4)), static_cast<int>(m / 3) + 1, std::stoi(d.substr(0, 2))};
    return true;
}

// Checks a regular time-series record against its pathname.
void checkSeries(const FileWords& f, const RecordInfo& r, std::vector<std::string>& problems) {
    auto problem = [&](const std::string& text) { problems.push_back(r.path + ": " + text); };
    const std::vector<std::string> parts = partsOf(r.path);
    Date d{};
    if (parts.size() != 6 || !parseBlockDate(parts[3], d)) {
        problem("D part is not a block date");
        return;
    }
    const int32_t interval = intervalOf(parts[4]);
    if (interval == 0) {
        problem("E part is not a regular interval");
        return;
    }
    int32_t expected = 0;
    Date next = d;
    // The interval decides how long a block is: a day below one hour, a month below one day, a
    // year for daily values, a decade for weekly and monthly ones, a century for yearly ones. The
    // date must be the first day of its block, and next becomes the first day of the following
    // one.
    if (interval < 60) {
        const Date n = dateOf(dayOf(d.y, d.m, d.d) + 1);
        next = n;
    } else if (interval < 1440) {
        if (d.d != 1) problem("monthly block not on day 1");
        next = d.m == 12 ? Date{d.y + 1, 1, 1} : Date{d.y, d.m + 1, 1};
    } else if (interval < 10080) {
        if (d.m != 1 || d.d != 1) problem("yearly block not on 1 January");
        next = {d.y + 1, 1, 1};
    } else if (interval < 525600) {
        if (d.m != 1 || d.d != 1 || d.y % 10 != 0) problem("decade block not a decade");
        next = {d.y + 10, 1, 1};
    } else {
        if (d.m != 1 || d.d != 1 || d.y % 100 != 0) problem("century block not a century");
        next = {d.y + 100, 1, 1};
    }
    // Monthly and yearly counts are fixed. Dividing by the nominal month would go wrong: a decade
    // of 3652 days over 30 gives 121, not 120.
    if (interval == 43200) {
        expected = 120;
    } else if (interval == 525600) {
        expected = 100;
    } else {
        int32_t first = dayOf(d.y, d.m, d.d);
        int32_t last = dayOf(next.y, next.m, next.d);
        if (interval == 10080) {
            // Moves both ends back to a day with weekday 1, so the span is whole weeks.
            // Neighbouring blocks share the moved boundary, so a week across it is counted once.
            first -= weekday(first) - 1;
            last -= weekday(last) - 1;
        }
        // Hourly values in January: 31 * 1440 / 60 = 744.
        expected = static_cast<int32_t>(int64_t{last - first} * 1440 / interval);
    }
    if (r.logical != expected) {
        problem("logical count " + std::to_string(r.logical) + ", block holds " +
                std::to_string(expected));
    }
    if (r.nihead != 5) problem("internal header of " + std::to_string(r.nihead) + " words");
    if (r.scheme == 0) {
        if (r.nchead != 0) problem("compression header without compression");
        // Quality flags double the data: a day of 15MIN values holds 96, so 192 words with flags.
        if (r.ndata != expected * (r.quality == 1 ? 2 : 1)) problem("data words do not match");
    } else {
        if (r.scheme < 1 || r.scheme > 5) problem("compression scheme out of range");
        if (r.quality != 0) problem("compressed with quality flags");
        // A day of 1MIN values has 1440 and so must be stored uncompressed.
        if (expected > 744) problem("compressed block of more than 744 values");
        // The first header word packs bytes, lowest first: the letter C, the number 16, one byte
        // not checked here, then the scheme. The second word is the count of values before
        // compression.
        const int32_t h = f.word(r.chead);
        const int32_t count = f.word(r.chead + 1);
        if (r.nchead < 9 || (h & 0xFF) != 'C' || ((h >> 8) & 0xFF) != 16 ||
            ((h >> 24) & 0xFF) != r.scheme || count != expected) {
            problem("compression header does not describe the block");
        }
    }
}

}  // namespace

FileCheck checkFile(const FileWords& f) {
    FileCheck out;
    auto problem = [&](const std::string& text) { out.problems.push_back(text); };
    if (f.text(1, 4) != "ZRBX") problem("file tag");
    if (f.text(5, 2) != "6-") problem("version text");
    const int32_t fileSize = f.word(6);
    const int32_t inactive = f.word(7);
    const int32_t sizeClass = f.word(4);
    const int32_t hsize = f.word(15);
    const int32_t ktable = f.word(16);
    const int32_t perBlock = f.word(17);
    const int32_t nbsize = f.word(19);
    const int32_t firstBin = f.word(20);
    if (sizeClass < 1 || sizeClass > 8) {
        problem("size class");
        return out;
    }
    const SizeRow& row = kSizes[static_cast<std::size_t>(sizeClass - 1)];
    if (hsize != row.hsize || nbsize != row.nbsize || perBlock != row.perBlock) {
        problem("sizes do not match the size class");
        return out;
    }
    if (ktable != 1 && ktable != 2) {
        problem("KTABLE");
        return out;
    }
    // With KTABLE 1 the bin addresses fill words 70 to 69 + hsize, and the bins start at the next
    // record of 127 words. For 128 codes the last address is word 197, so 196 / 127 * 127 + 128 =
    // 255.
    const int32_t expectedFirstBin = ktable == 1 ? (69 + hsize - 1) / 127 * 127 + 128 : 128;
    if (firstBin != expectedFirstBin) problem("first bin address");
    // The file size is one past the last word, so that word has zero-based index fileSize - 2.
    // Each 512-byte record carries 127 words: a size of 129 needs 512 + 0 + 4 = 516 bytes.
    const int64_t lastByte = int64_t{fileSize - 2} / 127 * 512 + (fileSize - 2) % 127 * 4 + 4;
    if (f.bytes() < lastByte) problem("the disk ends before the file size");

    std::vector<Range> ranges;
    // Blocks of bins, chained from the last bin of each block.
    const int32_t firstBlockBins = ktable == 1 ? perBlock : hsize;
    ranges.push_back({firstBin, int64_t{firstBin} + int64_t{nbsize} * firstBlockBins, "bins"});
    int64_t binWords = int64_t{nbsize} * firstBlockBins;
    int extraBlocks = 0;
    int32_t blockStart = firstBin;
    int32_t blockBins = firstBlockBins;
    while (true) {
        // The last word of a block's last bin points to the next block. With four bins of 63 words
        // from 128, that is word 379.
        const int32_t next = f.word(int64_t{blockStart} + int64_t{blockBins} * nbsize - 1);
        if (next == 0) break;
        // A later block must not lie before the current one, must be inside the file and must
        // start a record. The limit of 1000 ends a chain that points to itself.
        if (next < blockStart || next >= fileSize || (next - 1) % 127 != 0 ||
            ++extraBlocks > 1000) {
            problem("bad block of bins at " + std::to_string(next));
            break;
        }
        blockStart = next;
        blockBins = perBlock;
        ranges.push_back({next, int64_t{next} + int64_t{nbsize} * perBlock, "bins"});
        binWords += int64_t{nbsize} * perBlock;
    }

    // A table of compression defaults, when the file carries one.
    const int32_t tableAddress = f.word(43);
    const int32_t tableLength = f.word(44);
    if (tableLength > 0) {
        ranges.push_back({tableAddress, int64_t{tableAddress} + tableLength, "defaults"});
    }

    int32_t entries = 0;
    int32_t codesInUse = 0;
    int32_t binsInUse = 0;
    int32_t overflow = 0;
    int64_t activeWords = 0;
    for (int32_t h = 1; h <= hsize; ++h) {
        // KTABLE 1 looks the bin up in the address table, where 0 means the code has no bin;
        // KTABLE 2 computes the address from the code.
        int64_t bin = ktable == 1 ? f.word(69 + h) : int64_t{firstBin} + int64_t{h - 1} * nbsize;
        if (bin == 0) continue;
        int chainBins = 1;
        int chainEntries = 0;
        int64_t j = 1;
        while (true) {
            // Status 0 ends the entries of a bin. Status -1 continues in the bin whose address is
            // in the word before the last; the last word is kept for the chain of blocks.
            const int32_t status = f.word(bin + j - 1);
            if (status == 0) break;
            if (status == -1) {
                bin = f.word(bin + nbsize - 2);
                j = 1;
                if (bin < firstBin || bin >= fileSize || ++chainBins > 1000) {
                    problem("bad chained bin");
                    break;
                }
                continue;
            }
            const int32_t npath = f.word(bin + j);
            if (npath < 1 || npath > 80) {
                problem("entry with pathname length " + std::to_string(npath));
                break;
            }
            // Words needed at four characters each: a pathname of 9 characters takes 8 / 4 + 1 =
            // 3.
            const int klen = (npath - 1) / 4 + 1;
            const int64_t e = bin + j - 1;  // the entry's first word
            // An entry takes klen + 11 words and must leave the bin's two link words free. In a
            // bin of 63 words with klen 20, the first entry ends at 31; a second would end at 62,
            // past the limit of 61.
            if (j + klen + 10 > nbsize - 2) problem("entry beyond the bin's last entry word");
            if (status != 1 && status != 2 && status != 4) problem("entry status");
            if (f.word(e + klen + 9) != h) problem("entry hash code");
            if (f.word(e + klen + 10) != 0) problem("entry word KLEN + 10");
            // Entries with status 2 or 4 count towards the number of records too; only status 1
            // has its information block examined.
            ++entries;
            ++chainEntries;
            if (status == 1) {
                RecordInfo r;
                r.path = f.text(e + 2, npath);
                r.info = f.word(e + klen + 2);
                const int32_t i = r.info;
                const int npp = klen;
                // Numbers the information block's words as if the pathname took none, so iw(4) is
                // the first word after the pathname.
                auto iw = [&](int n) { return f.word(int64_t{i} + npp + n - 1); };
                if (f.word(i) != -9753 || f.word(int64_t{i} + 1) != 1 ||
                    f.word(int64_t{i} + 2) != npath || f.text(int64_t{i} + 3, npath) != r.path) {
                    problem(r.path + ": information block does not carry the entry");
                    continue;
                }
                r.data = iw(6);
                r.ndata = iw(7);
                r.logical = iw(8);
                r.version = iw(9);
                r.dataType = iw(18);
                r.scheme = iw(19);
                r.quality = iw(20);
                r.ihead = iw(21);
                r.nihead = iw(22);
                r.chead = iw(23);
                r.nchead = iw(24);
                r.uhead = iw(25);
                r.nuhead = iw(26);
                if (iw(4) != 0 || iw(5) != 0 || iw(28) != 0) problem(r.path + ": zero words");
                if (f.word(e + klen + 3) != r.nuhead || f.word(e + klen + 4) != r.ndata ||
                    f.word(e + klen + 5) != r.logical || f.word(e + klen + 6) != r.dataType) {
                    problem(r.path + ": entry and information block differ");
                }
                if (r.dataType != 100) problem(r.path + ": data type");
                if (r.version < 1) problem(r.path + ": version");
                // The three headers and the data must follow the information block without gaps.
                // With i = 1000 and a pathname of 10 words, the internal header starts at 1038
                // and, being 5 words long, puts the compression header at 1043.
                if (r.ihead != i + npp + 28 || r.chead != r.ihead + r.nihead ||
                    r.uhead != r.chead + r.nchead || r.data != r.uhead + r.nuhead || r.nihead < 0 ||
                    r.nchead < 0 || r.nuhead < 0 || r.ndata < 0 ||
                    int64_t{r.data} + r.ndata > fileSize) {
                    problem(r.path + ": parts not laid out after the information block");
                }
                const int64_t end = int64_t{r.data} + r.ndata;
                ranges.push_back({i, end, r.path});
                activeWords += end - i;
                checkSeries(f, r, out.problems);
                out.records.push_back(r);
            }
            j += klen + 11;
            // A full bin has no room for a zero status, so the walk also ends when the next entry
            // would start in the link words.
            if (j > nbsize - 2) break;
        }
        // A code whose bins hold no entries counts as unused. A chain of three bins adds 3 to the
        // bins in use and 2 to the overflow.
        if (chainEntries > 0) {
            ++codesInUse;
            binsInUse += chainBins;
            overflow += chainBins - 1;
        }
    }
    if (f.word(2) != entries) problem("number of records " + std::to_string(f.word(2)));
    if (f.word(39) != codesInUse) problem("hash codes in use");
    if (f.word(38) != binsInUse) problem("bins in use");
    if (f.word(40) != overflow) problem("overflow bins");

    std::sort(ranges.begin(), ranges.end(),
              [](const Range& a, const Range& b) { return a.first < b.first; });
    // After sorting by first word, comparing neighbours is enough: if two ranges overlap, the
    // earlier one also overlaps its direct successor.
    for (std::size_t k = 1; k < ranges.size(); ++k) {
        if (ranges[k].first < ranges[k - 1].end) {
            problem(ranges[k - 1].what + " overlaps " + ranges[k].what);
        }
    }
    // Words after the first bin: bins, active records, inactive words, the
    // defaults, and the padding before each later block of bins.
    const int64_t gap =
        int64_t{fileSize} - firstBin - binWords - activeWords - inactive - std::max(tableLength, 0);
    // A negative gap means words were counted twice. Each later block may skip up to 126 words to
    // reach a record start: after a block ending at word 379 the next record starts at 382, which
    // leaves 2 words of padding.
    if (gap < 0 || gap > int64_t{126} * extraBlocks) {
        std::ostringstream s;
        s << "words unaccounted for: " << gap << " (inactive " << inactive << ")";
        problem(s.str());
    }
    return out;
}

}  // namespace kavri::test
