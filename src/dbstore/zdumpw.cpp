// A word-by-word listing of a stretch of a file, for the reports that come
// before a damaged-file stop.
#include <bit>
#include <string>

#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"

namespace kavri {

namespace {

constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 126;
constexpr char kUnprintable = '~';
constexpr int kBitsPerByte = 8;
constexpr int kBitsPerHalf = 16;
constexpr uint32_t kByteMask = 0xFFu;

// Takes the lowest byte first, so 0x44434241 gives ABCD. Each byte yields exactly one character,
// which keeps the columns after it in line.
std::string charsOf(uint32_t bits) {
    std::string text;
    for (int b = 0; b < kCharsPerWord; ++b) {
        const auto c = static_cast<int>((bits >> (kBitsPerByte * b)) & kByteMask);
        text += c >= kFirstPrintable && c <= kLastPrintable ? static_cast<char>(c) : kUnprintable;
    }
    return text;
}

}  // namespace

void ZDUMPW(LibraryState& lib, int32_t IUNIT, std::span<const int32_t> IWORDS, int32_t IADD,
            int32_t N) {
    writeToUnit(lib, IUNIT,
                "   Address   Rec Word  Offset     Large Int  Char        Real"
                "     Small Ints            Bytes");
    // Never runs past the words supplied, and a zero or negative N lists the heading alone.
    const int64_t count = std::min<int64_t>(N, static_cast<int64_t>(IWORDS.size()));
    for (int64_t i = 1; i <= count; ++i) {
        const int32_t word = IWORDS[static_cast<std::size_t>(i - 1)];
        const auto bits = static_cast<uint32_t>(word);
        // Addresses count from 1 and are held in 64 bits so that the sum cannot overflow. Address
        // kRecordWords is the last word of record 1, and the next one is word 1 of record 2.
        const int64_t address = int64_t{IADD} + i - 1;
        const int64_t record = (address - 1) / kRecordWords + 1;
        const int64_t inRecord = address - (record - 1) * kRecordWords;
        std::string line = fmtInt(address, 10) + fmtInt(record, 6) + fmtInt(inRecord, 5) +
                           fmtInt(i, 8) + fmtInt(word, 14) + "  " + charsOf(bits) +
                           fmtFixed(std::bit_cast<float>(bits), 12, 2);
        // The low half comes first and both halves are signed: 0x0001FFFF prints as -1 and then 1.
        line += fmtInt(static_cast<int16_t>(bits & 0xFFFFu), 8) +
                fmtInt(static_cast<int16_t>(bits >> kBitsPerHalf), 7) + " ";
        // The same byte order as charsOf, so each number matches the character in its place.
        for (int b = 0; b < kCharsPerWord; ++b) {
            line += fmtInt((bits >> (kBitsPerByte * b)) & kByteMask, 4);
        }
        writeToUnit(lib, IUNIT, line);
    }
}

}  // namespace kavri
