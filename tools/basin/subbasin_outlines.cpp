/*
 * Reads subbasin polygons, splits their outlines into arcs that neighbours share, and brings those
 * arcs into a plane with fewer points. Rings are rebuilt from the arcs only at the end, so a
 * common boundary stays the same line on both sides. The later steps use the first feature's
 * coordinate system for the whole layer and need at least one feature.
 */
#include "basin/subbasin_outlines.h"

#include <cmath>

#include "basin/shared_simplification.h"

namespace kavri::basin {
namespace {

constexpr double kSamePoint = 1e-6;

}  // namespace

SubbasinLayer readSubbasins(const SourceQuery& query, std::ostream& warnings) {
    SubbasinLayer layer;
    layer.features = readSourcePolygons(query, warnings);
    // Longitudes of one side of the antimeridian for all, so that shared
    // points are the same numbers.
    if (layer.features.front().crs.IsGeographic()) {
        // With a first centroid at 179 and another at -179, -358 / 360 rounds to -1, the shift is
        // -360 and the second moves to 181.
        const double first = centroid(layer.features.front().outer).x;
        for (SourcePolygon& f : layer.features) {
            const double shift = std::round((centroid(f.outer).x - first) / 360.0) * 360.0;
            for (PlanePoint& p : f.outer) {
                p.x -= shift;
            }
        }
    }
    std::vector<PlaneRing> rings;
    for (const SourcePolygon& f : layer.features) {
        rings.push_back(f.outer);
    }
    // Points closer than a millionth of the layer's extent are the same.
    PlaneRing all;
    for (const PlaneRing& ring : rings) {
        all.insert(all.end(), ring.begin(), ring.end());
    }
    layer.shared = sharedOutlines(rings, diagonal(all) * kSamePoint);
    return layer;
}

SourcePolygon unionOutline(const SubbasinLayer& layer) {
    const SourcePolygon& first = layer.features.front();
    SourcePolygon out;
    out.outer = ringOf(layer.shared.arcs, layer.shared.outline);
    out.crs = first.crs;
    out.layerName = first.layerName;
    out.fid = first.fid;
    return out;
}

PlacedSubbasins placeSubbasins(const SubbasinLayer& layer, const EqualAreaPlane& plane, double step,
                               std::size_t points, bool withUnion) {
    const OGRSpatialReference& crs = layer.features.front().crs;
    std::vector<Arc> arcs;
    for (const Arc& arc : layer.shared.arcs) {
        arcs.push_back(plane.fromCrs(densifiedPath(arc, step), crs));
    }
    std::vector<std::vector<ArcUse>> rings = layer.shared.rings;
    PlacedSubbasins out;
    // Measured before the reduction, as these are the areas withAreas is given to restore.
    for (const auto& ring : rings) {
        out.areas.push_back(signedArea(ringOf(arcs, ring)));
    }
    // Limits the union's points too; it has no entry in areas, so withAreas gets the subbasin
    // rings alone.
    if (withUnion) {
        rings.push_back(layer.shared.outline);
    }
    const std::vector<std::size_t> most(rings.size(), points);
    arcs = withAreas(reduceSharedArcs(arcs, rings, most), layer.shared.rings, out.areas);
    for (const auto& ring : layer.shared.rings) {
        out.outlines.push_back(ringOf(arcs, ring));
    }
    if (withUnion) {
        out.watershed = ringOf(arcs, layer.shared.outline);
    }
    return out;
}

}  // namespace kavri::basin
