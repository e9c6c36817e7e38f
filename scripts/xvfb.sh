# Sourced by the scripts that show the program on a private X server.
#   start_xvfb SIZE WORK
# Starts Xvfb on a free display with one screen of SIZE (such as
# 1280x1024x24), sets XVFB_PID, and exports DISPLAY for it and, since Qt
# wants one, XDG_RUNTIME_DIR as a private folder WORK/runtime (mode 0700).
# WORK is a folder of the caller's own; the caller ends the server and
# removes WORK when it is done.
start_xvfb() {
  local size=$1 work=$2
  # -noreset: a server that resets when its last client leaves refuses the
  # program that connects in that moment.
  Xvfb -displayfd 1 -screen 0 "$size" -nolisten tcp -noreset >"$work/display" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
  if [ ! -s "$work/display" ]; then
    echo "Xvfb reports no display" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$work/display")"
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
}
