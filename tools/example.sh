#!/usr/bin/env bash
# The README's first command: installs what the programs need when it is
# missing (CMake, g++, nlohmann-json for the results file, cairo, zlib, PROJ
# and a font for the figures, GDAL and netCDF for the GIS layers and the
# storm grid), builds kavri, rbxmnt, kavri-figures and kavri-basin with
# every core (no tests), runs the example deck with a results file in
# build-example/example-run, draws its figures and HTML report there, and
# prints the page to open.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. tools/install_missing.sh
install_missing cmake:cmake g++:g++ nlohmann-json3-dev:/usr/include/nlohmann/json.hpp \
  libcairo2-dev:/usr/include/cairo/cairo.h zlib1g-dev:/usr/include/zlib.h \
  fonts-dejavu-core:/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
  libgdal-dev:/usr/include/gdal/gdal.h libproj-dev:/usr/include/proj.h \
  libnetcdf-dev:/usr/include/netcdf.h

cmake --preset example
cmake --build --preset example -j "$(nproc)"

bin=$root/build-example
work=$bin/example-run
rm -rf "$work"
mkdir -p "$work"
cp examples/first.dat "$work/"
# The illustrative table shipped in data/, named for this run only.
export KAVRI_TABLES=$root/data/KAVRIT.DAT
cd "$work"
"$bin/kavri" INPUT=first.dat OUTPUT=report.txt PUNCH=punch.txt RBXFILE=storms.rbx \
  JSON=results.json
"$bin/kavri-figures" results.json --html -o figures >/dev/null
echo
echo "report:       $work/report.txt"
echo "punch:        $work/punch.txt"
echo "database:     $work/STORMS.RBX"
echo "results file: $work/results.json"
echo "figures:      $work/figures/"
echo "open the page: file://$work/figures/report.html"
