#!/usr/bin/env bash
# ./run.sh PROGRAM [ARGS...]: sets up, builds (Release) and runs one program. Without an X
# display it runs the program on a virtual display (Xvfb) instead, saves a screenshot after
# about two seconds, closes the program and prints the picture's path.
# Exit status: with a display, the program's own; without one, 0 once a readable screenshot is
# saved and 1 when the program could not start, ended before its screenshot or saved none;
# 2 for a missing or unknown program name.
set -euo pipefail
cd "$(dirname "$0")"

# ZEL_RUN_BUILT_TREE names an already built tree to run from, without setup or build (this
# script's own tests use it).
build=${ZEL_RUN_BUILT_TREE:-build}
if [ -z "${ZEL_RUN_BUILT_TREE:-}" ]; then
  . scripts/build-tree.sh
  configure_build_tree build Release
fi

# The configured tree lists the programs it builds.
list_programs() {
  echo "programs: $(paste -sd ' ' "$build/programs.txt")" >&2
}
if [ $# -lt 1 ]; then
  echo "usage: ./run.sh PROGRAM [ARGS...]" >&2
  list_programs
  exit 2
fi
program=$1
shift
if ! grep -qxF -- "$program" "$build/programs.txt"; then
  echo "run.sh: there is no program '$program'" >&2
  list_programs
  exit 2
fi
if [ -z "${ZEL_RUN_BUILT_TREE:-}" ]; then
  cmake --build build -j "$(nproc)" --target "$program"
fi
binary=$(cd "$build" && pwd)/bin/$program

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$binary" "$@"
fi

if [ ! -x "$binary" ]; then
  echo "run.sh: $program could not start: $binary is missing" >&2
  exit 1
fi
shots=$PWD/shots/$program
mkdir -p "$shots"
. scripts/virtual-display.sh
start_virtual_display
output=$virtual_display_workdir/output.txt

# The screenshot is the picture newer than this mark: numbers go on past earlier runs' files.
mark=$virtual_display_workdir/started
touch "$mark"
(cd "$shots" && exec "$binary" "$@" >"$output" 2>&1 </dev/null) &
pid=$!

ended_early() {
  local status=0
  wait "$pid" || status=$?
  echo "$program ran on a virtual display; it printed:"
  cat "$output"
  echo "run.sh: $program ended before its screenshot (exit status $status)" >&2
  exit 1
}

window=
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || ended_early
  window=$(xdotool search --onlyvisible --name '.' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
sleep 2
kill -0 "$pid" 2>/dev/null || ended_early

shot=
if [ -n "$window" ]; then
  # The base window saves its colour buffer on F9 into the program's folder, whole or not at all.
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key F9 2>/dev/null || true
  for _ in $(seq 50); do
    shot=$(find "$shots" -maxdepth 1 -name '*.png' -newer "$mark" | sort | tail -n 1)
    [ -n "$shot" ] && break
    kill -0 "$pid" 2>/dev/null || ended_early
    sleep 0.1
  done
  # A window that takes no F9 (note) is pictured from outside, by ImageMagick's Debian path.
  if [ -z "$shot" ]; then
    shot=$(mktemp --suffix=.png "$shots/window-XXXXXX")
    /usr/bin/import -window "$window" "$shot" 2>/dev/null || { rm -f "$shot"; shot=; }
  fi
fi
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "$program ran on a virtual display; it printed:"
cat "$output"
if [ -z "$window" ]; then
  echo "run.sh: $program showed no window" >&2
  exit 1
fi
if [ -z "$shot" ]; then
  echo "run.sh: $program saved no screenshot" >&2
  exit 1
fi
if ! pngtopnm "$shot" >/dev/null 2>&1; then
  echo "run.sh: the screenshot $shot is not a readable PNG picture" >&2
  exit 1
fi
echo "screenshot: $shot"
