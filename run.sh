#!/usr/bin/env bash
# ./run.sh PROGRAM [ARGS...]: sets up, builds (Release) and runs one program. Without an X
# display it runs the program on a virtual display (Xvfb) instead, saves a screenshot after
# about two seconds, closes the program and prints the picture's path.
set -euo pipefail
cd "$(dirname "$0")"
[ $# -ge 1 ] || { echo "usage: ./run.sh PROGRAM [ARGS...]" >&2; exit 2; }
program=$1
shift

./setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target "$program"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "build/bin/$program" "$@"
fi

shots=$PWD/shots/$program
mkdir -p "$shots"
. scripts/virtual-display.sh
start_virtual_display
output=$virtual_display_workdir/output.txt

(cd "$shots" && exec "$OLDPWD/build/bin/$program" "$@" >"$output" 2>&1 </dev/null) &
pid=$!
sleep 2
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "$program ran on a virtual display; it printed:"
cat "$output"
