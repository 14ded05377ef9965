/*
 * Writes a basin's computed parts straight to the JSON writer, value by value, without building a
 * tree first. Each public function puts out exactly one value, either null or a complete object or
 * array, so it can be called right after a key is set. The tables are read from index 1, and
 * counts such as NBND, NISO and NORD are limited to the array sizes before they are used as loop
 * bounds.
 */
#include "export/storm_json.h"

#include <algorithm>
#include <array>
#include <string>

#include "export/json_time.h"

namespace kavri {

namespace {

// One entry for each row of PMPDEP, in row order, because writePmp writes rows 1 to NDUR beneath
// these durations.
constexpr std::array<int32_t, PMPCOM::NDUR> kPmpHours = {6, 12, 24, 48, 72};

// Row i of a table, columns 1..n.
template <typename Table>
void writeRow(JsonWriter& json, const Table& table, int i, int n) {
    json.beginArray();
    for (int j = 1; j <= n; ++j) json.value(table(i, j));
    json.endArray();
}

template <typename Vector>
void writeFirst(JsonWriter& json, const Vector& vector, int n) {
    json.beginArray();
    for (int i = 1; i <= n; ++i) json.value(vector(i));
    json.endArray();
}

void writePoint(JsonWriter& json, float x, float y) {
    json.beginArray();
    json.value(x);
    json.value(y);
    json.endArray();
}

// A(1) + ... + A(n), summed in this order in single precision.
template <typename Vector>
float sumOfFirst(const Vector& vector, int n) {
    float sum = 0.0f;
    for (int i = 1; i <= n; ++i) sum += vector(i);
    return sum;
}

// The view points at the one character held in s and copies nothing, so s must outlive its use.
std::string_view label(const ChosenStorm& s, int i) {
    return std::string_view(&s.LABEL(i), 1);
}

}  // namespace

void writePmp(JsonWriter& json, const BasinResults& results) {
    const PmpResults& pmp = results.pmp;
    if (!pmp.tabulated) return json.null();
    json.beginObject();
    json.key("durationsHours").values(kPmpHours);
    json.key("areasSquareMiles");
    writeFirst(json, pmp.PMPARE, PMPCOM::NAREA);
    // The outer array runs over durations and the inner one over areas: element [1][0] is the
    // 12-hour depth for the first area.
    json.key("depthsInches").beginArray();
    for (int k = 1; k <= PMPCOM::NDUR; ++k) writeRow(json, pmp.PMPDEP, k, PMPCOM::NAREA);
    json.endArray();
    json.key("hp").beginArray();
    for (const HpPoint& point : results.input.log.hp) {
        json.beginObject();
        json.key("areaSquareMiles").value(point.area);
        json.key("depthsInches").values(point.depths);
        json.endObject();
    }
    json.endArray();
    // Here the order is turned round, one row per area, and the areas are the list pmp.areas and
    // not the PMPARE list above.
    json.key("increments").beginObject();
    json.key("areasSquareMiles");
    writeFirst(json, pmp.areas, PmpResults::kRows);
    json.key("depthsInches").beginArray();
    for (int i = 1; i <= PmpResults::kRows; ++i) writeRow(json, pmp.PMPINC, i, ISOHYT::NINC);
    json.endArray();
    json.endObject();
    json.endObject();
}

void writeBoundary(JsonWriter& json, const BasinResults& results) {
    const BoundaryResults& b = results.boundary;
    if (b.NBND <= 0) return json.null();
    // A count above MAXBND is cut to it, so that BX and BY are not read past their last point.
    const int n = std::min<int>(b.NBND, BASIN::MAXBND);
    json.beginObject();
    json.key("pointsMapUnits").beginArray();
    for (int i = 1; i <= n; ++i) writePoint(json, b.BX(i), b.BY(i));
    json.endArray();
    json.key("pointsMiles").beginArray();
    // Miles are map units times SCALE: x = 4 with a scale of 0.5 gives 2 miles.
    for (int i = 1; i <= n; ++i) writePoint(json, b.BX(i) * b.SCALE, b.BY(i) * b.SCALE);
    json.endArray();
    json.key("scaleMilesPerMapUnit").value(b.SCALE);
    json.key("areaSquareMiles");
    // Both branches are void calls, so the conditional serves as an if/else that puts exactly one
    // value after the key. The principal axis has its own flag, since it can be missing when the
    // area is known.
    b.measured ? json.value(b.BAREA) : json.null();
    json.key("centroidMapUnits");
    b.measured ? writePoint(json, b.xCentroid, b.yCentroid) : json.null();
    json.key("principalOrientationDegrees");
    b.principalAxisFound ? json.value(b.principalAxis) : json.null();
    json.endObject();
}

void writeScan(JsonWriter& json, const ScanRows& scan) {
    json.beginArray();
    // The rows count from 0, unlike the tables read with (i, j), and count is used as given, so it
    // must not exceed the rows held.
    for (int r = 0; r < scan.count; ++r) {
        const ScanRow& row = scan.rows[static_cast<std::size_t>(r)];
        json.beginObject();
        json.key("stormAreaSquareMiles").value(row.SA);
        json.key("orientationDegrees").value(row.ORIENT);
        json.key("averageDepthsInches").values(row.AVGDEP.values());
        json.key("peakSumInches").value(row.peakSum);
        json.endObject();
    }
    json.endArray();
}

void writeStorm(JsonWriter& json, const BasinResults& results) {
    const ChosenStorm& s = results.storm;
    if (!s.computed) return json.null();
    const auto isohyet = [&json, &s](int i) {
        json.beginObject();
        json.key("label").value(label(s, i));
        json.key("areaSquareMiles").value(s.ISOARE(i));
        json.key("semiMajorMiles").value(s.semiMajor(i));
        json.key("semiMinorMiles").value(s.semiMinor(i));
        json.key("areaInBasinSquareMiles").value(s.AREAIN(i));
        json.key("depthsInches");
        writeRow(json, s.DEPTH, i, ISOHYT::NINC);
        json.endObject();
    };
    const int rows = std::clamp<int>(s.NISO, 0, ISOHYT::NROWS);
    // The list of isohyets may be empty but the storm row is written regardless, so its lower
    // limit is 1: NISO = 0 and ISTM = 0 give an empty list and row 1.
    const int stormRow = std::clamp<int>(s.ISTM, 1, ISOHYT::NROWS);
    json.beginObject();
    json.key("areaSquareMiles").value(s.SA);
    json.key("orientationDegrees").value(s.ORIENT);
    json.key("preferredOrientationDegrees").value(s.PREFOR);
    json.key("centreMapUnits");
    writePoint(json, s.XSC, s.YSC);
    json.key("peakPeriods").value(int32_t{s.NPEAK});
    json.key("isohyets").beginArray();
    // The label defaults to row ISTM, but another listed row whose area equals SA exactly takes
    // its place, the last one if there are several. With ISTM = 5 and ISOARE(3) equal to SA, the
    // label is that of row 3 while the stormAreaRow object still shows row 5.
    int stormAreaRow = stormRow;
    for (int i = 1; i <= rows; ++i) {
        isohyet(i);
        if (i != stormRow && s.ISOARE(i) == s.SA) stormAreaRow = i;
    }
    json.endArray();
    json.key("stormAreaIsohyet").value(label(s, stormAreaRow));
    json.key("stormAreaRow");
    isohyet(stormRow);
    json.key("averageDepthsInches").values(s.AVGDEP.values());
    // Only the first NPEAK averages count: NPEAK = 3 with averages 10, 3, 2 and 1 gives 15.
    json.key("peakSumInches")
        .value(sumOfFirst(s.AVGDEP, std::clamp<int>(s.NPEAK, 0, ISOHYT::NINC)));
    json.key("boundaryStormFrameMiles").beginArray();
    for (int i = 1; i <= std::clamp<int>(s.NBND, 0, BASIN::MAXBND); ++i) {
        writePoint(json, s.XS(i), s.YS(i));
    }
    json.endArray();
    json.endObject();
}

void writeDepthDuration(JsonWriter& json, const BasinResults& results) {
    const TemporalResults& t = results.temporal;
    if (!t.distributed || !t.tabulated) return json.null();
    const ChosenStorm& s = results.storm;
    const int stormRow = std::clamp<int>(s.ISTM, 1, ISOHYT::NROWS);
    json.beginObject();
    json.key("durationsMinutes").beginArray();
    for (int c = 1; c <= NDUR; ++c) json.value(static_cast<int32_t>(DURMIN(c)));
    json.endArray();
    json.key("ratio1To6Hour").value(t.RATIO1);
    json.key("isohyets").beginArray();
    // The rows stop at the storm's own isohyet, so with ISTM = 4 rows 1 to 4 are written and the
    // fourth is the one marked stormArea. ISTM = 0 gives an empty list, although stormRow is then
    // 1.
    for (int i = 1; i <= std::clamp<int>(s.ISTM, 0, ISOHYT::NROWS); ++i) {
        json.beginObject();
        json.key("label").value(label(s, i));
        json.key("stormArea").value(i == stormRow);
        json.key("depthsInches");
        writeRow(json, t.DDTAB, i, NDUR);
        json.endObject();
    }
    json.endArray();
    json.key("averageDepthsInches").values(t.AVGDD.values());
    json.endObject();
}

void writeHyetograph(JsonWriter& json, const BasinResults& results) {
    const TemporalResults& t = results.temporal;
    if (!t.distributed) return json.null();
    writeSeries(json, t, t.HYET, results.database);
}

void writeSeries(JsonWriter& json, const TemporalResults& t, const Hyetograph& HYET,
                 const StoredStorm& db) {
    const int n = std::clamp<int>(t.interval.NORD, 0, MAXORD);
    const int32_t interval = t.interval.wholeMinutes;
    // Dates need both a request to store the series and a start day that could be read. Otherwise
    // start is null and the times key is left out, while minutesFromStart is written either way.
    const bool dated = db.asked && db.startKnown;
    json.beginObject();
    json.key("intervalMinutes").value(interval);
    json.key("depthMultiplier").value(t.DEPMUL);
    json.key("start");
    dated ? json.value(isoDateTime(db.startDay, 0)) : json.null();
    json.key("valuesInches");
    writeFirst(json, HYET, n);
    if (dated) {
        json.key("times").beginArray();
        IsoTimes times;
        // Counting from k = 1 puts each value at the end of its interval: at 15 minutes the third
        // value stands at 45. The product is formed in 64 bits so that a long interval cannot
        // overflow it.
        for (int k = 1; k <= n; ++k) json.value(times.at(db.startDay, int64_t{k} * interval));
        json.endArray();
    }
    json.key("minutesFromStart").beginArray();
    for (int k = 1; k <= n; ++k) json.value(int64_t{k} * interval);
    json.endArray();
    json.key("totalInches").value(sumOfFirst(HYET, n));
    json.endObject();
}

}  // namespace kavri
