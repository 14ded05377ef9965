// The hyetographs a run printed and punched, read back from its files.
#pragma once

#include <string>
#include <vector>

namespace kavri::test {

// Every hyetograph of the punch file: a heading card, then "PI" cards of a
// value in columns 3-8 and up to nine in 8 columns each.
std::vector<std::vector<float>> punchedHyetographs(const std::string& file);

// Every printed hyetograph of the report, in time order: the lines after
// each " DAY" heading hold the four 6-hour periods of the day side by side,
// a time and the increment and total of each.
std::vector<std::vector<float>> printedHyetographs(const std::vector<std::string>& report);

}  // namespace kavri::test
