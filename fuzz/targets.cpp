/*
 * Holds the constant table pairing each target name with its entry function; findTarget scans it
 * for an exact name, so a target missing from the table cannot be chosen.
 */
#include "fuzz/targets.h"

#include <array>

namespace kavri::fuzz {

namespace {

constexpr std::array<Target, 6> kTargets = {{
    {"format", runFormat},
    {"dates", runDates},
    {"deck", runDeck},
    {"zopen", runZopen},
    {"results", runResults},
    {"journal", runJournal},
}};

}  // namespace

std::span<const Target> targets() {
    return kTargets;
}

TargetFunction findTarget(std::string_view name) {
    for (const Target& t : kTargets) {
        if (t.name == name) return t.run;
    }
    throw std::invalid_argument("no fuzz target named " + std::string(name));
}

}  // namespace kavri::fuzz
