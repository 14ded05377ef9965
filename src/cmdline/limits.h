// Sizes of the command-line assignment: the substitution table and the
// lengths of keywords and names.
#pragma once

#include <cstddef>

namespace kavri {

// Entries of the substitution table (command-line assignments and typed
// answers together).
inline constexpr int kMaxSubstitutions = 15;

// A command-line keyword is kept in upper case to this length.
inline constexpr std::size_t kSubstitutionKeywordLength = 30;

// The keywords of the calls made so far are kept to this length.
inline constexpr std::size_t kCallKeywordLength = 15;

// The longest file name (or string) accepted along the whole way: values on
// the command line, typed answers and the names handed back to the caller.
// Paths of this platform are much longer than the old 8.3 names, and cutting
// one silently would open or create the wrong file.
inline constexpr std::size_t kMaxNameLength = 255;

}  // namespace kavri
