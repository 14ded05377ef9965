"""The grid command as a user runs it: kavri's results file of a deck, then
kavri-basin grid to netCDF and GeoTIFF, read back with python3-netcdf4 and
gdalinfo. Checks the CF attributes, the basin means against the basin's
own hyetograph (72 hours and every 6-hour period within 1 %), the peak
cell at the storm centre, and that a failed run leaves an earlier file
intact. Usage: check_grid.py BUILD_DIR SOURCE_DIR WORK_DIR"""
import json
import math
import os
import shutil
import subprocess
import sys

import netCDF4
import numpy

BUILD, SOURCE, WORK = sys.argv[1:4]
KAVRI = os.path.join(BUILD, "kavri")
BASIN = os.path.join(BUILD, "kavri-basin")
failures = []
passed = 0


def check(ok, what):
    global passed
    if ok:
        passed += 1
    else:
        failures.append(what)
        print("FAILED:", what)


def run(args, cwd, expect=0):
    env = dict(os.environ, KAVRI_TABLES=os.path.join(SOURCE, "data", "KAVRIT.DAT"))
    p = subprocess.run(args, cwd=cwd, env=env, capture_output=True, text=True)
    if p.returncode != expect:
        print(" ".join(args), "->", p.returncode, p.stdout, p.stderr)
    check(p.returncode == expect, "exit status %d of %s" % (expect, " ".join(args)))
    return p


def fresh(name):
    d = os.path.join(WORK, name)
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(d)
    return d


def results_of(deck, cwd):
    run([KAVRI, "INPUT=" + deck, "OUTPUT=report.txt", "PUNCH=punch.txt",
         "RBXFILE=storms.rbx", "J=results.json"], cwd)
    with open(os.path.join(cwd, "results.json")) as f:
        results = json.load(f)
    return results, results["decks"][0]["basins"][0]


def check_means(name, grid, total, basin):
    """Basin means of the grid against the basin's hyetograph."""
    share = grid["basin_fraction"][:].astype(float)
    hyet = numpy.array(basin["hyetograph"]["valuesInches"], dtype=float)
    mean = (share * total).sum() / share.sum()
    check(abs(mean / hyet.sum() - 1) < 0.01,
          "%s: basin mean of the total %.4f within 1 %% of %.4f" % (name, mean, hyet.sum()))
    values = grid["precipitation"][:].astype(float)
    per = len(hyet) // 12
    for p in range(12):
        cells = values[p * per:(p + 1) * per].sum(axis=0)
        got = (share * cells).sum() / share.sum()
        want = hyet[p * per:(p + 1) * per].sum()
        check(abs(got - want) <= 0.01 * want,
              "%s: period %d basin mean %.4f within 1 %% of %.4f" % (name, p + 1, got, want))
    # Every interval of the cells adds up to the cell's total.
    check(numpy.allclose(values.sum(axis=0), total, rtol=1e-4, atol=1e-5),
          "%s: the intervals add up to the total" % name)


def check_peak(name, grid, total, centre, basin):
    x, y = grid["x"][:], grid["y"][:]
    cell = abs(x[1] - x[0])
    column = int(numpy.argmin(abs(x - centre[0])))
    row = int(numpy.argmin(abs(y - centre[1])))
    check(abs(x[column] - centre[0]) <= cell / 2 + 1e-6 and abs(y[row] - centre[1]) <= cell / 2 + 1e-6,
          "%s: the storm centre lies on the grid" % name)
    check(total[row, column] >= total.max() * (1 - 1e-5),
          "%s: the cell of the storm centre holds the peak %.4f (max %.4f)"
          % (name, total[row, column], total.max()))
    # That cell lies wholly inside isohyet A, where the depth is A's: its
    # total is A's twelve increments times the multiplier.
    innermost = basin["storm"]["isohyets"][0]
    want = sum(innermost["depthsInches"]) * basin["hyetograph"]["depthMultiplier"]
    unit = 25.4 if grid["total_precipitation"].units == "mm" else 1.0
    check(abs(total[row, column] - want * unit) <= 1e-4 * want * unit,
          "%s: the centre's total %.4f is isohyet A's %.4f" % (name, total[row, column], want))


def check_cf(name, grid, georeferenced, dated):
    check(grid.Conventions == "CF-1.8", name + ": Conventions CF-1.8")
    p = grid["precipitation"]
    check(p.dimensions == ("time", "y", "x"), name + ": dimensions time, y, x")
    check(p.standard_name == "lwe_thickness_of_precipitation_amount", name + ": standard_name")
    check(p.units in ("in", "mm"), name + ": units")
    check(p.cell_methods == "time: sum area: mean", name + ": cell_methods")
    t = grid["time"]
    check(t.axis == "T" and t.bounds == "time_bnds", name + ": time axis with bounds")
    b = grid["time_bnds"][:]
    check(numpy.allclose(b[:, 1], t[:]) and numpy.all(b[:, 1] > b[:, 0]), name + ": bounds")
    if dated:
        check(t.units.startswith("minutes since ") and t.standard_name == "time",
              name + ": time since the start " + t.units)
    else:
        check(t.units == "hours" and abs(float(t[-1]) - 72.0) < 1e-9, name + ": hours from the start")
    check(grid["x"].standard_name == "projection_x_coordinate", name + ": x")
    for key in ("source", "kavri_version", "kavri_run", "kavri_tables_sha256"):
        check(key in grid.ncattrs(), name + ": global attribute " + key)
    check(len(grid.kavri_tables_sha256) == 64, name + ": the table file's digest")
    if georeferenced:
        crs = grid["crs"]
        check(crs.grid_mapping_name == "lambert_azimuthal_equal_area", name + ": grid mapping")
        check("LAMBERT" in crs.crs_wkt.upper() or "Lambert" in crs.crs_wkt, name + ": WKT")
        check(p.grid_mapping == "crs" and p.coordinates == "lat lon", name + ": mapping, lat lon")
        check(grid["lat"].standard_name == "latitude" and grid["lon"].units == "degrees_east",
              name + ": latitude and longitude")


def gdalinfo(args):
    p = subprocess.run(["gdalinfo", "-json"] + args, capture_output=True, text=True)
    check(p.returncode == 0, "gdalinfo " + " ".join(args))
    return json.loads(p.stdout) if p.returncode == 0 else {}


def check_geotiff(name, cwd, steps, georeferenced):
    info = gdalinfo([os.path.join(cwd, "storm.tif")])
    bands = info.get("bands", [])
    check(len(bands) == steps, "%s: %d bands, one per interval" % (name, steps))
    check(all(b.get("description") for b in bands), name + ": each band's time")
    total = gdalinfo([os.path.join(cwd, "storm-total.tif")])
    check(len(total.get("bands", [])) == 1, name + ": the total in a file of its own")
    if georeferenced:
        check("coordinateSystem" in info and info["coordinateSystem"].get("wkt"), name + ": CRS")
    nc = gdalinfo([os.path.join(cwd, "storm.nc")])
    subdatasets = nc.get("metadata", {}).get("SUBDATASETS", {})
    check(any(v.endswith(":precipitation") for v in subdatasets.values()),
          name + ": netCDF subdatasets listed")
    sub = gdalinfo(['NETCDF:"%s":precipitation' % os.path.join(cwd, "storm.nc")])
    check(len(sub.get("bands", [])) == steps, name + ": netCDF bands")
    if georeferenced:
        check(sub.get("coordinateSystem", {}).get("wkt"), name + ": netCDF CRS for GDAL")
    check(sorted(f for f in os.listdir(cwd) if f.startswith(".") or f.endswith(".aux.xml")) == [],
          name + ": no temporary or side files left")


def grid_case(name, deck, georeferenced, dated, centre_of):
    cwd = fresh(name)
    shutil.copy(deck, os.path.join(cwd, "deck.dat"))
    results, basin = results_of("deck.dat", cwd)
    run([BASIN, "grid", "results.json", "-o", "storm.nc", "--margin", "5000"], cwd)
    run([BASIN, "grid", "results.json", "-o", "storm.tif", "--margin", "5000"], cwd)
    with netCDF4.Dataset(os.path.join(cwd, "storm.nc")) as grid:
        grid.set_auto_mask(False)
        total = grid["total_precipitation"][:].astype(float)
        check_cf(name, grid, georeferenced, dated)
        check_means(name, grid, total, basin)
        check_peak(name, grid, total, centre_of(basin), basin)
        steps = len(grid["time"])
    check_geotiff(name, cwd, steps, georeferenced)
    return cwd


def plane_metres(basin):
    scale = basin["boundary"]["scaleMilesPerMapUnit"]
    return [v * scale * 1609.344 for v in basin["storm"]["centreMapUnits"]]


def main():
    example = grid_case("example", os.path.join(SOURCE, "examples", "first.dat"), False, True,
                        plane_metres)
    grid_case("thin", os.path.join(SOURCE, "tests", "grid", "thin_basin.dat"), False, False,
              plane_metres)
    # The example at a 6-hour interval: twelve steps, no depth-duration table.
    os.makedirs(WORK, exist_ok=True)
    six = os.path.join(WORK, "six-hour.dat")
    with open(os.path.join(SOURCE, "examples", "first.dat")) as f, open(six, "w") as out:
        out.write("".join("ST 360.0    0.30      7.     1.0\n" if line.startswith("ST") else line
                          for line in f))
    grid_case("six-hour", six, False, True, plane_metres)

    # A basin from a GIS layer: cards from a polygon, the storm cards of the example.
    cwd = fresh("layer")
    ring = [[-97.0 + 0.32 * math.cos(t / 24 * 2 * math.pi), 35.0 + 0.18 * math.sin(t / 24 * 2 * math.pi)]
            for t in range(24)]
    ring.append(ring[0])
    with open(os.path.join(cwd, "layer.geojson"), "w") as f:
        json.dump({"type": "FeatureCollection", "features": [{"type": "Feature",
                   "properties": {"NAME": "OVAL"},
                   "geometry": {"type": "Polygon", "coordinates": [ring]}}]}, f)
    run([BASIN, "cards", "layer.geojson", "-o", "basin.dat"], cwd)
    storm = [line for line in open(os.path.join(SOURCE, "examples", "first.dat"))
             if line[:2] in ("HP", "SA", "ST", "ZW")]
    with open(os.path.join(cwd, "layer.dat"), "w") as f:
        f.write(open(os.path.join(cwd, "basin.dat")).read() + "".join(storm) + "ZZ\n")
    layer = grid_case("layer-grid", os.path.join(cwd, "layer.dat"), True, True, plane_metres)

    # Written whole or not at all: a run that fails leaves the earlier file.
    before = open(os.path.join(example, "storm.nc"), "rb").read()
    with open(os.path.join(example, "bad.json"), "w") as f:
        f.write("{}")
    p = run([BASIN, "grid", "bad.json", "-o", "storm.nc"], example, expect=1)
    check(open(os.path.join(example, "storm.nc"), "rb").read() == before,
          "a failed run leaves the earlier file")
    # A depth the program could not compute (null in the file) grids nothing.
    with open(os.path.join(example, "results.json")) as f:
        damaged = json.load(f)
    damaged["decks"][0]["basins"][0]["storm"]["isohyets"][3]["depthsInches"][2] = None
    with open(os.path.join(example, "null.json"), "w") as f:
        json.dump(damaged, f)
    p = run([BASIN, "grid", "null.json", "-o", "null.nc"], example, expect=1)
    check("not a number" in p.stderr and not os.path.exists(os.path.join(example, "null.nc")),
          "a null depth is refused and writes nothing")
    p = run([BASIN, "grid", "results.json", "-o", "storm.nc", "--cell", "-3"], example, expect=2)
    check("--cell" in p.stderr, "a bad cell size is a usage error")
    p = run([BASIN, "grid", "results.json", "-o", "storm.nc", "--crs", "EPSG:32614"], example,
            expect=1)
    check("georeference" in p.stderr, "--crs needs a georeferenced basin")
    # Another coordinate system for the basin of the layer, in millimetres.
    run([BASIN, "grid", "results.json", "-o", "utm.nc", "--crs", "EPSG:32614", "--cell", "2000",
         "--units", "mm"], layer)
    with netCDF4.Dataset(os.path.join(layer, "utm.nc")) as grid:
        check(grid["crs"].grid_mapping_name == "transverse_mercator", "UTM grid mapping")
        check(grid["precipitation"].units == "mm", "millimetres")
        x = grid["x"][:]
        check(abs(x[1] - x[0] - 2000) < 1e-9, "cells of 2000 m")
    print("%d passed, %d failed" % (passed, len(failures)))
    return 1 if failures else 0


sys.exit(main())
