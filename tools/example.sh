#!/usr/bin/env bash
# The README's first command: installs what the programs need when it is
# missing (CMake, g++, nlohmann-json and PROJ for the results file), builds
# kavri and rbxmnt alone with every core, and
# runs the example deck in build/example-run.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/install_missing.sh
install_missing cmake:cmake g++:g++ nlohmann-json3-dev:/usr/include/nlohmann/json.hpp \
  libproj-dev:/usr/include/proj.h

cmake --preset example
cmake --build --preset example -j "$(nproc)"
cmake -DKAVRI="$PWD/build/kavri" -DDECK="$PWD/examples/first.dat" \
      -DTABLE="$PWD/data/KAVRIT.DAT" -DWORK="$PWD/build/example-run" \
      -P tests/golden/run_example.cmake
