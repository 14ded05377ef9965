// Longitude and latitude of a point of a georeferenced basin's map
// coordinates, with PROJ: from the plane to the geographic CRS on which the
// source CRS is based (WGS 84 for EPSG:4326 and the UTM zones of WGS 84).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "export/georeference.h"

struct pj_ctx;
struct PJconsts;

namespace kavri {

class LonLat {
  public:
    LonLat();
    ~LonLat();
    LonLat(const LonLat&) = delete;
    LonLat& operator=(const LonLat&) = delete;

    // Degrees east and north of (x, y) in the plane of geo; none when PROJ
    // cannot make the transformation or the point has no image. The last
    // transformation is kept for the next basin of the same georeference.
    std::optional<std::array<double, 2>> of(const Georeference& geo, double x, double y);

  private:
    bool prepare(const Georeference& geo);
    void drop();

    pj_ctx* context_ = nullptr;
    PJconsts* transform_ = nullptr;
    bool prepared_ = false;  // for sourceCrs_ and plane_, transform_ or its failure
    std::string sourceCrs_;
    std::string plane_;
};

}  // namespace kavri
