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
workdir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$workdir/display" 2>"$workdir/xvfb.log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -rf "$workdir"' EXIT
for _ in $(seq 150); do
  [ -s "$workdir/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(head -n 1 "$workdir/display")"

(cd "$shots" && exec "$OLDPWD/build/bin/$program" "$@" >"$workdir/output.txt" 2>&1 </dev/null) &
pid=$!
sleep 2
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "$program ran on a virtual display; it printed:"
cat "$workdir/output.txt"
