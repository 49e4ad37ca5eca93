#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang and libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz, and runs each of them for SECONDS (default 300), at
# most FUZZ_JOBS (default 4) at once. Each target starts from its committed corpus and the
# seeds made from the built-in data; what it adds to its coverage stays in
# build-fuzz/corpus/<target>, its findings go to build-fuzz/findings/<target>/. A finding fails
# the run: copy it into tests/fuzz/corpus/<target>/ once it is fixed, so the tests replay it.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-300}
jobs=${FUZZ_JOBS:-4}
build=build-fuzz

sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
. scripts/build-tree.sh
CC=clang-14 CXX=clang++-14 configure_build_tree "$build" RelWithDebInfo -DZEL_FUZZING=ON \
  -DCMAKE_C_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS="$sanitizers"
# The build runs the data generators, instrumented like everything else; their leaks at exit
# are not the fuzzers' business.
export ASAN_OPTIONS=detect_leaks=0
# The configured tree lists the fuzz targets it builds.
mapfile -t targets <"$build/fuzz-targets.txt"
cmake --build "$build" -j "$(nproc)" --target zel_fuzz_seeds "${targets[@]/%/Fuzzer}"
release_build_tree
unset ASAN_OPTIONS

run_target() {
  local target=$1 seconds=$2 build=$3
  mkdir -p "$build/corpus/$target" "$build/findings/$target"
  local seeds=()
  [ -d "$build/tests/fuzz/seeds/$target" ] && seeds=("$build/tests/fuzz/seeds/$target")
  "$build/tests/fuzz/${target}Fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target/" "$build/corpus/$target" \
    "tests/fuzz/corpus/$target" "${seeds[@]}" >"$build/findings/$target.log" 2>&1 || true
}
export -f run_target
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target "$@"' _ {} "$seconds" "$build"

failed=0
for target in "${targets[@]}"; do
  log="$build/findings/$target.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 || true)
  findings=$(find "$build/findings/$target" -type f | wc -l)
  printf '%-16s %10s runs in %ss, %s, %s findings\n' "$target" "${runs:-?}" "$seconds" \
    "${coverage:-cov: ?}" "$findings"
  if [ "$findings" -ne 0 ] || [ -z "$runs" ]; then
    failed=1
    grep -m 5 -E 'ERROR|runtime error|broken:' "$log" || tail -n 20 "$log"
  fi
done
exit "$failed"
