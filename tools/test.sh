#!/usr/bin/env bash
# The README's second command: installs what the tests need when it is
# missing (CMake, g++, gfortran, GoogleTest; clang for the build CI makes
# with it; nlohmann-json for the results file and PROJ for its longitudes
# and latitudes; cairo and a font for the figures; GDAL for the GIS layers;
# Chromium and Python's jsonschema for the tests of the page and the results
# file; expat for the tests that parse the figures; the netCDF library for
# the storm grid and python3-netcdf4 for the tests that read it back), then
# builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/install_missing.sh
install_missing cmake:cmake g++:g++ clang:clang++ gfortran:gfortran \
  libgtest-dev:/usr/include/gtest/gtest.h libgmock-dev:/usr/include/gmock/gmock.h \
  nlohmann-json3-dev:/usr/include/nlohmann/json.hpp \
  libcairo2-dev:/usr/include/cairo/cairo.h zlib1g-dev:/usr/include/zlib.h \
  fonts-dejavu-core:/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
  libgdal-dev:/usr/include/gdal/gdal.h libproj-dev:/usr/include/proj.h gdal-bin:ogr2ogr \
  chromium:chromium python3-jsonschema:/usr/lib/python3/dist-packages/jsonschema \
  libexpat1-dev:/usr/include/expat.h \
  libnetcdf-dev:/usr/include/netcdf.h python3-netcdf4:/usr/lib/python3/dist-packages/netCDF4

# One build job and one test a core, unless the caller says otherwise.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
cmake --workflow --preset test
