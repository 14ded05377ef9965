// Constants of the database library and of its file format. Every number
// that the format fixes is named here; the word layouts are in ifltab.h,
// permanent.h, bin_entry.h and info_block.h.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kavri {

// Words and records.
inline constexpr int kCharsPerWord = 4;
inline constexpr int kCharsPerHalfWord = 2;
inline constexpr int kRecordWords = 127;  // words carried by one physical record
inline constexpr int kRecordBytes = kRecordWords * kCharsPerWord;  // 508
inline constexpr int kSlotBytes = 512;  // record N lies at byte (N - 1) x 512
inline constexpr int kFillerBytes = kSlotBytes - kRecordBytes;
inline constexpr int32_t kLargeOffset = 30'000'000;  // from this byte offset a write fills the slot

// Guards and markers.
inline constexpr int32_t kNkey = 13579;              // IFLTAB guard words
inline constexpr int32_t kInfoFlag = -9753;          // marks a valid information block
inline constexpr int32_t kLockedSizeMarker = -1357;  // file size of a file left open under a lock

// Fixed parts of the layouts, in words.
inline constexpr int kPermWords = 69;
inline constexpr int kBinEntryFixed = 11;
inline constexpr int kInfoFixed = 28;

// Texts of the format.
inline constexpr std::string_view kFileTag = "ZRBX";
inline constexpr std::string_view kVersionText = "6-FO";
inline constexpr int kVersionCompared = 2;  // characters of the version compared at open

// Widths of the text fields, in characters.
inline constexpr int kMaxPathChars = 80;
inline constexpr int kMaxPathWords = (kMaxPathChars - 1) / kCharsPerWord + 1;  // 20
inline constexpr int kProgramChars = 6;
inline constexpr int kTagChars = 8;
inline constexpr int kDateChars = 7;
inline constexpr int kTimeChars = 8;
inline constexpr int kFileNameChars = 32;  // characters of the file name kept in IFLTAB

// Widths of the run-wide texts and settings, in characters.
inline constexpr int kSettingText = 10;  // program name, tag, date and time settings
inline constexpr int kSizeNameChars = 12;
inline constexpr int kFileDateChars = 12;
inline constexpr int kKeywordChars = 4;  // ZSET and ZINQIR compare four characters

// The per-file table.
inline constexpr int kTableVersion = 6;
inline constexpr int kIfltabUsed = 254;     // the library uses words 1..254
inline constexpr int kIfltabProgram = 600;  // size of the program's table

// Units and the pool.
inline constexpr int kMinUnit = 1;
inline constexpr int kMaxUnit = 200;
inline constexpr int kFirstAutoUnit = 71;
inline constexpr int kBufferCount = 6;
inline constexpr int kReportUnit = 6;  // the report output; ABORT writes here
inline constexpr int kDefaultMessageUnit = 6;
inline constexpr int kDefaultMessageLevel = 4;

// Address limits.
inline constexpr int32_t kReadSlack = 2000;  // ZGTREC reads at most this far beyond the file size
inline constexpr int kReadOnlyRefusalLimit = 40;

// Multi-user mode and lock states (IFLTAB words 22 and 23).
inline constexpr int32_t kMultiUserMode = 2;
inline constexpr int32_t kUnlocked = 1;
inline constexpr int32_t kLocked = 2;

// Hash-table kinds (permanent word 16).
inline constexpr int32_t kDynamicTable = 1;
inline constexpr int32_t kStableTable = 2;

// Data types of records.
inline constexpr int32_t kRegularTimeSeries = 100;
inline constexpr int32_t kIrregularTimeSeries = 110;
inline constexpr int32_t kPairedData = 200;
inline constexpr int32_t kTextData = 800;

// Creation values of the otherwise unused permanent words 45..50.
inline constexpr int32_t kPermWord45Value = 50;
inline constexpr int32_t kPermWords46To50Value = 100;

// Fatal error codes raised through ZFAULT.
namespace fault {
inline constexpr int32_t kDamagedFile = 11;
inline constexpr int32_t kIllegalUnit = 20;
inline constexpr int32_t kReadError = 30;
inline constexpr int32_t kWriteError = 40;
inline constexpr int32_t kCorruptKey = 50;
inline constexpr int32_t kBadAddress = 70;
inline constexpr int32_t kBadKtable = 100;
inline constexpr int32_t kNoName = 120;
inline constexpr int32_t kReadOnlyExcess = 130;
inline constexpr int32_t kWrongVersion = 300;
}  // namespace fault

// A size class of a new file: the record count from which it is chosen,
// the number of hash codes, the bin size and the bins allocated together.
struct SizeClass {
    int32_t records;
    int32_t hsize;
    int32_t nbsize;
    int32_t binsPerBlock;
};

inline constexpr int kSizeClassCount = 8;
inline constexpr int kDefaultSizeClass = 4;

// Classes 1..8 (TINY .. HUGE EXTRA) at index 0..7.
inline constexpr std::array<SizeClass, kSizeClassCount> kSizeClasses{{
    {1, 8, 63, 4},
    {21, 32, 63, 4},
    {100, 128, 127, 8},
    {500, 512, 127, 16},
    {2000, 1024, 127, 32},
    {8000, 2048, 127, 32},
    {15000, 4096, 127, 32},
    {30000, 8192, 127, 32},
}};

// Size class n (1..8).
constexpr const SizeClass& sizeClass(int n) {
    return kSizeClasses.at(static_cast<std::size_t>(n - 1));
}

}  // namespace kavri
