/*
 * Reads polygons from a GIS layer through GDAL. Both public functions open the dataset, choose the
 * layer and pass features to polygonOf, which picks the part, settles the coordinate system and
 * copies the points out. Layers belong to the dataset, so it stays open until the function
 * returns, while the returned SourcePolygon holds its own copies. GDAL's last error is shared
 * state: it is cleared before the calls whose failure is to be told from a plain end of data.
 */
#include "basin/source_polygon.h"

#include <cpl_string.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <memory>

#include "basin/errors.h"
#include "basin/gdal_session.h"
#include "basin/layer_coordinates.h"

namespace kavri::basin {
namespace {

// Lets unique_ptr close a dataset with GDALClose, also when an exception is thrown. Layer pointers
// taken from the dataset are invalid afterwards.
struct DatasetCloser {
    void operator()(GDALDataset* d) const { GDALClose(d); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetCloser>;

// The layer returned is owned by `data` and must not be deleted. Without a name, only a dataset
// with exactly one layer is accepted; for several, the message lists them, as in "2 layers
// (rivers, basins)".
OGRLayer* chooseLayer(GDALDataset& data, const SourceQuery& query) {
    if (!query.layer.empty()) {
        OGRLayer* layer = data.GetLayerByName(query.layer.c_str());
        if (!layer) {
            throw BasinError(query.path + ": no layer " + query.layer);
        }
        return layer;
    }
    const int count = data.GetLayerCount();
    if (count == 1) {
        return data.GetLayer(0);
    }
    if (count == 0) {
        throw BasinError(query.path + ": no layer");
    }
    std::string names;
    for (int i = 0; i < count; ++i) {
        names += std::string(i ? ", " : "") + data.GetLayer(i)->GetName();
    }
    throw BasinError(query.path + ": " + std::to_string(count) + " layers (" + names +
                     "); choose one with --layer NAME");
}

// A feature id wins over the filter, which is then not looked at. Otherwise exactly one feature
// must remain; the filter stays set on the layer after the return.
OGRFeatureUniquePtr chooseFeature(OGRLayer& layer, const SourceQuery& query) {
    const std::string where = query.path + ", layer " + layer.GetName();
    if (query.feature) {
        CPLErrorReset();
        OGRFeatureUniquePtr feature(layer.GetFeature(static_cast<GIntBig>(*query.feature)));
        if (!feature) {
            throw BasinError(where + ": no feature " + std::to_string(*query.feature));
        }
        return feature;
    }
    if (query.where) {
        CPLErrorReset();
        if (layer.SetAttributeFilter(query.where->c_str()) != OGRERR_NONE) {
            throw BasinError(where + ": the filter \"" + *query.where + "\" cannot be used" +
                             withGdalReason());
        }
    }
    layer.ResetReading();
    CPLErrorReset();
    OGRFeatureUniquePtr first(layer.GetNextFeature());
    // GetNextFeature gives null at the end of the layer and on a failure alike; only the error
    // state, cleared just before, tells the two apart.
    if (!first && CPLGetLastErrorType() >= CE_Failure) {
        throw BasinError(where +
                         (query.where ? ": the filter \"" + *query.where + "\" cannot be used"
                                      : ": the features cannot be read") +
                         withGdalReason());
    }
    if (!first) {
        throw BasinError(where + (query.where ? ": no feature matches \"" + *query.where + "\""
                                              : ": no feature"));
    }
    // Reads on to the end so that the message can give the full number: with three matches `more`
    // is 2 and the text says 3. Each further feature is freed at once.
    long long more = 0;
    while (OGRFeatureUniquePtr next{layer.GetNextFeature()}) {
        ++more;
    }
    if (more > 0) {
        const std::string count = std::to_string(more + 1);
        throw BasinError(where + ": " + count +
                         (query.where ? " features match \"" + *query.where + "\"" : " features") +
                         "; choose one with --feature FID or --where");
    }
    return first;
}

// The polygons of a geometry, curves made linear; none when it has none.
std::unique_ptr<OGRMultiPolygon> polygonsOf(const OGRGeometry& geometry) {
    // Works on a copy, because the conversion below consumes its input while the original still
    // belongs to the feature.
    std::unique_ptr<OGRGeometry> linear(geometry.hasCurveGeometry() ? geometry.getLinearGeometry()
                                                                    : geometry.clone());
    if (!linear) {
        return nullptr;
    }
    // Flattening drops the Z and M flags, so a polygon with heights counts as a polygon. Points
    // and lines are turned away here.
    const OGRwkbGeometryType type = wkbFlatten(linear->getGeometryType());
    if (type != wkbPolygon && type != wkbMultiPolygon && type != wkbGeometryCollection) {
        return nullptr;
    }
    // forceToMultiPolygon takes ownership and may hand back a geometry it cannot convert, such as
    // a collection with lines in it, hence the second look at the type.
    std::unique_ptr<OGRGeometry> forced(OGRGeometryFactory::forceToMultiPolygon(linear.release()));
    if (!forced || wkbFlatten(forced->getGeometryType()) != wkbMultiPolygon) {
        return nullptr;
    }
    return std::unique_ptr<OGRMultiPolygon>(forced.release()->toMultiPolygon());
}

// Field names are compared without regard to case. A field that is unset or null is passed over,
// and the result is "" when no field with a value matches.
std::string featureName(const OGRFeature& feature, const std::string& field) {
    const OGRFeatureDefn* defn = feature.GetDefnRef();
    const std::string wanted = field.empty() ? "name" : field;
    for (int i = 0; i < defn->GetFieldCount(); ++i) {
        if (EQUAL(defn->GetFieldDefn(i)->GetNameRef(), wanted.c_str()) &&
            feature.IsFieldSetAndNotNull(i)) {
            return feature.GetFieldAsString(i);
        }
    }
    return "";
}

Dataset openDataset(const SourceQuery& query) {
    CPLErrorReset();
    Dataset data(GDALDataset::Open(query.path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    if (!data) {
        throw BasinError(query.path + ": cannot be read as a GIS layer" + withGdalReason());
    }
    return data;
}

// The outer ring of the feature's largest polygon, in the layer's (or the
// assigned) coordinate system.
SourcePolygon polygonOf(OGRLayer* layer, const OGRFeatureUniquePtr& feature,
                        const SourceQuery& query, std::ostream& warnings) {
    const std::string where = query.path + ", layer " + layer->GetName() + ", feature " +
                              std::to_string(feature->GetFID());
    const OGRGeometry* geometry = feature->GetGeometryRef();
    std::unique_ptr<OGRMultiPolygon> polygons = geometry ? polygonsOf(*geometry) : nullptr;
    if (!polygons || polygons->IsEmpty()) {
        throw BasinError(where + ": no polygon");
    }
    // The geometry's own system comes first, then the layer's; an assigned one replaces both.
    // `geometry` is not null here, since without it `polygons` would be null and the function
    // would have thrown.
    const OGRSpatialReference* crs = geometry->getSpatialReference();
    if (!crs) {
        crs = layer->GetSpatialRef();
    }
    // Declared outside the block below because `crs` may point to it until it is copied into the
    // result.
    OGRSpatialReference assigned;
    if (!query.assignedCrs.empty()) {
        CPLErrorReset();
        if (assigned.SetFromUserInput(query.assignedCrs.c_str()) != OGRERR_NONE) {
            throw BasinError("--assign-crs " + query.assignedCrs + ": not a coordinate system" +
                             withGdalReason());
        }
        crs = &assigned;
    }
    if (!crs) {
        throw BasinError(where +
                         ": the layer has no coordinate system; give it with --assign-crs CRS");
    }
    const OGRPolygon* largest = nullptr;
    // Starts below zero so that a part of area 0 can still be chosen; of equal parts the first
    // stays. get_Area subtracts holes, so an outer ring of 10 with a hole of 4 counts as 6 and
    // loses to a plain part of 7.
    double largestArea = -1.0;
    for (const OGRPolygon* part : *polygons) {
        if (part->getExteriorRing() && part->get_Area() > largestArea) {
            largest = part;
            largestArea = part->get_Area();
        }
    }
    if (!largest) {
        throw BasinError(where + ": no polygon");
    }
    if (polygons->getNumGeometries() > 1) {
        warnings << "kavri-basin: warning: " << where << " has " << polygons->getNumGeometries()
                 << " parts; the largest is taken\n";
    }
    if (largest->getNumInteriorRings() > 0) {
        warnings << "kavri-basin: warning: " << where << ": " << largest->getNumInteriorRings()
                 << (largest->getNumInteriorRings() == 1 ? " hole is" : " holes are")
                 << " left out\n";
    }
    SourcePolygon out;
    for (const OGRPoint& p : *largest->getExteriorRing()) {
        if (!std::isfinite(p.getX()) || !std::isfinite(p.getY())) {
            throw BasinError(where + ": a point of the polygon is not a number");
        }
        out.outer.push_back({p.getX(), p.getY()});
    }
    // A copy, so that setting the axis order does not change the object owned by the layer or
    // geometry.
    out.crs = *crs;
    useEastNorth(out.crs);
    checkCoordinatesFit(out.outer, out.crs, where);
    // Only in a geographic system is x a longitude, where 179 and -179 are 2 degrees apart and not
    // 358; projected points skip this step.
    if (out.crs.IsGeographic()) {
        out.outer = shortWayRound(out.outer, where);
    }
    out.outer = withoutRepeats(out.outer);
    out.layerName = layer->GetName();
    out.fid = feature->GetFID();
    out.name = featureName(*feature, query.nameField);
    return out;
}

}  // namespace

SourcePolygon readSourcePolygon(const SourceQuery& query, std::ostream& warnings) {
    const Dataset data = openDataset(query);
    OGRLayer* layer = chooseLayer(*data, query);
    return polygonOf(layer, chooseFeature(*layer, query), query, warnings);
}

// One feature without a usable polygon throws and no list is returned, though warnings already
// written for earlier features remain.
std::vector<SourcePolygon> readSourcePolygons(const SourceQuery& query, std::ostream& warnings) {
    const Dataset data = openDataset(query);
    OGRLayer* layer = chooseLayer(*data, query);
    // Checked before reading, because featureName returns "" for a missing field as it does for an
    // empty one, and a mistyped name would go unnoticed.
    if (!query.nameField.empty() &&
        layer->GetLayerDefn()->GetFieldIndex(query.nameField.c_str()) < 0) {
        throw BasinError(query.path + ", layer " + layer->GetName() + ": no field " +
                         query.nameField);
    }
    std::vector<SourcePolygon> out;
    layer->ResetReading();
    CPLErrorReset();
    while (OGRFeatureUniquePtr feature{layer->GetNextFeature()}) {
        out.push_back(polygonOf(layer, feature, query, warnings));
    }
    // The loop also ends when reading fails; without this test a shortened list would pass for the
    // whole layer.
    if (CPLGetLastErrorType() >= CE_Failure) {
        throw BasinError(query.path + ", layer " + layer->GetName() +
                         ": the features cannot be read" + withGdalReason());
    }
    if (out.empty()) {
        throw BasinError(query.path + ", layer " + layer->GetName() + ": no feature");
    }
    return out;
}

}  // namespace kavri::basin
