/*
 * Takes a snapshot of a directory and hands it out one entry per call. DOSFF empties the search
 * buffer, reads the directory, keeps what passes the name and attribute tests, sorts it and ends
 * by calling DOSFN for the first entry. DOSFN copies the entry at next_ and moves on, so DOSFF has
 * to come first, and files created or removed after it do not change the results.
 */
#include "platform/dir_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <limits>
#include <string>

#include "common/text.h"
#include "platform/dos_error.h"

namespace kavri {

namespace {

constexpr int kFirstDosYear = 1980;
constexpr int kLastDosYear = 2107;

// Glob match of name against pattern with '*' and '?'.
bool globMatch(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0;
    // star is the place of the last '*' taken and resume the name position its run has reached, so
    // a mismatch can go back without recursion.
    std::size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            // Let the last '*' take one more character and try again. "*ab" on "aab" fails at the
            // second 'a', restarts there and matches.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool dosMatch(std::string_view pattern, std::string_view name) {
    if (globMatch(pattern, name)) return true;
    // "NAME.*" and "*.*" also stand for names without an extension.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos) {
        // "README.*" is retried as "README" and "*.*" as "*".
        return globMatch(pattern.substr(0, pattern.size() - 2), name);
    }
    return false;
}

void stamp(std::time_t when, uint16_t& date, uint16_t& time) {
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) {
        date = packDosDate(kFirstDosYear, 1, 1);
        time = 0;
        return;
    }
    const int year = local.tm_year + 1900;
    date = packDosDate(year, local.tm_mon + 1, local.tm_mday);
    // packDosDate moves only the date into range, so the time has to follow: 23:00 on 31 December
    // 1979 would otherwise become 23:00 on 1 January 1980.
    if (year < kFirstDosYear) {
        time = 0;
    } else if (year > kLastDosYear) {
        time = packDosTime(23, 59, 58);
    } else {
        time = packDosTime(local.tm_hour, local.tm_min, local.tm_sec);
    }
}

}  // namespace

// The range check comes before the cast, since a negative year offset would wrap. 15 March 2024
// gives (44 << 9) | (3 << 5) | 15 = 0x586F.
uint16_t packDosDate(int year, int month, int day) {
    if (year < kFirstDosYear) return packDosDate(kFirstDosYear, 1, 1);
    if (year > kLastDosYear) return packDosDate(kLastDosYear, 12, 31);
    const unsigned packed = (static_cast<unsigned>(year - kFirstDosYear) << 9) |
                            ((static_cast<unsigned>(month) & 0xFu) << 5) |
                            (static_cast<unsigned>(day) & 0x1Fu);
    return static_cast<uint16_t>(packed);
}

// Seconds lose their lowest bit: 13:45:31 packs as 0x6DAF, which reads back as 13:45:30.
uint16_t packDosTime(int hour, int minute, int second) {
    const unsigned packed = ((static_cast<unsigned>(hour) & 0x1Fu) << 11) |
                            ((static_cast<unsigned>(minute) & 0x3Fu) << 5) |
                            ((static_cast<unsigned>(second) / 2) & 0x1Fu);
    return static_cast<uint16_t>(packed);
}

int32_t DOSFF(std::string_view pattern, int32_t attribute, DirSearch& search) {
    // Reset before anything can fail, so that DOSFN after an error 3 finds an empty list and
    // answers 18.
    search.entry = DirEntry{};
    search.matches_.clear();
    search.next_ = 0;

    const std::size_t zero = pattern.find('\0');
    if (zero != std::string_view::npos) pattern = pattern.substr(0, zero);
    pattern = trimRight(pattern);
    const std::size_t slash = pattern.rfind('/');
    const std::string directory = slash == std::string_view::npos ? std::string(".")
                                  : slash == 0                    ? std::string("/")
                                               : std::string(pattern.substr(0, slash));
    const std::string_view wanted =
        slash == std::string_view::npos ? pattern : pattern.substr(slash + 1);

    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return dos::kPathNotFound;
    while (const dirent* item = ::readdir(dir)) {
        const std::string_view name(item->d_name);
        if (name == "." || name == ".." || !dosMatch(wanted, name)) continue;
        struct stat info {};
        const std::string path = directory + "/" + std::string(name);
        // stat follows symbolic links, so a link is judged by its target; a dangling link or a
        // file removed since readdir is passed over.
        if (::stat(path.c_str(), &info) != 0) continue;
        DirEntry entry;
        entry.name = std::string(name);
        if (S_ISDIR(info.st_mode)) {
            if ((attribute & kDirAttrDirectory) == 0) continue;
            entry.attribute |= kDirAttrDirectory;
        } else if (!S_ISREG(info.st_mode)) {
            continue;
        }
        if (name.front() == '.') {
            if ((attribute & kDirAttrHidden) == 0) continue;
            entry.attribute |= kDirAttrHidden;
        }
        if ((info.st_mode & S_IWUSR) == 0) entry.attribute |= kDirAttrReadOnly;
        const auto bytes = static_cast<uint64_t>(info.st_size < 0 ? 0 : info.st_size);
        // Without the ceiling a 5 GiB file would wrap to 1 GiB.
        entry.size = static_cast<uint32_t>(std::min<uint64_t>(bytes, UINT32_MAX));
        stamp(info.st_mtime, entry.date, entry.time);
        search.matches_.push_back(std::move(entry));
    }
    ::closedir(dir);
    // readdir promises no order. The comparison is by bytes, so "B" comes before "a".
    std::sort(search.matches_.begin(), search.matches_.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return DOSFN(search);
}

int32_t DOSFN(DirSearch& search) {
    // next_ stays at the end, so further calls keep answering 18 with an empty entry.
    if (search.next_ >= search.matches_.size()) {
        search.entry = DirEntry{};
        return dos::kNoMoreFiles;
    }
    search.entry = search.matches_[search.next_++];
    return dos::kOk;
}

}  // namespace kavri
