// The database library's run-wide state: message unit and level, the record
// buffer pool BUFPOL, the pending settings LIBSET, the options of ZSET, the
// file handles, the clock the library stamps with and the counters that last
// for the whole run. Whoever uses the library owns one (the program beside
// its context, rbxmnt's session, each test) and passes it to every routine;
// a new object is a library at program start.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dates/date_clock.h"
#include "dbstore/constants.h"
#include "dbstore/info_block.h"
#include "dbstore/lookup_state.h"
#include "dbstore/record_cache.h"
#include "platform/dir_search.h"
#include "platform/file_handle.h"

namespace kavri {

// One record buffer of the pool.
struct PoolBuffer {
    std::array<int32_t, kRecordWords> words{};
    int32_t currentRecord = -1;  // record held, -1 = empty
    int32_t unit = 0;            // handle (IFLTAB word 4) of the file the record belongs to
    int16_t writeFlag = 0;       // 1: differs from the file
    bool saveRecord = false;     // pinned until ZBDUMP releases it
    bool lockFlag = false;       // never written by ZBDUMP; nothing sets it in this program
};

// The pool of record buffers shared by every open file.
struct BufferPool {
    std::array<PoolBuffer, kBufferCount> buffers;
    int16_t JBUFF = 0;  // buffer used by the last ZGTREC or ZPTREC, 0 = none

    // Buffer n, 1..6.
    PoolBuffer& buffer(int n) { return buffers.at(static_cast<std::size_t>(n - 1)); }
    const PoolBuffer& buffer(int n) const { return buffers.at(static_cast<std::size_t>(n - 1)); }
};

// Settings for the next ZOPEN, ZNWRIT or ZOWRIT; each consumer resets its own.
struct PendingSettings {
    // Consumed by ZOPEN.
    bool unitSet = false;
    int32_t unit = 0;
    bool exclusive = false;
    bool creationDateSet = false;
    std::string creationDate = std::string(kFileDateChars, ' ');
    bool LSZSET = false;  // a size was set with "SIZE"
    int32_t NSIZE = 0;
    std::string CSIZE = std::string(kSizeNameChars, ' ');
    int32_t IHSIZE = 0;  // size class set with "HSIZ"
    bool stable = false;
    bool readOnly = false;

    // Never reset.
    std::string programName = std::string("Undefi") + std::string(kSettingText - 6, ' ');
    std::string dateText = std::string(kSettingText, ' ');
    std::string timeText = std::string(kSettingText, ' ');
    int32_t recordVersion = 1;
    int32_t precision = 0;

    // Consumed by ZNWRIT and ZOWRIT.
    std::string tag = std::string(kSettingText, ' ');
    int32_t dataType = 0;
    int32_t compression = 0;
    int32_t qualityFlags = 0;
    int32_t logicalCount = -1;  // -1: none given

    // Set and cleared by the time-series layer around its writes.
    bool forceFullLookup = false;
};

// Switches of ZSET that are not pending settings.
struct LibraryOptions {
    bool toleranceSet = false;  // cleared at the end of every store
    float tolerance = 0.0f;
    bool map = false;
    int32_t mapUnit = 0;
    bool shortMessages = false;  // "80CO"
    bool protect = false;        // "PROT": existing records are left untouched
    // "SYNC": each store's journal and then the file are synced to the disk,
    // so that a store survives a power loss whole or not at all.
    bool durable = false;
};

// The data and header words of one series block being stored or read.
struct SeriesWork {
    std::vector<int32_t> data;
    std::vector<int32_t> header;
};

// Receives every line the library writes, with the unit it is written to.
using MessageSink = std::function<void(int32_t unit, const std::string& line)>;

struct LibraryState {
    LibraryState() = default;
    // Write sequences still open (a fatal stop inside one) hold signals no
    // longer; files still open are closed with the handles.
    ~LibraryState();
    LibraryState(const LibraryState&) = delete;
    LibraryState& operator=(const LibraryState&) = delete;

    int32_t messageUnit = kDefaultMessageUnit;
    int32_t messageLevel = kDefaultMessageLevel;
    bool initialised = false;  // ZINIT has run
    std::string fileTag;       // "ZRBX" and blanks, set by ZINIT; word 1 of every file

    BufferPool BUFPOL;
    PendingSettings LIBSET;
    LibraryOptions options;

    int32_t readOnlyRefusals = 0;               // writes refused on read-only files, whole run
    int32_t lastAutoUnit = kFirstAutoUnit - 1;  // ZOPEN's automatic unit numbers
    int32_t openCount = 0;                      // files opened in the run
    bool noLocksReported = false;               // a file could not be locked
    // Handles of the files between ZMULTU's lock and unlock, each with its
    // write lock taken and signals held.
    std::set<int32_t> writeSequences;
    // Records of those files as this process wrote or read them meanwhile,
    // and the files whose records are kept past their last unlock.
    RecordCache recordCache;
    std::set<int32_t> keptPastUnlock;
    // The records those files' stores changed, held back until the unlock
    // (dbstore/pending_writes.h): handle, then record, then its bytes.
    std::map<int32_t, std::map<int32_t, std::vector<std::byte>>> pendingWrites;
    // The bytes the disk had for those records, where the store found them
    // kept (dbstore/record_cache.h): the journal takes them from here
    // instead of reading them again.
    std::map<int32_t, std::map<int32_t, std::vector<std::byte>>> pendingOld;

    // The information block of the record last written or read.
    std::array<int32_t, info::kMaxBlockWords> infoBuffer{};

    // The last pathname lookup, continued by the writers.
    LookupState lookup;

    // DIRINF's directory search, continued by its next call.
    DirSearch dirSearch;

    MessageSink sink;   // unset: lines go to standard output
    ClockSource clock;  // the dates the library stamps; unset: the system clock

    // The file handles through which the database files are opened and moved.
    FileHandles handles;

    // Work areas of the time-series store and reader, sized at first use and
    // kept, so that a store or a read allocates nothing.
    SeriesWork storeWork;
    SeriesWork readWork;
};

// Puts lib back to the state of a new object, as at program start, on the
// same clock: write sequences still open hold signals no longer, files still
// open are closed without their buffers written, lines go to standard output.
void startAfresh(LibraryState& lib);

// Installs the receiver of the library's lines (an empty one: standard
// output). The program routes each unit to its unit table.
void setMessageSink(LibraryState& lib, MessageSink sink);

}  // namespace kavri
