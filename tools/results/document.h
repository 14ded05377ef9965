// What a results file of kavri holds, as the tools read it: the run, and
// for each basin its cards, errors and warnings, and what was computed from
// them. Optional parts are empty optionals (or empty lists) where the file
// holds null or leaves them out; values the run could not compute are NaN
// (so that a value holding one compares unequal even to itself).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kavri::results {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

// A warning kavri gave about the deck, with the card it concerns.
struct Warning {
    std::optional<int> line;  // listing line of the card, when tied to one
    std::string code;         // the card code, "" when none
    std::optional<int> field;
    std::string typed;  // the text as typed
    std::optional<double> value;
    std::string kind;  // a stable identifier, such as "storm-centre-carried"
    std::string message;
    bool operator==(const Warning&) const = default;
};

struct Card {
    int line = 0;  // listing line number
    std::string code;
    std::vector<std::string> fields;  // the ten 8-column fields
    bool operator==(const Card&) const = default;
};

struct Comment {
    int line = 0;  // listing line of the card before it, 0 at the deck's start
    std::string text;
    bool operator==(const Comment&) const = default;
};

struct Pmp {
    std::vector<double> durationsHours;
    std::vector<double> areasSquareMiles;
    std::vector<std::vector<double>> depthsInches;  // per duration, per area
    struct HpPoint {
        double areaSquareMiles = 0;
        std::vector<double> depthsInches;  // per duration
        bool operator==(const HpPoint&) const = default;
    };
    std::vector<HpPoint> hp;
    bool operator==(const Pmp&) const = default;
};

struct Boundary {
    std::vector<Point> pointsMapUnits;
    double scaleMilesPerMapUnit = 1;
    double areaSquareMiles = 0;
    std::optional<Point> centroidMapUnits;
    std::optional<double> principalOrientationDegrees;
    bool operator==(const Boundary&) const = default;
};

struct ScanRow {
    double stormAreaSquareMiles = 0;
    double orientationDegrees = 0;
    double peakSumInches = 0;
    std::vector<double> averageDepthsInches;  // the 6-hour increments
    bool operator==(const ScanRow&) const = default;
};

struct Isohyet {
    std::string label;
    double areaSquareMiles = 0;
    double semiMajorMiles = 0;
    double semiMinorMiles = 0;
    double areaInBasinSquareMiles = 0;
    std::vector<double> depthsInches;  // the 6-hour increments, largest first
    bool operator==(const Isohyet&) const = default;
};

struct Storm {
    double areaSquareMiles = 0;
    double orientationDegrees = 0;  // of the major axis, clockwise from north
    std::optional<double> preferredOrientationDegrees;
    Point centreMapUnits;
    int peakPeriods = 0;
    std::vector<Isohyet> isohyets;        // A..S
    std::optional<Isohyet> stormAreaRow;  // the "+" row, when the file gives it
    std::string stormAreaIsohyet;
    std::vector<double> averageDepthsInches;
    double peakSumInches = 0;
    bool operator==(const Storm&) const = default;
};

// Depths at the durations of the temporal distribution.
struct DepthDuration {
    std::vector<double> durationsMinutes;
    std::optional<double> ratio1To6Hour;
    struct Row {
        std::string label;
        bool stormArea = false;
        std::vector<double> depthsInches;  // per duration
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> isohyets;
    std::vector<double> averageDepthsInches;  // per duration
    bool operator==(const DepthDuration&) const = default;
};

struct Hyetograph {
    double intervalMinutes = 0;
    std::optional<std::string> start;  // ISO 8601 local date and time
    std::vector<double> valuesInches;
    std::vector<std::string> times;  // end of each interval, when start is known
    std::vector<double> minutesFromStart;
    double totalInches = 0;
    bool operator==(const Hyetograph&) const = default;
};

// Where the hyetograph was stored in a database file.
struct DatabaseRecord {
    std::string file;
    std::optional<std::string> pathname;
    bool stored = false;
    bool operator==(const DatabaseRecord&) const = default;
};

// The basin's storm over one of its subbasins' own outline.
struct Subbasin {
    std::string name;  // without leading and trailing blanks
    int card = 0;      // listing line of its SB card
    std::vector<Point> outlineMapUnits;
    std::vector<Point> outlineMiles;
    std::optional<double> areaSquareMiles;
    bool outsideBasin = false;  // part of it lies outside the basin
    bool computed = false;
    // What follows is given for a computed subbasin only.
    struct IsohyetArea {
        std::string label;
        double areaSquareMiles = 0;
        double areaInSubbasinSquareMiles = 0;
        bool operator==(const IsohyetArea&) const = default;
    };
    std::vector<IsohyetArea> isohyets;
    std::vector<double> averageDepthsInches;  // the 6-hour increments, before the multiplier
    std::optional<DepthDuration> depthDuration;
    std::optional<Hyetograph> hyetograph;
    std::vector<std::string> punchCards;
    std::optional<DatabaseRecord> database;
    bool operator==(const Subbasin&) const = default;
};

// The coordinate systems of the basin's GEO comment cards.
struct Georeference {
    std::string sourceCrs;
    std::string plane;
    bool operator==(const Georeference&) const = default;
};

struct BasinError {
    int number = 0;  // 0 for a message without a number
    std::vector<std::string> lines;
    bool operator==(const BasinError&) const = default;
};

struct Basin {
    int deck = 0;
    std::string name;  // without leading and trailing blanks
    std::vector<std::string> idLines;
    std::vector<Card> cards;
    std::vector<Comment> comments;
    std::vector<BasinError> errors;
    std::vector<Warning> warnings;
    std::optional<Georeference> georeference;
    bool computed = false;
    // What follows is read for a computed basin only.
    std::optional<double> areaSquareMiles;
    std::optional<Pmp> pmp;
    std::optional<Boundary> boundary;
    std::vector<ScanRow> areaScan;
    std::vector<ScanRow> orientationScan;
    std::optional<Storm> storm;
    std::optional<DepthDuration> depthDuration;
    std::optional<Hyetograph> hyetograph;
    std::vector<std::string> punchCards;
    std::optional<DatabaseRecord> database;
    std::optional<Point> stormCentreLonLat;  // longitude, latitude in degrees
    std::vector<Subbasin> subbasins;         // in card order
    bool operator==(const Basin&) const = default;
};

struct Run {
    std::string programName;
    std::string programVersion;
    std::string date;
    std::string time;
    std::string input;
    std::optional<std::string> tablesFile;
    std::optional<std::string> tablesSha256;
    std::optional<int> exitStatus;
    std::optional<bool> strict;
    std::optional<int> warningCount;
    std::vector<Warning> warnings;  // not tied to a basin
    bool operator==(const Run&) const = default;
};

struct Results {
    Run run;
    std::vector<Basin> basins;  // every deck's, in order
    bool operator==(const Results&) const = default;
};

}  // namespace kavri::results
