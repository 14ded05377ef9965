#!/usr/bin/env bash
# The README's second command: installs what the tests need when it is
# missing (CMake, g++, gfortran, GoogleTest), then builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/install_missing.sh
install_missing cmake:cmake g++:g++ gfortran:gfortran \
  libgtest-dev:/usr/include/gtest/gtest.h libgmock-dev:/usr/include/gmock/gmock.h

cmake --workflow --preset test
