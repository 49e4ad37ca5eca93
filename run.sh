#!/usr/bin/env bash
# ./run.sh PROGRAM [ARGS...]: sets up, builds (Release) and runs one program, from any folder.
# With an X display the program runs in the folder run.sh was started in, with the arguments as
# given. Without one it runs on a virtual display (Xvfb) in a fresh folder of its own, where an
# argument that names a file or folder of the starting folder is handed on as its absolute path;
# about two seconds after its window shows, run.sh saves a screenshot (F9, or from outside for a
# window without F9), closes the program and prints the picture's path in shots/PROGRAM/ beside
# this script.
# Exit status: with a display, the program's own; without one, 0 once a readable screenshot is
# saved and 1 when the program could not start, ended before its screenshot, saved none or its
# picture cannot be kept; 2 for a missing or unknown program name.
set -euo pipefail
user_folder=$PWD
cd "$(dirname "$0")"
repository=$PWD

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
  # Another run.sh may build now; the programs run side by side.
  release_build_tree
fi
binary=$(cd "$build" && pwd)/bin/$program

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  cd "$user_folder"
  exec "$binary" "$@"
fi

if [ ! -x "$binary" ]; then
  echo "run.sh: $program could not start: $binary is missing" >&2
  exit 1
fi

# The program runs in a folder of its own: a relative name of the user's file would miss it.
# Options, and the values of GLUT's -display and -geometry, stay as they are.
arguments=()
option_value=
for argument in "$@"; do
  if [ -z "$option_value" ] && [ -n "$argument" ] && [[ $argument != [-/]* ]] &&
    [ -e "$user_folder/$argument" ]; then
    argument=$user_folder/$argument
  fi
  option_value=
  case $argument in -display | -geometry) option_value=yes ;; esac
  arguments+=("$argument")
done

. scripts/virtual-display.sh
start_virtual_display
output=$virtual_display_workdir/output.txt
# Each run's own folder, so that two runs at once never take each other's picture.
program_folder=$virtual_display_workdir/program
mkdir "$program_folder"
(cd "$program_folder" && exec "$binary" "${arguments[@]}" >"$output" 2>&1 </dev/null) &
pid=$!

# ended_early [STATUS]: the program has ended, with STATUS when it has been waited for already.
ended_early() {
  local status=0
  if [ $# -gt 0 ]; then
    status=$1
  else
    wait "$pid" || status=$?
  fi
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

saved_picture() {
  find "$program_folder" -maxdepth 1 -name '*.png' | sort | tail -n 1
}
picture=
if [ -n "$window" ]; then
  # A window that takes no F9 (note) is pictured from outside, by ImageMagick's Debian path; the
  # picture is taken first, since the Esc below closes the window.
  outside=$virtual_display_workdir/window.png
  /usr/bin/import -window "$window" "$outside" 2>/dev/null || outside=
  # The base window saves its colour buffer on F9 into the program's folder, whole or not at all.
  # The program handles the Esc after it later: once it has closed, F9 has had its effect.
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key F9 2>/dev/null || true
  xdotool key Escape 2>/dev/null || true
  for _ in $(seq 50); do
    picture=$(saved_picture)
    [ -n "$picture" ] && break
    if ! kill -0 "$pid" 2>/dev/null; then
      picture=$(saved_picture)
      [ -n "$picture" ] && break
      # Its own close ends a program with status 1.
      status=0
      wait "$pid" || status=$?
      [ "$status" -eq 1 ] || ended_early "$status"
      break
    fi
    sleep 0.1
  done
  [ -n "$picture" ] || picture=$outside
fi
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "$program ran on a virtual display; it printed:"
cat "$output"
if [ -z "$window" ]; then
  echo "run.sh: $program showed no window" >&2
  exit 1
fi
if [ -z "$picture" ]; then
  echo "run.sh: $program saved no screenshot" >&2
  exit 1
fi

# The next free number in shots/PROGRAM/; a name is taken by creating it (noclobber opens with
# O_EXCL), so two runs at once never pick the same one.
shots=$repository/shots/$program
mkdir -p "$shots"
number=0
while :; do
  shot=$(printf '%s/%08d.png' "$shots" "$number")
  failure=$( (set -C && : >"$shot") 2>&1) && break
  if [ ! -e "$shot" ]; then
    echo "run.sh: $shot: ${failure##*: }" >&2
    exit 1
  fi
  number=$((number + 1))
done
if ! mv -f "$picture" "$shot"; then
  rm -f "$shot"
  exit 1
fi
if ! pngtopnm "$shot" >/dev/null 2>&1; then
  echo "run.sh: the screenshot $shot is not a readable PNG picture" >&2
  exit 1
fi
echo "screenshot: $shot"
