// ZGETCI: the file's default compression for a pathname, from its table of
// compression defaults.
#include <algorithm>
#include <array>
#include <limits>

#include "common/numeric.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "timeseries/compression/compress_defaults_entry.h"
#include "timeseries/compression/compression.h"

namespace kavri {

namespace {

using namespace compress;

constexpr int32_t kTraceLevel = 10;
constexpr int16_t kAskPosition = -99;
constexpr int kOffsetScheme = 2;
constexpr int kRepeatOffsetScheme = 3;

// The part of the table held in the file table's compression area: table
// words start .. start + loaded - 1. The first window may be there from an
// earlier call (area word 1 not 0); a call that reads a later one marks the
// area unloaded when it ends.
class TableWindow {
  public:
    TableWindow(Ifltab table, int32_t address, int32_t length)
        : table_(table),
          area_(iflWords(table, ifl::kCompressionDefaults, ifl::kCompressionDefaultsWords)),
          address_(address),
          length_(length) {}

    ~TableWindow() {
        if (later_) {
            area_[0] = 0;
        }
    }
    TableWindow(const TableWindow&) = delete;
    TableWindow& operator=(const TableWindow&) = delete;

    // Makes table word 1 available, from the area when it is loaded.
    bool openFirst(LibraryState& lib) {
        if (area_[0] != 0) {
            start_ = 1;
            loaded_ = windowLength(1);
            return true;
        }
        return load(lib, 1);
    }

    // Reads the window that starts at table word position.
    bool load(LibraryState& lib, int32_t position) {
        const int64_t address = int64_t{address_} + position - 1;
        if (address < 1 || address > std::numeric_limits<int32_t>::max()) {
            return false;
        }
        start_ = position;
        loaded_ = windowLength(position);
        ZGTREC(lib, table_, area_, loaded_, static_cast<int32_t>(address), false);
        later_ = later_ || position != 1;
        return true;
    }

    bool holds(int32_t position) const { return position >= start_ && position < start_ + loaded_; }
    int32_t start() const { return start_; }

    // The loaded words from table word position on.
    std::span<const int32_t> from(int32_t position) const {
        const auto skip = static_cast<std::size_t>(position - start_);
        return std::span<const int32_t>(area_).subspan(skip,
                                                       static_cast<std::size_t>(loaded_) - skip);
    }

  private:
    int32_t windowLength(int32_t position) const {
        return std::min<int32_t>(ifl::kCompressionDefaultsWords, length_ - position + 1);
    }

    Ifltab table_;
    std::span<int32_t> area_;
    int32_t address_;
    int32_t length_;
    int32_t start_ = 1;
    int32_t loaded_ = 0;
    bool later_ = false;
};

// The table position of the first entry along the chain that gives a
// scheme and matches the parts, 0 when none. A chain that runs out of the
// table, or an entry that does not fit a window, ends the search; so does a
// chain longer than the table has words (it loops).
int32_t searchTable(LibraryState& lib, Ifltab IFLTAB, const std::array<std::string_view, 6>& parts,
                    bool literal, DefaultsEntry& chosen) {
    const int32_t length = permWord(IFLTAB, perm::kCompressionAreaLength);
    TableWindow window(IFLTAB, permWord(IFLTAB, perm::kCompressionArea), length);
    if (!window.openFirst(lib)) {
        return 0;
    }
    int32_t position = 1;
    for (int32_t visited = 0; position >= 1 && position <= length && visited < length; ++visited) {
        if (!window.holds(position) && !window.load(lib, position)) {
            return 0;
        }
        if (window.from(position)[0] == 0) {
            return 0;
        }
        DefaultsEntry entry;
        if (!readEntry(lib, window.from(position), entry)) {
            // The entry reaches beyond the window: read again from its start.
            if (window.start() == position || !window.load(lib, position) ||
                !readEntry(lib, window.from(position), entry)) {
                return 0;
            }
        }
        if (entry.scheme > 0 && entryMatches(entry, parts, literal)) {
            chosen = entry;
            return position;
        }
        position = entry.next;
    }
    return 0;
}

}  // namespace

ZgetciResult ZGETCI(LibraryState& lib, Ifltab IFLTAB, const ZgetciRequest& q) {
    ZgetciResult r{.base = q.base,
                   .baseSwitch = q.baseSwitch,
                   .sizeSwitch = q.sizeSwitch,
                   .precision = q.precision};
    if (messageAt(lib, kTraceLevel)) {
        writeMessage(lib, "----RBX--- Entering ZGETCI");
    }
    int32_t position = 0;
    if (permWord(IFLTAB, perm::kCompressionAreaLength) > 0) {
        const bool askPosition = q.precision == kAskPosition;
        DefaultsEntry entry;
        position =
            searchTable(lib, IFLTAB, {q.CA, q.CB, q.CC, q.CD, q.CE, q.CF}, askPosition, entry);
        if (position > 0) {
            r.scheme = static_cast<int16_t>(entry.scheme);
            if (entry.scheme == kOffsetScheme || entry.scheme == kRepeatOffsetScheme) {
                r.precision = static_cast<int16_t>(entry.precisionByte - kDefaultsPrecisionBias);
                if (entry.baseFlag == kGivesBase) {
                    r.base = entry.base;
                    r.baseSwitch = true;
                }
                r.sizeSwitch = entry.sizeSwitch == kTwoByteSwitch;
            }
            if (askPosition) {
                r.precision = clampInt16(position);
            }
        }
    }
    if (messageAt(lib, kTraceLevel)) {
        writeMessage(lib, "----RBX--- Exiting ZGETCI;  JCOMP:" + fmtInt(r.scheme, 4) +
                              ",   Position:" + fmtInt(position, 6));
    }
    return r;
}

}  // namespace kavri
