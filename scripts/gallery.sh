#!/usr/bin/env bash
# scripts/gallery.sh [FOLDER]: one small picture of each program the build makes, for the README.
# Every program in build/programs.txt runs through run.sh's virtual-display path (no X display,
# the built tree as it is); its screenshot is shrunk to at most 200 x 200 pixels and 64 colours
# with ImageMagick (-resize 200x200 -colors 64, written as an 8-bit palette PNG) and saved as
# FOLDER/PROGRAM.png (FOLDER defaults to docs/). Without ZEL_RUN_BUILT_TREE it first sets up and
# builds the tree in build/, as run.sh does.
# Exit status: 0 once every program has its picture, 1 when one has none (the others are made).
set -euo pipefail
cd "$(dirname "$0")/.."

folder=${1:-docs}
if [ -z "${ZEL_RUN_BUILT_TREE:-}" ]; then
  . scripts/build-tree.sh
  configure_build_tree build Release
  cmake --build build -j "$(nproc)"
  release_build_tree
  export ZEL_RUN_BUILT_TREE=build
fi
mkdir -p "$folder"

status=0
while read -r program; do
  [ -n "$program" ] || continue
  log=$(mktemp)
  if (unset DISPLAY; ./run.sh "$program" >"$log" 2>&1); then
    shot=$(sed -n 's/^screenshot: //p' "$log" | tail -n 1)
    # By its Debian path: another convert may come first on PATH.
    /usr/bin/convert "$shot" -resize '200x200>' -strip -colors 64 "PNG8:$folder/$program.png"
    echo "$folder/$program.png"
  else
    echo "gallery.sh: no picture of $program:" >&2
    cat "$log" >&2
    status=1
  fi
  rm -f "$log"
done <"$ZEL_RUN_BUILT_TREE/programs.txt"
exit $status
