#!/usr/bin/env bash
# Measures the screen saver as a saver host runs it, in the host's window
# (XSCREENSAVER_WINDOW), side by side with two of XScreenSaver's own text
# savers run the same way in the same run (phosphor, fontglide, with --root as
# XScreenSaver's own list runs them: without it they ignore the host's window
# and open one of their own), on a private
# Xvfb (1280x1024): from the host's start of the saver to its first paint in
# the host's window and to its first text, the CPU of the saver and of the X
# server per minute, peak memory, and from the host's SIGTERM to the end; also
# the minimal Qt floor program on its own, whose memory is the saver's memory
# goal. Medians of RUNS runs (default
# 5) of SECONDS seconds each (default 30).
#   usage: bench/host.sh [RUNS] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
seconds=${2:-30}
hacks=/usr/libexec/xscreensaver

bash scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPBV_BENCH=ON -DPBV_TESTS=OFF >/dev/null
cmake --build build-bench >/dev/null

work=$(mktemp -d)
XVFB_PID=
trap 'kill $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT
source scripts/xvfb.sh
source bench/common.sh
start_xvfb 1280x1024x24 "$work"
xsetroot -grey
fc-list >/dev/null # a warm font cache, as on any desktop after the first start
export HOME=$work   # the text savers' settings: XScreenSaver's defaults
export PATH=$PATH:$hacks # where the text savers find xscreensaver-text

mkdir "$work/saver"
cp build-bench/pausenbrotvertauscher "$work/saver/"
"$work/saver/pausenbrotvertauscher" /C

measure() { # name host(0/1) command...
  local name=$1 host=$2; shift 2
  read -r black word pid < <(FIRSTPIXEL_HOST=$host build-bench/bench/bench_firstpixel "$@")
  local cpu_used xserver_used peak
  sample "$pid" "$seconds"
  # The end as the host asks for it: SIGTERM, then gone (or a zombie, which
  # has let go of its window).
  local t0 t1
  t0=$(date +%s%N)
  kill "$pid"
  while [ -e "/proc/$pid" ] && [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" != Z ]; do :; done
  t1=$(date +%s%N)
  wait "$pid" 2>/dev/null || true
  # CPU per minute, in milliseconds.
  echo "$name $black $word $(( cpu_used * 60 / seconds / 1000000 )) $(( xserver_used * 60 / seconds / 1000000 )) $peak $(( (t1 - t0) / 1000 ))" >>"$work/results"
  sleep 1
}

for i in $(seq "$runs"); do
  measure floor 0 build-bench/bench/bench_floor
  measure saver 1 "$work/saver/pausenbrotvertauscher" /s
  measure phosphor 1 "$hacks/phosphor" --root
  measure fontglide 1 "$hacks/fontglide" --root
  echo "run $i of $runs done" >&2
done

col() { awk -v n="$1" -v c="$2" '$1 == n {print $c}' "$work/results" | median; }
echo
echo "Medians of $runs runs, ${seconds} s each; Xvfb 1280x1024; in the host's full-screen window."
printf '%-28s %9s %9s %9s %9s %11s %11s\n' "" saver phosphor fontglide floor "/phosphor" "/fontglide"
row() { # label column unit
  local s p f q
  s=$(col saver "$2"); p=$(col phosphor "$2"); f=$(col fontglide "$2"); q=$(col floor "$2")
  printf '%-28s %9s %9s %9s %9s %11s %11s\n' "$1 ($3)" "$s" "$p" "$f" "$q" "$(ratio "$s" "$p")" "$(ratio "$s" "$f")"
}
row "start to first paint" 2 ms
row "start to first text" 3 ms
row "CPU of the saver per minute" 4 ms
row "CPU of the X server per min" 5 ms
row "peak memory (VmHWM)" 6 KiB
row "SIGTERM to gone" 7 us
echo "Memory against the floor program: $(ratio "$(col saver 6)" "$(col floor 6)")"
