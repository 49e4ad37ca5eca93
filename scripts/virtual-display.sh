# Sourced by the scripts that need an X display (test.sh, run.sh, the sanitizer and leak checks):
# start_virtual_display starts an Xvfb on a free display number, exports DISPLAY and stops the
# server when the calling script exits; a script with a cleanup of its own calls
# stop_virtual_display from it.
start_virtual_display() {
  local workdir
  workdir=$(mktemp -d)
  # -noreset, as the tests' own servers: without it the server resets whenever its last client
  # leaves (a probe such as xdotool), and a program that connects during the reset can be dropped.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$workdir/display" 2>"$workdir/xvfb.log" &
  virtual_display_server=$!
  virtual_display_workdir=$workdir
  trap stop_virtual_display EXIT
  for _ in $(seq 150); do
    [ -s "$workdir/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$workdir/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$workdir/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(head -n 1 "$workdir/display")"
}

# Waits for the server, so that the next one of a script that runs several starts after it.
stop_virtual_display() {
  kill "$virtual_display_server" 2>/dev/null || true
  wait "$virtual_display_server" 2>/dev/null || true
  rm -rf "$virtual_display_workdir"
}
