// Reading the library's options back, and facts about an open file and the
// record last looked up.
#include <optional>
#include <string>

#include "common/numeric.h"
#include "common/text.h"
#include "dbstore/data_type_name.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "dbstore/option_keyword.h"
#include "dbstore/options.h"

namespace kavri {

namespace {

// Every 127 words counted take up 128 words on disk, so 1270 words scale to about 1280.
constexpr float kSlotFactor = 1.0078740f;  // 128/127: words to bytes of whole slots
constexpr float kBytesPerKilobyte = 1000.0f;
constexpr float kPercent = 100.0f;

// First byte of word w (1-based).
constexpr int byteOfWord(int w) {
    // Word 1 starts at byte 1 and word 2 at byte kCharsPerWord + 1, since getChars is given
    // 1-based byte positions here.
    return (w - 1) * kCharsPerWord + 1;
}

// The information block of the record last looked up, when the library's
// information buffer holds a valid one: its pathname length in words.
bool lastInfoBlock(LibraryState& lib, int& npp) {
    // Both the flag word and the pathname length must be valid before the buffer is used. The
    // length matters because info::field needs it in words to locate a field, and a bad one would
    // give an index outside the block. npp is left alone on failure.
    const auto& block = lib.infoBuffer;
    const int32_t npath = block[info::kNpath - 1];
    if (block[info::kFlag - 1] != kInfoFlag || npath < 1 || npath > kMaxPathChars) {
        return false;
    }
    npp = bin::pathWords(npath);
    return true;
}

// Without a valid block the answer is 0, which a caller cannot tell from a stored 0.
int32_t lastInfoWord(LibraryState& lib, int n) {
    int npp = 0;
    if (!lastInfoBlock(lib, npp)) {
        return 0;
    }
    return lib.infoBuffer[static_cast<std::size_t>(info::field(npp, n) - 1)];
}

// Without a valid block the text is empty, and ZINQIR pads it to blanks across the width of
// CALPHA.
std::string lastInfoText(LibraryState& lib, int n, int chars) {
    int npp = 0;
    if (!lastInfoBlock(lib, npp)) {
        return {};
    }
    return getChars(lib, lib.infoBuffer, byteOfWord(info::field(npp, n)), chars);
}

std::string permText(LibraryState& lib, Ifltab IFLTAB, int word, int chars) {
    return getChars(lib, permSection(IFLTAB), byteOfWord(word), chars);
}

// An unnamed code answers "UND".
std::string typeName(int32_t type) {
    const std::string_view name = dataTypeName(type);
    return name.empty() ? "UND" : std::string(name);
}

std::string onOff(bool on) {
    return on ? "ON" : "OFF";
}

// The answer to a flag: a number, a text, or both.
struct Answer {
    // A part left unset means that the caller's matching argument keeps its value, so a numeric
    // flag does not touch CALPHA and a text flag does not touch INUMB.
    std::optional<std::string> text;
    std::optional<int32_t> number;
};

// The answer, or nothing for an unknown flag.
std::optional<Answer> answer(LibraryState& lib, Ifltab IFLTAB, const std::string& flag) {
    Answer a;
    auto num = [&](int32_t value) { a.number = value; };
    auto txt = [&](std::string value) { a.text = std::move(value); };
    // Words in use before the next free word.
    auto usedWords = [&] {
        // The subtraction is done in 64 bits and the result is a float, so very large sizes are
        // approximate. A stored size of 1 gives 0 words in use.
        return static_cast<float>(static_cast<int64_t>(permWord(IFLTAB, perm::kFileSize)) - 1);
    };

    if (flag == "UNIT") {
        num(iflWord(IFLTAB, ifl::kUnit));
    } else if (flag == "MLEV" || flag == "MLVL") {
        num(lib.messageLevel);
    } else if (flag == "MUNI" || flag == "MLFN") {
        num(lib.messageUnit);
    } else if (flag == "PREC") {
        // A precision outside 0 to kMaxPrecision is reported as 0.
        const int32_t precision = lastInfoWord(lib, info::kPrecision);
        num(precision >= 0 && precision <= info::kMaxPrecision ? precision : 0);
    } else if (flag == "NAME") {
        std::string name;
        // The name is kept packed in the file's table, and the last argument is its length in half
        // words, not characters.
        WUNPK(lib, iflWords(IFLTAB, ifl::kName, ifl::kNameWords), name,
              kFileNameChars / kCharsPerHalfWord);
        txt(name);
    } else if (flag == "RDAT") {
        txt(lastInfoText(lib, info::kDate, kDateChars));
    } else if (flag == "RTIM") {
        txt(lastInfoText(lib, info::kTime, kTimeChars));
    } else if (flag == "PROG") {
        txt(lastInfoText(lib, info::kProgram, kProgramChars));
    } else if (flag == "RVER") {
        num(lastInfoWord(lib, info::kRecordVersion));
    } else if (flag == "QUAL") {
        num(lastInfoWord(lib, info::kQualityFlags));
    } else if (flag == "FDAT") {
        txt(permText(lib, IFLTAB, perm::kCreationDate, kDateChars));
    } else if (flag == "FVER") {
        txt(permText(lib, IFLTAB, perm::kVersion, kCharsPerWord));
    } else if (flag == "TABL") {
        // Any kind other than kDynamicTable is reported as STABLE.
        txt(permWord(IFLTAB, perm::kKtable) == kDynamicTable ? "DYNAMIC" : "STABLE");
    } else if (flag == "HSIZ") {
        // This is the class number that ZFSIZE stored, not the hash size kept in perm::kHsize.
        num(permWord(IFLTAB, perm::kSizeClass));
    } else if (flag == "NREC") {
        num(permWord(IFLTAB, perm::kRecordCount));
    } else if (flag == "SIZE") {
        // Kilobytes here are 1000 bytes. With four characters to a word, a stored size of 127001
        // means 127000 words in use, about 128000 with the slot factor, and so about 512.
        const float words = usedWords() * kSlotFactor;
        num(toInt32(words * static_cast<float>(kCharsPerWord) / kBytesPerKilobyte));
    } else if (flag == "DEAD") {
        // The share is taken of the unscaled words, whereas ZCLOSE divides by the scaled ones.
        // With 250 inactive words and a stored size of 1001 this gives 25, where ZCLOSE prints
        // about 24.8. The test for zero avoids a division by zero when no words are in use.
        const float used = usedWords();
        const float dead = static_cast<float>(permWord(IFLTAB, perm::kInactiveWords));
        num(used > 0.0f ? toInt32(dead / used * kPercent) : 0);
    } else if (flag == "VERS") {
        txt(std::string(kVersionText));
    } else if (flag == "TYPE") {
        // This flag answers in both forms, the code in INUMB and its name in CALPHA.
        const int32_t type = iflWord(IFLTAB, ifl::kLastDataType);
        num(type);
        txt(typeName(type));
    } else if (flag == "80CO") {
        txt(onOff(lib.options.shortMessages));
    } else if (option::isTagInquiry(flag)) {
        txt(lastInfoText(lib, info::kTag, kTagChars));
    } else if (flag == "READ") {
        txt(onOff(iflWord(IFLTAB, ifl::kReadOnly) == 1));
    } else {
        // Having no answer at all is kept apart from an empty text, which is a valid answer when
        // no record has been looked up.
        return std::nullopt;
    }
    return a;
}

}  // namespace

// CALPHA's length on entry sets the width of the answer, so the caller must size it first, as
// ZCLOSE does with kFileNameChars blanks. An empty string stays empty.
void ZINQIR(LibraryState& lib, Ifltab IFLTAB, std::string_view CFLAG, std::string& CALPHA,
            int32_t& INUMB) {
    // An inquiry may be the first library call of a run, so the start-up values must be in place
    // before options and message levels are read.
    ensureLibraryInitialised(lib);
    const std::string flag = option::keyword(CFLAG);
    const bool trace = messageAt(lib, msg::kTraceSettings);
    if (trace) {
        writeMessage(lib, "-----RBX---Debug:  Enter ZINQIR;  Flag: -" + flag + "-");
    }
    if (const std::optional<Answer> a = answer(lib, IFLTAB, flag)) {
        // The text is cut or blank-padded to the length that CALPHA already has.
        if (a->text) CALPHA = fixedText(*a->text, CALPHA.size());
        if (a->number) INUMB = *a->number;
    } else {
        if (messageAt(lib, msg::kNormal)) {
            writeMessage(lib, " ----ZINQIR - Unrecognized Inquire: " + flag);
        }
        // An unknown flag overwrites both arguments, with -1 and blanks, whether or not the
        // message is written.
        INUMB = -1;
        CALPHA.assign(CALPHA.size(), ' ');
    }
    // For a flag that answers in one form only, the other value traced is whatever the caller
    // passed in.
    if (trace) {
        writeMessage(lib, "-----RBX---Debug:  Exit ZINQIR  Number:" + fmtInt(INUMB, 8) +
                              ",  Character: " + CALPHA);
    }
}

}  // namespace kavri
