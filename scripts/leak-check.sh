#!/usr/bin/env bash
# Runs the two programs that load the most built-in data, zelFont and glyphbrowse, under
# valgrind (--leak-check=full) from their window's opening to Esc on a virtual display, and fails
# when a block is definitely lost outside Mesa, GLX, the X libraries and freeglut
# (tests/valgrind/mesa-glx-freeglut.supp). Needs the build of ./test.sh (build/).
set -euo pipefail
cd "$(dirname "$0")/.."

. scripts/virtual-display.sh
start_virtual_display
export GALLIUM_DRIVER=llvmpipe
logs=$(mktemp -d)
run_dir=$(mktemp -d)
trap 'stop_virtual_display; rm -rf "$logs" "$run_dir"' EXIT

# check_program NAME TITLE: open, let it draw for a while, Esc, wait for the exit.
check_program() {
  local program=$1 title=$2 log="$logs/$1.log" window="" pid
  # Programs keep their settings and screenshots in folders of the run's own.
  (cd "$run_dir" && XDG_CONFIG_HOME="$run_dir" exec valgrind --leak-check=full \
    --show-leak-kinds=definite --keep-debuginfo=yes --num-callers=40 \
    --suppressions="$OLDPWD/tests/valgrind/mesa-glx-freeglut.supp" --log-file="$log" \
    "$OLDPWD/build/bin/$program" </dev/null >/dev/null 2>&1) &
  pid=$!
  # valgrind makes the start slow, the more so on a loaded machine: wait while it runs.
  for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
  done
  if [ -z "$window" ]; then
    echo "leak check: $program opened no window \"$title\"; the end of valgrind's log:" >&2
    tail -n 30 "$log" >&2 || true
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  sleep 3
  xdotool windowfocus --sync "$window" key --window "$window" Escape
  for _ in $(seq 240); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "leak check: $program did not close on Esc" >&2
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  wait "$pid" || true
  if ! grep -q 'LEAK SUMMARY' "$log"; then
    echo "leak check: valgrind wrote no leak summary for $program" >&2
    cat "$log" >&2
    return 1
  fi
  if grep -q 'definitely lost: [1-9]' "$log"; then
    echo "leak check: $program lost memory:" >&2
    sed -n '/are definitely lost/,/^==[0-9]*== $/p' "$log" >&2
    return 1
  fi
  echo "leak check: $program: $(grep -o 'definitely lost: .*' "$log" || echo 'no block lost')"
}

status=0
check_program zelFont "ZEL Font Demo" || status=1
check_program glyphbrowse "GNU Unicode Font Demo" || status=1
exit "$status"
