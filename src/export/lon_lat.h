// Longitude and latitude of a point of a georeferenced basin's map
// coordinates, with PROJ: from the plane to the geographic CRS on which the
// source CRS is based (WGS 84 for EPSG:4326 and the UTM zones of WGS 84).
// PROJ is loaded at the first point asked for, not before.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "export/georeference.h"

struct pj_ctx;
struct PJconsts;

namespace kavri {

class ProjLibrary;

class LonLat {
  public:
    // PROJ is the library of that name (projLibraryName(): the one the
    // program was built with, unless the environment names another).
    LonLat();
    explicit LonLat(std::string library);
    ~LonLat();
    LonLat(const LonLat&) = delete;
    LonLat& operator=(const LonLat&) = delete;

    // Degrees east and north of (x, y) in the plane of geo; none when PROJ
    // cannot be loaded, cannot make the transformation or the point has no
    // image. The last transformation is kept for the next basin of the same
    // georeference.
    std::optional<std::array<double, 2>> of(const Georeference& geo, double x, double y);

    // Why PROJ could not be loaded, the first time it is asked after a load
    // failed; empty otherwise.
    std::string takeLoadProblem();

  private:
    bool load();
    bool prepare(const Georeference& geo);
    void drop();

    std::string libraryName_;
    std::unique_ptr<ProjLibrary> library_;  // loaded at the first point
    bool problemTaken_ = false;
    pj_ctx* context_ = nullptr;
    PJconsts* transform_ = nullptr;
    bool prepared_ = false;  // for sourceCrs_ and plane_, transform_ or its failure
    std::string sourceCrs_;
    std::string plane_;
};

}  // namespace kavri
