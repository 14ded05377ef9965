// The fuzz targets: each takes one input of arbitrary bytes, runs it through
// a part of the program that reads outside input, and returns 0. A fault
// shows as a crash, a sanitizer report, an exception that escapes (a stop of
// the run is caught inside: it is how the program answers bad input) or a
// broken invariant (InvariantBroken).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kavri::fuzz {

using TargetFunction = int (*)(const uint8_t* data, std::size_t size);

struct Target {
    std::string_view name;  // also the folder of its corpus and regressions
    TargetFunction run;
};

// Every target, in a fixed order.
std::span<const Target> targets();

// The target of that name; throws std::invalid_argument when there is none.
TargetFunction findTarget(std::string_view name);

// A property of the program's answer that must hold for every input.
class InvariantBroken : public std::logic_error {
  public:
    explicit InvariantBroken(const std::string& what) : std::logic_error(what) {}
};

// Throws InvariantBroken with the text when the condition is false.
inline void require(bool condition, const std::string& what) {
    if (!condition) throw InvariantBroken(what);
}

// The targets' entry functions.
int runFormat(const uint8_t* data, std::size_t size);
int runDates(const uint8_t* data, std::size_t size);
int runDeck(const uint8_t* data, std::size_t size);
int runZopen(const uint8_t* data, std::size_t size);
int runResults(const uint8_t* data, std::size_t size);
int runJournal(const uint8_t* data, std::size_t size);

}  // namespace kavri::fuzz
