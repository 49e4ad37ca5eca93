#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize and
# runs the unit, OpenGL and end-to-end tests there (the programs the end-to-end tests start are
# instrumented too). Every report stops the process that made it and fails the run, also one
# from a program whose test would not have noticed. LeakSanitizer checks the unit tests; Mesa
# unloads its driver before the leak check of a process that had a context, which leaves the
# driver's allocations at exit without a module to suppress them by, so leaks of OpenGL
# processes are left to scripts/leak-check.sh (valgrind).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-sanitize
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
. scripts/build-tree.sh
configure_build_tree "$build" RelWithDebInfo -DCMAKE_C_FLAGS="$sanitizers" \
  -DCMAKE_CXX_FLAGS="$sanitizers"

reports=$(mktemp -d)
asan_options="halt_on_error=1:log_path=$reports/asan"
export ASAN_OPTIONS="$asan_options:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"

cmake --build "$build" -j "$(nproc)"
release_build_tree

. scripts/virtual-display.sh
start_virtual_display
export GALLIUM_DRIVER=llvmpipe

status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -L unit "$@" || status=$?
ASAN_OPTIONS="$asan_options:detect_leaks=0" \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -L 'gl|e2e' "$@" || status=$?
if [ -n "$(ls -A "$reports")" ]; then
  echo "sanitizer reports:" >&2
  cat "$reports"/* >&2
  status=1
fi
rm -rf "$reports"
exit "$status"
