/*
 * Writes the layers through GDAL as the Float32 bands of one GeoTIFF. The arguments are checked
 * before the driver is asked for anything, so a refused call leaves an existing file alone. Once
 * the dataset exists, a failed step clears ok, the later writes are skipped, and a single exit
 * closes the dataset and throws.
 */
#include "grid/geotiff_writer.h"

#include <cpl_error.h>
#include <cpl_string.h>
#include <gdal_priv.h>

#include <limits>
#include <stdexcept>

namespace kavri::grid {

namespace {

[[noreturn]] void fail(const std::string& what) {
    const char* reason = CPLGetLastErrorMsg();
    throw std::runtime_error(what + (reason && *reason ? std::string(": ") + reason : ""));
}

}  // namespace

void writeGeotiff(const std::string& path, const GridFrame& frame,
                  const std::vector<std::span<const float>>& layers,
                  const std::vector<std::string>& labels, const GridDescription& d) {
    if (layers.empty() || labels.size() != layers.size()) {
        throw std::invalid_argument("one description for each band");
    }
    // GDAL takes the sizes as int, so larger counts would not survive the casts below.
    constexpr auto kMax = std::size_t(std::numeric_limits<int>::max());
    if (frame.columns > kMax || frame.rows > kMax || layers.size() > kMax) {
        throw std::invalid_argument("too large for GeoTIFF");
    }
    // RasterIO gets a bare pointer and reads columns × rows floats from it, so a shorter layer
    // would be read past its end.
    for (const auto& layer : layers) {
        if (layer.size() != frame.cells()) throw std::invalid_argument("a band of another grid");
    }
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    if (driver == nullptr) fail("GDAL has no GeoTIFF driver");
    CPLStringList options;
    options.SetNameValue("COMPRESS", "DEFLATE");
    // Predictor 3 is TIFF's floating-point predictor; it has to change if the band type stops
    // being a float.
    options.SetNameValue("PREDICTOR", "3");
    options.SetNameValue("INTERLEAVE", "BAND");
    options.SetNameValue("BIGTIFF", "IF_SAFER");
    // Drops any earlier GDAL message, so that fail does not report a stale reason.
    CPLErrorReset();
    GDALDataset* ds = driver->Create(path.c_str(), int(frame.columns), int(frame.rows),
                                     int(layers.size()), GDT_Float32, options.List());
    if (ds == nullptr) fail("cannot create " + path);
    // The origin is the top left corner, and the row height is negative because rows run from
    // north to south.
    double transform[6] = {frame.west, frame.cell, 0.0, frame.north, 0.0, -frame.cell};
    bool ok = ds->SetGeoTransform(transform) == CE_None;
    OGRSpatialReference crs;
    if (ok && !d.mapping.wkt.empty()) {
        ok = crs.importFromWkt(d.mapping.wkt.c_str()) == OGRERR_NONE &&
             ds->SetSpatialRef(&crs) == CE_None;
    }
    if (ok) ds->SetMetadataItem("TIFFTAG_DOCUMENTNAME", d.title.c_str());
    for (const auto& [name, value] : d.attributes) {
        if (ok) ok = ds->SetMetadataItem(name.c_str(), value.c_str()) == CE_None;
    }
    for (std::size_t b = 0; ok && b < layers.size(); ++b) {
        GDALRasterBand* band = ds->GetRasterBand(int(b) + 1);
        band->SetDescription(labels[b].c_str());
        // RasterIO serves reading and writing with one non-const buffer parameter; with GF_Write
        // it only reads the layer, which is why the const_cast is acceptable.
        ok = band->SetUnitType(d.units.c_str()) == CE_None &&
             band->RasterIO(GF_Write, 0, 0, int(frame.columns), int(frame.rows),
                            const_cast<float*>(layers[b].data()), int(frame.columns),
                            int(frame.rows), GDT_Float32, 0, 0) == CE_None;
    }
    if (!ok) {
        GDALClose(ds);
        fail("cannot write " + path);
    }
    // Closing flushes what is still cached, and a failure there shows up in GDAL's error state.
    // The state is cleared first so that what is found afterwards comes from the close.
    CPLErrorReset();
    GDALClose(ds);
    if (CPLGetLastErrorType() == CE_Failure || CPLGetLastErrorType() == CE_Fatal) {
        fail("cannot finish " + path);
    }
}

}  // namespace kavri::grid
