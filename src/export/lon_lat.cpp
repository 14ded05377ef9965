/*
 * Converts map coordinates to longitude and latitude through PROJ functions found at run time.
 * of() first makes sure of the library and context (load), then of a transformation for the
 * georeference (prepare), and only then transforms the point. Both steps remember failure as well
 * as success, so repeated points do not repeat a failed attempt.
 */
#include "export/lon_lat.h"

#include <cmath>

#include "export/proj_library.h"

namespace kavri {

namespace {

// A plane given as a PROJ string is taken as a CRS.
std::string asCrs(const std::string& plane) {
    // PROJ reads a bare +proj string as a coordinate operation, not a CRS, unless it carries
    // +type=crs.
    if (plane.find("+proj=") == std::string::npos || plane.find("+type=crs") != std::string::npos) {
        return plane;
    }
    return plane + " +type=crs";
}

}  // namespace

LonLat::LonLat() : LonLat(projLibraryName()) {}

LonLat::LonLat(std::string library) : libraryName_(std::move(library)) {}

LonLat::~LonLat() {
    // The transformation goes before its context, and both before library_, whose code they need;
    // members are destroyed only after this body.
    drop();
    if (context_ != nullptr) library_->functions()->contextDestroy(context_);
}

bool LonLat::load() {
    // library_ is set even when loading fails, so the load is tried once per object.
    if (library_ == nullptr) {
        library_ = std::make_unique<ProjLibrary>(libraryName_);
        const ProjFunctions* proj = library_->functions();
        if (proj != nullptr) context_ = proj->contextCreate();
        // Messages of PROJ stay out of standard error: a failure is an absent
        // value in the results file.
        if (context_ != nullptr) proj->logLevel(context_, PJ_LOG_NONE);
    }
    return context_ != nullptr;
}

std::string LonLat::takeLoadProblem() {
    if (library_ == nullptr || library_->functions() != nullptr || problemTaken_) return {};
    problemTaken_ = true;
    return library_->problem();
}

void LonLat::drop() {
    if (transform_ != nullptr) library_->functions()->destroy(transform_);
    transform_ = nullptr;
    prepared_ = false;
}

bool LonLat::prepare(const Georeference& geo) {
    if (prepared_ && geo.sourceCrs == sourceCrs_ && geo.plane == plane_) {
        return transform_ != nullptr;
    }
    drop();
    // Set before the attempt: if a step below fails, transform_ stays null and the same
    // georeference is answered from that.
    prepared_ = true;
    sourceCrs_ = geo.sourceCrs;
    plane_ = geo.plane;
    const ProjFunctions& proj = *library_->functions();
    PJ* source = proj.create(context_, geo.sourceCrs.c_str());
    PJ* geographic = source != nullptr ? proj.geodeticCrs(context_, source) : nullptr;
    PJ* plane = proj.create(context_, asCrs(geo.plane).c_str());
    PJ* raw = geographic != nullptr && plane != nullptr
                  ? proj.crsToCrs(context_, plane, geographic, nullptr, nullptr)
                  : nullptr;
    // Longitude first, in degrees, whatever the CRS's own axis order.
    if (raw != nullptr) transform_ = proj.normalizeForVisualization(context_, raw);
    // The normalized transformation is an object of its own, so the pieces it was made from can be
    // released, including those left by a failed step.
    for (PJ* p : {raw, plane, geographic, source}) {
        if (p != nullptr) proj.destroy(p);
    }
    return transform_ != nullptr;
}

std::optional<std::array<double, 2>> LonLat::of(const Georeference& geo, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y) || !load() || !prepare(geo)) return std::nullopt;
    const ProjFunctions& proj = *library_->functions();
    // The error number stays on the transformation, so one failed point would otherwise make the
    // next good one look failed.
    proj.errnoReset(transform_);
    PJ_COORD in{};
    in.v[0] = x;
    in.v[1] = y;
    const PJ_COORD out = proj.trans(transform_, PJ_FWD, in);
    if (proj.errnoOf(transform_) != 0 || !std::isfinite(out.xy.x) || !std::isfinite(out.xy.y)) {
        return std::nullopt;
    }
    return std::array<double, 2>{out.xy.x, out.xy.y};
}

}  // namespace kavri
