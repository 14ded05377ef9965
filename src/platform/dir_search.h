// Directory search as the database file store uses it: the first and then
// each next entry that matches a name pattern, with its size, date, time and
// attribute in the packed forms of a DOS directory entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kavri {

// Attribute bits of a directory entry and of a search.
inline constexpr int32_t kDirAttrReadOnly = 0x01;
inline constexpr int32_t kDirAttrHidden = 0x02;
inline constexpr int32_t kDirAttrSystem = 0x04;
inline constexpr int32_t kDirAttrDirectory = 0x10;

struct DirEntry {
    std::string name;       // the entry's own name, without its directory
    uint8_t attribute = 0;  // 0 for a plain file; read-only, hidden, directory bits
    uint16_t time = 0;      // (hour << 11) | (minute << 5) | (second / 2), local time
    uint16_t date = 0;      // ((year - 1980) << 9) | (month << 5) | day
    uint32_t size = 0;      // bytes (at most 0xFFFFFFFF)
};

// The search buffer: the entry last found and what the next search continues
// from. The caller keeps it between DOSFF and DOSFN.
class DirSearch {
  public:
    DirEntry entry;

  private:
    friend int32_t DOSFF(std::string_view, int32_t, DirSearch&);
    friend int32_t DOSFN(DirSearch&);
    std::vector<DirEntry> matches_;
    std::size_t next_ = 0;
};

// DOSFF: DOS-style Find First.
// Finds the first entry matching pattern, a path whose last part may hold the
// wildcards '*' (any run of characters) and '?' (any one character); as on
// DOS, a pattern ending in ".*" also matches names without an extension.
// Names compare exactly. Plain files always qualify; hidden entries (names
// beginning with '.') and directories only when their bit is in attribute.
// Entries are given in name order. Returns 0 and fills search.entry, 18 when
// nothing matches, 3 when the directory cannot be read. The name ends at a
// zero byte when one is present; trailing blanks are removed.
int32_t DOSFF(std::string_view pattern, int32_t attribute, DirSearch& search);

// DOSFN: DOS-style Find Next.
// The next entry of the search begun by DOSFF; 18 when none is left.
int32_t DOSFN(DirSearch& search);

// DOS packed date and time. A year outside 1980..2107 gives the nearest date
// a directory entry can hold (1 January 1980 or 31 December 2107); an entry
// stamped outside that range also gets 00:00:00 or 23:59:58.
uint16_t packDosDate(int year, int month, int day);
uint16_t packDosTime(int hour, int minute, int second);

}  // namespace kavri
