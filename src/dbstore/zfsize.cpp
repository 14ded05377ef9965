// Choosing the size class and table kind of a new file.
#include <string>

#include "common/text.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"

namespace kavri {

namespace {

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// The class named by a size name (tested in this order), 0 if none.
int classOfName(std::string name) {
    // The name arrives by value, so folding it to upper case leaves the caller's CSIZE as it was
    // typed for the error message.
    UPPERC(name);
    // The tests look for fragments anywhere in the name, so "Extra Large" contains both EX and
    // LARG and gives 6, while "large" gives 5. EX alone matches no class and gives 0.
    const bool extra = contains(name, "EX");
    if (contains(name, "TINY")) return 1;
    if (contains(name, "SMAL")) return extra ? 2 : 3;
    if (contains(name, "MED")) return 4;
    if (contains(name, "LARG")) return extra ? 6 : 5;
    if (contains(name, "HUGE")) return extra ? 8 : 7;
    return 0;
}

// The largest class whose record threshold does not exceed nsize, 0 if none.
int classOfCount(int32_t nsize) {
    // Zero survives when nsize is below every threshold, and ZFSIZE then falls back to the default
    // class.
    int chosen = 0;
    for (int n = 1; n <= kSizeClassCount; ++n) {
        if (sizeClass(n).records <= nsize) {
            chosen = n;
        }
    }
    return chosen;
}

}  // namespace

void ZFSIZE(LibraryState& lib, Ifltab IFLTAB) {
    const PendingSettings& settings = lib.LIBSET;
    if (messageAt(lib, msg::kTraceMore)) {
        writeMessage(lib, "-----RBX---Debug:  Enter ZFSIZE");
        writeMessage(lib, "LSZSET, NSIZE, IHSIZE, CSIZE: " + fmtLogical(settings.LSZSET, 2) +
                              fmtInt(settings.NSIZE, 8) + fmtInt(settings.IHSIZE, 4) + "  " +
                              settings.CSIZE);
    }

    int chosen = 0;
    // An explicit class number in range wins over everything else, even when LSZSET is false. A
    // number outside 1 to kSizeClassCount is passed over without a message and the next rule
    // applies.
    if (settings.IHSIZE >= 1 && settings.IHSIZE <= kSizeClassCount) {
        chosen = settings.IHSIZE;
    } else if (!settings.LSZSET) {
        chosen = kDefaultSizeClass;
    } else {
        // The first two characters of CSIZE decide between name and count. If both are blank, or
        // CSIZE is empty, NSIZE is used, even if letters follow further on.
        chosen = settings.CSIZE.substr(0, 2).find_first_not_of(' ') == std::string::npos
                     ? classOfCount(settings.NSIZE)
                     : classOfName(settings.CSIZE);
        // An unmatched name or too small a count does not stop the file from being created. The
        // message depends on the message level, but the default class is taken either way.
        if (chosen == 0) {
            if (messageAt(lib, msg::kErrors)) {
                writeBlankLines(lib, 1);
                writeMessage(lib, " -----RBX***  ZOPEN - Error:  Illegal File Size Set");
                writeMessage(lib, " Number of Records Set:" + fmtInt(settings.NSIZE, 8));
                writeMessage(lib, "  Size Name Set: " + settings.CSIZE);
                writeMessage(lib, " --- The Default File Size Will Be Used ---");
                writeBlankLines(lib, 1);
            }
            chosen = kDefaultSizeClass;
        }
    }

    const SizeClass& size = sizeClass(chosen);
    // The class number is stored beside the three values looked up from it. All go through
    // permWord into the file's table, and this routine makes no disk write of its own.
    permWord(IFLTAB, perm::kSizeClass) = chosen;
    permWord(IFLTAB, perm::kHsize) = size.hsize;
    permWord(IFLTAB, perm::kBinsPerBlock) = size.binsPerBlock;
    permWord(IFLTAB, perm::kNbsize) = size.nbsize;
    const int32_t ktable = settings.stable ? kStableTable : kDynamicTable;
    permWord(IFLTAB, perm::kKtable) = ktable;
    if (messageAt(lib, msg::kTraceMore)) {
        writeMessage(lib, "-----RBX---Debug:  Exit  ZFSIZE;  Size:" + fmtInt(chosen, 4) +
                              ",  Ktable:" + fmtInt(ktable, 4));
    }
}

}  // namespace kavri
