// Characters in word arrays. Byte positions count from 1 in memory order:
// byte 1 is the least significant byte of word 1 (words are little-endian
// in the file). Pathnames and the file name move two characters per 16-bit
// half word (WPACK, WUNPK); other texts byte by byte. A position outside the
// word array is a program error (std::out_of_range).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "dbstore/library_state.h"

namespace kavri {

// WPACK: Words PACKed from text.
// Copies the first 2N characters of text into half words 1..N (a text
// shorter than 2N counts as blank-padded).
void WPACK(LibraryState& lib, std::string_view text, std::span<int32_t> words, int N);

// WUNPK: Words UNPacKed into text.
// Copies half words 1..N into the first 2N characters of text (grown with
// blanks when shorter).
void WUNPK(LibraryState& lib, std::span<const int32_t> words, std::string& text, int N);

// WGETB: Words: GET a Byte.
// value = the byte at position, 0..255.
void WGETB(LibraryState& lib, std::span<const int32_t> words, int position, int& value);

// WPUTB: Words: PUT a Byte.
// Stores the low byte of value at position.
void WPUTB(LibraryState& lib, std::span<int32_t> words, int position, int value);

// WMOVB: Words: MOVe Bytes.
// Copies N bytes from source byte start onward to target byte targetStart
// onward, one byte at a time in ascending order (source and target may be
// the same array).
void WMOVB(LibraryState& lib, std::span<const int32_t> source, int start, int N,
           std::span<int32_t> target, int targetStart);

// WTOCH: Words TO CHaracters.
// Copies N bytes from byte start onward into text from textStart (1-based)
// onward; the text is grown with blanks when shorter.
void WTOCH(LibraryState& lib, std::span<const int32_t> words, int start, int N, std::string& text,
           int textStart);

// Checks the characters-per-half-word constant: outside 2..10 the packing
// constants are missing, which is reported and ends the run (ABORT).
void checkPackingConstant(LibraryState& lib, int charsPerHalfWord);

// Byte-by-byte copies of texts, used for the fields that are not packed in
// half words: n characters of text (blank-padded) to bytes startByte onward,
// and n bytes from startByte onward as a text.
void putChars(std::string_view text, int n, std::span<int32_t> words, int startByte);
std::string getChars(LibraryState& lib, std::span<const int32_t> words, int startByte, int n);

}  // namespace kavri
