// The blocks of regular time series as their pathnames name them: the six
// parts, the interval of the E part, and the calendar span that the D part
// starts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kavri::rbxmnt {

using PathParts = std::array<std::string, 6>;  // A..F, as written

// The six parts of a pathname, or nullopt when it has not got six.
std::optional<PathParts> splitPath(std::string_view path);

struct SeriesBlock {
    PathParts parts;
    int32_t interval = 0;      // minutes
    int32_t startDay = 0;      // the date in the D part
    int32_t firstDay = 0;      // position k lies k intervals after minute 0 of this day
    int32_t nextStartDay = 0;  // the date the next block's D part names
    int32_t nextFirstDay = 0;  // the first day of the next block
    int32_t ndata = 0;         // values the block holds
};

// The block the pathname of a regular time-series record names; nullopt
// with the reason when the pathname does not name one.
std::optional<SeriesBlock> blockOfPath(std::string_view path, std::string& why);

// The six parts as views of the pathname, without copies; nullopt when it
// has not got six or is longer than a pathname may be.
std::optional<std::array<std::string_view, 6>> splitPathViews(std::string_view path);

// blockOfPath for many pathnames: the calendar work is done once for each
// pair of D and E parts met, which the blocks of many series share.
class BlockCalendar {
  public:
    // The block, kept while the calendar lives, or nullptr with the reason.
    // Its parts are those of the first pathname met with these D and E
    // parts: only its D and E parts are this pathname's.
    const SeriesBlock* blockOfPath(std::string_view path, std::string& why);

  private:
    struct Known {
        std::optional<SeriesBlock> block;
        std::string why;
    };
    std::map<std::string, Known, std::less<>> known_;  // by D part, slash, E part
    std::string key_;
};

// The interval (minutes) that an E part names, or 0 for none of the regular ones.
int32_t intervalOf(std::string_view ePart);

// The block of the series holding values of the day.
std::optional<SeriesBlock> blockOfDay(const PathParts& parts, int32_t interval, int32_t day);

// The block after this one.
std::optional<SeriesBlock> nextBlock(const SeriesBlock& block);

// The pathname of the block: the series' parts with the block date as D part.
std::string blockPath(const SeriesBlock& block);

}  // namespace kavri::rbxmnt
