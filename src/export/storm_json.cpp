#include "export/storm_json.h"

#include <algorithm>
#include <array>
#include <string>

#include "export/json_time.h"

namespace kavri {

namespace {

constexpr std::array<int, PMPCOM::NDUR> kPmpHours = {6, 12, 24, 48, 72};

// Row i of a table, columns 1..n.
template <typename Table>
ResultsJson row(const Table& table, int i, int n) {
    ResultsJson values = ResultsJson::array();
    for (int j = 1; j <= n; ++j) values.push_back(table(i, j));
    return values;
}

template <typename Vector>
ResultsJson first(const Vector& vector, int n) {
    ResultsJson values = ResultsJson::array();
    for (int i = 1; i <= n; ++i) values.push_back(vector(i));
    return values;
}

// A(1) + ... + A(n), summed in this order in single precision.
template <typename Vector>
float sumOfFirst(const Vector& vector, int n) {
    float sum = 0.0f;
    for (int i = 1; i <= n; ++i) sum += vector(i);
    return sum;
}

}  // namespace

ResultsJson pmpJson(const BasinResults& results) {
    const PmpResults& pmp = results.pmp;
    if (!pmp.tabulated) return nullptr;
    ResultsJson json;
    json["durationsHours"] = kPmpHours;
    json["areasSquareMiles"] = first(pmp.PMPARE, PMPCOM::NAREA);
    ResultsJson depths = ResultsJson::array();
    for (int k = 1; k <= PMPCOM::NDUR; ++k) depths.push_back(row(pmp.PMPDEP, k, PMPCOM::NAREA));
    json["depthsInches"] = std::move(depths);
    ResultsJson hp = ResultsJson::array();
    for (const HpPoint& point : results.input.log.hp) {
        hp.push_back({{"areaSquareMiles", point.area}, {"depthsInches", point.depths}});
    }
    json["hp"] = std::move(hp);
    ResultsJson increments = ResultsJson::array();
    for (int i = 1; i <= PmpResults::kRows; ++i) {
        increments.push_back(row(pmp.PMPINC, i, ISOHYT::NINC));
    }
    json["increments"] = {{"areasSquareMiles", first(pmp.areas, PmpResults::kRows)},
                          {"depthsInches", std::move(increments)}};
    return json;
}

ResultsJson boundaryJson(const BasinResults& results) {
    const BoundaryResults& b = results.boundary;
    if (b.NBND <= 0) return nullptr;
    const int n = std::min<int>(b.NBND, BASIN::MAXBND);
    ResultsJson points = ResultsJson::array();
    ResultsJson miles = ResultsJson::array();
    for (int i = 1; i <= n; ++i) {
        points.push_back({b.BX(i), b.BY(i)});
        miles.push_back({b.BX(i) * b.SCALE, b.BY(i) * b.SCALE});
    }
    ResultsJson json;
    json["pointsMapUnits"] = std::move(points);
    json["pointsMiles"] = std::move(miles);
    json["scaleMilesPerMapUnit"] = b.SCALE;
    json["areaSquareMiles"] = b.measured ? ResultsJson(b.BAREA) : ResultsJson(nullptr);
    json["centroidMapUnits"] =
        b.measured ? ResultsJson({b.xCentroid, b.yCentroid}) : ResultsJson(nullptr);
    json["principalOrientationDegrees"] =
        b.principalAxisFound ? ResultsJson(b.principalAxis) : ResultsJson(nullptr);
    return json;
}

ResultsJson scanJson(const ScanRows& scan) {
    ResultsJson rows = ResultsJson::array();
    for (int r = 0; r < scan.count; ++r) {
        const ScanRow& row = scan.rows[static_cast<std::size_t>(r)];
        rows.push_back({{"stormAreaSquareMiles", row.SA},
                        {"orientationDegrees", row.ORIENT},
                        {"averageDepthsInches", row.AVGDEP.values()},
                        {"peakSumInches", row.peakSum}});
    }
    return rows;
}

ResultsJson stormJson(const BasinResults& results) {
    const ChosenStorm& s = results.storm;
    if (!s.computed) return nullptr;
    const auto isohyet = [&s](int i) {
        ResultsJson json;
        json["label"] = std::string(1, s.LABEL(i));
        json["areaSquareMiles"] = s.ISOARE(i);
        json["semiMajorMiles"] = s.semiMajor(i);
        json["semiMinorMiles"] = s.semiMinor(i);
        json["areaInBasinSquareMiles"] = s.AREAIN(i);
        json["depthsInches"] = row(s.DEPTH, i, ISOHYT::NINC);
        return json;
    };
    const int rows = std::clamp<int>(s.NISO, 0, ISOHYT::NROWS);
    const int stormRow = std::clamp<int>(s.ISTM, 1, ISOHYT::NROWS);
    ResultsJson isohyets = ResultsJson::array();
    std::string stormAreaLabel(1, s.LABEL(stormRow));
    for (int i = 1; i <= rows; ++i) {
        isohyets.push_back(isohyet(i));
        if (i != stormRow && s.ISOARE(i) == s.SA) stormAreaLabel = std::string(1, s.LABEL(i));
    }
    ResultsJson json;
    json["areaSquareMiles"] = s.SA;
    json["orientationDegrees"] = s.ORIENT;
    json["preferredOrientationDegrees"] = s.PREFOR;
    json["centreMapUnits"] = {s.XSC, s.YSC};
    json["peakPeriods"] = s.NPEAK;
    json["isohyets"] = std::move(isohyets);
    json["stormAreaIsohyet"] = stormAreaLabel;
    json["stormAreaRow"] = isohyet(stormRow);
    json["averageDepthsInches"] = s.AVGDEP.values();
    json["peakSumInches"] = sumOfFirst(s.AVGDEP, std::clamp<int>(s.NPEAK, 0, ISOHYT::NINC));
    ResultsJson frame = ResultsJson::array();
    for (int i = 1; i <= std::clamp<int>(s.NBND, 0, BASIN::MAXBND); ++i) {
        frame.push_back({s.XS(i), s.YS(i)});
    }
    json["boundaryStormFrameMiles"] = std::move(frame);
    return json;
}

ResultsJson depthDurationJson(const BasinResults& results) {
    const TemporalResults& t = results.temporal;
    if (!t.distributed || !t.tabulated) return nullptr;
    const ChosenStorm& s = results.storm;
    ResultsJson rows = ResultsJson::array();
    const int stormRow = std::clamp<int>(s.ISTM, 1, ISOHYT::NROWS);
    for (int i = 1; i <= std::clamp<int>(s.ISTM, 0, ISOHYT::NROWS); ++i) {
        rows.push_back({{"label", std::string(1, s.LABEL(i))},
                        {"stormArea", i == stormRow},
                        {"depthsInches", row(t.DDTAB, i, NDUR)}});
    }
    ResultsJson json;
    ResultsJson minutes = ResultsJson::array();
    for (int c = 1; c <= NDUR; ++c) minutes.push_back(static_cast<int>(DURMIN(c)));
    json["durationsMinutes"] = std::move(minutes);
    json["ratio1To6Hour"] = t.RATIO1;
    json["isohyets"] = std::move(rows);
    json["averageDepthsInches"] = t.AVGDD.values();
    return json;
}

ResultsJson hyetographJson(const BasinResults& results) {
    const TemporalResults& t = results.temporal;
    if (!t.distributed) return nullptr;
    return seriesJson(t, t.HYET, results.database);
}

ResultsJson seriesJson(const TemporalResults& t, const Hyetograph& HYET, const StoredStorm& db) {
    const int n = std::clamp<int>(t.interval.NORD, 0, MAXORD);
    const int32_t interval = t.interval.wholeMinutes;
    const bool dated = db.asked && db.startKnown;
    ResultsJson values = ResultsJson::array();
    ResultsJson times = ResultsJson::array();
    ResultsJson minutes = ResultsJson::array();
    float total = 0.0f;
    for (int k = 1; k <= n; ++k) {
        values.push_back(HYET(k));
        total += HYET(k);
        const int64_t offset = int64_t{k} * interval;
        minutes.push_back(offset);
        if (dated) times.push_back(isoDateTime(db.startDay, offset));
    }
    ResultsJson json;
    json["intervalMinutes"] = interval;
    json["depthMultiplier"] = t.DEPMUL;
    json["start"] = dated ? ResultsJson(isoDateTime(db.startDay, 0)) : ResultsJson(nullptr);
    json["valuesInches"] = std::move(values);
    if (dated) json["times"] = std::move(times);
    json["minutesFromStart"] = std::move(minutes);
    json["totalInches"] = total;
    return json;
}

}  // namespace kavri
