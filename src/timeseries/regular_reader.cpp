/*
 * Reads a window of a regular series by walking the calendar blocks from the one holding the first
 * value to the one holding the last. The request is checked first, then the result is filled with
 * missing values, zero flags and standard times, and under a read lock each stored block has its
 * share of the window copied over that filling. Blocks that are absent or cannot be decoded
 * therefore need no handling of their own values. The information block passes through
 * lib.infoBuffer and the values through lib.readWork, so one block must be finished before the
 * next is loaded.
 */
#include "timeseries/regular_reader.h"

#include <algorithm>
#include <array>

#include "dates/date_text_out.h"
#include "dates/day_number.h"
#include "dates/interval_step.h"
#include "dates/pathname_form.h"
#include "dbstore/dbstore.h"
#include "dbstore/file_lock.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "dbstore/packed_path.h"
#include "timeseries/block_kind.h"
#include "timeseries/block_update.h"
#include "timeseries/block_values.h"
#include "timeseries/regular_store.h"
#include "timeseries/series_messages.h"
#include "timeseries/series_request.h"
#include "timeseries/stored_block.h"

namespace kavri {

namespace {

using namespace series;

constexpr std::string_view kRoutine = "READTS";
constexpr int32_t kTraceLevel = 7;
constexpr int16_t kBlockDateStyle = 104;
constexpr int32_t kIncorrectVersionCode = 1;

// The pathname of the block that starts on (year, month, day).
bool blockPath(const SeriesRequest& r, int16_t year, int16_t month, int16_t day, std::string& path,
               int16_t& npath) {
    // The buffer is wider than the date, so the D part is cut to the length YMDTXT reports;
    // padding left in it would name a different record.
    std::string dPart(12, ' ');
    const YmdtxtResult written =
        YMDTXT({.year = year, .month = month, .day = day, .style = kBlockDateStyle}, dPart);
    if (written.error != 0) return false;
    const auto& p = r.parts;
    // PTHFRM writes into a path of full size and gives the used length in npath; cutting to that
    // length keeps trailing blanks out of the lookup and of the comparison in readInfo.
    path.assign(kMaxPathChars, ' ');
    PTHFRM({.a = p[0],
            .b = p[1],
            .c = p[2],
            .d = dPart.substr(0, static_cast<std::size_t>(written.length)),
            .e = p[4],
            .f = p[5]},
           path, npath);
    path.resize(static_cast<std::size_t>(npath));
    return true;
}

// The stored block's information block into the library's buffer; it must
// carry the block's pathname.
StoredLayout readInfo(LibraryState& lib, Ifltab IFLTAB, const std::string& path, int16_t npath) {
    auto& buffer = lib.infoBuffer;
    const int npp = bin::pathWords(npath);
    // The address is whatever IFLTAB holds as the last information block, so this must directly
    // follow the ZCHECK that found the same path, as it does in readBlocks.
    const int32_t address = iflWord(IFLTAB, ifl::kLastInfoAddress);
    ZGTREC(lib, IFLTAB, buffer, info::blockLength(npp), address, false);
    const int32_t stored = buffer[info::kNpath - 1];
    if (stored != npath || !PackedPath(path).matches(buffer, info::kPath)) {
        std::string text;
        // The length comes from the file, so it is used for unpacking only when it lies within
        // 1..kMaxPathChars; otherwise the text stays empty and ZDAMAG is given just the number.
        if (stored >= 1 && stored <= kMaxPathChars) {
            WUNPK(lib, std::span<const int32_t>(buffer).subspan(info::kPath - 1), text,
                  (stored + 1) / kCharsPerHalfWord);
            text.resize(static_cast<std::size_t>(stored));
        }
        ZDAMAG(lib, IFLTAB,
               {.ICODE = fault::kDamagedFile,
                .CSUB = kRoutine,
                .IADD = address,
                .CPATH = path,
                .NPATH = npath,
                .CREAD = text,
                .NREAD = stored});
    }
    return storedLayout(buffer, npp);
}

// Offset, units and type from the internal header.
void readHeader(LibraryState& lib, Ifltab IFLTAB, const StoredLayout& layout,
                RegularSeries& series) {
    // With a shorter internal header the offset stays 0 and units and type stay empty.
    if (layout.nihead < kInternalHeaderWords) return;
    std::array<int32_t, kInternalHeaderWords> header{};
    ZGTREC(lib, IFLTAB, header, kInternalHeaderWords, layout.iheadAddress, false);
    series.offset = header[kHeaderOffset - 1];
    // Word w of the header starts at character (w - 1) * kCharsPerWord + 1, so word 1 starts at
    // character 1.
    series.units = getChars(lib, header, (kHeaderUnits - 1) * kCharsPerWord + 1, kHeaderTextChars);
    series.type = getChars(lib, header, (kHeaderType - 1) * kCharsPerWord + 1, kHeaderTextChars);
}

// Expects NVALS of at least 1, which checkWindow has ensured; a negative count would become a huge
// size in the cast. The times are worked out here for the whole window, and readBlocks uses them
// to find where in a block the next value lies.
void prepare(const SeriesRequest& r, int16_t NVALS, RegularSeries& series) {
    const auto n = static_cast<std::size_t>(NVALS);
    series = RegularSeries{};
    series.values.assign(n, kMissing);
    series.flags.assign(n, kNoFlag);
    series.days.resize(n);
    series.minutes.resize(n);
    stepTimes(r.interval, 0, r.startDay, r.startMinutes, series.days, series.minutes);
}

// Reads the blocks of the window; the status of the first problem met.
int16_t readBlocks(LibraryState& lib, Ifltab IFLTAB, const SeriesRequest& r, int16_t NVALS,
                   RegularSeries& series) {
    // Both spans point into lib.readWork, so that storage must not be resized while the loop runs.
    const auto [dataBuffer, headerBuffer] = workAreas(lib.readWork);
    const BlkbegResult first = BLKBEG({.julian = r.startDay, .interval = r.interval});
    const BlkbegResult last = BLKBEG({.julian = r.endDay, .interval = r.interval});
    const int32_t lastBlock = DAYNUM(last.year, last.month, last.day);
    if (first.status != 0 || last.status != 0 || lastBlock == kNoDate) {
        fatalMessage(lib, kRoutine, "UNABLE TO GENERATE BLOCK DATE",
                     " Date: " + fmtInt(r.endDay, 10), r.pathname);
        return kBadStart;
    }
    int16_t year = first.year;
    int16_t month = first.month;
    int16_t day = first.day;
    const int16_t kind = first.kind;
    int16_t result = 0;
    // The number, from 1, of the next window value to fill; values before it are settled, whether
    // stored or missing.
    int32_t next = 1;
    while (next <= NVALS) {
        std::string path;
        int16_t npath = 0;
        const int32_t firstDay = blockFirstDay(DAYNUM(year, month, day), r.interval);
        int32_t nextStart = 0;
        // BLKNXT moves its date arguments on to the next block, so it works on copies: the current
        // date is still needed for the path and the message.
        int16_t ny = year, nm = month, nd = day;
        BLKNXT(ny, nm, nd, kind, nextStart);
        if (nextStart == kNoDate || !blockPath(r, year, month, day, path, npath)) {
            fatalMessage(lib, kRoutine, "UNABLE TO GENERATE BLOCK DATE",
                         " Date: " + fmtInt(year, 6) + fmtInt(month, 4) + fmtInt(day, 4),
                         r.pathname);
            return kBadStart;
        }
        year = ny;
        month = nm;
        day = nd;
        const int32_t nextFirstDay = blockFirstDay(nextStart, r.interval);
        // The number of values a whole block holds, taken from the calendar and not from the
        // stored record, because months and years differ in length.
        const int16_t ndata = CNTINT(r.interval, 0, firstDay, 0, nextFirstDay, 0);

        const auto at = static_cast<std::size_t>(next - 1);
        const int32_t npos =
            blockPosition(r.interval, firstDay, series.days[at], series.minutes[at], 1);
        // The copy ends at the end of the block or of the window, whichever comes first. With
        // ndata 744, npos 740, NVALS 10 and next 1 it is min(5, 10) = 5; next then becomes 6, and
        // the following block, from npos 1, supplies min(744, 5) = 5. A position before the block
        // gives 0.
        const int32_t count =
            npos < 1 ? 0 : std::max(0, std::min(ndata - npos + 1, NVALS - next + 1));

        if (ZCHECK(lib, IFLTAB, {.CPATH = path, .NPATH = npath}).LFOUND) {
            const StoredLayout layout = readInfo(lib, IFLTAB, path, npath);
            // The increment comes after the test, so only the first block found supplies offset,
            // units and type, even if its values then prove undecodable.
            if (series.blocksFound++ == 0) readHeader(lib, IFLTAB, layout, series);
            if (readStoredValues(lib, IFLTAB, layout, ndata, dataBuffer, headerBuffer)) {
                const int32_t per = wordsPerValue(layout.qualityFlags);
                // One block with flags is enough to set this for the whole window; values from
                // blocks without flags keep kNoFlag.
                series.qualityFlags = series.qualityFlags || layout.qualityFlags;
                for (int32_t k = 0; k < count; ++k) {
                    // Positions count from 1 and words from 0. With flags the value and its flag
                    // lie side by side: for per 2, npos 3 and k 0 the value is word 4 and the flag
                    // word 5.
                    const auto word = static_cast<std::size_t>(per * (npos - 1 + k));
                    const auto i = at + static_cast<std::size_t>(k);
                    series.values[i] = asValue(dataBuffer[word]);
                    if (layout.qualityFlags) series.flags[i] = dataBuffer[word + 1];
                }
            } else {
                fatalMessage(lib, kRoutine, "UNABLE TO DECOMPRESS STORED DATA",
                             " Compression scheme:" + fmtInt(layout.scheme, 4), path);
                // The first problem is kept as the status and the loop goes on, so later blocks
                // are still read.
                if (result == 0) result = kUndecodableBlock;
            }
        }
        // Advances for missing and undecodable blocks too, which keeps the following blocks
        // aligned with their times.
        next += count;
        // Ends the walk after the block of the last value. The loop condition alone would not stop
        // it if count stayed 0, since next would not move.
        if (nextFirstDay > lastBlock) break;
    }
    // A block that was found but could not be decoded still counts as found, so this status means
    // that no record exists for the window.
    if (result == 0 && series.blocksFound == 0) result = kNothingStored;
    return result;
}

}  // namespace

RegularRead readRegularTimeSeries(LibraryState& lib, Ifltab IFLTAB, const RegularReadRequest& q) {
    RegularRead out;
    if (messageAt(lib, kTraceLevel)) {
        writeMessage(lib, "----- Enter READTS for unit" + fmtInt(iflWord(IFLTAB, ifl::kUnit), 4));
    }
    const int32_t version = iflWord(IFLTAB, ifl::kVersion);
    if (version != kTableVersion) {
        writeMessage(lib, " READTS, INCORRECT RBX VERSION (NOT 6):" + fmtInt(version, 8));
        ZFAULT(lib, IFLTAB,
               {.ICODE = kIncorrectVersionCode,
                .CSUB = kRoutine,
                .IPARM = version,
                .CMESS = "Incorrect RBX Version"});
    }
    SeriesRequest request;
    // Must come before checkWindow, which takes the interval from the E part and the pathname for
    // its messages from this request.
    out.ISTAT = checkPathname(lib, kRoutine, q.pathname, request);
    if (out.ISTAT == 0)
        out.ISTAT = checkWindow(lib,
                                {.routine = kRoutine,
                                 .action = "READ",
                                 .startDate = q.startDate,
                                 .startTime = q.startTime,
                                 .NVALS = q.NVALS},
                                request);
    // After a failed check the series is returned empty, without even the missing values.
    if (out.ISTAT == 0) {
        prepare(request, q.NVALS, out.series);
        const file_lock::ReadLock lock(lib, IFLTAB);  // no write half done is seen
        out.ISTAT = readBlocks(lib, IFLTAB, request, q.NVALS, out.series);
    }
    if (messageAt(lib, kTraceLevel)) {
        writeMessage(lib, "----- Exit READTS, Number of data values read:" + fmtInt(q.NVALS, 6) +
                              fmtInt(out.ISTAT, 4));
    }
    return out;
}

}  // namespace kavri
