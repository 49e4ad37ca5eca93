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

# Screenshots are numbered from 0 in every run: the new one is the file newer than this mark.
mark=$virtual_display_workdir/started
touch "$mark"
(cd "$shots" && exec "$OLDPWD/build/bin/$program" "$@" >"$output" 2>&1 </dev/null) &
pid=$!
sleep 2
# The base window saves its colour buffer on F9 into the program's folder.
window=$(xdotool search --onlyvisible --name '.' 2>/dev/null | head -n 1 || true)
shot=
if [ -n "$window" ] && kill -0 "$pid" 2>/dev/null; then
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key F9 2>/dev/null || true
  for _ in $(seq 50); do
    shot=$(find "$shots" -maxdepth 1 -name '*.png' -newer "$mark" | sort | tail -n 1)
    [ -n "$shot" ] && break
    sleep 0.1
  done
  sleep 0.2 # the file appears when it is opened; let the write finish
  # A window that takes no F9 (note) is pictured from outside, by ImageMagick's Debian path.
  if [ -z "$shot" ]; then
    shot=$shots/window.png
    /usr/bin/import -window "$window" "$shot" 2>/dev/null || shot=
  fi
fi
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "$program ran on a virtual display; it printed:"
cat "$output"
if [ -n "$shot" ]; then
  echo "screenshot: $shot"
else
  echo "no screenshot was saved" >&2
fi
