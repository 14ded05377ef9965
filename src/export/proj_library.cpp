/*
 * Finds the PROJ library's name and fills a table of function pointers from it. The table is
 * offered only when complete, so a caller that gets it may call any entry without testing it.
 */
#include "export/proj_library.h"

#include <cstdlib>

namespace kavri {

namespace {

template <typename Function>
bool take(SharedLibrary& library, const char* name, Function& function) {
    // The pointer takes its type from the field, which proj_library.h declares from PROJ's own
    // header.
    function = reinterpret_cast<Function>(library.symbol(name));
    return function != nullptr;
}

}  // namespace

std::string projLibraryName() {
    const char* named = std::getenv("KAVRI_PROJ_LIBRARY");
    if (named != nullptr && *named != '\0') return named;
    return KAVRI_BUILT_PROJ_LIBRARY;
}

ProjLibrary::ProjLibrary(const std::string& name) : library_(name) {
    if (!library_.loaded()) return;
    ProjFunctions& f = functions_;
    // The chain stops at the first function not found; complete_ then stays false and functions()
    // gives null, though earlier entries are filled.
    complete_ = take(library_, "proj_context_create", f.contextCreate) &&
                take(library_, "proj_context_destroy", f.contextDestroy) &&
                take(library_, "proj_log_level", f.logLevel) &&
                take(library_, "proj_create", f.create) &&
                take(library_, "proj_crs_get_geodetic_crs", f.geodeticCrs) &&
                take(library_, "proj_create_crs_to_crs_from_pj", f.crsToCrs) &&
                take(library_, "proj_normalize_for_visualization", f.normalizeForVisualization) &&
                take(library_, "proj_destroy", f.destroy) &&
                take(library_, "proj_errno_reset", f.errnoReset) &&
                take(library_, "proj_trans", f.trans) && take(library_, "proj_errno", f.errnoOf);
}

}  // namespace kavri
