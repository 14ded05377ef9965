// Setting the library's options.
#include <string>

#include "common/text.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "dbstore/option_keyword.h"
#include "dbstore/options.h"

namespace kavri {

namespace {

constexpr int16_t kMaxSetUnit = 199;

// Both ends count: unit 199 is accepted and 200 is refused.
bool unitInRange(int16_t n) {
    return n >= kMinUnit && n <= kMaxSetUnit;
}

bool precisionInRange(int16_t n) {
    return n >= 0 && n <= info::kMaxPrecision;
}

// 0.6 x 10^-digits, in single precision.
float toleranceOf(int16_t digits) {
    // Zero digits give 0.6 and two give 0.006. Dividing step by step in single precision fixes the
    // rounding, so a single division by a power of ten could differ in the last bit.
    float tolerance = 0.6f;
    for (int16_t i = 0; i < digits; ++i) {
        tolerance /= 10.0f;
    }
    return tolerance;
}

// Applies the flag; false when the flag is unknown or its number out of range.
bool apply(LibraryState& lib, const std::string& flag, std::string_view CSTR, int16_t n) {
    // Flags are compared as four characters, so short ones carry a blank ("MAP ", "TAG "). Every
    // return of false comes before a change, so a refused call leaves all settings as they were.
    PendingSettings& settings = lib.LIBSET;
    LibraryOptions& options = lib.options;
    // The plain switches look at on alone, so a text that isOn does not accept turns them off.
    // PREC and the tolerance look at off alone and otherwise use the number.
    const bool on = option::isOn(CSTR);
    const bool off = option::isOff(CSTR);

    if (flag == "PRGN" || flag == "PROG") {
        settings.programName = fixedText(CSTR, kSettingText);
    } else if (flag == "MLEV" || flag == "MLVL") {
        lib.messageLevel = n;
    } else if (flag == "MUNI" || flag == "MLFN") {
        if (!unitInRange(n)) return false;
        lib.messageUnit = n;
    } else if (flag == "PREC") {
        // OFF is tested before the range, so the number given with it does not matter.
        if (off) {
            settings.precision = 0;
        } else if (precisionInRange(n)) {
            settings.precision = n;
        } else {
            return false;
        }
    } else if (option::isTolerance(flag)) {
        if (off) {
            options.toleranceSet = false;
            options.tolerance = 0.0f;
        } else if (precisionInRange(n)) {
            options.toleranceSet = true;
            options.tolerance = toleranceOf(n);
        } else {
            return false;
        }
    } else if (flag == "UNIT" || flag == "FILN") {
        if (!unitInRange(n)) return false;
        settings.unitSet = true;
        settings.unit = n;
    } else if (flag == "MAP ") {
        options.map = on;
    } else if (flag == "MAPU") {
        options.mapUnit = n;
    } else if (flag == "TYPE") {
        settings.dataType = n;
    } else if (flag == "80CO") {
        options.shortMessages = on;
    } else if (flag == "EXCL" || flag == "WLOC") {
        // Set whatever CSTR says; no flag here clears it again.
        settings.exclusive = true;
    } else if (flag == "FDAT") {
        settings.creationDateSet = true;
        settings.creationDate = fixedText(CSTR, kFileDateChars);
    } else if (flag == "SIZE") {
        const std::string name = fixedText(CSTR, kSizeNameChars);
        // A blank name with a negative number withdraws the size request. A blank name with 0 or
        // more is still a request, for NSIZE = n.
        if (trimRight(name).empty() && n < 0) {
            settings.LSZSET = false;
            settings.NSIZE = 0;
            settings.CSIZE = std::string(kSizeNameChars, ' ');
        } else {
            settings.LSZSET = true;
            settings.NSIZE = n;
            settings.CSIZE = name;
        }
    } else if (flag == "HSIZ") {
        // A valid class switches off a size request made earlier through SIZE. A later SIZE can
        // switch LSZSET on again while IHSIZE stays, so the order of the calls matters.
        if (n >= 1 && n <= kSizeClassCount) {
            settings.IHSIZE = n;
            settings.LSZSET = false;
        }
    } else if (flag == "TABL") {
        // Looks at the first character of the raw text, so only a capital S there counts; the
        // empty test has to come before front().
        settings.stable = !CSTR.empty() && CSTR.front() == 'S';
    } else if (flag == "TAG ") {
        settings.tag = fixedText(CSTR, kSettingText);
    } else if (flag == "RVER") {
        settings.recordVersion = n;
    } else if (flag == "RDAT") {
        settings.dateText = fixedText(CSTR, kSettingText);
    } else if (flag == "RTIM") {
        settings.timeText = fixedText(CSTR, kSettingText);
    } else if (flag == "QUAL") {
        settings.qualityFlags = n;
    } else if (flag == "TWCA" || flag == "COMP" || flag == "CAST" || flag == "SQST") {
        // Accepted; they change nothing in this program.
    } else if (flag == "SYNC") {
        options.durable = on;
    } else if (flag == "PROT") {
        options.protect = on;
    } else if (flag == "READ") {
        settings.readOnly = on;
    } else {
        return false;
    }
    return true;
}

}  // namespace

void ZSET(LibraryState& lib, std::string_view CFLAG, std::string_view CSTR, int16_t INUMB) {
    ensureLibraryInitialised(lib);
    const std::string flag = option::keyword(CFLAG);
    // Used for the messages only. apply gets the whole CSTR, since tags, dates and program names
    // need the full text.
    const std::string word = option::keyword(CSTR);
    const std::string arguments =
        "Flag: " + flag + "  String: " + word + "  Integer:" + fmtInt(INUMB, 6);
    if (messageAt(lib, msg::kTraceSettings)) {
        writeMessage(lib, "-----RBX---Debug:  Enter ZSET;  " + arguments);
    }
    // apply has to stand first in the condition: with the message level tested first, a run
    // without notes would skip the setting itself.
    if (!apply(lib, flag, CSTR, INUMB) && messageAt(lib, msg::kNotes)) {
        writeMessage(lib, "-----RBX *** ZSET ERROR: Illegal Flag; " + arguments);
    }
}

}  // namespace kavri
