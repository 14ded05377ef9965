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

ResultsJson numberOrNull(int32_t n) {
    return n != 0 ? ResultsJson(n) : ResultsJson(nullptr);
}

ResultsJson cardsJson(const PassLog& log) {
    ResultsJson cards = ResultsJson::array();
    for (const LoggedCard& card : log.cards) {
        ResultsJson fields = ResultsJson::array();
        for (std::size_t k = 0; k < kFields; ++k) {
            const std::size_t at = std::min(k * kFieldWidth, card.positions.size());
            fields.push_back(card.positions.substr(at, kFieldWidth));
        }
        cards.push_back({{"line", card.line}, {"code", card.code}, {"fields", std::move(fields)}});
    }
    return cards;
}

ResultsJson idLinesJson(const PassLog& log) {
    ResultsJson lines = ResultsJson::array();
    for (const LoggedCard& card : log.cards) {
        if (card.code == "ID") lines.push_back(std::string(trimRight(card.positions)));
    }
    return lines;
}

ResultsJson commentsJson(const std::vector<LoggedComment>& comments) {
    ResultsJson json = ResultsJson::array();
    for (const LoggedComment& comment : comments) {
        // line: the last card listed before the comment (0 at the deck's start).
        json.push_back({{"line", comment.beforeLine - 1},
                        {"beforeCardLine", comment.beforeLine},
                        {"text", comment.text}});
    }
    return json;
}

ResultsJson errorsJson(const PassLog& log) {
    ResultsJson errors = ResultsJson::array();
    for (const LoggedError& error : log.errors) {
        errors.push_back({{"number", numberOrNull(error.number)},
                          {"card", numberOrNull(error.card)},
                          {"lines", error.lines}});
    }
    return errors;
}

ResultsJson warningsJson(const std::vector<LoggedWarning>& warnings) {
    ResultsJson json = ResultsJson::array();
    for (const LoggedWarning& w : warnings) {
        json.push_back({{"line", numberOrNull(w.line)},
                        {"code", w.code},
                        {"field", numberOrNull(w.field)},
                        {"typed", w.typed},
                        {"value", w.hasValue ? ResultsJson(w.value) : ResultsJson(nullptr)},
                        {"kind", w.kind},
                        {"message", w.message}});
    }
    return json;
}

ResultsJson areaJson(const BasinResults& results) {
    const BoundaryResults& b = results.boundary;
    const bool known = b.measured || (b.NBND <= 0 && b.BAREA > 0.0f);
    return known ? ResultsJson(b.BAREA) : ResultsJson(nullptr);
}

ResultsJson punchJson(const PunchedCards& punched) {
    return ResultsJson(punched.cards);
}

ResultsJson databaseJson(const StoredStorm& db) {
    if (!db.asked) return nullptr;
    ResultsJson json;
    json["file"] = db.file;
    json["pathname"] = db.pathname.empty() ? ResultsJson(nullptr) : ResultsJson(db.pathname);
    json["stored"] = db.stored;
    return json;
}

ResultsJson subbasinJson(const BasinResults& results, const SubbasinResults& sub) {
    const int n = std::clamp<int>(sub.NBND, 0, BASIN::MAXBND);
    const float scale = results.boundary.SCALE;
    ResultsJson points = ResultsJson::array();
    ResultsJson miles = ResultsJson::array();
    for (int i = 1; i <= n; ++i) {
        points.push_back({sub.SX(i), sub.SY(i)});
        miles.push_back({sub.SX(i) * scale, sub.SY(i) * scale});
    }
    const ChosenStorm& s = results.storm;
    ResultsJson isohyets = ResultsJson::array();
    for (int i = 1; i <= std::clamp<int>(s.ISTM, 0, ISOHYT::NROWS); ++i) {
        isohyets.push_back({{"label", std::string(1, s.LABEL(i))},
                            {"areaSquareMiles", s.ISOARE(i)},
                            {"areaInSubbasinSquareMiles", sub.AREAIN(i)}});
    }
    ResultsJson json;
    json["name"] = std::string(trimRight(sub.SNAME));
    json["card"] = sub.card;
    json["outline"] = {{"pointsMapUnits", std::move(points)}, {"pointsMiles", std::move(miles)}};
    json["areaSquareMiles"] = sub.area > 0.0f ? ResultsJson(sub.area) : ResultsJson(nullptr);
    json["outsideBasin"] = sub.outside;
    json["computed"] = sub.computed;
    if (!sub.computed) return json;
    json["isohyets"] = std::move(isohyets);
    json["averageDepthsInches"] = sub.AVGDEP.values();
    if (sub.tabulated) {
        ResultsJson minutes = ResultsJson::array();
        for (int c = 1; c <= NDUR; ++c) minutes.push_back(static_cast<int>(DURMIN(c)));
        json["depthDuration"] = {{"durationsMinutes", std::move(minutes)},
                                 {"averageDepthsInches", sub.AVGDD.values()}};
    } else {
        json["depthDuration"] = nullptr;
    }
    json["hyetograph"] = seriesJson(results.temporal, sub.HYET, sub.database);
    json["punchCards"] = punchJson(sub.punched);
    json["database"] = databaseJson(sub.database);
    return json;
}

ResultsJson subbasinsJson(const BasinResults& results) {
    ResultsJson list = ResultsJson::array();
    for (const SubbasinResults& sub : results.subbasins) list.push_back(subbasinJson(results, sub));
    return list;
}

}  // namespace

ResultsJson basinJson(const BasinResults& results) {
    const PassLog& log = results.input.log;
    ResultsJson json;
    json["name"] = std::string(trimRight(results.BNAME));
    json["idLines"] = idLinesJson(log);
    json["cards"] = cardsJson(log);
    json["comments"] = commentsJson(results.input.comments);
    json["errors"] = errorsJson(log);
    json["warnings"] = warningsJson(log.warnings);
    json["computed"] = results.computed;
    json["areaSquareMiles"] = areaJson(results);
    json["pmp"] = pmpJson(results);
    json["boundary"] = boundaryJson(results);
    json["areaScan"] = scanJson(results.areaScan);
    json["orientationScan"] = scanJson(results.orientationScan);
    json["storm"] = stormJson(results);
    json["depthDuration"] = depthDurationJson(results);
    json["hyetograph"] = hyetographJson(results);
    json["punchCards"] = punchJson(results.punched);
    json["database"] = databaseJson(results.database);
    json["subbasins"] = subbasinsJson(results);
    return json;
}

}  // namespace kavri
