#include "synthetic_deck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace kavri::bench {

namespace {

constexpr double kPi = 3.14159265358979;

// A card of a two-letter code and up to ten numeric fields in fixed form:
// field 1 in columns 3-8, field k in columns 8k-7..8k, each with a decimal
// point so that its position in the field does not matter.
std::string numericCard(const char* code, const std::vector<double>& fields, int decimals) {
    std::string card = code;
    char piece[32];
    for (std::size_t k = 0; k < fields.size() && k < 10; ++k) {
        const int width = k == 0 ? 6 : 8;
        std::snprintf(piece, sizeof piece, "%*.*f", width, decimals, fields[k]);
        card += piece;
    }
    return card;
}

void addCoordinateCards(std::vector<std::string>& cards, const char* code,
                        const std::vector<double>& values) {
    for (std::size_t first = 0; first < values.size(); first += 10) {
        const std::vector<double> group(
            values.begin() + static_cast<std::ptrdiff_t>(first),
            values.begin() + static_cast<std::ptrdiff_t>(std::min(first + 10, values.size())));
        cards.push_back(numericCard(code, group, 2));
    }
}

}  // namespace

Boundary syntheticBoundary(int index) {
    // Spread the basins' shapes with fixed irrational steps.
    const double phase = std::fmod(index * 0.618033988749895, 1.0);
    const double radius = 21.0 + 0.7 * phase;  // mean radius, miles
    const double axis = kPi * std::fmod(index * 0.414213562373095, 1.0);
    const double wobble = 2.0 * kPi * phase;
    Boundary b;
    for (int k = 0; k < kBoundaryPoints; ++k) {
        const double t = 2.0 * kPi * k / kBoundaryPoints;
        const double r =
            radius * (1.0 + 0.06 * std::cos(2.0 * (t - axis)) + 0.015 * std::sin(5.0 * t + wobble));
        // Two decimals, as the cards carry them.
        b.x.push_back(std::round((50.0 + r * std::cos(t)) * 100.0) / 100.0);
        b.y.push_back(std::round((50.0 + r * std::sin(t)) * 100.0) / 100.0);
    }
    return b;
}

std::vector<std::string> basinCards(int index) {
    std::vector<std::string> cards;
    char name[16];
    std::snprintf(name, sizeof name, "BN B%04d", index % 10000);
    cards.emplace_back(name);
    cards.emplace_back("BS   1.0");
    const Boundary b = syntheticBoundary(index);
    addCoordinateCards(cards, "BX", b.x);
    addCoordinateCards(cards, "BY", b.y);
    // Depths for 6, 12, 24, 48 and 72 hours at the six standard areas.
    cards.emplace_back("HP   10.    26.0    31.0    35.0    39.5    42.0");
    cards.emplace_back("HP  200.    20.5    25.0    29.0    33.5    36.0");
    cards.emplace_back("HP 1000.    15.0    19.5    23.5    28.0    30.5");
    cards.emplace_back("HP 5000.     9.5    13.0    17.0    21.5    24.0");
    cards.emplace_back("HP10000.     7.5    10.5    14.0    18.5    21.0");
    cards.emplace_back("HP20000.     5.5     8.0    11.0    15.0    17.5");
    // Area and orientation searched, from the basin's principal axis.
    // The storm centre at the middle of every basin: without an SC card the
    // first basin's centroid would serve the whole deck.
    cards.emplace_back("SC  50.0    50.0");
    cards.emplace_back("SA   0.0     0.0      3.");
    // 5-minute interval, ratio 0.30, largest increment in period 7.
    cards.emplace_back("ST   5.0    0.30      7.     1.0");
    cards.emplace_back("PU    ON");
    cards.emplace_back("ZW  A=BENCH RIVER,C=PRECIP-INC,F=SYNTHETIC");
    return cards;
}

std::vector<std::string> deckCards(int basins) {
    std::vector<std::string> cards;
    cards.emplace_back("** BENCHMARK DECK: SYNTHETIC BASINS, FULL SEARCH, 5-MINUTE INTERVAL.");
    for (int i = 1; i <= basins; ++i) {
        std::vector<std::string> basin = basinCards(i);
        cards.insert(cards.end(), basin.begin(), basin.end());
    }
    cards.emplace_back("ZZ");
    return cards;
}

bool writeDeck(const std::string& path, const std::vector<std::string>& cards) {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& card : cards) out << card << '\n';
    return static_cast<bool>(out.flush());
}

}  // namespace kavri::bench
