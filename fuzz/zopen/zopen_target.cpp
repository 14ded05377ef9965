// ZOPEN on an arbitrary file, then every record it catalogues: the input is
// the file. The bins are walked through the hash table (or in a row for a
// STABLE file); each active pathname is looked up with ZCHECK, and its
// information block, headers and data are read through ZGTREC; compressed
// data are restored with DCPBLK, the file's compression defaults are asked
// for the pathname's parts (ZGETCI), and a pathname that names a regular
// time-series block is read back through the series reader for one block's
// worth of values from its D part. ZCLOSE ends it. A fatal error of
// the library (ZFAULT) is its answer to a damaged file, not a
// fault. A file that ZOPEN takes as an existing one (its permanent word 6 is
// not 0) is only read, so it must be left byte for byte as it was.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "common/stop.h"
#include "dates/interval_table.h"
#include "dates/pathname_split.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "fuzz/targets.h"
#include "fuzz/work_directory.h"
#include "timeseries/compression/compression.h"
#include "timeseries/regular_reader.h"
#include "timeseries/regular_store.h"

namespace kavri::fuzz {
namespace {

// Limits of the walk, far above any sound file of the size classes.
constexpr int32_t kMaxHashCodes = 8192;
constexpr int kMaxBinsVisited = 20000;
constexpr std::size_t kMaxPathnames = 2000;
constexpr int32_t kMaxPartWords = 1 << 16;
constexpr int32_t kMaxValues = 1 << 15;
constexpr int32_t kSmallestBin = kBinEntryFixed + bin::kEntrySlack + 1;

// Little-endian word at a word address of a file image, 0 beyond its end.
int32_t imageWord(const std::string& image, int64_t address) {
    const int64_t record = (address - 1) / kRecordWords;
    const int64_t word = address - 1 - record * kRecordWords;
    const int64_t offset = record * kSlotBytes + word * kCharsPerWord;
    if (offset < 0 || offset + kCharsPerWord > static_cast<int64_t>(image.size())) return 0;
    uint32_t value = 0;
    for (int i = kCharsPerWord - 1; i >= 0; --i) {
        value =
            (value << 8) | static_cast<unsigned char>(image[static_cast<std::size_t>(offset + i)]);
    }
    return static_cast<int32_t>(value);
}

std::vector<int32_t> readWords(LibraryState& lib, Ifltab table, int32_t address, int32_t count) {
    std::vector<int32_t> words(static_cast<std::size_t>(count));
    ZGTREC(lib, table, words, count, address, false);
    return words;
}

// Unpacks n characters packed two per half word from words[first - 1] on.
std::string unpack(const std::vector<int32_t>& words, std::size_t first, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        const std::size_t byte = static_cast<std::size_t>(i);
        const std::size_t w = first - 1 + byte / kCharsPerWord;
        const auto value = static_cast<uint32_t>(words.at(w));
        text += static_cast<char>((value >> (8 * (byte % kCharsPerWord))) & 0xFF);
    }
    return text;
}

// The active pathnames of one chain of bins.
void collectChain(LibraryState& lib, Ifltab table, int32_t address, int32_t nbsize,
                  int& binsVisited, std::set<std::string>& paths) {
    while (address > 0 && binsVisited < kMaxBinsVisited && paths.size() < kMaxPathnames) {
        ++binsVisited;
        const std::vector<int32_t> bin = readWords(lib, table, address, nbsize);
        int32_t next = 0;
        for (int32_t j = 1; j <= nbsize - bin::kEntrySlack;) {
            const int32_t status = bin[static_cast<std::size_t>(j - 1)];
            if (status == bin::kEndOfList) break;
            if (status == bin::kContinued) {
                next = bin[static_cast<std::size_t>(nbsize - 1 - bin::kChainFromEnd)];
                break;
            }
            if (j + bin::kNpath > nbsize) break;
            const int32_t npath = bin[static_cast<std::size_t>(j + bin::kNpath - 1)];
            if (npath < 1 || npath > kMaxPathChars) break;
            const int klen = bin::pathWords(npath);
            if (j + bin::entryLength(klen) - 1 > nbsize) break;
            if (status == bin::kActive) {
                paths.insert(unpack(bin, static_cast<std::size_t>(j + bin::kPath), npath));
            }
            j += bin::entryLength(klen);
        }
        address = next;
    }
}

std::set<std::string> catalogue(LibraryState& lib, Ifltab table) {
    std::set<std::string> paths;
    const int32_t nbsize = permWord(table, perm::kNbsize);
    const int32_t hsize = std::min(permWord(table, perm::kHsize), kMaxHashCodes);
    const int32_t ktable = permWord(table, perm::kKtable);
    const int32_t firstBin = permWord(table, perm::kFirstBin);
    if (nbsize < kSmallestBin || nbsize > kRecordWords) return paths;
    int binsVisited = 0;
    for (int32_t h = 1; h <= hsize && paths.size() < kMaxPathnames; ++h) {
        int64_t address = 0;
        if (ktable == kDynamicTable) {
            address = readWords(lib, table, perm::kHashTableBase + h, 1)[0];
        } else if (ktable == kStableTable) {
            address = int64_t{firstBin} + int64_t{h - 1} * nbsize;
        }
        if (address <= 0 || address > INT32_MAX) continue;
        collectChain(lib, table, static_cast<int32_t>(address), nbsize, binsVisited, paths);
    }
    return paths;
}

// A part of a record (address and length from its information block).
std::vector<int32_t> readPart(LibraryState& lib, Ifltab table, int32_t address, int32_t length) {
    if (address <= 0 || length <= 0 || length > kMaxPartWords) return {};
    return readWords(lib, table, address, length);
}

void readRecord(LibraryState& lib, Ifltab table, const std::string& path) {
    if (!ZCHECK(lib, table, {.CPATH = path, .NPATH = static_cast<int32_t>(path.size())}).LFOUND) {
        return;
    }
    const int32_t infoAddress = iflWord(table, ifl::kLastInfoAddress);
    const int npp = bin::pathWords(static_cast<int>(path.size()));
    if (infoAddress <= 0) return;
    const std::vector<int32_t> block = readWords(lib, table, infoAddress, info::blockLength(npp));
    auto field = [&](int n) { return block[static_cast<std::size_t>(info::field(npp, n) - 1)]; };
    if (block[info::kFlag - 1] != kInfoFlag) return;
    (void)readPart(lib, table, field(info::kIheadAddress), field(info::kNihead));
    (void)readPart(lib, table, field(info::kUheadAddress), field(info::kNuhead));
    const std::vector<int32_t> header =
        readPart(lib, table, field(info::kCheadAddress), field(info::kNchead));
    const std::vector<int32_t> data =
        readPart(lib, table, field(info::kDataAddress), field(info::kNdata));
    if (field(info::kCompression) != 0 && !header.empty() && !data.empty()) {
        std::vector<float> values(kMaxValues, -901.0f);
        const DcpblkResult d = DCPBLK(lib, {.values = values,
                                            .maxValues = kMaxValues,
                                            .first = 1,
                                            .data = data,
                                            .NRB = static_cast<int32_t>(data.size()),
                                            .maxData = static_cast<int32_t>(data.size()),
                                            .header = header,
                                            .headerLength = static_cast<int32_t>(header.size())});
        require(d.status != 0 || (d.count >= 0 && d.count <= kMaxValues),
                "DCPBLK restores no more values than the block holds");
    }

    // The file's compression defaults for the pathname's parts.
    const PathnameParts split = PTHSPL(path, static_cast<int16_t>(path.size()), kMaxPart);
    const auto& parts = split.parts;
    const auto& lengths = split.lengths;
    (void)ZGETCI(lib, table,
                 {.CA = parts[0],
                  .CB = parts[1],
                  .CC = parts[2],
                  .CD = parts[3],
                  .CE = parts[4],
                  .CF = parts[5]});
    if (split.status != 0) return;

    // A block of a regular series: one block's worth of values from the
    // first standard time of its start date.
    int32_t interval = 0;
    int16_t perBlock = 0, kind = 1;
    std::string intervalName = parts[4];
    INTTAB(interval, intervalName, perBlock, kind);
    if (kind != 0 || perBlock <= 0 || lengths[3] <= 0) return;
    const RegularRead read = readRegularTimeSeries(
        lib, table,
        {.pathname = path,
         .startDate = parts[3].substr(0, static_cast<std::size_t>(lengths[3])),
         .startTime = "0001",
         .NVALS = perBlock});
    const RegularSeries& series = read.series;
    const int16_t readStatus = read.ISTAT;
    if (readStatus == 0 || readStatus == series::kNothingStored ||
        readStatus == series::kUndecodableBlock) {
        require(series.values.size() == static_cast<std::size_t>(perBlock) &&
                    series.days.size() == series.values.size() &&
                    series.minutes.size() == series.values.size(),
                "the reader gives the values it was asked for");
    }
}

const WorkDirectory& workDirectory() {
    static const WorkDirectory dir("zopen");
    return dir;
}

}  // namespace

int runZopen(const uint8_t* data, std::size_t size) {
    const WorkDirectory& dir = workDirectory();
    const std::string name = dir.file("FUZZ.RBX");
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream file(name, std::ios::binary | std::ios::trunc);
        file.write(input.data(), static_cast<std::streamsize>(input.size()));
        require(static_cast<bool>(file), "the file is written");
    }
    LibraryState lib;
    setMessageSink(lib, [](int32_t, const std::string&) {});
    std::array<int32_t, kIfltabProgram> table{};
    try {
        int32_t status = 0;
        ZOPEN(lib, table, name, status);
        if (status == 0) {
            for (const std::string& path : catalogue(lib, table)) readRecord(lib, table, path);
            static_cast<void>(ZCHECK(lib, table, {.CPATH = "/A/B/C/D/E/F/", .NPATH = 13}));
            ZCLOSE(lib, table);
        }
    } catch (const ProgramStop&) {
        // A fatal error of the library: the run would end here.
    }
    startAfresh(lib);  // closes what a fatal error left open

    const bool existing = imageWord(input, perm::kFileSize) != 0;
    if (existing) {
        require(readFile(name) == input, "a file that was only read is left as it was");
    }
    return 0;
}

}  // namespace kavri::fuzz
