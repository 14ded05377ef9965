// The JSON value of the results file: keys kept in the order they are set,
// and numbers stored as REAL so that each is written as the shortest text
// that reads back as the same float.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kavri {

using ResultsJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                         std::int64_t, std::uint64_t, float>;

// The results file's format and its version.
inline constexpr const char* kResultsKind = "kavri-results";
inline constexpr int kResultsVersion = 2;

}  // namespace kavri
