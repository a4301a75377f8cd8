#!/bin/sh
# Builds the Debian package as it is released (Release, installed under /usr) in build-deb
# and checks it with lintian: no error and no warning may be left.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF
cmake --build build-deb -j"$(nproc)"
cmake -DBUILD_DIR=build-deb -DOUT=build-deb/package -P cmake/CheckDebianPackage.cmake
