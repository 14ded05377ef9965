// ZSRTSX: stores a regular time series block by block.
#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/stop.h"
#include "common/text.h"
#include "dates/date_text_out.h"
#include "dates/day_number.h"
#include "dates/interval_step.h"
#include "dates/pathname_form.h"
#include "dbstore/dbstore.h"
#include "dbstore/file_lock.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "dbstore/options.h"
#include "dbstore/store_refused.h"
#include "platform/held_signals.h"
#include "timeseries/block_kind.h"
#include "timeseries/block_update.h"
#include "timeseries/block_values.h"
#include "timeseries/compression/compression.h"
#include "timeseries/regular_store.h"
#include "timeseries/series_messages.h"
#include "timeseries/series_request.h"
#include "timeseries/stored_block.h"

namespace kavri {

namespace {

using namespace series;

constexpr std::string_view kRoutine = "ZSRTS";
constexpr int32_t kWarnLevel = 2;
constexpr int32_t kWriteLevel = 3;
constexpr int32_t kTraceLevel = 7;
constexpr int32_t kDetailLevel = 8;
constexpr int32_t kCompressionLevel = 9;
constexpr int16_t kBlockDateStyle = 104;
constexpr int16_t kTraceDateStyle = 1;
constexpr int16_t kOffsetScheme = 2;
constexpr int16_t kRepeatOffsetScheme = 3;
constexpr int16_t kFatalStatus = 10;
constexpr int32_t kIncorrectVersionCode = 1;

// Compression settings: the caller's, or the file's defaults for the
// pathname.
struct Compression {
    // Stays 0 unless the file's defaults are read, which happens when the caller's JCOMP is 0. It
    // is used where the block has no stored scheme of its own.
    int16_t defaultScheme = 0;
    float base = 0.0f;
    bool baseSwitch = false;
    bool sizeSwitch = false;
    int16_t precision = 0;
};

// What the block loop needs of the call.
struct Series {
    Ifltab IFLTAB;
    // Refers to the request that ZSRTSX creates empty and storeSeries fills, so its parts, days
    // and interval may be used only after checkPathname and checkWindow have succeeded.
    const SeriesRequest& request;
    int16_t NVALS;
    std::span<const float> values;
    std::span<const int32_t> flags;
    bool useQuality;
    std::string units;
    std::string type;
    std::vector<int32_t> userHeader;
    int16_t IPLAN;
    int16_t JCOMP;
    Compression compression;
    int32_t unit;
    bool protect;
    // Counted from 1 over the whole call. It moves once for each block, in merge(), in the
    // in-place branch of write() or in skipProtected(), and the store is finished when it passes
    // NVALS.
    int32_t next = 1;  // the next value to store
};

// One block as the loop works on it.
struct Block {
    int16_t year = 0;
    int16_t month = 0;
    int16_t day = 0;
    std::string path;
    int16_t npath = 0;
    int32_t firstDay = 0;
    // name() sets this to the adjusted first day of the following block. The loop in storeSeries
    // then overwrites it with the unadjusted day from BLKNXT, so it fits the present block only
    // while run() is at work.
    int32_t nextFirstDay = 0;
    int16_t ndata = 0;
    // The time of the next value to store: the block merge is given the
    // values from it on, so that positions are counted within one block.
    int32_t valueDay = 0;
    int16_t valueMinutes = 0;
    bool found = false;
    // Read only when found is true. For a new block it still holds the layout of an earlier one,
    // so every use has to test found first.
    StoredLayout stored;
};

bool isOffsetScheme(int16_t scheme) {
    return scheme == kOffsetScheme || scheme == kRepeatOffsetScheme;
}

std::string dateText(int32_t julian, int16_t style) {
    std::string text(20, ' ');
    int16_t length = 0;
    DAYTXT(julian, style, text, length);
    return text.substr(0, static_cast<std::size_t>(std::max<int16_t>(length, 0)));
}

std::string trimmed(std::string_view text) {
    return std::string(text.substr(0, static_cast<std::size_t>(LASTNB(text))));
}

// Runs before anything is written. The check on the user header also makes the copy of its first
// NUHEAD words in ZSRTSX stay within the caller's array. Flags are checked only when they are
// used, so an empty span will do without them.
void checkArrays(std::span<const float> values, std::span<const int32_t> flags, bool useQuality,
                 std::span<const int32_t> userHeader, int16_t NVALS, int16_t NUHEAD) {
    const auto n = static_cast<std::size_t>(std::max<int16_t>(NVALS, 0));
    if (values.size() < n || (useQuality && flags.size() < n) ||
        userHeader.size() < static_cast<std::size_t>(std::max<int16_t>(NUHEAD, 0))) {
        throw std::out_of_range("ZSRTSX: arrays shorter than their counts");
    }
}

void traceRequest(LibraryState& lib, const SeriesRequest& r, int16_t NVALS) {
    writeMessage(
        lib, "----- ZSRTS:  Interval:" + fmtInt(r.interval, 8) + ",  NVALS:" + fmtInt(NVALS, 6));
    writeMessage(lib, "      Start: " + dateText(r.startDay, kTraceDateStyle) +
                          fmtInt(r.startMinutes, 6) + fmtInt(r.startDay, 10) +
                          ";  End: " + dateText(r.endDay, kTraceDateStyle) +
                          fmtInt(r.endMinutes, 6) + fmtInt(r.endDay, 10));
    writeMessage(lib, "      Time offset:" + fmtInt(r.offset, 8) +
                          ",  Tolerance set: " + fmtLogical(lib.options.toleranceSet, 1));
}

void traceParts(LibraryState& lib, const SeriesRequest& r, int16_t JCOMP, const Compression& c) {
    static constexpr std::array<char, 6> kNames = {'A', 'B', 'C', 'D', 'E', 'F'};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        writeMessage(lib, std::string("----- ZSRTS:  Part ") + kNames[i] + fmtInt(r.lengths[i], 4) +
                              "  " + r.parts[i].substr(0, static_cast<std::size_t>(r.lengths[i])));
    }
    writeMessage(lib, "----- ZSRTS:  Compression:" + fmtInt(JCOMP, 4) + ",  Base: " +
                          fmtFixed(c.base, 12, 3) + ",  Base set: " + fmtLogical(c.baseSwitch, 1) +
                          ",  Size set: " + fmtLogical(c.sizeSwitch, 1) +
                          ",  Precision:" + fmtInt(c.precision, 4));
}

// How a block's record is written: over the stored one in place or as a
// whole record, with or without quality flags, by which compression scheme,
// and with how many words of data and of compression header.
struct BlockWrite {
    bool inPlace = false;
    bool blockFlags = false;
    // Zero or less means the values are stored uncompressed.
    int16_t scheme = 0;
    // Counts words, not values: the packed size for a compressed block, otherwise one word a
    // value, or two with quality flags.
    int32_t dataWords = 0;
    int32_t nchead = 0;
};

// Steps of one block. Each returns false when the store must end.
class BlockStore {
  public:
    // Both are held by reference: the position in the values has to carry over from block to
    // block, and the status has to be visible to ZSRTSX when a signal ends the store.
    BlockStore(Series& s, int16_t& ISTAT) : s_(s), ISTAT_(ISTAT) {}

    bool run(LibraryState& lib, Block& b);

  private:
    bool name(LibraryState& lib, Block& b);
    void skipProtected(const Block& b);
    bool readInfo(LibraryState& lib, Block& b);
    int16_t schemeToUse(LibraryState& lib, const Block& b) const;
    bool merge(LibraryState& lib, const Block& b, bool blockFlags);
    bool compress(LibraryState& lib, const Block& b, int16_t& scheme, int32_t& dataWords,
                  int32_t& nchead);
    bool write(LibraryState& lib, const Block& b, const BlockWrite& w);
    void fatalStoreData(LibraryState& lib, int16_t status);

    Series& s_;
    int16_t& ISTAT_;
};

// The D part, the pathname and the span of the block.
bool BlockStore::name(LibraryState& lib, Block& b) {
    std::string dPart(12, ' ');
    const YmdtxtResult written =
        YMDTXT({.year = b.year, .month = b.month, .day = b.day, .style = kBlockDateStyle}, dPart);
    const int32_t start = DAYNUM(b.year, b.month, b.day);
    // BLKNXT moves the date it is given, so it works on copies here. The block's own date must
    // stay put until the loop steps to the next block.
    int16_t ny = b.year;
    int16_t nm = b.month;
    int16_t nd = b.day;
    int32_t nextStart = 0;
    BLKNXT(ny, nm, nd, blockKind(s_.request.interval), nextStart);
    if (written.error != 0 || nextStart == kNoDate) {
        fatalMessage(lib, kRoutine, "UNABLE TO GENERATE BLOCK DATE",
                     " Date: " + dateText(s_.request.startDay, kBlockDateStyle) +
                         fmtInt(b.year, 6) + fmtInt(b.month, 4) + fmtInt(b.day, 4),
                     s_.request.pathname);
        ISTAT_ = kBadStart;
        return false;
    }
    const auto& p = s_.request.parts;
    b.path.assign(kMaxPathChars, ' ');
    PTHFRM({.a = p[0],
            .b = p[1],
            .c = p[2],
            .d = dPart.substr(0, static_cast<std::size_t>(written.length)),
            .e = p[4],
            .f = p[5]},
           b.path, b.npath);
    b.path.resize(static_cast<std::size_t>(b.npath));
    // Both ends go through the same adjustment, so that this block ends exactly where the next one
    // begins.
    b.firstDay = blockFirstDay(start, s_.request.interval);
    b.nextFirstDay = blockFirstDay(nextStart, s_.request.interval);
    // Counted from the dates, since blocks differ in length: hourly values give 744 for a block of
    // 31 days and 720 for one of 30.
    b.ndata = CNTINT(s_.request.interval, 0, b.firstDay, 0, b.nextFirstDay, 0);
    // The time of value number next, found by stepping next - 1 intervals from the start of the
    // series. For hourly data from 03:00 and next 23, that is 22 hours later, 01:00 on the
    // following day. In the first block the step is 0.
    const AddintResult first = ADDINT({.interval = s_.request.interval,
                                       .count = static_cast<int16_t>(s_.next - 1),
                                       .startJulian = s_.request.startDay,
                                       .startMinutes = s_.request.startMinutes});
    b.valueDay = first.endJulian;
    b.valueMinutes = first.endMinutes;
    return true;
}

// The values meant for a block that is left untouched are passed over.
void BlockStore::skipProtected(const Block& b) {
    // The same reckoning as in ZMOVBK, so a protected block uses up just the values a merge would
    // have placed. With 24 positions, a first value at position 3 and 30 values left, 22 are
    // passed over and next goes from 1 to 23. A time before the block leaves next alone.
    const int32_t npos =
        blockPosition(s_.request.interval, b.firstDay, b.valueDay, b.valueMinutes, 1);
    if (npos < 1) return;
    s_.next += std::max(0, std::min(b.ndata - npos + 1, s_.NVALS - s_.next + 1));
}

// The stored record's information block, which must carry the block's
// pathname.
bool BlockStore::readInfo(LibraryState& lib, Block& b) {
    auto& buffer = lib.infoBuffer;
    const int npp = bin::pathWords(b.npath);
    // Relies on run() having just looked up this path with ZCHECK. The comparison of pathnames
    // below catches an address that leads to some other record.
    const int32_t address = iflWord(s_.IFLTAB, ifl::kLastInfoAddress);
    ZGTREC(lib, s_.IFLTAB, buffer, info::blockLength(npp), address, false);
    const int32_t npath = buffer[info::kNpath - 1];
    std::string stored;
    // The length comes from the file, so it is checked before it sizes anything. One out of range
    // leaves the stored text empty, and the comparison below then fails.
    if (npath >= 1 && npath <= kMaxPathChars) {
        // The count of half words is rounded up for an odd length: 41 characters take 21 half
        // words, and the resize drops the extra character.
        WUNPK(lib, std::span<const int32_t>(buffer).subspan(info::kPath - 1), stored,
              (npath + 1) / kCharsPerHalfWord);
        stored.resize(static_cast<std::size_t>(npath));
    }
    if (npath != b.npath || stored != b.path) {
        ZDAMAG(lib, s_.IFLTAB,
               {.ICODE = fault::kDamagedFile,
                .CSUB = "ZSRTSX",
                .IADD = address,
                .CPATH = b.path,
                .NPATH = b.npath,
                .CREAD = stored,
                .NREAD = npath});
    }
    // The positions inside the information block depend on how many words the pathname takes,
    // hence npp.
    b.stored = storedLayout(buffer, npp);
    return true;
}

// The caller's scheme comes first, then the one the block is already stored with, then the file's
// default. A negative JCOMP is not replaced by either of these, so it forces uncompressed storage,
// even for a block that was compressed before.
int16_t BlockStore::schemeToUse(LibraryState& lib, const Block& b) const {
    int16_t scheme = s_.JCOMP;
    if (scheme == 0) {
        scheme = b.found && b.stored.scheme != 0 ? static_cast<int16_t>(b.stored.scheme)
                                                 : s_.compression.defaultScheme;
    }
    // Blocks with flags stay uncompressed, because compress() reads the buffer as one word a value
    // and would take flags for values.
    if (s_.useQuality || (b.found && b.stored.qualityFlags)) return 0;
    // The interval rules out compression here for the whole series: a 1MIN block has 1440 values,
    // more than the 744 that can be packed. The values are still stored, uncompressed.
    if (scheme > 0 && s_.request.valuesPerBlock > compress::kMaxBlockValues) {
        if (messageAt(lib, kWarnLevel)) {
            writeMessage(lib,
                         " -----RBX---ZSRTSX:  Unable to compress data with this time interval;");
            writeMessage(lib, " Pathname: " + b.path);
        }
        return 0;
    }
    return scheme;
}

void BlockStore::fatalStoreData(LibraryState& lib, int16_t status) {
    fatalMessage(lib, kRoutine, "UNABLE TO  STORE DATA", " Status: " + fmtInt(status, 4),
                 s_.request.pathname);
}

// The new values into the buffered block.
bool BlockStore::merge(LibraryState& lib, const Block& b, bool blockFlags) {
    // The spans lead into lib.storeWork, so this is the same block that run() has just filled and
    // that compress() and write() pick up afterwards. Another use of that work area in between
    // would spoil the block.
    const auto [dataBuffer, headerBuffer] = workAreas(lib.storeWork);
    const auto from = static_cast<std::size_t>(s_.next - 1);
    const ZmovbkResult merged =
        ZMOVBK(lib, {.values = s_.values.subspan(from),
                     .flags = s_.useQuality ? s_.flags.subspan(from) : s_.flags,
                     .newFlags = s_.useQuality,
                     .blockFlags = blockFlags,
                     .NVALS = static_cast<int16_t>(s_.NVALS - s_.next + 1),
                     .JULS = b.valueDay,
                     .ISTIME = b.valueMinutes,
                     .interval = s_.request.interval,
                     .buffer = dataBuffer,
                     .NDATA = b.ndata,
                     .JULSD = b.firstDay,
                     .plan = mergePlan(s_.IPLAN)});
    // NSTART comes back relative to the shortened series. If next is 23 and the merge places the
    // last 8 values, it returns 9 and next becomes 31.
    s_.next += merged.NSTART - 1;
    // Any status other than 0 is kept for the caller, but only one of 10 or more ends the store. A
    // later block that succeeds does not clear a status kept earlier.
    const int16_t status = merged.ISTAT;
    if (status != 0) ISTAT_ = status;
    if (status >= kFatalStatus) {
        fatalStoreData(lib, status);
        return false;
    }
    return true;
}

// Compresses the buffered values when a scheme is in force; a block that
// cannot be compressed is stored as it is.
bool BlockStore::compress(LibraryState& lib, const Block& b, int16_t& scheme, int32_t& dataWords,
                          int32_t& nchead) {
    const auto [dataBuffer, headerBuffer] = workAreas(lib.storeWork);
    nchead = 0;
    // dataWords keeps the uncompressed size run() worked out. The minimum turns a positive scheme
    // on a block that is too long into 0 and leaves a negative one as it is; write() treats both
    // as uncompressed.
    if (scheme <= 0 || b.ndata > compress::kMaxBlockValues) {
        scheme = std::min<int16_t>(scheme, 0);
        return true;
    }
    if (scheme > compress::kMaxScheme) {
        if (messageAt(lib, kFatalLevel)) {
            writeBlankLines(lib, 1);
            writeMessage(lib, " *** ERROR:  ZSRTSX;  Illegal Data compression scheme");
            writeMessage(lib, " Setting:" + fmtInt(scheme, 4) + ";  Min Allowed: 0,  Max: 5");
        }
        ISTAT_ = kBadScheme;
        return false;
    }
    const Compression& c = s_.compression;
    // Offset coding takes its size from the size switch; the digit method
    // needs its own code, 2 (with 0 it would never compress).
    int16_t sizeCode =
        (scheme & compress::kDigitsBit) != 0 ? compress::kDigitsSizeCode : int16_t{0};
    // Only the offset schemes use the precision, so a value out of range is an error for them and
    // is ignored for the others. Their size code replaces the one chosen above.
    if (isOffsetScheme(scheme)) {
        if (c.precision < compress::kMinPrecision || c.precision > compress::kMaxPrecision) {
            if (messageAt(lib, kFatalLevel)) {
                writeBlankLines(lib, 1);
                writeMessage(lib, " *** ERROR:  ZSRTSX;  Illegal Data Compression Precision Value");
                writeMessage(lib,
                             " Value:" + fmtInt(c.precision, 4) + ";  Min Allowed: -6,  Max: 6");
            }
            ISTAT_ = kBadPrecision;
            return false;
        }
        sizeCode = c.sizeSwitch ? compress::kMaxSizeCode : int16_t{0};
    }
    // CMPBLK wants floats while the buffer holds them as words, so the values are copied out. The
    // array has room because blocks longer than its size have already been turned away above.
    std::array<float, compress::kMaxBlockValues> values{};
    for (int32_t k = 0; k < b.ndata; ++k) {
        values[static_cast<std::size_t>(k)] = asValue(dataBuffer[static_cast<std::size_t>(k)]);
    }
    // Packed data go to word 745 onwards, behind the 744 values at most that a block has here. The
    // plain values thus survive at the front of the buffer, ready to be stored if packing fails.
    // The room left is 2880 - 745 + 1 = 2136 words.
    const CmpblkResult packed = CMPBLK(
        lib, {.values = std::span<const float>(values).first(static_cast<std::size_t>(b.ndata)),
              .count = b.ndata,
              .scheme = scheme,
              .base = c.base,
              .baseSwitch = c.baseSwitch,
              .sizeCode = sizeCode,
              .precision = c.precision,
              .data = std::span<int32_t>(dataBuffer).subspan(kCompressedFrom - 1),
              .maxData = kCompressedRoom,
              .header = headerBuffer,
              .maxHeader = kHeaderWords});
    const float base = packed.base;
    const int32_t nrb = packed.NRB;
    const int16_t status = packed.status;
    sizeCode = packed.sizeCode;
    nchead = packed.NCHEAD;
    if (messageAt(lib, kCompressionLevel)) {
        writeMessage(lib, "----- ZSRTS:  Compression scheme:" + fmtInt(scheme, 3) + ",  Base: " +
                              fmtFixed(base, 12, 3) + ",  Size:" + fmtInt(sizeCode, 3) +
                              ",  Precision:" + fmtInt(c.precision, 4));
        writeMessage(lib, "              NRB:" + fmtInt(nrb, 6) + ",  NCHEAD:" + fmtInt(nchead, 4) +
                              ",  Status:" + fmtInt(status, 4));
    }
    // From here on the size is that of the packed words, and write() takes them from word 745.
    if (status == 0) {
        dataWords = nrb;
        return true;
    }
    // Undoes what a failed attempt may have set. With scheme and header length at 0 and dataWords
    // untouched, write() stores the plain values from the front of the buffer.
    scheme = 0;
    nchead = 0;
    if (messageAt(lib, kWriteLevel)) {
        writeMessage(lib, " -----RBX---ZSRTSX;  WARNING:  Unable to Compress Data.  Status:" +
                              fmtInt(status, 4));
    }
    return true;
}

// Headers and data of the block: a new record, a replaced one, or the
// stored one updated in place.
bool BlockStore::write(LibraryState& lib, const Block& b, const BlockWrite& w) {
    const auto [dataBuffer, headerBuffer] = workAreas(lib.storeWork);
    const auto nuhead = static_cast<int32_t>(s_.userHeader.size());
    if (!w.inPlace) {
        // These describe the record about to be written and so must be filled in before ZOWRIT or
        // ZNWRIT is called.
        PendingSettings& settings = lib.LIBSET;
        settings.dataType = kRegularTimeSeries;
        settings.compression = w.scheme > 0 ? w.scheme : 0;
        settings.qualityFlags = w.blockFlags ? 1 : 0;
        // The number of values, which differs from the record's NDATA when the block is compressed
        // or holds pairs with flags.
        settings.logicalCount = b.ndata;
        const RecordWriteRequest record{.CPATH = b.path,
                                        .NPATH = b.npath,
                                        .NIHEAD = kInternalHeaderWords,
                                        .NCHEAD = w.nchead,
                                        .NUHEAD = nuhead,
                                        .NDATA = w.dataWords};
        if (b.found) {
            ZOWRIT(lib, s_.IFLTAB, record);
        } else {
            ZNWRIT(lib, s_.IFLTAB, record);
        }
    }
    const int npp = bin::pathWords(b.npath);
    // For an update in place, infoBuffer still holds the block that readInfo() read. Otherwise the
    // layout must be taken after the record call above, since the addresses for the headers and
    // data come from it.
    const StoredLayout layout = storedLayout(lib.infoBuffer, npp);

    std::array<int32_t, kInternalHeaderWords> header{};
    header[kHeaderOffset - 1] = s_.request.offset;
    // Character positions count from 1 with four to a word: units take characters 5 to 12 and type
    // 13 to 20, which fills the five words.
    putChars(s_.units, kHeaderTextChars, header, (kHeaderUnits - 1) * kCharsPerWord + 1);
    putChars(s_.type, kHeaderTextChars, header, (kHeaderType - 1) * kCharsPerWord + 1);
    // Written for an update in place too, so the offset, units and type of this call replace the
    // stored ones even where few values change.
    ZPTREC(lib, s_.IFLTAB, header, kInternalHeaderWords, layout.iheadAddress, false);
    if (w.nchead > 0) ZPTREC(lib, s_.IFLTAB, headerBuffer, w.nchead, layout.cheadAddress, false);
    if (nuhead > 0) ZPTREC(lib, s_.IFLTAB, s_.userHeader, nuhead, layout.uheadAddress, false);

    // merge() was not run for this block, so next still points at its first value. ZUPRTS applies
    // the values and reports how far it got, again relative to the shortened series. In the other
    // branch merge() has already moved next.
    if (w.inPlace) {
        const auto from = static_cast<std::size_t>(s_.next - 1);
        const ZuprtsResult update =
            ZUPRTS(lib, s_.IFLTAB,
                   {.JULS = b.valueDay,
                    .ISTIME = b.valueMinutes,
                    .interval = s_.request.interval,
                    .JULSD = b.firstDay,
                    .NDATA = b.ndata,
                    .NVALS = static_cast<int16_t>(s_.NVALS - s_.next + 1),
                    .values = s_.values.subspan(from),
                    .flags = s_.useQuality ? s_.flags.subspan(from) : s_.flags,
                    .useFlags = s_.useQuality,
                    .IPLAN = s_.IPLAN});
        s_.next += update.NSTART - 1;
        if (update.error) {
            ISTAT_ = kBeforeBlock;
            fatalStoreData(lib, ISTAT_);
            return false;
        }
    } else {
        // Packed data start at index 744 of the buffer, plain values at index 0.
        const std::size_t from = w.nchead > 0 ? kCompressedFrom - 1 : 0;
        ZPTREC(lib, s_.IFLTAB, std::span<int32_t>(dataBuffer).subspan(from), w.dataWords,
               layout.dataAddress, false);
    }
    lib.LIBSET.forceFullLookup = false;

    if (messageAt(lib, kWriteLevel)) {
        const int32_t version = storedLayout(lib.infoBuffer, npp).version;
        if (lib.options.shortMessages) {
            writeMessage(lib, " --ZWRITE: " + b.path);
        } else {
            writeMessage(lib, " -----RBX---ZWRITE Unit" + fmtInt(s_.unit, 4) + "; Vers." +
                                  fmtInt(version, 4) + ":" + b.path);
        }
    }
    return true;
}

// Takes one block from its name to its written record: look it up, settle the scheme, build the
// values in the buffer, compress and write. An update in place skips the building. A protected
// block returns true with nothing written, so the series goes on with the next block; false means
// ISTAT_ is set and the store ends.
bool BlockStore::run(LibraryState& lib, Block& b) {
    const auto [dataBuffer, headerBuffer] = workAreas(lib.storeWork);
    if (!name(lib, b)) return false;
    const SeriesRequest& r = s_.request;
    const bool tolerance = lib.options.toleranceSet;
    // Stored values matter under the other plans and for the tolerance, so both rule the bypass
    // out. The comparison of days is strict: for a block from day 100 to day 131, a window from 99
    // to 132 qualifies, while one from 100 to 131 still reads the block.
    const bool bypass = r.startDay < b.firstDay && r.endDay > b.nextFirstDay &&
                        s_.IPLAN == kPlanReplace && !tolerance;
    if (bypass && messageAt(lib, kDetailLevel)) {
        writeMessage(lib, "Bypass Read because time window spans entire block");
    }

    lib.LIBSET.forceFullLookup = true;
    const ZcheckResult check = ZCHECK(lib, s_.IFLTAB, {.CPATH = b.path, .NPATH = b.npath});
    b.found = check.LFOUND;
    if (messageAt(lib, kDetailLevel)) {
        writeMessage(lib, "----- ZSRTS:  " + b.path + "  Found: " + fmtLogical(b.found, 1) +
                              ",  NUHEAD:" + fmtInt(check.NUHEAD, 6) +
                              ",  NDATA:" + fmtInt(check.NDATA, 6));
    }
    if (b.found && s_.protect) {
        if (messageAt(lib, kWarnLevel)) {
            writeMessage(
                lib, " -----RBX---ZSRTSX:  Write Protection for Existing Record (no data written)");
            writeMessage(lib, " Pathname: " + b.path);
        }
        skipProtected(b);
        return true;
    }
    // Has to come before schemeToUse() and the in-place test, which both depend on the stored
    // layout.
    if (b.found) readInfo(lib, b);

    int16_t scheme = schemeToUse(lib, b);
    const bool storedFlags = b.found && b.stored.qualityFlags;
    const bool blockFlags = s_.useQuality || storedFlags;
    // The size without compression: 744 values take 744 words, or 1488 with flags. compress()
    // replaces it when packing succeeds.
    int32_t dataWords = b.ndata * wordsPerValue(blockFlags);
    // In place only over a stored block laid out as this one will be.
    const bool inPlace = b.found && scheme <= 0 && s_.useQuality == storedFlags &&
                         b.stored.scheme == 0 && b.stored.nihead == kInternalHeaderWords &&
                         b.stored.nchead == 0 &&
                         b.stored.nuhead == static_cast<int32_t>(s_.userHeader.size()) &&
                         b.stored.ndata == dataWords;

    // A block updated in place needs nothing in the buffer, as the new values go straight to the
    // stored record. Every other block is rebuilt whole, so positions outside the window must
    // first get their stored value or the missing value.
    if (!inPlace) {
        if (!b.found || bypass) {
            fillMissing(dataBuffer, b.ndata, blockFlags);
        } else {
            // Failure has to end the store here. The buffer would then hold only missing values,
            // and writing it would wipe out the stored block.
            if (!readStoredValues(lib, s_.IFLTAB, b.stored, b.ndata, dataBuffer, headerBuffer)) {
                fatalMessage(lib, kRoutine, "UNABLE TO DECOMPRESS STORED DATA",
                             " Compression scheme:" + fmtInt(b.stored.scheme, 4), b.path);
                ISTAT_ = kUndecodableBlock;
                return false;
            }
            if (s_.useQuality && !storedFlags) {
                // Spread the values into pairs, from the last one back.
                for (int32_t k = b.ndata - 1; k >= 0; --k) {
                    const auto at = static_cast<std::size_t>(k);
                    // Value k moves to word 2k, at or beyond its old place, so going backwards
                    // overwrites only values already moved. Going forwards, the flag of value 0
                    // would land on value 1 before it was read.
                    dataBuffer[2 * at] = dataBuffer[at];
                    dataBuffer[2 * at + 1] = kNoFlag;
                }
            }
        }
        if (!merge(lib, b, blockFlags)) return false;
    }
    int32_t nchead = 0;
    // May change scheme, dataWords and nchead, so the description handed to write() is put
    // together only afterwards.
    if (!compress(lib, b, scheme, dataWords, nchead)) return false;
    return write(lib, b,
                 {.inPlace = inPlace,
                  .blockFlags = blockFlags,
                  .scheme = scheme,
                  .dataWords = dataWords,
                  .nchead = nchead});
}

// Steps from the read-only check to the last block.
void storeSeries(LibraryState& lib, Series& s, SeriesRequest& r, const ZsrtsxRequest& q,
                 int16_t& ISTAT) {
    const std::string_view pathname = q.pathname;
    // Tested before the file is locked, so a read-only file is turned away without a write
    // sequence being started.
    if (iflWord(s.IFLTAB, ifl::kReadOnly) == 1) {
        if (messageAt(lib, kFatalLevel)) {
            writeMessage(lib, " -----RBX---ZSRTSX:  ERROR;  File has Read Access Only");
            writeMessage(lib, " Pathname: " + trimmed(pathname));
        }
        ISTAT = kReadOnlyFile;
        return;
    }
    // Fills the request with the parts of the pathname, which the compression defaults and the
    // block names are taken from.
    ISTAT = checkPathname(lib, kRoutine, pathname, r);
    if (ISTAT != 0) return;
    if (messageAt(lib, kTraceLevel)) {
        writeMessage(lib,
                     "----- ZSRTS:  Pathname: " + r.pathname + ",  Length:" + fmtInt(r.npath, 4));
    }

    // The file is locked before its compression defaults are read: another
    // program may have changed them.
    beginWriteSequence(lib, s.IFLTAB);
    refuseDamagedFile(lib, s.IFLTAB);
    Compression& c = s.compression;
    // A caller who names a scheme keeps the settings passed in the call. Otherwise they go to
    // ZGETCI and its answers take their place.
    if (s.JCOMP == 0) {
        const auto& p = r.parts;
        const ZgetciResult d = ZGETCI(lib, s.IFLTAB,
                                      {.CA = p[0],
                                       .CB = p[1],
                                       .CC = p[2],
                                       .CD = p[3],
                                       .CE = p[4],
                                       .CF = p[5],
                                       .base = c.base,
                                       .baseSwitch = c.baseSwitch,
                                       .sizeSwitch = c.sizeSwitch,
                                       .precision = c.precision});
        c.defaultScheme = d.scheme;
        c.base = d.base;
        c.baseSwitch = d.baseSwitch;
        c.sizeSwitch = d.sizeSwitch;
        c.precision = d.precision;
    }
    if (messageAt(lib, kDetailLevel)) traceParts(lib, r, s.JCOMP, c);

    ISTAT = checkWindow(lib,
                        {.routine = kRoutine,
                         .action = "STORE",
                         .startDate = q.startDate,
                         .startTime = q.startTime,
                         .NVALS = s.NVALS},
                        r);
    if (ISTAT != 0) return;
    if (messageAt(lib, kTraceLevel)) traceRequest(lib, r, s.NVALS);

    // The blocks that hold the first and the last value; they bound the loop below. The dates come
    // from checkWindow, so this cannot be moved ahead of it.
    const BlkbegResult first = BLKBEG({.julian = r.startDay, .interval = r.interval});
    const BlkbegResult last = BLKBEG({.julian = r.endDay, .interval = r.interval});
    Block b;
    b.year = first.year;
    b.month = first.month;
    b.day = first.day;
    const int16_t kind = first.kind;
    if (first.status != 0 || last.status != 0) {
        fatalMessage(lib, kRoutine, "UNABLE TO GENERATE BLOCK DATE",
                     " Date: " + trimmed(q.startDate) + fmtInt(b.year, 6) + fmtInt(b.month, 4) +
                         fmtInt(b.day, 4),
                     r.pathname);
        ISTAT = kBadStart;
        return;
    }
    const int32_t lastBlock = DAYNUM(last.year, last.month, last.day);
    // Paired with the call that passes false in ZSRTSX, which follows every ordinary return from
    // here, error returns included.
    ZMULTU(lib, s.IFLTAB, true);

    BlockStore store(s, ISTAT);
    while (true) {
        // When run() returns false, ISTAT has already been set through the reference the store
        // holds.
        if (!store.run(lib, b)) return;
        BLKNXT(b.year, b.month, b.day, kind, b.nextFirstDay);
        // Ends when the values are used up or when the next block would start after the one
        // holding the end. The second test stops the loop even if a block did not move next.
        if (s.next > s.NVALS || blockFirstDay(b.nextFirstDay, r.interval) > lastBlock) return;
    }
}

// A signal held during the store, told with the series and how the store
// ended.
SignalStop signalDuringStore(LibraryState& lib, const SignalStop& stop, Ifltab IFLTAB,
                             std::string_view pathname, int16_t ISTAT) {
    // Whether writing had begun is asked first, since ISTAT is still 0 when a signal arrives
    // before anything was done and would read as success.
    const char* outcome = stop.beforeWriting() ? "nothing was stored"
                          : ISTAT == 0         ? "the series is stored"
                                               : "the store ended with an error";
    // Keeps the signal and whether writing had begun, and adds the pathname, the file and the
    // outcome to the text.
    return SignalStop(stop.signal(),
                      std::string(held_signals::name(stop.signal())) + " received while storing " +
                          trimmed(pathname) + " in " + file_lock::fileName(lib, IFLTAB) + "; " +
                          outcome,
                      stop.beforeWriting());
}

}  // namespace

// Checks the arrays and the version of the file table, gathers the call into a Series and lets
// storeSeries do the work. Statuses are returned; arrays that are too short and a signal held
// during the store leave as exceptions.
int16_t ZSRTSX(LibraryState& lib, Ifltab IFLTAB, const ZsrtsxRequest& q) {
    int16_t ISTAT = 0;
    checkArrays(q.values, q.qualityFlags, q.useQuality, q.userHeader, q.NVALS, q.NUHEAD);
    const bool protect = lib.options.protect;
    std::string unitText;
    int32_t unit = 0;
    ZINQIR(lib, IFLTAB, "UNIT", unitText, unit);
    if (messageAt(lib, kTraceLevel)) {
        writeMessage(
            lib, "----- Enter ZSRTS for unit" + fmtInt(unit, 4) + ",  IPLAN:" + fmtInt(q.IPLAN, 3));
    }
    const int32_t version = iflWord(IFLTAB, ifl::kVersion);
    if (version != kTableVersion) {
        writeMessage(lib, " ZSRTSX, INCORRECT RBX VERSION (NOT 6):" + fmtInt(version, 8));
        ZFAULT(lib, IFLTAB,
               {.ICODE = kIncorrectVersionCode,
                .CSUB = "ZSRTSX",
                .IPARM = version,
                .CMESS = "Incorrect RBX Version"});
    }

    SeriesRequest request;
    const auto nuhead = static_cast<std::size_t>(std::max<int16_t>(q.NUHEAD, 0));
    // The initialisers follow the order of the fields in Series, so a new field must be added in
    // both places. The last field, next, is left out and starts at 1. The request is still empty
    // at this point.
    Series s{IFLTAB,
             request,
             q.NVALS,
             q.values,
             q.qualityFlags,
             q.useQuality,
             fixedText(q.units, kHeaderTextChars),
             fixedText(q.type, kHeaderTextChars),
             std::vector<int32_t>(q.userHeader.begin(), q.userHeader.begin() + nuhead),
             q.IPLAN,
             q.JCOMP,
             {0, q.baseValue, q.baseSwitch, q.sizeSwitch, q.precision},
             unit,
             protect};
    try {
        storeSeries(lib, s, request, q, ISTAT);
        ZMULTU(lib, IFLTAB, false);
    } catch (const StoreRefused&) {
        // A refused store becomes an ordinary status, so callers need not catch it, and goes on to
        // the clean-up below.
        ISTAT = kStoreRefused;
    } catch (const SignalStop& stop) {
        // The tolerance holds for one store. It is cleared here because the throw passes over the
        // same two lines below, which serve the normal and the refused end; otherwise it would
        // carry over into the next store.
        lib.options.toleranceSet = false;
        lib.options.tolerance = 0.0f;
        throw signalDuringStore(lib, stop, IFLTAB, q.pathname, ISTAT);
    }
    lib.options.toleranceSet = false;
    lib.options.tolerance = 0.0f;
    if (messageAt(lib, kTraceLevel)) {
        if (ISTAT == 0) {
            writeMessage(lib, "----- Exit ZSRTS, Number of data values stored:" +
                                  fmtInt(q.NVALS, 6) + fmtInt(ISTAT, 4));
        } else {
            writeMessage(lib, "----- Exit ZSRTS, Error return; Status:" + fmtInt(ISTAT, 4));
        }
    }
    return ISTAT;
}

}  // namespace kavri
