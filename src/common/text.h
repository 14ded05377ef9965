// Character helpers over fixed-length, blank-padded texts. Positions count
// from 1, as in the card layouts; 0 means "none".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kavri {

// LASTNB: LAST Non-Blank.
// Position of the last non-blank character (0 for an all-blank text); the
// position is also stored in n.
int LASTNB(std::string_view text, int& n);
int LASTNB(std::string_view text);

// NBLIMS: Non-Blank LIMitS.
// First and last non-blank positions; both 0 for an all-blank text.
void NBLIMS(std::string_view text, int& first, int& last);

// UPPERC: UPPER Case.
// Letters a-z become A-Z in place.
void UPPERC(std::string& text);

// SQZBLK: SQueeZe out BLanKs.
// Copies the non-blank characters of input, in order, into output until the
// output is full; count = number copied. Later output characters stay.
void SQZBLK(std::string_view input, std::string& output, int& count);

// FILLCH: FILL with a CHaracter.
// Every character of text becomes the first character of c.
void FILLCH(std::string& text, std::string_view c);

// FSTDIF: FirST DIFference.
// First position i (1 .. len(text) - len(pattern) + 1) where pattern does not
// match text; 0 if it matches everywhere or no comparison is possible.
int FSTDIF(std::string_view text, std::string_view pattern);

// LSTDIF: LaST DIFference.
// As FSTDIF, scanning from the right.
int LSTDIF(std::string_view text, std::string_view pattern);

// LSTOCC: LaST OCCurrence.
// Last position at which pattern occurs; 0 if none.
int LSTOCC(std::string_view text, std::string_view pattern);

// A scan of count characters of text from position start for the characters
// set(setFirst .. setFirst + setLength - 1).
struct SetSearch {
    std::string_view text{};
    int start = 1;
    int count = 0;
    std::string_view set{};
    int setFirst = 1;
    int setLength = 0;
};

// FNDSET: FiND a character of a SET.
// From position start, scanning forward over count characters (count > 0) or
// backward from start down to start + count + 1 (count < 0): the position of
// the first character found in set(setFirst .. setFirst + setLength - 1), else
// 0; which = that character's position within that part of the set, counted
// from setFirst (1 = set(setFirst)), 0 if none. Positions outside the text
// and the set are skipped.
int FNDSET(const SetSearch& search, int& which);

// FNDNOT: FiND a character NOT in a set.
// As FNDSET, for the first character not in the set.
int FNDNOT(std::string_view text, int start, int count, std::string_view set, int setFirst,
           int setLength);

// TXTINT: TeXT to INTeger.
// Decimal integer in text(start .. start + length - 1), blanks ignored;
// length 1..50, start >= 1, one optional leading sign. A field that is empty,
// malformed, runs past the text or exceeds 32 bits fails: result and error are
// -1; else error is 0.
int32_t TXTINT(std::string_view text, int start, int length, int& error);

// Fixed-length text: s cut or blank-padded to n characters.
std::string fixedText(std::string_view s, std::size_t n);

// Text with trailing blanks removed (texts compare ignoring them).
std::string_view trimRight(std::string_view s);

}  // namespace kavri
