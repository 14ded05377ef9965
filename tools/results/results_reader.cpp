/*
 * Turns the JSON of a results file into a Results value, reading front to back with one JsonReader
 * that is handed down from function to function. Each record has a function that lists its keys
 * and stores each member as it arrives, in whatever order the file has them. A member left out
 * arrives as null after the others, so the read call chosen for a member decides whether it is
 * required: text() or number() refuses null, while the optional forms and the array forms accept
 * it. Checks that compare two members therefore wait until the whole object has been read. The
 * document function joins the records and checks the file's format and version, and parseResults
 * and readResults supply it with text, a stream or a file.
 */
#include "results/results_reader.h"

#include <cstring>
#include <memory>

#include "platform/file_queries.h"
#include "platform/input_file.h"

namespace kavri::results {

namespace {

using Keys = std::initializer_list<std::string_view>;

// Strips spaces from both ends, but not tabs or line breaks. For "  AB " the first non-blank is at
// 2 and the last at 3, so two characters from 2 are kept. An empty or all-blank string has no such
// position and gives "", which must be settled before the subtraction.
std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Reads an object of the given keys: member(key) for each.
template <class F>
void members(JsonReader& r, Keys keys, F&& member) {
    // The span points into the caller's braced list, which lives until this call returns, so the
    // keys must not be kept beyond it. A key added to a caller's list needs a branch of its own
    // ahead of the final else, because that else takes whichever key the earlier branches left.
    r.object(std::span<const std::string_view>(keys.begin(), keys.size()), std::forward<F>(member));
}

// Reads an array into a vector in file order, and null or a member left out into an empty one. The
// element function gets the same reader, placed at the element, and must read exactly that one
// value, or the reader is out of step for the next element. T cannot be deduced, so callers name
// it.
template <class T, class F>
std::vector<T> list(JsonReader& r, F&& element) {
    std::vector<T> out;
    r.array([&](std::size_t) { out.push_back(element(r)); });
    return out;
}

// Reads a required point. Null reads as an empty array and so fails the size check, just as [3] or
// [3, 4, 5] does; where a point may be missing, use optionalPoint.
Point point(JsonReader& r) {
    const std::vector<double> xy = r.numbers();
    if (xy.size() != 2) {
        r.fail("expected a point [x, y]");
    }
    return {xy[0], xy[1]};
}

// Reads a point that may be null or left out.
std::optional<Point> optionalPoint(JsonReader& r) {
    if (r.isNull()) {
        // isNull only looks ahead, so the null still has to be passed over before the reader can
        // go on to the next member.
        r.skip();
        return std::nullopt;
    }
    return point(r);
}

// Only the message is required. A missing code, typed or kind becomes an empty string, while line,
// field and value keep the difference between no number and 0.
Warning warning(JsonReader& r) {
    Warning w;
    members(r, {"line", "code", "field", "typed", "value", "kind", "message"},
            [&](std::string_view key) {
                if (key == "line") {
                    w.line = r.optionalInteger();
                } else if (key == "code") {
                    w.code = r.optionalText().value_or("");
                } else if (key == "field") {
                    w.field = r.optionalInteger();
                } else if (key == "typed") {
                    w.typed = r.optionalText().value_or("");
                } else if (key == "value") {
                    w.value = r.optionalNumber();
                } else if (key == "kind") {
                    w.kind = r.optionalText().value_or("");
                } else {
                    w.message = r.text();
                }
            });
    return w;
}

// The line and code are required; a card whose fields are null or left out has an empty list of
// them.
Card card(JsonReader& r) {
    Card c;
    members(r, {"line", "code", "fields"}, [&](std::string_view key) {
        if (key == "line") {
            c.line = r.integer();
        } else if (key == "code") {
            c.code = r.text();
        } else {
            c.fields = r.texts();
        }
    });
    return c;
}

Comment comment(JsonReader& r) {
    Comment c;
    members(r, {"line", "text"}, [&](std::string_view key) {
        if (key == "line") {
            c.line = r.optionalInteger().value_or(0);
        } else {
            c.text = r.text();
        }
    });
    return c;
}

// An error without a number gets number 0, and lines left out give an empty list.
BasinError basinError(JsonReader& r) {
    BasinError e;
    members(r, {"number", "lines"}, [&](std::string_view key) {
        if (key == "number") {
            e.number = r.optionalInteger().value_or(0);
        } else {
            e.lines = r.texts();
        }
    });
    return e;
}

// Reads a table of depths with a row for each duration and a column for each area, plus the hp
// points, which have one depth for each duration. With 3 durations and 2 areas, depthsInches must
// hold 3 rows of 2 numbers, and each hp point 3 depths.
Pmp pmp(JsonReader& r) {
    Pmp p;
    members(r, {"durationsHours", "areasSquareMiles", "depthsInches", "hp"},
            [&](std::string_view key) {
                if (key == "durationsHours") {
                    p.durationsHours = r.numbers();
                } else if (key == "areasSquareMiles") {
                    p.areasSquareMiles = r.numbers();
                } else if (key == "depthsInches") {
                    // A null row reads as an empty one here and is then caught by the row length
                    // check below, unless there are no areas at all.
                    p.depthsInches =
                        list<std::vector<double>>(r, [](JsonReader& e) { return e.numbers(); });
                } else {
                    p.hp = list<Pmp::HpPoint>(r, [](JsonReader& e) {
                        Pmp::HpPoint h;
                        // Here e is the same reader as r, now placed inside one element of hp, so
                        // an error names that element.
                        members(e, {"areaSquareMiles", "depthsInches"}, [&](std::string_view k) {
                            if (k == "areaSquareMiles") {
                                h.areaSquareMiles = e.number();
                            } else {
                                h.depthsInches = e.numbers();
                            }
                        });
                        return h;
                    });
                }
            });
    // The members may come in any order, so the sizes can be compared only now. By this time the
    // reader stands at the whole object, and failAt adds the path down to the member at fault.
    // Arrays that are all left out have size 0 and agree.
    if (p.depthsInches.size() != p.durationsHours.size()) {
        r.failAt("depthsInches", "expected one row per duration");
    }
    // Checks each row by itself so that the error can name it: a short second row is reported at
    // "depthsInches/1".
    for (std::size_t k = 0; k < p.depthsInches.size(); ++k) {
        if (p.depthsInches[k].size() != p.areasSquareMiles.size()) {
            r.failAt("depthsInches/" + std::to_string(k), "expected one depth per area");
        }
    }
    for (std::size_t k = 0; k < p.hp.size(); ++k) {
        if (p.hp[k].depthsInches.size() != p.durationsHours.size()) {
            r.failAt("hp/" + std::to_string(k) + "/depthsInches",
                     "expected one depth per duration");
        }
    }
    return p;
}

// Only the scale is required. A missing area becomes 0, while a missing centroid or orientation
// stays without a value.
Boundary boundary(JsonReader& r) {
    Boundary b;
    members(r,
            {"pointsMapUnits", "scaleMilesPerMapUnit", "areaSquareMiles", "centroidMapUnits",
             "principalOrientationDegrees"},
            [&](std::string_view key) {
                if (key == "pointsMapUnits") {
                    b.pointsMapUnits = list<Point>(r, point);
                } else if (key == "scaleMilesPerMapUnit") {
                    b.scaleMilesPerMapUnit = r.number();
                    // Written as "not above 0" so that 0, negative numbers and anything that does
                    // not compare are all refused. Checked inside the member call, while the
                    // reader still stands at this member and the error can point to it.
                    if (!(b.scaleMilesPerMapUnit > 0)) {
                        r.fail("expected a scale above 0");
                    }
                } else if (key == "areaSquareMiles") {
                    b.areaSquareMiles = r.optionalNumber().value_or(0);
                } else if (key == "centroidMapUnits") {
                    b.centroidMapUnits = optionalPoint(r);
                } else {
                    b.principalOrientationDegrees = r.optionalNumber();
                }
            });
    return b;
}

// The storm area and the orientation identify the row and must be numbers. The peak sum and the
// average depths are results, so null there becomes NaN and keeps its place in the array; code
// that uses them must expect NaN.
ScanRow scanRow(JsonReader& r) {
    ScanRow s;
    members(r,
            {"stormAreaSquareMiles", "orientationDegrees", "peakSumInches", "averageDepthsInches"},
            [&](std::string_view key) {
                if (key == "stormAreaSquareMiles") {
                    s.stormAreaSquareMiles = r.number();
                } else if (key == "orientationDegrees") {
                    s.orientationDegrees = r.number();
                } else if (key == "peakSumInches") {
                    s.peakSumInches = r.numberOrNaN();
                } else {
                    s.averageDepthsInches = r.numbersOrNaN();
                }
            });
    return s;
}

// The label and the four measures are required. A null among the depths becomes NaN, so the later
// depths keep their positions.
Isohyet isohyet(JsonReader& r) {
    Isohyet i;
    members(r,
            {"label", "areaSquareMiles", "semiMajorMiles", "semiMinorMiles",
             "areaInBasinSquareMiles", "depthsInches"},
            [&](std::string_view key) {
                if (key == "label") {
                    i.label = r.text();
                } else if (key == "areaSquareMiles") {
                    i.areaSquareMiles = r.number();
                } else if (key == "semiMajorMiles") {
                    i.semiMajorMiles = r.number();
                } else if (key == "semiMinorMiles") {
                    i.semiMinorMiles = r.number();
                } else if (key == "areaInBasinSquareMiles") {
                    i.areaInBasinSquareMiles = r.number();
                } else {
                    i.depthsInches = r.numbersOrNaN();
                }
            });
    return i;
}

// The area, orientation, centre and number of peak periods are required. The preferred
// orientation, the storm area row and its isohyet label may be missing, and depths that could not
// be computed become NaN.
Storm storm(JsonReader& r) {
    Storm s;
    members(r,
            {"areaSquareMiles", "orientationDegrees", "preferredOrientationDegrees",
             "centreMapUnits", "peakPeriods", "isohyets", "stormAreaRow", "stormAreaIsohyet",
             "averageDepthsInches", "peakSumInches"},
            [&](std::string_view key) {
                if (key == "areaSquareMiles") {
                    s.areaSquareMiles = r.number();
                } else if (key == "orientationDegrees") {
                    s.orientationDegrees = r.number();
                } else if (key == "preferredOrientationDegrees") {
                    s.preferredOrientationDegrees = r.optionalNumber();
                } else if (key == "centreMapUnits") {
                    s.centreMapUnits = point(r);
                } else if (key == "peakPeriods") {
                    s.peakPeriods = r.integer();
                } else if (key == "isohyets") {
                    s.isohyets = list<Isohyet>(r, isohyet);
                } else if (key == "stormAreaRow") {
                    // Null leaves stormAreaRow as a new Storm has it. Reading the null with
                    // isohyet would fail instead, since it would treat every member as missing and
                    // ask for a label.
                    if (r.isNull()) {
                        r.skip();
                    } else {
                        s.stormAreaRow = isohyet(r);
                    }
                } else if (key == "stormAreaIsohyet") {
                    s.stormAreaIsohyet = r.optionalText().value_or("");
                } else if (key == "averageDepthsInches") {
                    s.averageDepthsInches = r.numbersOrNaN();
                } else {
                    s.peakSumInches = r.numberOrNaN();
                }
            });
    return s;
}

// Reads the durations together with one row of depths per isohyet. In each row the label is
// required, a missing stormArea means false, and a null depth becomes NaN.
DepthDuration depthDuration(JsonReader& r) {
    DepthDuration d;
    members(r, {"durationsMinutes", "ratio1To6Hour", "isohyets", "averageDepthsInches"},
            [&](std::string_view key) {
                if (key == "durationsMinutes") {
                    d.durationsMinutes = r.numbers();
                } else if (key == "ratio1To6Hour") {
                    d.ratio1To6Hour = r.optionalNumber();
                } else if (key == "isohyets") {
                    d.isohyets = list<DepthDuration::Row>(r, [](JsonReader& e) {
                        DepthDuration::Row row;
                        members(e, {"label", "stormArea", "depthsInches"}, [&](std::string_view k) {
                            if (k == "label") {
                                row.label = e.text();
                            } else if (k == "stormArea") {
                                row.stormArea = e.optionalBoolean().value_or(false);
                            } else {
                                row.depthsInches = e.numbersOrNaN();
                            }
                        });
                        return row;
                    });
                } else {
                    d.averageDepthsInches = r.numbersOrNaN();
                }
            });
    return d;
}

// Reads the series of values with their times. The interval is required, and null values become
// NaN but still count towards the length the times are compared with.
Hyetograph hyetograph(JsonReader& r) {
    Hyetograph h;
    members(
        r, {"intervalMinutes", "start", "valuesInches", "times", "minutesFromStart", "totalInches"},
        [&](std::string_view key) {
            if (key == "intervalMinutes") {
                h.intervalMinutes = r.number();
                // Refuses 0 as well as negative intervals, at once, so that the error points to
                // this member.
                if (!(h.intervalMinutes > 0)) {
                    r.fail("expected an interval above 0");
                }
            } else if (key == "start") {
                h.start = r.optionalText();
            } else if (key == "valuesInches") {
                h.valuesInches = r.numbersOrNaN();
            } else if (key == "times") {
                h.times = r.texts();
            } else if (key == "minutesFromStart") {
                h.minutesFromStart = r.numbers();
            } else {
                h.totalInches = r.numberOrNaN();
            }
        });
    // The minutes are compulsory whenever there are values: 4 values need 4 of them, and leaving
    // the member out fails unless valuesInches is empty too.
    if (h.minutesFromStart.size() != h.valuesInches.size()) {
        r.failAt("minutesFromStart", "expected one time per value");
    }
    // The times as text may be left out altogether, but if there are some, their number must
    // match: with 4 values, 0 or 4 times pass and 3 fail.
    if (!h.times.empty() && h.times.size() != h.valuesInches.size()) {
        r.failAt("times", "expected one time per value");
    }
    return h;
}

// The file and the stored flag are required; the pathname has no value when it is null or left
// out.
DatabaseRecord databaseRecord(JsonReader& r) {
    DatabaseRecord d;
    members(r, {"file", "pathname", "stored"}, [&](std::string_view key) {
        if (key == "file") {
            d.file = r.text();
        } else if (key == "pathname") {
            d.pathname = r.optionalText();
        } else {
            d.stored = r.boolean();
        }
    });
    return d;
}

// Both texts are required. The conditional picks the field itself, not a copy, so the text read is
// stored in g.
Georeference georeference(JsonReader& r) {
    Georeference g;
    members(r, {"sourceCrs", "plane"},
            [&](std::string_view key) { (key == "sourceCrs" ? g.sourceCrs : g.plane) = r.text(); });
    return g;
}

// An object where one may stand, or null.
template <class T>
std::optional<T> optional(JsonReader& r, T (*read)(JsonReader&)) {
    // Null has to be caught before read is called: the record functions take a null object as one
    // with all its members missing, and would then either fail on a required member or return an
    // empty record instead of no value.
    if (r.isNull()) {
        r.skip();
        return std::nullopt;
    }
    return read(r);
}

// A subbasin: every member is read, those of a subbasin not computed are
// absent and read as none.
Subbasin subbasin(JsonReader& r) {
    Subbasin s;
    members(r,
            {"name", "card", "outline", "areaSquareMiles", "outsideBasin", "computed", "isohyets",
             "averageDepthsInches", "depthDuration", "hyetograph", "punchCards", "database"},
            [&](std::string_view key) {
                if (key == "name") {
                    s.name = trimmed(r.text());
                } else if (key == "card") {
                    s.card = r.optionalInteger().value_or(0);
                } else if (key == "outline") {
                    // If the outline is null or left out, both of its members still arrive as
                    // null, so both lists of points end up empty.
                    members(r, {"pointsMapUnits", "pointsMiles"}, [&](std::string_view k) {
                        (k == "pointsMapUnits" ? s.outlineMapUnits : s.outlineMiles) =
                            list<Point>(r, point);
                    });
                } else if (key == "areaSquareMiles") {
                    s.areaSquareMiles = r.optionalNumber();
                } else if (key == "outsideBasin") {
                    s.outsideBasin = r.optionalBoolean().value_or(false);
                } else if (key == "computed") {
                    s.computed = r.optionalBoolean().value_or(false);
                } else if (key == "isohyets") {
                    // Only the label is required; an area that is null or left out becomes NaN,
                    // not 0.
                    s.isohyets = list<Subbasin::IsohyetArea>(r, [](JsonReader& e) {
                        Subbasin::IsohyetArea a;
                        members(e, {"label", "areaSquareMiles", "areaInSubbasinSquareMiles"},
                                [&](std::string_view k) {
                                    if (k == "label") {
                                        a.label = e.text();
                                    } else if (k == "areaSquareMiles") {
                                        a.areaSquareMiles = e.numberOrNaN();
                                    } else {
                                        a.areaInSubbasinSquareMiles = e.numberOrNaN();
                                    }
                                });
                        return a;
                    });
                } else if (key == "averageDepthsInches") {
                    s.averageDepthsInches = r.numbersOrNaN();
                } else if (key == "depthDuration") {
                    s.depthDuration = optional(r, depthDuration);
                } else if (key == "hyetograph") {
                    s.hyetograph = optional(r, hyetograph);
                } else if (key == "punchCards") {
                    s.punchCards = r.texts();
                } else {
                    s.database = optional(r, databaseRecord);
                }
            });
    return s;
}

// The parts a basin has only when it was computed.
bool computedPart(std::string_view key) {
    // Names the keys that do not depend on the computation, so any other key counts as a computed
    // part. A key added to the list in basin must be added here too, unless computedMember reads
    // it.
    return key != "name" && key != "idLines" && key != "cards" && key != "comments" &&
           key != "errors" && key != "warnings" && key != "georeference" && key != "computed";
}

// Reads one computed part into b, either straight from the file or from text that basin set aside.
// Every branch accepts null, which it must, because a computed basin may lack any of these parts
// and each one left out still arrives here as null. The final else reads stormCentreLonLat.
void computedMember(JsonReader& r, std::string_view key, Basin& b) {
    if (key == "areaSquareMiles") {
        b.areaSquareMiles = r.optionalNumber();
    } else if (key == "pmp") {
        b.pmp = optional(r, pmp);
    } else if (key == "boundary") {
        b.boundary = optional(r, boundary);
    } else if (key == "areaScan") {
        b.areaScan = list<ScanRow>(r, scanRow);
    } else if (key == "orientationScan") {
        b.orientationScan = list<ScanRow>(r, scanRow);
    } else if (key == "storm") {
        b.storm = optional(r, storm);
    } else if (key == "depthDuration") {
        b.depthDuration = optional(r, depthDuration);
    } else if (key == "hyetograph") {
        b.hyetograph = optional(r, hyetograph);
    } else if (key == "punchCards") {
        b.punchCards = r.texts();
    } else if (key == "database") {
        b.database = optional(r, databaseRecord);
    } else if (key == "subbasins") {
        b.subbasins = list<Subbasin>(r, subbasin);
    } else {
        b.stormCentreLonLat = optionalPoint(r);
    }
}

// The deck number passed in is provisional, since document sets it again once the whole deck has
// been read.
Basin basin(JsonReader& r, int deck) {
    Basin b;
    b.deck = deck;
    // Has three states: no value while "computed" has not been read, then true or false. They
    // decide whether a computed part is set aside, read or skipped.
    std::optional<bool> computed;
    // Computed parts that come before "computed" (a file with sorted keys)
    // wait as text until it is known whether they are read.
    std::vector<std::pair<std::string, std::string>> waiting;
    members(r,
            {"name",
             "idLines",
             "cards",
             "comments",
             "errors",
             "warnings",
             "georeference",
             "computed",
             "areaSquareMiles",
             "pmp",
             "boundary",
             "areaScan",
             "orientationScan",
             "storm",
             "depthDuration",
             "hyetograph",
             "punchCards",
             "database",
             "stormCentreLonLat",
             "subbasins"},
            [&](std::string_view key) {
                if (computedPart(key)) {
                    // What a basin that was not computed holds beyond its cards,
                    // errors and warnings is not read, and may be cut short.
                    if (!computed) {
                        // Keeps the raw text without checking that it has the expected shape. Only
                        // parts that stand before "computed" in the file come here: parts left out
                        // are handed over after all those present, and by then "computed" is
                        // known. The key is stored as a string of its own.
                        waiting.emplace_back(key, r.capture());
                    } else if (*computed) {
                        computedMember(r, key, b);
                    } else {
                        r.skip();
                    }
                } else if (key == "name") {
                    b.name = trimmed(r.text());
                } else if (key == "idLines") {
                    b.idLines = r.texts();
                } else if (key == "cards") {
                    b.cards = list<Card>(r, card);
                } else if (key == "comments") {
                    b.comments = list<Comment>(r, comment);
                } else if (key == "errors") {
                    b.errors = list<BasinError>(r, basinError);
                } else if (key == "warnings") {
                    b.warnings = list<Warning>(r, warning);
                } else if (key == "georeference") {
                    b.georeference = optional(r, georeference);
                } else {
                    // Required: null or a missing member is an error, not a quiet false.
                    computed = r.boolean();
                }
            });
    b.computed = computed.value_or(false);
    // For a basin that was not computed, the waiting texts are dropped unread, just as its later
    // parts were skipped. For {"areaSquareMiles": 12, "computed": true} the text "12" waits until
    // here and is then read as the area.
    if (b.computed) {
        for (const auto& [key, text] : waiting) {
            // Must be built while r still stands at this basin, since it takes its place from r;
            // an error inside the part then names the same pointer as if it had been read
            // directly.
            JsonReader part(text, r, key);
            computedMember(part, key, b);
        }
    }
    return b;
}

// Fills the caller's Run instead of returning a new one, because document stores the program's
// name and version in the same Run, and "program" may come before or after "run".
void run(JsonReader& r, Run& out) {
    members(r,
            {"date", "time", "input", "tables", "exitStatus", "strict", "warningCount", "warnings"},
            [&](std::string_view key) {
                if (key == "date") {
                    out.date = r.optionalText().value_or("");
                } else if (key == "time") {
                    out.time = r.optionalText().value_or("");
                } else if (key == "input") {
                    out.input = r.optionalText().value_or("");
                } else if (key == "tables") {
                    // With tables null or left out, both members arrive as null and neither the
                    // file nor its sha256 gets a value.
                    members(r, {"file", "sha256"}, [&](std::string_view k) {
                        (k == "file" ? out.tablesFile : out.tablesSha256) = r.optionalText();
                    });
                } else if (key == "exitStatus") {
                    out.exitStatus = r.optionalInteger();
                } else if (key == "strict") {
                    out.strict = r.optionalBoolean();
                } else if (key == "warningCount") {
                    out.warningCount = r.optionalInteger();
                } else {
                    out.warnings = list<Warning>(r, warning);
                }
            });
}

// Reads the whole top-level object. The head ("format" and "formatVersion") is checked before the
// decks when "format" has been seen by then, and in any case at the end.
Results document(JsonReader& r) {
    // A number, text or array at the top is valid JSON but no results file. It is read to its end
    // first, so that text which is not JSON at all is reported as that instead.
    if (r.peek() != JsonReader::Type::kObject) {
        r.skip();
        r.finish();
        throw ResultsError("not a kavri results file (its \"format\" is not \"kavri-results\")");
    }
    Results results;
    bool isResults = false;
    std::optional<int> version;
    // A fault in the decks of a file that is no results file, or of another
    // version, is reported as that when "format" and "formatVersion" come
    // first, as kavri writes them; otherwise they are checked at the end.
    const auto checkHead = [&] {
        // The format is tested before the version, so a file of some other kind is not reported as
        // having a wrong version.
        if (!isResults) {
            throw ResultsError(
                "not a kavri results file (its \"format\" is not \"kavri-results\")");
        }
        if (!version) {
            r.failAt("formatVersion", "expected a number");
        }
        // Version 2 only added keys (subbasins), so both read alike.
        if (*version < 1 || *version > kResultsFormatVersion) {
            throw ResultsError("format version " + std::to_string(*version) +
                               "; this program reads versions 1 to " +
                               std::to_string(kResultsFormatVersion));
        }
    };
    bool sawDecks = false;
    bool sawFormat = false;
    results.run.programName = "kavri";
    members(r, {"format", "formatVersion", "program", "run", "decks"}, [&](std::string_view key) {
        if (key == "format") {
            sawFormat = !r.isNull();
            // Text is asked for only if there is some: with "format": 7, text() would complain
            // about the type, whereas skipping the value leaves isResults false and checkHead
            // reports that this is no results file.
            if (r.peek() == JsonReader::Type::kString) {
                isResults = r.text() == "kavri-results";
            } else {
                r.skip();
            }
        } else if (key == "formatVersion") {
            version = r.optionalInteger();
        } else if (key == "program") {
            members(r, {"name", "version"}, [&](std::string_view k) {
                // Both members are read the same way, so the value is taken before the key is
                // tested. A missing name becomes "kavri", a missing version an empty string.
                const std::optional<std::string> t = r.optionalText();
                if (k == "name") {
                    results.run.programName = t.value_or("kavri");
                } else {
                    results.run.programVersion = t.value_or("");
                }
            });
        } else if (key == "run") {
            run(r, results.run);
        } else {
            // Null or missing decks are no error and give results without basins; the head is
            // still checked at the end.
            if (r.isNull()) {
                r.skip();
                return;
            }
            if (sawFormat) {
                checkHead();
            }
            sawDecks = true;
            r.array([&](std::size_t d) {
                // A deck without a number, or with null for it, is numbered by its place from 1:
                // the element at index 0 becomes deck 1.
                int number = static_cast<int>(d) + 1;
                // The basins of all decks go into one list, so this marks where the current deck
                // begins. If the first deck had 3 basins, the second starts at 3 and the loop
                // below renumbers from there, leaving the first deck's basins alone. An index
                // stays valid when the list grows, as an iterator might not.
                const std::size_t first = results.basins.size();
                members(r, {"number", "basins"}, [&](std::string_view k) {
                    if (k == "number") {
                        number = r.optionalInteger().value_or(number);
                    } else {
                        r.array([&](std::size_t) { results.basins.push_back(basin(r, number)); });
                    }
                });
                // The deck's number may follow its basins.
                for (std::size_t k = first; k < results.basins.size(); ++k) {
                    results.basins[k].deck = number;
                }
            });
        }
    });
    // Comes before the head check, so that text after the object is reported as an error in the
    // JSON, whatever the format says.
    r.finish();
    // Covers files whose decks came before "format" or were missing, for which the head has not
    // been checked yet.
    checkHead();
    return results;
}

}  // namespace

// Reads from text already in memory. An error leaves as an exception, so a caller gets complete
// results or none.
Results parseResults(std::string_view text) {
    JsonReader r(text);
    return document(r);
}

// Reads block by block, so the whole text need not be in memory at once; basin parts that come
// before "computed" are the exception and are held as text.
Results parseResults(std::istream& in, std::size_t blockBytes) {
    JsonReader r(in, blockBytes);
    return document(r);
}

// Reads the file at the path. The messages thrown here speak of "it" and do not contain the path,
// so a caller that reports them should add it.
Results readResults(const std::string& path) {
    // Tested before opening because on POSIX systems a directory can often be opened for reading
    // and fails only when it is read, which would give a less helpful error.
    if (isDirectory(path)) {
        throw ResultsError("it is a directory");
    }
    int error = 0;
    // The pointer owns the stream and keeps it open until parsing has ended. When there is no
    // stream, error holds the system's error number, which strerror turns into words.
    const std::unique_ptr<std::istream> in = openInputFile(path, error);
    if (!in) {
        throw ResultsError("cannot open it: " + std::string(std::strerror(error)));
    }
    return parseResults(*in);
}

}  // namespace kavri::results
