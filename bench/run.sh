#!/usr/bin/env bash
# Measures the screen saver side by side with a minimal Qt 6 floor program on
# a private Xvfb (1280x1024, grey root): start to first paint (the screen turns
# black), start to first word (a lit pixel on black), CPU of the program and
# of the X server over a fixed window of showing words, and peak memory.
# Medians of RUNS runs (default 5), each program in turn, with a pause
# between starts; the font cache is warmed first. With "desktop" as third
# argument: two monitors (1280x1024 primary, 1024x768 left of it) under
# openbox, the screen watched on the monitors alone; then also the cost of the
# glyph check for random fonts.
#   usage: bench/run.sh [RUNS] [SECONDS] [desktop]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
seconds=${2:-30}
layout=${3:-one}

bash scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPBV_BENCH=ON -DPBV_TESTS=OFF >/dev/null
cmake --build build-bench >/dev/null

work=$(mktemp -d)
if [ "$layout" = desktop ]; then size=2304x1024x24; else size=1280x1024x24; fi
XVFB_PID=
wm=
trap 'kill $wm $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT
source scripts/xvfb.sh
source bench/common.sh
start_xvfb $size "$work"
if [ "$layout" = desktop ]; then
  xrandr --setmonitor '*primary' 1280/339x1024/271+1024+0 screen >/dev/null
  xrandr --setmonitor secondary 1024/271x768/203+0+0 none >/dev/null
  export FIRSTPIXEL_AREAS="1024,0,1280x1024 0,0,1024x768"
  xsetroot -grey
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" && break; sleep 0.1; done
fi
fc-list >/dev/null # a warm font cache, as on any desktop after the first start

# The screen saver in a program directory of its own, its files already made.
mkdir "$work/saver"
cp build-bench/pausenbrotvertauscher "$work/saver/"
"$work/saver/pausenbrotvertauscher" /C

measure() { # name command...
  local name=$1; shift
  read -r black word pid < <(build-bench/bench/bench_firstpixel "$@")
  local cpu_used xserver_used peak
  sample "$pid" "$seconds"
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$name $black $word $(( cpu_used / 1000000 )).$(( cpu_used / 100000 % 10 )) $(( xserver_used / 1000000 )).$(( xserver_used / 100000 % 10 )) $peak" >>"$work/results"
  sleep 1 # let the X server tear the window down before the next start
}

for i in $(seq "$runs"); do
  measure floor build-bench/bench/bench_floor
  measure saver "$work/saver/pausenbrotvertauscher" /s
  echo "run $i of $runs done" >&2
done

col() { awk -v n="$1" -v c="$2" '$1 == n {print $c}' "$work/results" | median; }
fonts=$(fc-list ':fontformat=TrueType' family | wc -l)
echo
if [ "$layout" = desktop ]; then where="two monitors (1280x1024 primary, 1024x768 left of it) under openbox"; else where="Xvfb 1280x1024"; fi
echo "Medians of $runs runs, ${seconds} s of showing words each; $where; warm font cache; $fonts TrueType fonts."
printf '%-30s %12s %12s %8s\n' "" "floor" "saver" "ratio"
row() { # label column unit
  local f s
  f=$(col floor "$2"); s=$(col saver "$2")
  printf '%-30s %10s %s %10s %s %8s\n' "$1" "$f" "$3" "$s" "$3" "$(ratio "$s" "$f")"
}
row "start to first paint" 2 ms
row "start to first word" 3 ms
row "CPU of the program" 4 ms
row "CPU of the X server" 5 ms
row "peak memory (VmHWM)" 6 KiB

if [ "$layout" = desktop ]; then
  read -r without with faces < <(QT_QPA_PLATFORM=offscreen build-bench/bench/bench_glyphcheck "$runs")
  echo
  echo "ShowNextWord with random fonts and sizes, 10,000 built-in words over $faces faces, medians of $runs runs:"
  printf '%-30s %10s ms %10s ms %8s\n' "without / with glyph check" "$without" "$with" "$(ratio "$with" "$without")"
fi
