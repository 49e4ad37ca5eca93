#!/usr/bin/env bash
# Sets up, builds, starts one Xvfb for the suite's OpenGL tests and runs every test with ctest.
# End-to-end tests start an Xvfb of their own, so they can inject input in parallel.
set -euo pipefail
cd "$(dirname "$0")"

./setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"

. scripts/virtual-display.sh
start_virtual_display
export GALLIUM_DRIVER=llvmpipe

ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
