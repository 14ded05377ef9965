/*
 * Reads a grid file through GDAL into a TotalGrid whose rows run north to south, summing the bands
 * cell by cell. A file that opens with no bands of its own is opened again at its
 * total_precipitation variable. Size and geotransform are checked before the cell arrays are
 * allocated, and each failure is thrown as a GridError that begins with the path. The dataset
 * handle closes itself on every way out.
 */
#include <gdal_priv.h>

#include <cmath>
#include <limits>
#include <memory>

#include "figures/total_grid.h"

namespace kavri::figures {

namespace {

struct Closer {
    void operator()(GDALDataset* d) const { GDALClose(d); }
};
using Dataset = std::unique_ptr<GDALDataset, Closer>;

// Returns null on failure. The quiet handler keeps GDAL's own messages off the error stream, as
// the caller reports the failure; each push needs its pop.
Dataset open(const std::string& name) {
    CPLPushErrorHandler(CPLQuietErrorHandler);
    Dataset d(static_cast<GDALDataset*>(
        GDALOpenEx(name.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr)));
    CPLPopErrorHandler();
    return d;
}

// Tries the plain key, then the name under which GDAL's netCDF driver gives a file's global
// attributes; empty when neither is there.
std::string metadata(GDALDataset& d, const char* key) {
    for (const std::string& k : {std::string(key), std::string("NC_GLOBAL#") + key}) {
        if (const char* v = d.GetMetadataItem(k.c_str())) {
            return v;
        }
    }
    return "";
}

// Bounds the memory: 25 million cells take 200 MB as the doubles of the result and 100 MB as the
// floats of one band. A grid of 5000 x 5000 just passes.
constexpr std::size_t kMostCells = 25'000'000;
constexpr int kMostBands = 100'000;

}  // namespace

TotalGrid readTotalGrid(const std::string& path) {
    // GDAL has no drivers to open a file with until they are registered.
    GDALAllRegister();
    Dataset d = open(path);
    if (!d) {
        throw GridError(path + ": not a grid file that GDAL can read");
    }
    // Read before d may be replaced below, which closes the first dataset.
    std::string global = metadata(*d, "kavri_basin");
    if (d->GetRasterCount() == 0) {
        // A netCDF file: its total is a variable of its own.
        d = open("NETCDF:\"" + path + "\":total_precipitation");
        if (!d) {
            throw GridError(path + ": no total_precipitation variable");
        }
    }
    const int bands = d->GetRasterCount();
    const int columns = d->GetRasterXSize();
    const int rows = d->GetRasterYSize();
    // The signs are tested before the casts, as a negative count would turn into a huge
    // std::size_t.
    if (bands < 1 || bands > kMostBands || columns < 1 || rows < 1 ||
        static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) > kMostCells) {
        throw GridError(path + ": a grid of " + std::to_string(columns) + " x " +
                        std::to_string(rows) + " cells and " + std::to_string(bands) +
                        " bands is not one to draw");
    }
    double t[6] = {0, 1, 0, 0, 0, -1};
    // t[0] and t[3] are the corner of the first cell, t[1] and t[5] the steps along columns and
    // rows, t[2] and t[4] the rotation terms. Writing !(t[1] > 0) also turns away NaN.
    if (d->GetGeoTransform(t) != CE_None || t[2] != 0 || t[4] != 0 || !(t[1] > 0) ||
        !std::isfinite(t[0]) || !std::isfinite(t[3]) || !std::isfinite(t[1]) ||
        !std::isfinite(t[5]) || t[5] == 0) {
        throw GridError(path + ": the grid has no north-up geotransform");
    }
    TotalGrid g;
    g.file = path;
    g.columns = static_cast<std::size_t>(columns);
    g.rows = static_cast<std::size_t>(rows);
    g.west = t[0];
    g.cellWidth = t[1];
    g.cellHeight = std::fabs(t[5]);
    // Rows south to north (netCDF's order): read them turned over.
    const bool southUp = t[5] > 0;
    // With rows running northwards t[3] is the south edge: t[3] = 100, t[5] = 10 and 3 rows give
    // north = 130.
    g.north = southUp ? t[3] + t[5] * rows : t[3];
    g.values.assign(g.columns * g.rows, 0.0);
    std::vector<float> band(g.columns * g.rows);
    for (int b = 1; b <= bands; ++b) {
        GDALRasterBand* r = d->GetRasterBand(b);
        if (r->RasterIO(GF_Read, 0, 0, columns, rows, band.data(), columns, rows, GDT_Float32, 0,
                        0) != CE_None) {
            throw GridError(path + ": cannot read band " + std::to_string(b));
        }
        int hasNoData = 0;
        const double noData = r->GetNoDataValue(&hasNoData);
        for (std::size_t i = 0; i < band.size(); ++i) {
            const std::size_t row = i / g.columns;
            // Turned over, row 0 of 3 goes to row 2; the column stays the same.
            const std::size_t to = (southUp ? g.rows - 1 - row : row) * g.columns + i % g.columns;
            const double v = band[i];
            // NaN stays NaN through further additions, so a cell lacking a value in one band has
            // no total at all. A no-data value that is itself NaN never compares equal and is
            // caught by isfinite.
            g.values[to] += (hasNoData && v == noData) || !std::isfinite(v)
                                ? std::numeric_limits<double>::quiet_NaN()
                                : v;
        }
        // The first band's unit stands for the sum, so the bands are taken to share it.
        if (b == 1) {
            const char* unit = r->GetUnitType();
            g.units = unit && *unit ? unit : "in";
        }
    }
    // The opened variable's metadata is asked only when the file itself named no basin.
    g.basinName = global.empty() ? metadata(*d, "kavri_basin") : global;
    return g;
}

}  // namespace kavri::figures
