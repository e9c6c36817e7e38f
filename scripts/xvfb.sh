# shellcheck shell=bash
# Sourced by the scripts that show the program on a private X server.
#   start_xvfb SIZE WORK
# Starts Xvfb on a free display with one screen of SIZE (such as
# 1280x1024x24), sets XVFB_PID, and exports DISPLAY for it and, since Qt
# wants one, XDG_RUNTIME_DIR as a private folder WORK/runtime (mode 0700).
# WORK is a folder of the caller's own; the caller ends the server and
# removes WORK when it is done.
start_xvfb() {
  local size=$1 work=$2 number
  # -noreset: a server that resets when its last client leaves refuses the
  # program that connects in that moment.
  Xvfb -displayfd 1 -screen 0 "$size" -nolisten tcp -noreset >"$work/display" 2>/dev/null &
  # shellcheck disable=SC2034 # for the caller
  XVFB_PID=$!
  for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
  number=$(head -n1 "$work/display")
  if [ -z "$number" ]; then
    echo "Xvfb reports no display" >&2
    return 1
  fi
  export DISPLAY=":$number"
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
}
