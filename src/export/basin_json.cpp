/*
 * Writes one basin pass as a JSON object, from the cards read to the subbasins and the place on
 * the earth. writeBasin fixes the order of the keys and calls a helper for each section, some of
 * them here and the storm sections from storm_json. All of them write to the same JsonWriter, so
 * each key must be followed by exactly one value and each begin by its end. Values that are not
 * known are mostly written as null, so a reader can tell them from real zeros.
 */
#include "export/basin_json.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/text.h"
#include "export/storm_json.h"

namespace kavri {

namespace {

constexpr std::size_t kFieldWidth = 8;
constexpr std::size_t kFields = 10;

// Zero stands for "none" in the logged numbers, such as a warning tied to no card line, and
// becomes null.
void numberOrNull(JsonWriter& json, int32_t n) {
    n != 0 ? json.value(n) : json.null();
}

void writeCards(JsonWriter& json, const PassLog& log) {
    json.beginArray();
    for (const LoggedCard& card : log.cards) {
        json.beginObject();
        json.key("line").value(card.line);
        json.key("code").value(card.code);
        json.key("fields").beginArray();
        const std::string_view positions = card.positions;
        for (std::size_t k = 0; k < kFields; ++k) {
            // Capping the start keeps substr in range on short cards, so ten fields always come
            // out. With 20 characters, fields 0 and 1 are full, field 2 starts at 16 and gets 4
            // characters, and from field 3 on the start is 20 and the text empty.
            const std::size_t at = std::min(k * kFieldWidth, positions.size());
            json.value(positions.substr(at, kFieldWidth));
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
}

void writeIdLines(JsonWriter& json, const PassLog& log) {
    json.beginArray();
    for (const LoggedCard& card : log.cards) {
        // ID lines also appear in the cards array; here they are whole and without trailing
        // blanks, not cut into fields.
        if (card.code == "ID") json.value(trimRight(card.positions));
    }
    json.endArray();
}

void writeComments(JsonWriter& json, const std::vector<LoggedComment>& comments) {
    json.beginArray();
    for (const LoggedComment& comment : comments) {
        // line: the last card listed before the comment (0 at the deck's start).
        json.beginObject();
        json.key("line").value(comment.beforeLine - 1);
        json.key("beforeCardLine").value(comment.beforeLine);
        json.key("text").value(comment.text);
        json.endObject();
    }
    json.endArray();
}

void writeErrors(JsonWriter& json, const PassLog& log) {
    json.beginArray();
    for (const LoggedError& error : log.errors) {
        json.beginObject();
        json.key("number");
        numberOrNull(json, error.number);
        json.key("card");
        numberOrNull(json, error.card);
        json.key("lines").beginArray();
        for (const std::string& line : error.lines) json.value(line);
        json.endArray();
        json.endObject();
    }
    json.endArray();
}

void writeWarnings(JsonWriter& json, const std::vector<LoggedWarning>& warnings) {
    json.beginArray();
    for (const LoggedWarning& w : warnings) {
        json.beginObject();
        json.key("line");
        numberOrNull(json, w.line);
        json.key("code").value(w.code);
        json.key("field");
        numberOrNull(json, w.field);
        json.key("typed").value(w.typed);
        json.key("value");
        // A flag decides here, not the value itself, because 0 can be a genuine value and must not
        // turn into null.
        w.hasValue ? json.value(w.value) : json.null();
        json.key("kind").value(w.kind);
        json.key("message").value(w.message);
        json.endObject();
    }
    json.endArray();
}

void writeArea(JsonWriter& json, const BasinResults& results) {
    const BoundaryResults& b = results.boundary;
    // The area counts as known when it was measured from the outline, or when there is no outline
    // and a positive area is present. With NBND 0 and BAREA 250 the result is 250; with NBND 12
    // and no measurement it is null, whatever BAREA holds.
    const bool known = b.measured || (b.NBND <= 0 && b.BAREA > 0.0f);
    known ? json.value(b.BAREA) : json.null();
}

void writeDatabase(JsonWriter& json, const StoredStorm& db) {
    // A store that was not asked for is null as a whole, which differs from one that was asked for
    // and has "stored" false.
    if (!db.asked) return json.null();
    json.beginObject();
    json.key("file").value(db.file);
    json.key("pathname");
    db.pathname.empty() ? json.null() : json.value(db.pathname);
    json.key("stored").value(db.stored);
    // This key is left out when there was no refusal, while "pathname" is present and null when
    // empty.
    if (!db.refusal.empty()) json.key("refusal").value(db.refusal);
    json.endObject();
}

// Needs the basin's results as well as the subbasin's own, since the map scale, the storm's
// isohyets and the time intervals are held once for the basin.
void writeSubbasin(JsonWriter& json, const BasinResults& results, const SubbasinResults& sub) {
    // The clamp keeps the loops below inside the SX and SY arrays; a negative count gives empty
    // point lists.
    const int n = std::clamp<int>(sub.NBND, 0, BASIN::MAXBND);
    const float scale = results.boundary.SCALE;
    const ChosenStorm& s = results.storm;
    json.beginObject();
    json.key("name").value(trimRight(sub.SNAME));
    json.key("card").value(int32_t{sub.card});
    json.key("outline").beginObject();
    json.key("pointsMapUnits").beginArray();
    for (int i = 1; i <= n; ++i) {
        json.beginArray();
        json.value(sub.SX(i));
        json.value(sub.SY(i));
        json.endArray();
    }
    json.endArray();
    json.key("pointsMiles").beginArray();
    for (int i = 1; i <= n; ++i) {
        json.beginArray();
        // The scale turns map units into miles: a coordinate of 2.5 at scale 10 is written as 25.
        json.value(sub.SX(i) * scale);
        json.value(sub.SY(i) * scale);
        json.endArray();
    }
    json.endArray();
    json.endObject();
    json.key("areaSquareMiles");
    sub.area > 0.0f ? json.value(sub.area) : json.null();
    json.key("outsideBasin").value(sub.outside);
    json.key("computed").value(sub.computed);
    // The keys in this block are absent, not null, for a subbasin that was not computed, so
    // readers should look at "computed" first.
    if (sub.computed) {
        json.key("isohyets").beginArray();
        // Index i must mean the same isohyet in the storm and in AREAIN, as the label and whole
        // area come from the one and the share inside the subbasin from the other.
        for (int i = 1; i <= std::clamp<int>(s.ISTM, 0, ISOHYT::NROWS); ++i) {
            json.beginObject();
            // The label is a single character with no terminator behind it, so the length 1 has to
            // be given.
            json.key("label").value(std::string_view(&s.LABEL(i), 1));
            json.key("areaSquareMiles").value(s.ISOARE(i));
            json.key("areaInSubbasinSquareMiles").value(sub.AREAIN(i));
            json.endObject();
        }
        json.endArray();
        json.key("averageDepthsInches").values(sub.AVGDEP.values());
        json.key("depthDuration");
        if (sub.tabulated) {
            json.beginObject();
            json.key("durationsMinutes").beginArray();
            for (int c = 1; c <= NDUR; ++c) json.value(static_cast<int32_t>(DURMIN(c)));
            json.endArray();
            json.key("averageDepthsInches").values(sub.AVGDD.values());
            json.endObject();
        } else {
            json.null();
        }
        json.key("hyetograph");
        // The basin's temporal results are passed with the subbasin's own values and its own
        // database outcome.
        writeSeries(json, results.temporal, sub.HYET, sub.database);
        json.key("punchCards").beginArray();
        for (const std::string& card : sub.punched.cards) json.value(card);
        json.endArray();
        json.key("database");
        writeDatabase(json, sub.database);
    }
    json.endObject();
}

void writePlace(JsonWriter& json, const BasinPlace& place) {
    // Both place keys are left out when their value is absent, so a basin without a georeference
    // gains no extra keys.
    if (place.georeference) {
        json.key("georeference").beginObject();
        json.key("sourceCrs").value(place.georeference->sourceCrs);
        json.key("plane").value(place.georeference->plane);
        json.endObject();
    }
    // Degrees in double precision (the document's other numbers are REALs).
    if (place.stormCentreLonLat) json.key("stormCentreLonLat").values(*place.stormCentreLonLat);
}

}  // namespace

// The sections are written whether or not the basin was computed, so the object keeps its main
// keys for a failed pass too. The caller must have positioned the writer where a value may stand.
// The exports must have run before, since the punched cards and database outcomes are copied from
// the results.
void writeBasin(JsonWriter& json, const BasinResults& results, const BasinPlace& place) {
    const PassLog& log = results.input.log;
    json.beginObject();
    json.key("name").value(trimRight(results.BNAME));
    json.key("idLines");
    writeIdLines(json, log);
    json.key("cards");
    writeCards(json, log);
    json.key("comments");
    writeComments(json, results.input.comments);
    json.key("errors");
    writeErrors(json, log);
    json.key("warnings");
    writeWarnings(json, log.warnings);
    json.key("computed").value(results.computed);
    json.key("areaSquareMiles");
    writeArea(json, results);
    json.key("pmp");
    writePmp(json, results);
    json.key("boundary");
    writeBoundary(json, results);
    json.key("areaScan");
    writeScan(json, results.areaScan);
    json.key("orientationScan");
    writeScan(json, results.orientationScan);
    json.key("storm");
    writeStorm(json, results);
    json.key("depthDuration");
    writeDepthDuration(json, results);
    json.key("hyetograph");
    writeHyetograph(json, results);
    json.key("punchCards").beginArray();
    for (const std::string& card : results.punched.cards) json.value(card);
    json.endArray();
    json.key("database");
    writeDatabase(json, results.database);
    json.key("subbasins").beginArray();
    for (const SubbasinResults& sub : results.subbasins) writeSubbasin(json, results, sub);
    json.endArray();
    writePlace(json, place);
    json.endObject();
}

}  // namespace kavri
