#!/usr/bin/env bash
# Where the saver's time to its first paint in a host's window goes, on a
# private Xvfb with a full-screen host window (an xmessage): from the exec to
# the shared libraries loaded and relocated (the dynamic loader's last
# mprotect), from there to main (the libraries' static initialisers), from
# main to the X connection, and from the connection to the first paint (the
# setup handshake, one round trip, the paint request). strace timestamps the
# calls that mark those points and, with --seccomp-bpf, stops the program at
# no others; each stop costs a little, so the parts add up to somewhat more
# than an untraced start. Medians of RUNS runs (default 9), in milliseconds.
#   usage: bench/host-breakdown.sh [RUNS] [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
program=${2:-build/pausenbrotvertauscher}
[ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 1; }

work=$(mktemp -d)
XVFB_PID=
HOST_PID=
trap 'kill $HOST_PID $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT
source scripts/xvfb.sh
source bench/common.sh
start_xvfb 1280x1024x24 "$work"
fc-list >/dev/null
mkdir "$work/saver"
cp "$program" "$work/saver/pausenbrotvertauscher"
"$work/saver/pausenbrotvertauscher" /C # settings and word list made beforehand

xmessage -geometry 1280x1024+0+0 -name gastgeber " " &
HOST_PID=$!
for _ in $(seq 100); do
  XSCREENSAVER_WINDOW=$(xwininfo -root -children | awk '/"gastgeber"/ {print $1}')
  [ -n "$XSCREENSAVER_WINDOW" ] && break
  sleep 0.1
done
export XSCREENSAVER_WINDOW
# A session bus that is not there: without any, Qt would start one through
# dbus-launch, whose daemon strace would follow and wait for.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus

for i in $(seq "$runs"); do
  strace -f --seccomp-bpf -ttt -e trace=execve,mprotect,pipe2,connect,writev -o "$work/trace$i" \
    "$work/saver/pausenbrotvertauscher" /s 2>/dev/null &
  tracer=$!
  sleep 2
  kill -TERM "$(pgrep -P "$tracer")" 2>/dev/null || true
  wait "$tracer" 2>/dev/null || true
  # main begins by catching the end signals (pipe2); the first
  # ChangeWindowAttributes on the first X connection is the paint.
  awk '
    /execve\(/ && !exec {exec = $2}
    /mprotect\(/ && !main {loaded = $2}
    /pipe2\(/ && !main {main = $2}
    /connect\(.*X11-unix/ && !conn {conn = $2}
    conn && !paint && /writev\(/ && index($0, "iov_base=\"\\2\\0\\4\\0") {paint = $2}
    END {printf "%.2f %.2f %.2f %.2f %.2f\n", (loaded - exec) * 1000, (main - loaded) * 1000, (conn - main) * 1000, (paint - conn) * 1000, (paint - exec) * 1000}
  ' "$work/trace$i" >>"$work/results"
done

col() { awk -v c="$1" '{print $c}' "$work/results" | median; }
echo "Medians of $runs runs, ms; Xvfb 1280x1024; in a full-screen host window."
echo "exec to the libraries loaded and relocated  $(col 1)"
echo "static initialisers, to main                $(col 2)"
echo "main to the X connection                    $(col 3)"
echo "connection to the first paint               $(col 4)"
echo "exec to the first paint                     $(col 5)"
