// Decks of the benchmark's synthetic basins for runs of kavri that share a
// database file: each deck stores its series under an F part of its own.
#pragma once

#include <filesystem>
#include <string>

namespace kavri::test {

// Writes the deck of basins 1..basins whose ZW card names F part fPart.
bool writeSyntheticDeck(const std::filesystem::path& file, int basins, const std::string& fPart);

// The pathname (no D part) of the series basin of such a deck stores.
std::string syntheticSeries(int basin, const std::string& fPart);

}  // namespace kavri::test
