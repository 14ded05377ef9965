// The functions of PROJ that the storm centre's longitude and latitude need,
// taken from the PROJ library at run time: a run without a georeferenced
// basin in its results file never loads PROJ (nor what PROJ links: curl,
// SQLite, TIFF, ...).
#pragma once

#include <proj.h>

#include <string>

#include "platform/shared_library.h"

namespace kavri {

struct ProjFunctions {
    decltype(&proj_context_create) contextCreate = nullptr;
    decltype(&proj_context_destroy) contextDestroy = nullptr;
    decltype(&proj_log_level) logLevel = nullptr;
    decltype(&proj_create) create = nullptr;
    decltype(&proj_crs_get_geodetic_crs) geodeticCrs = nullptr;
    decltype(&proj_create_crs_to_crs_from_pj) crsToCrs = nullptr;
    decltype(&proj_normalize_for_visualization) normalizeForVisualization = nullptr;
    decltype(&proj_destroy) destroy = nullptr;
    decltype(&proj_errno_reset) errnoReset = nullptr;
    decltype(&proj_trans) trans = nullptr;
    decltype(&proj_errno) errnoOf = nullptr;
};

// The PROJ library to load: the environment's KAVRI_PROJ_LIBRARY when set
// and not empty, else the one the program was built with (its file name as
// the dynamic linker knows it, such as libproj.so.25).
std::string projLibraryName();

class ProjLibrary {
  public:
    explicit ProjLibrary(const std::string& name);

    // All the functions, or none when the library cannot be loaded or lacks
    // one of them (problem() then says why).
    const ProjFunctions* functions() const { return complete_ ? &functions_ : nullptr; }
    const std::string& problem() const { return library_.problem(); }

  private:
    SharedLibrary library_;
    ProjFunctions functions_;
    bool complete_ = false;
};

}  // namespace kavri
