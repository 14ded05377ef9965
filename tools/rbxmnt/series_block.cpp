/*
 * Turns pathnames into calendar blocks and blocks back into pathnames. A pathname is split into
 * parts, the E part gives the interval and the D part a day, and the block holding that day is
 * worked out and must start exactly there. Lookup by pathname, by day and stepping to the next
 * block all end in blockFrom, which fills the spans and writes the D part. BlockCalendar puts a
 * cache in front of this, failures included, keyed by the D and E parts.
 */
#include "rbxmnt/series_block.h"

#include <array>

#include "common/text.h"
#include "dates/date_text_in.h"
#include "dates/date_text_out.h"
#include "dates/day_number.h"
#include "dates/interval_step.h"
#include "dates/interval_table.h"
#include "dates/pathname_form.h"
#include "dates/pathname_split.h"
#include "dbstore/constants.h"
#include "timeseries/block_kind.h"

namespace kavri::rbxmnt {

namespace {

constexpr int16_t kBlockDateStyle = 104;  // 01JAN1999
constexpr int kDateTextChars = 12;

// The block starting on (year, month, day) of its kind.
std::optional<SeriesBlock> blockFrom(const PathParts& parts, int32_t interval, int16_t year,
                                     int16_t month, int16_t day, int16_t kind) {
    SeriesBlock block;
    block.parts = parts;
    block.interval = interval;
    block.startDay = DAYNUM(year, month, day);
    if (block.startDay == kNoDate) return std::nullopt;
    int32_t nextStart = 0;
    BLKNXT(year, month, day, kind, nextStart);
    if (nextStart == kNoDate) return std::nullopt;
    block.firstDay = blockFirstDay(block.startDay, interval);
    block.nextStartDay = nextStart;
    block.nextFirstDay = blockFirstDay(nextStart, interval);
    // Counted from minute 0 of this block's first day to minute 0 of the next block's, so
    // neighbouring blocks meet at one boundary. Hourly values over 31 days come to 31 * 24 = 744.
    block.ndata = CNTINT(interval, 0, block.firstDay, 0, block.nextFirstDay, 0);
    std::string dPart(kDateTextChars, ' ');
    int16_t length = 0;
    DAYTXT(block.startDay, kBlockDateStyle, dPart, length);
    if (length == 0) return std::nullopt;
    // The caller's D part is overwritten with the start date, so any day inside the block gives
    // the same pathname.
    block.parts[3] = dPart.substr(0, static_cast<std::size_t>(length));
    return block;
}

}  // namespace

std::optional<std::array<std::string_view, 6>> splitPathViews(std::string_view path) {
    if (path.size() > static_cast<std::size_t>(kMaxPathChars)) return std::nullopt;
    // The library's split, without its blank-padded copies: the parts
    // between the first seven slashes of the text up to its last non-blank
    // character.
    const std::string_view text = path.substr(0, static_cast<std::size_t>(LASTNB(path)));
    // Six parts need seven slashes, and a part may be empty: /A/B//01JAN1999/1HOUR// gives A, B,
    // an empty C, 01JAN1999, 1HOUR and an empty F. Text before the first slash or after the
    // seventh is ignored. The views point into the caller's text and must not outlive it.
    std::size_t p = text.find('/');
    if (p == std::string_view::npos) return std::nullopt;
    std::array<std::string_view, 6> parts;
    for (std::string_view& part : parts) {
        if (p + 1 >= text.size()) return std::nullopt;
        const std::size_t q = text.find('/', p + 1);
        if (q == std::string_view::npos) return std::nullopt;
        part = text.substr(p + 1, q - p - 1);
        p = q;
    }
    return parts;
}

std::optional<PathParts> splitPath(std::string_view path) {
    if (path.size() <= static_cast<std::size_t>(kMaxPathChars)) {
        const std::optional<std::array<std::string_view, 6>> views = splitPathViews(path);
        if (!views) return std::nullopt;
        PathParts parts;
        for (std::size_t k = 0; k < parts.size(); ++k) parts[k] = (*views)[k];
        return parts;
    }
    // Only a text longer than kMaxPathChars gets here, as splitPathViews refuses those; a negative
    // length from the split is taken as an empty part.
    const PathnameParts split = PTHSPL(path, static_cast<int16_t>(path.size()), kMaxPathChars);
    if (split.status != 0) return std::nullopt;
    PathParts parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i] = split.parts[i].substr(
            0, static_cast<std::size_t>(std::max<int16_t>(split.lengths[i], 0)));
    }
    return parts;
}

int32_t intervalOf(std::string_view ePart) {
    int32_t minutes = 0;
    std::string name(ePart);
    int16_t perBlock = 0;
    int16_t flag = 1;
    INTTAB(minutes, name, perBlock, flag);
    // flag went in as 1 and must come back 0 with a positive interval. Anything else becomes 0,
    // which blockOfPath reads as not regular.
    return flag == 0 && minutes > 0 ? minutes : 0;
}

std::optional<SeriesBlock> blockOfDay(const PathParts& parts, int32_t interval, int32_t day) {
    // The day may be any day of the block; BLKBEG moves it back to the block's start.
    const BlkbegResult first = BLKBEG({.julian = day, .interval = interval});
    if (first.status != 0) return std::nullopt;
    return blockFrom(parts, interval, first.year, first.month, first.day, first.kind);
}

std::optional<SeriesBlock> nextBlock(const SeriesBlock& block) {
    // nextStartDay already lies in the following block, so looking up its block moves on by
    // exactly one. An empty result ends a walk.
    return blockOfDay(block.parts, block.interval, block.nextStartDay);
}

std::optional<SeriesBlock> blockOfPath(std::string_view path, std::string& why) {
    const std::optional<PathParts> parts = splitPath(path);
    if (!parts) {
        why = "the pathname has not got six parts";
        return std::nullopt;
    }
    const int32_t interval = intervalOf((*parts)[4]);
    if (interval == 0) {
        why = "the E part " + (*parts)[4] + " is not a regular interval";
        return std::nullopt;
    }
    int32_t day = 0;
    int16_t error = 0;
    TXTDAY(kSystemClock, (*parts)[3], day, error);
    std::optional<SeriesBlock> block;
    if (error == 0) block = blockOfDay(*parts, interval, day);
    // The date must be the block's own start and be spelt as blockFrom writes it. In a block of
    // one month, 15JAN1999 leads to a start of 01JAN1999 and is refused.
    if (!block || block->startDay != day || block->parts[3] != (*parts)[3]) {
        why = "the D part " + (*parts)[3] + " is not the start of a block of " + (*parts)[4];
        return std::nullopt;
    }
    block->parts = *parts;
    return block;
}

const SeriesBlock* BlockCalendar::blockOfPath(std::string_view path, std::string& why) {
    const std::optional<std::array<std::string_view, 6>> views = splitPathViews(path);
    // Views are missing either because the text is too long or because it lacks six parts. A long
    // text gets a second try through splitPath, and having passed here it can be split again below
    // without a test.
    if (!views && (path.size() <= static_cast<std::size_t>(kMaxPathChars) || !splitPath(path))) {
        why = "the pathname has not got six parts";
        return nullptr;
    }
    if (views) {
        // Parts cut out between slashes contain none, so the slash keeps different pairs from
        // forming the same key.
        key_.assign((*views)[3]).append("/").append((*views)[4]);
    } else {
        const PathParts parts = *splitPath(path);
        key_.assign(parts[3]).append("/").append(parts[4]);
    }
    auto at = known_.find(key_);
    if (at == known_.end()) {
        Known k;
        // The qualified name picks the free function; a plain blockOfPath would name this method.
        // A failure is kept with its reason, so a bad pair is worked out once.
        k.block = rbxmnt::blockOfPath(path, k.why);
        at = known_.emplace(key_, std::move(k)).first;
    }
    if (!at->second.block) {
        why = at->second.why;
        return nullptr;
    }
    // A std::map does not move its elements when others are inserted, so pointers handed out
    // earlier stay valid. A container that moves its elements would break callers.
    return &*at->second.block;
}

std::string blockPath(const SeriesBlock& block) {
    const PathParts& p = block.parts;
    std::string path(kMaxPathChars, ' ');
    int16_t length = 0;
    // PTHFRM fills a blank buffer of full length and reports how much it used; a length of zero or
    // less gives an empty pathname.
    PTHFRM({.a = p[0], .b = p[1], .c = p[2], .d = p[3], .e = p[4], .f = p[5]}, path, length);
    return path.substr(0, static_cast<std::size_t>(std::max<int16_t>(length, 0)));
}

}  // namespace kavri::rbxmnt
