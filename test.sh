#!/usr/bin/env bash
# Sets up, builds, starts one Xvfb for the suite's OpenGL tests and runs every test with ctest.
# End-to-end tests start an Xvfb of their own, so they can inject input in parallel.
set -euo pipefail
cd "$(dirname "$0")"

. scripts/build-tree.sh
configure_build_tree build Release
cmake --build build -j "$(nproc)"
release_build_tree

. scripts/virtual-display.sh
start_virtual_display
export GALLIUM_DRIVER=llvmpipe

ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
