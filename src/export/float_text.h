// The text of a finite float as the JSON library writes it (its grisu2 on
// the float's own neighbours: a text that reads back as the float, though
// not always in the fewest digits, fixed-point from 0.0001 to below 1e6,
// a whole number with ".0"). Most values are written by a short exact route:
// the fewest decimals whose nearest multiple lies well inside the float's
// rounding interval; values near an edge of that test go to the library.
#pragma once

namespace kavri {

// The longest text written ("-1.17549435e-38").
constexpr int kFloatTextMost = 16;

// Writes the text of the finite value at out (room for kFloatTextMost
// characters); returns the end of the text.
char* writeFloatText(char* out, float value);

// The same, always by the library's own writing (for comparison).
char* writeFloatTextByLibrary(char* out, float value);

}  // namespace kavri
