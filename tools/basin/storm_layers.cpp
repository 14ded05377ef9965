/*
 * Turns placed storms into plain feature records and writes them through GDAL as a GeoPackage or a
 * GeoJSON file. shapesOf builds one ordered list of shapes, each with an index into the list
 * layerDefs returns, and writeDataset sends them to one table per layer or to a single GeoJSON
 * layer. That index, the order of layerDefs and the attribute names must stay in step, because
 * setValue passes over a name the layer lacks without an error. The output is built in memory or
 * in a temporary file, and reaches the target path only after writeDataset has closed the dataset
 * and found no error.
 */
#include "basin/storm_layers.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <variant>

#include "basin/errors.h"
#include "basin/gdal_session.h"
#include "basin/layer_style.h"
#include "basin/output_file.h"
#include "platform/file_queries.h"

namespace kavri::basin {
namespace {

// Bounds both the fields depthFields defines and the values putDepths stores, so no depth is put
// under a name without a field.
constexpr int kIncrements = 12;

using Value = std::variant<std::monostate, int, double, std::string>;

struct FieldDef {
    std::string name;
    OGRFieldType type;
};

// One output table: its name, geometry type and attribute columns, in the order they are created.
struct LayerDef {
    std::string kind;  // the GeoPackage layer's name, the GeoJSON "kind"
    OGRwkbGeometryType geometry;
    std::vector<FieldDef> fields;
};

// One feature before it is written. The values are keyed by field name, and a key that is not
// there leaves its field unset. The owned geometry makes a Shape movable but not copyable.
struct Shape {
    std::size_t layer;  // index into the layer defs
    std::unique_ptr<OGRGeometry> geometry;
    std::map<std::string, Value> values;
};

// The names count from 1, so the prefix "depth_" gives depth_1_in to depth_12_in. putDepths builds
// the same names on its own, and a change to the pattern must be made in both.
std::vector<FieldDef> depthFields(const std::string& prefix) {
    std::vector<FieldDef> out;
    for (int k = 1; k <= kIncrements; ++k) {
        out.push_back({prefix + std::to_string(k) + "_in", OFTReal});
    }
    return out;
}

// The layers; the subbasins' only when asked for (a storm has them).
std::vector<LayerDef> layerDefs(bool subbasins) {
    // The positions matter: shapesOf writes them as the numbers 0 for isohyets, 1 for storm_centre
    // and 2 for basin_outline.
    std::vector<LayerDef> defs = {
        {"isohyets",
         wkbPolygon,
         {{"deck", OFTInteger},
          {"basin", OFTString},
          {"label", OFTString},
          {"area_sq_mi", OFTReal},
          {"area_in_basin_sq_mi", OFTReal},
          {"storm_area", OFTInteger}}},
        {"storm_centre",
         wkbPoint,
         {{"deck", OFTInteger},
          {"basin", OFTString},
          {"storm_area_sq_mi", OFTReal},
          {"orientation_deg", OFTReal},
          {"peak_periods", OFTInteger},
          {"peak_sum_in", OFTReal}}},
        {"basin_outline",
         wkbPolygon,
         {{"deck", OFTInteger}, {"basin", OFTString}, {"area_sq_mi", OFTReal}}},
    };
    for (const FieldDef& f : depthFields("depth_")) {
        defs[0].fields.push_back(f);
    }
    for (const FieldDef& f : depthFields("average_depth_")) {
        defs[1].fields.push_back(f);
    }
    // Added last so that the subbasins get index 3 and the other layers keep theirs whether or not
    // they are present.
    if (subbasins) {
        defs.push_back({"subbasins",
                        wkbPolygon,
                        {{"deck", OFTInteger},
                         {"basin", OFTString},
                         {"subbasin", OFTString},
                         {"area_sq_mi", OFTReal},
                         {"total_in", OFTReal}}});
        for (const FieldDef& f : depthFields("average_depth_")) {
            defs[3].fields.push_back(f);
        }
    }
    return defs;
}

// An absent number becomes the empty alternative of Value, which setValue writes as null.
Value optional(const std::optional<double>& v) {
    return v ? Value(*v) : Value();
}

// A value the run could not compute (NaN) as null.
Value orNull(double v) {
    return std::isfinite(v) ? Value(v) : Value();
}

// Stores depths[0] under number 1, depths[1] under number 2 and so on. A shorter list leaves the
// remaining fields unset, and entries past the twelfth are dropped.
void putDepths(std::map<std::string, Value>& values, const std::string& prefix,
               const std::vector<double>& depths) {
    for (std::size_t k = 0; k < depths.size() && k < kIncrements; ++k) {
        values[prefix + std::to_string(k + 1) + "_in"] = orNull(depths[k]);
    }
}

// The ring may come open, as closeRings repeats its first point at the end when needed.
// addRingDirectly takes ownership of the ring, hence the release.
std::unique_ptr<OGRGeometry> polygon(const std::vector<PlanePoint>& ring) {
    auto linear = std::make_unique<OGRLinearRing>();
    for (const PlanePoint& p : ring) {
        linear->addPoint(p.x, p.y);
    }
    linear->closeRings();
    auto shape = std::make_unique<OGRPolygon>();
    shape->addRingDirectly(linear.release());
    return shape;
}

// The isohyets of every basin first, largest first, so that drawn in order
// each smaller one lies on the larger ones; then the centres and outlines.
std::vector<Shape> shapesOf(const std::vector<PlacedStorm>& storms) {
    // Kept apart from the other shapes so that the sort below moves isohyets only.
    std::vector<Shape> isohyets;
    std::vector<Shape> shapes;
    for (const PlacedStorm& s : storms) {
        const std::map<std::string, Value> basin = {{"deck", s.deck}, {"basin", s.basin}};
        // Ring k belongs to row k; the loop ends with the shorter of the two lists, so a ring
        // without a row, or a row without a ring, gives no feature.
        for (std::size_t k = 0; k < s.isohyets.size() && k < s.rows.size(); ++k) {
            const results::Isohyet& row = s.rows[k];
            Shape shape{0, polygon(s.isohyets[k]), basin};
            shape.values["label"] = row.label;
            shape.values["area_sq_mi"] = row.areaSquareMiles;
            shape.values["area_in_basin_sq_mi"] = orNull(row.areaInBasinSquareMiles);
            // A flag of 1 or 0 rather than a Boolean, in line with the integer field of layerDefs.
            shape.values["storm_area"] = row.label == s.stormAreaLabel ? 1 : 0;
            putDepths(shape.values, "depth_", row.depthsInches);
            isohyets.push_back(std::move(shape));
        }
        Shape centre{1, std::make_unique<OGRPoint>(s.centre.x, s.centre.y), basin};
        centre.values["storm_area_sq_mi"] = s.storm.areaSquareMiles;
        centre.values["orientation_deg"] = s.storm.orientationDegrees;
        centre.values["peak_periods"] = s.storm.peakPeriods;
        centre.values["peak_sum_in"] = orNull(s.storm.peakSumInches);
        putDepths(centre.values, "average_depth_", s.storm.averageDepthsInches);
        shapes.push_back(std::move(centre));
        // A storm without an outline still gives its centre and isohyets, only no feature in
        // basin_outline.
        if (!s.outline.empty()) {
            Shape outline{2, polygon(s.outline), basin};
            outline.values["area_sq_mi"] = optional(s.basinAreaSquareMiles);
            shapes.push_back(std::move(outline));
        }
        // writeDataset looks for these shapes of layer 3 to decide whether a subbasins layer is
        // made.
        for (const PlacedSubbasin& sub : s.subbasins) {
            Shape shape{3, polygon(sub.outline), basin};
            shape.values["subbasin"] = sub.name;
            shape.values["area_sq_mi"] = optional(sub.areaSquareMiles);
            shape.values["total_in"] = orNull(sub.totalInches);
            putDepths(shape.values, "average_depth_", sub.averageDepthsInches);
            shapes.push_back(std::move(shape));
        }
    }
    // Reads the area back from the attribute set above; a value that is not a number counts as 0
    // and sorts towards the end.
    const auto area = [](const Shape& shape) {
        const double* a = std::get_if<double>(&shape.values.at("area_sq_mi"));
        return a ? *a : 0.0;
    };
    // Sorts over all storms together: areas 300 and 10 of one basin and 100 of another come out as
    // 300, 100, 10. Being stable, the sort leaves equal areas in the order of the storms.
    std::stable_sort(isohyets.begin(), isohyets.end(),
                     [&](const Shape& a, const Shape& b) { return area(a) > area(b); });
    // Moved, not copied, since each Shape owns its geometry; the moved-from list is not used
    // again.
    shapes.insert(shapes.begin(), std::make_move_iterator(isohyets.begin()),
                  std::make_move_iterator(isohyets.end()));
    return shapes;
}

// Lets a unique_ptr close the dataset through GDAL, also when an exception leaves writeDataset
// early.
struct DatasetCloser {
    void operator()(GDALDataset* d) const { GDALClose(d); }
};

// Makes the layer with its fields in the order of def. The error state is cleared first so that an
// older GDAL message is not taken for the reason of this failure. The layer returned belongs to
// the dataset and must not be used after it is closed.
OGRLayer* createLayer(GDALDataset& data, const LayerDef& def, const OGRSpatialReference& crs,
                      const std::string& path, CSLConstList options) {
    OGRSpatialReference copy(crs);
    CPLErrorReset();
    OGRLayer* layer =
        data.CreateLayer(def.kind.c_str(), &copy, def.geometry, const_cast<char**>(options));
    if (!layer) {
        throw BasinError(path + ": cannot be written" + withGdalReason());
    }
    for (const FieldDef& f : def.fields) {
        OGRFieldDefn defn(f.name.c_str(), f.type);
        if (layer->CreateField(&defn) != OGRERR_NONE) {
            throw BasinError(path + ": cannot be written" + withGdalReason());
        }
    }
    return layer;
}

// A field the layer does not have is skipped silently, so a misspelt key loses its value without a
// message. An empty Value is written as an explicit null.
void setValue(OGRFeature& feature, const std::string& field, const Value& value) {
    const int i = feature.GetFieldIndex(field.c_str());
    if (i < 0) {
        return;
    }
    if (const int* n = std::get_if<int>(&value)) {
        feature.SetField(i, *n);
    } else if (const double* d = std::get_if<double>(&value)) {
        feature.SetField(i, *d);
    } else if (const std::string* t = std::get_if<std::string>(&value)) {
        feature.SetField(i, t->c_str());
    } else {
        feature.SetFieldNull(i);
    }
}

// An empty kind means the layer itself tells what the shape is, as in a GeoPackage; the single
// GeoJSON layer needs the attribute. SetGeometry clones the geometry, so the shape keeps its own.
void writeShape(OGRLayer& layer, const Shape& shape, const std::string& kind,
                const std::string& path) {
    OGRFeature feature(layer.GetLayerDefn());
    if (!kind.empty()) {
        setValue(feature, "kind", kind);
    }
    for (const auto& [field, value] : shape.values) {
        setValue(feature, field, value);
    }
    feature.SetGeometry(shape.geometry.get());
    CPLErrorReset();
    if (layer.CreateFeature(&feature) != OGRERR_NONE) {
        throw BasinError(path + ": cannot be written" + withGdalReason());
    }
}

}  // namespace

// Only the last extension counts and case does not: "A.GPKG" is a GeoPackage. The characters pass
// through unsigned char because tolower is undefined for negative values.
LayerFormat layerFormatOf(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".gpkg") {
        return LayerFormat::geopackage;
    }
    if (ext == ".geojson" || ext == ".json") {
        return LayerFormat::geojson;
    }
    throw UsageError(path + ": the output must end in .gpkg or .geojson");
}

namespace {

// A GeoJSON file is made in memory first: its driver does not report a
// failed write, the file written whole from memory does.
class MemoryFile {
  public:
    // Only the file name of the path is used, so two objects for paths with the same file name
    // would share one memory file.
    explicit MemoryFile(const std::string& path)
        : name_("/vsimem/kavri-basin/" + std::filesystem::path(path).filename().string()) {}
    // Frees the memory file on every way out, including an exception from writeDataset.
    ~MemoryFile() { VSIUnlink(name_.c_str()); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    const std::string& name() const { return name_; }
    // The buffer stays with GDAL (FALSE does not hand it over), so the view is valid only while
    // this object lives and the file is unchanged. Call it after the dataset is closed, when the
    // content is complete. Without a buffer the view is empty.
    std::string_view bytes() const {
        vsi_l_offset length = 0;
        const GByte* data = VSIGetMemFileBuffer(name_.c_str(), &length, FALSE);
        return data ? std::string_view(reinterpret_cast<const char*>(data),
                                       static_cast<std::size_t>(length))
                    : std::string_view();
    }

  private:
    std::string name_;
};

using Dataset = std::unique_ptr<GDALDataset, DatasetCloser>;

// The GeoPackage at `at` opened to be updated, without the layers that
// are written anew.
Dataset updated(const std::string& path, const std::string& at, const std::vector<LayerDef>& defs) {
    // Restricts the opening to the GeoPackage driver, so a file of another format fails here even
    // if GDAL could read it.
    const char* const drivers[] = {"GPKG", nullptr};
    CPLErrorReset();
    Dataset data(GDALDataset::FromHandle(
        GDALOpenEx(at.c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE, drivers, nullptr, nullptr)));
    if (!data) {
        throw BasinError(path + ": cannot be updated: it is not a GeoPackage" + withGdalReason());
    }
    for (const LayerDef& def : defs) {
        for (int i = 0; i < data->GetLayerCount(); ++i) {
            if (def.kind == data->GetLayer(i)->GetName()) {
                if (data->DeleteLayer(i) != OGRERR_NONE) {
                    throw BasinError(path + ": its layer " + def.kind + " cannot be replaced" +
                                     withGdalReason());
                }
                // Deleting a layer shifts the indices of those after it, so the search stops here
                // and starts again from 0 for the next name.
                break;
            }
        }
    }
    return data;
}

// The layers into a new dataset at `at` (or the GeoPackage there, with
// `update`), closed and its close checked.
void writeDataset(const std::string& path, const std::string& at, LayerFormat format,
                  const std::vector<Shape>& shapes, const OGRSpatialReference& crs, bool update) {
    // A single shape of layer 3 brings in the subbasins definition, so every index in shapes has
    // an entry in defs.
    const std::vector<LayerDef> defs = layerDefs(std::any_of(
        shapes.begin(), shapes.end(), [](const Shape& shape) { return shape.layer == 3; }));
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(
        format == LayerFormat::geopackage ? "GPKG" : "GeoJSON");
    if (!driver) {
        throw BasinError(path + ": GDAL has no driver for it");
    }
    CPLErrorReset();
    // With update but no file at that place, a new dataset is created as without it.
    Dataset data = update && pathExists(at)
                       ? updated(path, at, layerDefs(true))  // no stale subbasins
                       : Dataset(driver->Create(at.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!data) {
        throw BasinError(path + ": cannot be written" + withGdalReason());
    }
    if (format == LayerFormat::geopackage) {
        std::vector<std::string> kinds;
        // Each pass picks the shapes of layer k in list order, which keeps the isohyets largest
        // first in their table. A layer without shapes is still created, with its fields.
        for (std::size_t k = 0; k < defs.size(); ++k) {
            OGRLayer* layer = createLayer(*data, defs[k], crs, path, nullptr);
            for (const Shape& shape : shapes) {
                if (shape.layer == k) {
                    writeShape(*layer, shape, "", path);
                }
            }
            kinds.push_back(defs[k].kind);
        }
        storeIsohyetsStyle(*data, path, kinds);
    } else {
        // One layer: the kind, then every layer's fields once.
        LayerDef one{"storm", wkbUnknown, {{"kind", OFTString}}};
        // Names such as deck, basin and area_sq_mi occur in several definitions; the first one met
        // sets the type, and the later ones have the same type.
        for (const LayerDef& def : defs) {
            for (const FieldDef& f : def.fields) {
                if (std::none_of(one.fields.begin(), one.fields.end(),
                                 [&](const FieldDef& g) { return g.name == f.name; })) {
                    one.fields.push_back(f);
                }
            }
        }
        // RFC 7946: WGS 84, exterior rings counter-clockwise.
        const char* const options[] = {"RFC7946=YES", nullptr};
        OGRLayer* layer = createLayer(*data, one, crs, path, options);
        for (const Shape& shape : shapes) {
            writeShape(*layer, shape, defs[shape.layer].kind, path);
        }
    }
    // Errors of the last writes surface when the file is closed.
    CPLErrorReset();
    // Closes the dataset here rather than at the end of the scope, so that the error state can be
    // tested and the caller finds a finished file.
    data.reset();
    if (CPLGetLastErrorType() == CE_Failure || CPLGetLastErrorType() == CE_Fatal) {
        throw BasinError(path + ": cannot be written" + withGdalReason());
    }
}

}  // namespace

void writeStormLayers(const std::string& path, const std::vector<PlacedStorm>& storms,
                      const OGRSpatialReference& crs, bool update) {
    // Comes first so that a wrong extension throws before any shape is built or file touched.
    const LayerFormat format = layerFormatOf(path);
    const std::vector<Shape> shapes = shapesOf(storms);
    if (format == LayerFormat::geojson) {
        // GeoJSON is made anew each time, whatever update says. The memory object must outlive the
        // write, which reads straight from its buffer.
        const MemoryFile memory(path);
        writeDataset(path, memory.name(), format, shapes, crs, false);
        writeWholeFile(path, memory.bytes());
        return;
    }
    // Updated, the GeoPackage is changed in a copy that replaces it whole.
    LayerFile file(path, update);
    // An exception here skips the commit, so the target is not replaced.
    writeDataset(path, file.temporary(), format, shapes, crs, update);
    file.commit();
}

}  // namespace kavri::basin
