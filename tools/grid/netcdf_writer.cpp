/*
 * Writes a GridStorm and its description as one netCDF-4 file through the C library. writeNetcdf
 * first defines the dimensions, variables and attributes, then ends the definitions, writes the
 * values and closes the file. Library errors become exceptions through check, and NcFile owns the
 * handle, so that an exception on the way still closes it. depthVariable holds the set-up shared
 * by the interval depths and the storm total.
 */
#include "grid/netcdf_writer.h"

#include <netcdf.h>

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace kavri::grid {

namespace {

// The helpers pass the name of the variable, dimension or attribute at hand as `what`, so the
// message tells which one failed.
void check(int status, const char* what) {
    if (status != NC_NOERR) {
        throw std::runtime_error(std::string(what) + ": " + nc_strerror(status));
    }
}

// A netCDF file open for writing, closed (and its close checked) once.
class NcFile {
  public:
    // When nc_create fails the constructor throws and the destructor does not run, so an id that
    // was never opened is not closed.
    explicit NcFile(const std::string& path) {
        check(nc_create(path.c_str(), NC_CLOBBER | NC_NETCDF4, &id_), "cannot create the file");
    }
    // Closes only when an exception cut the writing short. The status is dropped because a
    // destructor must not throw.
    ~NcFile() {
        if (open_) nc_close(id_);
    }
    NcFile(const NcFile&) = delete;
    NcFile& operator=(const NcFile&) = delete;
    int id() const { return id_; }
    void close() {
        // Cleared before the call: if the check throws, the destructor must not close the same id
        // again.
        open_ = false;
        check(nc_close(id_), "cannot close the file");
    }

    void text(int var, const char* name, const std::string& value) {
        check(nc_put_att_text(id_, var, name, value.size(), value.c_str()), name);
    }
    void number(int var, const char* name, double value) {
        check(nc_put_att_double(id_, var, name, NC_DOUBLE, 1, &value), name);
    }
    // Separate from number because CF wants valid_min and valid_max in the type of their variable,
    // which is NC_FLOAT for the basin fraction.
    void floatNumber(int var, const char* name, float value) {
        check(nc_put_att_float(id_, var, name, NC_FLOAT, 1, &value), name);
    }
    // Empty `dims` define a scalar variable, as used for crs.
    int variable(const char* name, nc_type type, std::vector<int> dims) {
        int var = 0;
        check(nc_def_var(id_, name, type, int(dims.size()), dims.data(), &var), name);
        return var;
    }
    int dimension(const char* name, std::size_t length) {
        int dim = 0;
        check(nc_def_dim(id_, name, length, &dim), name);
        return dim;
    }

  private:
    int id_ = 0;
    bool open_ = true;
};

// A depth layer over the grid, compressed; `methods` its CF cell_methods.
int depthVariable(NcFile& f, const char* name, std::vector<int> dims, const GridDescription& d,
                  const std::string& longName, const std::string& methods) {
    const int var = f.variable(name, NC_FLOAT, dims);
    std::vector<std::size_t> chunks(dims.size(), 0);
    for (std::size_t i = 0; i < dims.size(); ++i) {
        check(nc_inq_dimlen(f.id(), dims[i], &chunks[i]), name);
    }
    // A chunk holds one interval over the whole grid, so reading one interval unpacks only that
    // one. The two-dimensional total stays a single chunk.
    if (dims.size() == 3) chunks[0] = 1;
    check(nc_def_var_chunking(f.id(), var, NC_CHUNKED, chunks.data()), name);
    // The arguments are shuffle on, deflate on, level 4. Shuffling puts bytes of the same position
    // together, which helps floats to compress.
    check(nc_def_var_deflate(f.id(), var, 1, 1, 4), name);
    f.text(var, "standard_name", "lwe_thickness_of_precipitation_amount");
    f.text(var, "long_name", longName);
    f.text(var, "units", d.units);
    f.text(var, "cell_methods", methods);
    // The two names below must match variables that writeNetcdf defines: crs whenever there is a
    // WKT, lat and lon whenever the description passed in still has latitudes.
    if (!d.mapping.wkt.empty()) f.text(var, "grid_mapping", "crs");
    if (!d.latitude.empty()) f.text(var, "coordinates", "lat lon");
    return var;
}

}  // namespace

void writeNetcdf(const std::string& path, const GridStorm& storm, const GridDescription& d) {
    const GridFrame& frame = storm.frame;
    // The writes further down read storm.steps values from both vectors. Checking before NcFile is
    // made also keeps a bad call from overwriting an existing file.
    if (d.stepStart.size() != storm.steps || d.stepEnd.size() != storm.steps) {
        throw std::invalid_argument("one time for each step");
    }
    NcFile f(path);
    const int nc = f.id();
    const int time = f.dimension("time", storm.steps);
    const int y = f.dimension("y", frame.rows);
    const int x = f.dimension("x", frame.columns);
    const int nv = f.dimension("nv", 2);

    const int timeVar = f.variable("time", NC_DOUBLE, {time});
    f.text(timeVar, "long_name", "end of the interval");
    f.text(timeVar, "units", d.timeUnits);
    // Units with "since" give a calendar time. Plain "minutes" are only an elapsed time, so they
    // get neither the standard name nor a calendar.
    if (d.timeUnits.find(" since ") != std::string::npos) {
        f.text(timeVar, "standard_name", "time");
        f.text(timeVar, "calendar", "standard");
    }
    f.text(timeVar, "axis", "T");
    f.text(timeVar, "bounds", "time_bnds");
    const int boundsVar = f.variable("time_bnds", NC_DOUBLE, {time, nv});

    const bool geographic = d.mapping.geographic;
    const int xVar = f.variable("x", NC_DOUBLE, {x});
    const int yVar = f.variable("y", NC_DOUBLE, {y});
    f.text(xVar, "standard_name", geographic ? "longitude" : "projection_x_coordinate");
    f.text(yVar, "standard_name", geographic ? "latitude" : "projection_y_coordinate");
    f.text(xVar, "long_name", "x coordinate of the cell centre");
    f.text(yVar, "long_name", "y coordinate of the cell centre");
    f.text(xVar, "units", geographic ? "degrees_east" : d.mapping.coordinateUnits);
    f.text(yVar, "units", geographic ? "degrees_north" : d.mapping.coordinateUnits);
    f.text(xVar, "axis", "X");
    f.text(yVar, "axis", "Y");

    // A plane with no place on the earth (a deck without a georeference)
    // has no grid mapping.
    if (!d.mapping.wkt.empty()) {
        // A scalar that only carries attributes; its value means nothing and is not written.
        const int crs = f.variable("crs", NC_INT, {});
        if (!d.mapping.name.empty()) f.text(crs, "grid_mapping_name", d.mapping.name);
        for (const auto& [name, value] : d.mapping.values) f.number(crs, name.c_str(), value);
        // The same WKT goes under two names: crs_wkt is the one CF defines, spatial_ref the one
        // GDAL uses.
        f.text(crs, "crs_wkt", d.mapping.wkt);
        f.text(crs, "spatial_ref", d.mapping.wkt);
    }

    int latVar = -1, lonVar = -1;
    // On a geographic grid x and y already are longitude and latitude, so the two-dimensional
    // arrays would only repeat them. The -1 left in latVar tells the later steps that they do not
    // exist.
    if (!d.latitude.empty() && !geographic) {
        latVar = f.variable("lat", NC_DOUBLE, {y, x});
        lonVar = f.variable("lon", NC_DOUBLE, {y, x});
        f.text(latVar, "standard_name", "latitude");
        f.text(latVar, "units", "degrees_north");
        f.text(lonVar, "standard_name", "longitude");
        f.text(lonVar, "units", "degrees_east");
    }
    // Without latitudes in this copy, depthVariable does not point to lat and lon variables that a
    // geographic grid lacks.
    GridDescription plain = d;
    if (geographic) plain.latitude.clear();
    const int precip = depthVariable(f, "precipitation", {time, y, x}, plain,
                                     "precipitation in the interval", "time: sum area: mean");
    const int total = depthVariable(f, "total_precipitation", {y, x}, plain,
                                    "precipitation of the whole storm", "time: sum area: mean");
    const int fraction = f.variable("basin_fraction", NC_FLOAT, {y, x});
    f.text(fraction, "long_name", "share of the cell inside the basin");
    f.text(fraction, "units", "1");
    if (!d.mapping.wkt.empty()) f.text(fraction, "grid_mapping", "crs");
    if (latVar >= 0) f.text(fraction, "coordinates", "lat lon");
    f.floatNumber(fraction, "valid_min", 0.0f);
    f.floatNumber(fraction, "valid_max", 1.0f);

    f.text(NC_GLOBAL, "Conventions", "CF-1.8");
    f.text(NC_GLOBAL, "title", d.title);
    for (const auto& [name, value] : d.attributes) f.text(NC_GLOBAL, name.c_str(), value);
    // Everything above belongs to the definitions; the values follow once these are complete.
    check(nc_enddef(nc), "cannot define the file");

    check(nc_put_var_double(nc, timeVar, d.stepEnd.data()), "time");
    // The pairs lie in the order of the dimensions {time, nv}. Steps of 0 to 360 and 360 to 720
    // give the bounds 0, 360, 360, 720, while the time variable holds the ends, 360 and 720.
    std::vector<double> bounds;
    for (std::size_t t = 0; t < storm.steps; ++t) {
        bounds.push_back(d.stepStart[t]);
        bounds.push_back(d.stepEnd[t]);
    }
    check(nc_put_var_double(nc, boundsVar, bounds.data()), "time_bnds");
    std::vector<double> xs, ys;
    // x is the same in each row and y in each column, so the first row and the first column are
    // enough. The y values fall from north to south, in the row order of the layers.
    for (std::size_t c = 0; c < frame.columns; ++c) xs.push_back(frame.centre(0, c).x);
    for (std::size_t r = 0; r < frame.rows; ++r) ys.push_back(frame.centre(r, 0).y);
    check(nc_put_var_double(nc, xVar, xs.data()), "x");
    check(nc_put_var_double(nc, yVar, ys.data()), "y");
    if (latVar >= 0) {
        check(nc_put_var_double(nc, latVar, d.latitude.data()), "lat");
        check(nc_put_var_double(nc, lonVar, d.longitude.data()), "lon");
    }
    // The values are stored time-major with rows inside each step, the order of {time, y, x}, so
    // they go out in one call without rearranging.
    check(nc_put_var_float(nc, precip, storm.values.data()), "precipitation");
    check(nc_put_var_float(nc, total, storm.total.data()), "total_precipitation");
    check(nc_put_var_float(nc, fraction, storm.basinFraction.data()), "basin_fraction");
    // Closed explicitly so that an error in the final flush is thrown; the destructor would
    // swallow it.
    f.close();
}

}  // namespace kavri::grid
