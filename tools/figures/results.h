// What the figures read from a results file: the run's metadata and, for
// each basin, the quantities its figures and tables show. Optional parts
// are empty optionals where the file holds null.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kavri::figures {

struct Point {
    double x = 0;
    double y = 0;
};

struct Pmp {
    std::vector<double> durationsHours;
    std::vector<double> areasSquareMiles;
    std::vector<std::vector<double>> depthsInches;  // per duration, per area
    struct HpPoint {
        double areaSquareMiles = 0;
        std::vector<double> depthsInches;  // per duration
    };
    std::vector<HpPoint> hp;
};

struct Boundary {
    std::vector<Point> pointsMapUnits;
    double scaleMilesPerMapUnit = 1;
    double areaSquareMiles = 0;
    std::optional<Point> centroidMapUnits;
    std::optional<double> principalOrientationDegrees;
};

struct ScanRow {
    double stormAreaSquareMiles = 0;
    double orientationDegrees = 0;
    double peakSumInches = 0;
};

struct Isohyet {
    std::string label;
    double areaSquareMiles = 0;
    double semiMajorMiles = 0;
    double semiMinorMiles = 0;
    double areaInBasinSquareMiles = 0;
    std::vector<double> depthsInches;  // the 6-hour increments, largest first
};

struct Storm {
    double areaSquareMiles = 0;
    double orientationDegrees = 0;
    std::optional<double> preferredOrientationDegrees;
    Point centreMapUnits;
    int peakPeriods = 0;
    std::vector<Isohyet> isohyets;        // A..S
    std::optional<Isohyet> stormAreaRow;  // the "+" row, when the file gives it
    std::string stormAreaIsohyet;
    std::vector<double> averageDepthsInches;
    double peakSumInches = 0;
};

struct Hyetograph {
    double intervalMinutes = 0;
    std::optional<std::string> start;  // ISO 8601 local date and time
    std::vector<double> valuesInches;
    std::vector<std::string> times;  // end of each interval, when start is known
    std::vector<double> minutesFromStart;
    double totalInches = 0;
};

struct BasinError {
    int number = 0;  // 0 for a message without a number
    std::vector<std::string> lines;
};

// A warning kavri gave on the basin's cards, or on the run.
struct Warning {
    std::optional<int> line;  // the card's listing line
    std::string code;         // the card code, "" when none
    std::optional<int> field;
    std::string typed;  // the text as typed
    std::optional<double> value;
    std::string kind;
    std::string message;
};

// Where the basin's plane lies on the earth.
struct Georeference {
    std::string sourceCrs;  // the layer's CRS: "EPSG:n" or WKT
    std::string plane;      // the PROJ string of the map units' plane
};

struct Basin {
    int deck = 0;
    std::string name;  // without leading and trailing blanks
    std::vector<std::string> idLines;
    std::vector<BasinError> errors;
    bool computed = false;
    std::optional<double> areaSquareMiles;
    std::optional<Pmp> pmp;
    std::optional<Boundary> boundary;
    std::vector<ScanRow> areaScan;
    std::vector<ScanRow> orientationScan;
    std::optional<Storm> storm;
    std::optional<Hyetograph> hyetograph;
    std::vector<Warning> warnings;
    std::optional<Georeference> georeference;
    std::optional<Point> stormCentreLonLat;  // x longitude, y latitude, degrees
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
    std::vector<Warning> warnings;  // those not tied to a basin
};

// Values the run could not compute are NaN (null in the file).
struct Results {
    Run run;
    std::vector<Basin> basins;  // every deck's, in order
};

}  // namespace kavri::figures
