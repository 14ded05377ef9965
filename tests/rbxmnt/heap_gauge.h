// The heap the test process holds through operator new, so that a test can
// tell memory that grows with its input from memory that does not.
#pragma once

#include <cstddef>

namespace kavri::test::heap {

// Bytes held now.
std::size_t live();
// The most held at once since the last reset.
std::size_t peak();
void resetPeak();

}  // namespace kavri::test::heap
