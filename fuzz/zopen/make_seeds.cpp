// Writes the seed files of the zopen target with the library itself:
//   zopen_seeds <folder>
// TINY and SMALL files with DYNAMIC and STABLE tables, records written,
// rewritten and compressed, chains of overflow bins and further blocks of
// bins; and the damaged forms ZOPEN must recognise: a file left open under a
// lock, an older library's file, a file of another version and a file that
// is no database file at all.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/options.h"
#include "timeseries/compression/compression.h"
#include "timeseries/regular_store.h"

namespace kavri {
namespace {

using Table = std::array<int32_t, kIfltabProgram>;

// Reads raw bytes through stream buffer iterators, so no white space is skipped. A file that
// cannot be opened gives an empty vector, not an exception.
std::vector<char> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The four parts of one record, written after ZNWRIT or ZOWRIT placed them.
struct Parts {
    // An empty part goes into the write request with length 0, and writePart then skips it.
    std::vector<int32_t> ihead;
    std::vector<int32_t> chead;
    std::vector<int32_t> uhead;
    std::vector<int32_t> data;
};

// Finds where the part belongs from the information block. The field's position depends on npp,
// the pathname's length in words, and is counted from one, hence the minus one. An empty part
// returns before its address is looked at.
void writePart(LibraryState& lib, Table& t, std::span<const int32_t> block, int npp,
               int addressField, std::vector<int32_t> words) {
    if (words.empty()) return;
    const int32_t address = block[static_cast<std::size_t>(info::field(npp, addressField) - 1)];
    ZPTREC(lib, t, words, static_cast<int32_t>(words.size()), address, false);
}

// Stores one record in a fixed order: ZCHECK tells whether the pathname exists, ZOWRIT or ZNWRIT
// takes the lengths and leaves the addresses in infoBuffer, and only then can writePart put the
// words in place. All of it runs between the two ZMULTU calls.
void store(LibraryState& lib, Table& t, const std::string& path, const Parts& p,
           int32_t compression = 0) {
    ZMULTU(lib, t, true);
    const auto npath = static_cast<int32_t>(path.size());
    const bool found = ZCHECK(lib, t, {.CPATH = path, .NPATH = npath}).LFOUND;
    LibraryState& state = lib;
    state.LIBSET.dataType = kRegularTimeSeries;
    // Set on each call, since lib outlives the record: the default 0 keeps the scheme of an
    // earlier record from carrying over to a plain one.
    state.LIBSET.compression = compression;
    const auto n = [](const std::vector<int32_t>& v) { return static_cast<int32_t>(v.size()); };
    // Carries only the lengths of the parts; their words follow through writePart.
    const RecordWriteRequest record{.CPATH = path,
                                    .NPATH = npath,
                                    .NIHEAD = n(p.ihead),
                                    .NCHEAD = n(p.chead),
                                    .NUHEAD = n(p.uhead),
                                    .NDATA = n(p.data)};
    if (found) {
        ZOWRIT(lib, t, record);
    } else {
        ZNWRIT(lib, t, record);
    }
    const int npp = bin::pathWords(npath);
    // A view of the library's buffer, not a copy, so the parts must be written before another
    // record's information block replaces this one.
    const std::span<const int32_t> block(state.infoBuffer);
    writePart(lib, t, block, npp, info::kIheadAddress, p.ihead);
    writePart(lib, t, block, npp, info::kCheadAddress, p.chead);
    writePart(lib, t, block, npp, info::kUheadAddress, p.uhead);
    writePart(lib, t, block, npp, info::kDataAddress, p.data);
    ZMULTU(lib, t, false);
}

// Makes a record without a compression header. The values climb from the seed in steps of 0.25 and
// start again after seven: seed 2 gives 2.0, 2.25 up to 3.5, then 2.0.
Parts plain(int values, int32_t seed) {
    Parts p;
    p.ihead = {seed, 60, values, 0, 0};
    p.uhead = {seed * 3};
    for (int i = 0; i < values; ++i) {
        const float v = static_cast<float>(seed) + 0.25f * static_cast<float>(i % 7);
        int32_t word = 0;
        // Copies the bits of the float into the word; an assignment would convert 2.25 to the
        // integer 2.
        std::memcpy(&word, &v, sizeof word);
        p.data.push_back(word);
    }
    return p;
}

// Values compressed with the scheme, or plain values when it does not apply.
Parts compressed(LibraryState& lib, int16_t scheme, int values) {
    std::vector<float> v;
    // The first third is zeros, the rest cycles through five close values. For 48 values, 16 zeros
    // come first, then 1.51 to 1.54, 1.50 and so on.
    for (int i = 0; i < values; ++i) v.push_back(i < values / 3 ? 0.0f : 1.5f + 0.01f * (i % 5));
    // Work space larger than the plain values need: 48 values get 106 words. Only the NRB words
    // that CMPBLK reports are kept below, and NCHEAD words of the header.
    std::vector<int32_t> data(static_cast<std::size_t>(2 * values + 10));
    std::vector<int32_t> header(64);
    const CmpblkResult r = CMPBLK(lib, {.values = v,
                                        .count = values,
                                        .scheme = scheme,
                                        .sizeCode = static_cast<int16_t>(scheme >= 4 ? 2 : 0),
                                        .precision = 2,
                                        .data = data,
                                        .maxData = static_cast<int32_t>(data.size()),
                                        .header = header,
                                        .maxHeader = static_cast<int32_t>(header.size())});
    Parts p;
    p.ihead = {1, 15, values, 0, 0};
    if (r.status != 0) {
        std::fprintf(stderr, "scheme %d did not compress\n", scheme);
        return plain(values, scheme);
    }
    p.chead.assign(header.begin(), header.begin() + r.NCHEAD);
    p.data.assign(data.begin(), data.begin() + r.NRB);
    return p;
}

// The settings go into lib before ZOPEN, which creates the file. The returned table stands for the
// open file and must be passed to each later call, ZCLOSE included.
Table open(LibraryState& lib, const std::filesystem::path& path, const char* size, bool stable) {
    ZSET(lib, "SIZE", size, 0);
    if (stable) ZSET(lib, "TABL", "STABLE", 0);
    Table t{};
    int32_t status = 0;
    ZOPEN(lib, t, path.string(), status);
    if (status != 0) std::fprintf(stderr, "ZOPEN %s: %d\n", path.c_str(), status);
    return t;
}

// The same number gives the same pathname, which the rewriting of a record relies on. Number 4
// gives /BASIN4/GAGE/PRECIP-INC/01MAR1991/15MIN/RUN1/.
std::string pathname(int i) {
    return "/BASIN" + std::to_string(i) + "/GAGE/PRECIP-INC/01MAR1991/15MIN/RUN" +
           std::to_string(i % 3) + "/";
}

// Word n of a file image becomes value.
void setWord(std::vector<char>& image, int n, int32_t value) {
    // Words count from one, so word 3 starts at byte 8. The offset runs straight from the start of
    // the image and agrees with imageWord of the zopen target within the first record.
    const auto at = static_cast<std::size_t>((n - 1) * kCharsPerWord);
    // An image too short for the word grows, filled with zeros.
    if (image.size() < at + kCharsPerWord) image.resize(at + kCharsPerWord, 0);
    std::memcpy(image.data() + at, &value, sizeof value);
}

void make(LibraryState& lib, const std::filesystem::path& folder) {
    setMessageSink(lib, [](int32_t, const std::string&) {});
    // Starts each file from a reset library, so that settings such as SIZE and TABL are chosen
    // anew. The message sink is set again after the reset to keep the run quiet.
    const auto fresh = [&](const char* name) {
        startAfresh(lib);
        setMessageSink(lib, [](int32_t, const std::string&) {});
        ZSET(lib, "PROG", "KAVR", 0);
        const std::filesystem::path p = folder / name;
        // A file left by an earlier run would be opened as an existing one, and its records
        // rewritten instead of created.
        std::filesystem::remove(p);
        return p;
    };

    {  // An empty TINY file, just created.
        const auto p = fresh("TINY-EMPTY.RBX");
        Table t = open(lib, p, "TINY", false);
        ZCLOSE(lib, t);
    }
    {  // Three records, one of them rewritten larger (an obsolete block).
        const auto p = fresh("TINY-RECORDS.RBX");
        Table t = open(lib, p, "TINY", false);
        for (int i = 1; i <= 3; ++i) store(lib, t, pathname(i), plain(8, i));
        // The pathname is already there from the loop, so store takes the ZOWRIT branch, with 20
        // data words where 8 stood.
        store(lib, t, pathname(2), plain(20, 9));
        ZCLOSE(lib, t);
    }
    {  // Enough records for overflow bins and a second block of bins.
        const auto p = fresh("TINY-CHAINS.RBX");
        Table t = open(lib, p, "TINY", false);
        // The number of pathnames fills the bins, not the data, so two values each are enough.
        for (int i = 1; i <= 24; ++i) store(lib, t, pathname(i), plain(2, i));
        ZCLOSE(lib, t);
    }
    {  // A STABLE table.
        const auto p = fresh("TINY-STABLE.RBX");
        Table t = open(lib, p, "TINY", true);
        for (int i = 1; i <= 6; ++i) store(lib, t, pathname(i), plain(4, i));
        ZCLOSE(lib, t);
    }
    {  // Compressed data, one record per scheme.
        const auto p = fresh("SMALL-COMPRESSED.RBX");
        Table t = open(lib, p, "SMALL EX", false);
        for (int16_t scheme = 1; scheme <= 5; ++scheme) {
            // The scheme is given twice, to CMPBLK for the packing and to store for the record's
            // compression setting; the two must agree for DCPBLK to restore the data.
            store(lib, t, "/A/B/FLOW/01JAN1990/1HOUR/C" + std::to_string(scheme) + "/",
                  compressed(lib, scheme, 48), scheme);
        }
        ZCLOSE(lib, t);
    }
    {  // Regular series through the store: 15MIN over three days with an
       // overlapping update, and 30MIN compressed by each scheme, with
       // quality flags and a user header.
        const auto p = fresh("SERIES.RBX");
        Table t = open(lib, p, "SMALL", false);
        std::vector<float> values(200);
        std::vector<int32_t> flags(200);
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Every 17th value is -901, twelve of the 200; the others cycle from 0 to 1.10. The
            // flags cycle through 0, 1 and 2.
            values[i] = i % 17 == 0 ? -901.0f : 0.05f * static_cast<float>(i % 23);
            flags[i] = static_cast<int32_t>(i % 3);
        }
        const std::array<int32_t, 2> userHeader = {7, 11};
        // Each call stores the first n of the shared values. The flags and user header are always
        // handed over, but useQuality and a NUHEAD of 0 leave them out when quality is false.
        const auto put = [&](const char* path, const char* date, const char* time, int16_t n,
                             bool quality, int16_t scheme, int16_t plan) {
            const int16_t status = ZSRTSX(lib, t,
                                          {.pathname = path,
                                           .startDate = date,
                                           .startTime = time,
                                           .NVALS = n,
                                           .values = values,
                                           .qualityFlags = flags,
                                           .useQuality = quality,
                                           .units = "INCHES",
                                           .type = "PER-CUM",
                                           .userHeader = userHeader,
                                           .NUHEAD = static_cast<int16_t>(quality ? 2 : 0),
                                           .IPLAN = plan,
                                           .JCOMP = scheme,
                                           .precision = 2});
            if (status != 0) std::fprintf(stderr, "ZSRTSX %s: %d\n", path, status);
        };
        // 200 values 15 minutes apart end at 0200 on 3 March.
        put("/BASIN/GAGE/PRECIP-INC//15MIN/RUN/", "01MAR1991", "0015", 200, false, -1, 0);
        // Starts inside the first series: 57 of its 60 values overlap it, and the last three
        // extend it to 0245 on 3 March.
        put("/BASIN/GAGE/PRECIP-INC//15MIN/RUN/", "02MAR1991", "1200", 60, false, -1, 4);
        for (int16_t scheme = 1; scheme <= 5; ++scheme) {
            const std::string path = "/B/G/FLOW//30MIN/S" + std::to_string(scheme) + "/";
            // 48 half hours from 0030 fill exactly one day. Odd schemes carry the flags and user
            // header, even ones do not.
            put(path.c_str(), "5 MAR 99", "0030", 48, scheme % 2 == 1, scheme, 0);
        }
        ZCLOSE(lib, t);
    }
    startAfresh(lib);

    // The damaged forms, from the file with records.
    const std::vector<char> good = readFile(folder / "TINY-RECORDS.RBX");
    // Each form starts from its own copy of the good bytes, so the changes do not add up.
    std::vector<char> locked = good;
    // The marker takes the place of the file size, as in a file whose writer never released it.
    setWord(locked, perm::kFileSize, kLockedSizeMarker);
    writeFile(folder / "TINY-LOCKED.RBX", locked);
    std::vector<char> older = good;
    // Blanks out the tag with four ASCII spaces; the other-version file below keeps its tag and
    // differs only in the version word.
    setWord(older, perm::kFileTag, 0x20202020);
    // Copies the four characters without the closing null, which would spill into the next word.
    std::memcpy(older.data() + (perm::kVersion - 1) * kCharsPerWord, "5-FO", 4);
    writeFile(folder / "OLDER-VERSION.RBX", older);
    std::vector<char> other = good;
    std::memcpy(other.data() + (perm::kVersion - 1) * kCharsPerWord, "7-FO", 4);
    writeFile(folder / "OTHER-VERSION.RBX", other);
    const std::string text = "BN CREEK\nBA   100.\nZZ\n";
    writeFile(folder / "NOT-A-DATABASE.TXT", std::vector<char>(text.begin(), text.end()));
}

}  // namespace
}  // namespace kavri

int main(int argc, char** argv) {
    kavri::LibraryState lib;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // Must come before make, which writes into the folder without creating it; a folder that
    // already exists is accepted.
    std::filesystem::create_directories(argv[1]);
    kavri::make(lib, argv[1]);
    return 0;
}
