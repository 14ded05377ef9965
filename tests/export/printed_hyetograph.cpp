/*
 * Turns the punch file and the printed report back into lists of increments, so that tests can
 * compare them with stored series. Both readers work by fixed columns and open a new list at each
 * heading; values before the first heading are ignored.
 */
#include "printed_hyetograph.h"

#include <cctype>
#include <fstream>

namespace kavri::test {

namespace {

float field(const std::string& line, std::size_t first, std::size_t width) {
    return std::stof(line.substr(first, width));
}

// Looks at the first and last characters only, enough to tell a row of times from other text.
bool isTime(const std::string& text) {
    return text.size() == 4 && std::isdigit(static_cast<unsigned char>(text[0])) &&
           std::isdigit(static_cast<unsigned char>(text[3]));
}

// One printed line of a day: 9 blanks, the time, 2 blanks, the increment,
// 3 blanks, the total, four times over.
constexpr std::size_t kGroup = 28;
// 9 blanks + 4 for the time + 2 blanks.
constexpr std::size_t kIncrement = 15;

}  // namespace

std::vector<std::vector<float>> punchedHyetographs(const std::string& file) {
    std::vector<std::vector<float>> all;
    std::ifstream in(file);
    for (std::string card; std::getline(in, card);) {
        if (!card.starts_with("PI")) {
            all.emplace_back();
            continue;
        }
        if (all.empty()) continue;
        // Fields start at 2, 8, 16 and so on up to 72, ten on a full card of 80 columns.
        for (std::size_t first = 2; first + 6 <= card.size(); first += first == 2 ? 6 : 8) {
            all.back().push_back(field(card, first, first == 2 ? 6 : 8));
        }
    }
    return all;
}

std::vector<std::vector<float>> printedHyetographs(const std::vector<std::string>& report) {
    std::vector<std::vector<float>> all;
    std::vector<std::vector<float>> rows;  // of the current day
    bool inDay = false;
    // The day's increments in time order: column by column.
    auto endDay = [&] {
        // With six hourly rows, the seventh hour is the first row of the second column.
        for (std::size_t c = 0; c < 4; ++c) {
            for (const auto& row : rows) all.back().push_back(row[c]);
        }
        rows.clear();
        inDay = false;
    };
    for (const std::string& line : report) {
        if (line.starts_with(" DAY")) {
            // Only day 1 opens a hyetograph; later days add to it.
            if (line == " DAY 1") all.emplace_back();
            inDay = !all.empty();
        } else if (inDay && line.size() >= 4 * kGroup && isTime(line.substr(9, 4))) {
            std::vector<float> row;
            for (std::size_t c = 0; c < 4; ++c) {
                row.push_back(field(line, c * kGroup + kIncrement, 5));
            }
            // Lines between the heading and the first row do not end the day; the first other line
            // after a row does.
            rows.push_back(row);
        } else if (inDay && !rows.empty()) {
            endDay();
        }
    }
    if (inDay && !rows.empty()) endDay();
    return all;
}

}  // namespace kavri::test
