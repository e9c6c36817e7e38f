#!/usr/bin/env bash
# Measures the screen saver side by side with the Qt floor program on a
# headless sway (one output, 1280x720), natively on Wayland and on sway's
# XWayland: start to first paint (sway reports a window once it has its
# first frame, a buffer drawn by the program) and CPU per minute of the
# program and of the compositor (sway, and Xwayland where it is used).
# Medians of RUNS runs (default 5), each program in turn, with a pause
# between starts; the font cache is warmed first. sway runs as the
# unprivileged user where this runs as root, and so do the programs.
#   usage: bench/wayland.sh [RUNS] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
seconds=${2:-20}

bash scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPBV_BENCH=ON -DPBV_TESTS=OFF >/dev/null
cmake --build build-bench --target pausenbrotvertauscher bench_floor >/dev/null

work=$(mktemp -d)
chmod 755 "$work"
as_user=()
if [ "$(id -u)" -eq 0 ]; then as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --); fi
mkdir -p "$work/runtime" "$work/home" "$work/saver"
chmod 700 "$work/runtime" "$work/home"
printf 'output * bg #336699 solid_color\noutput HEADLESS-1 resolution 1280x720 position 0 0\nxwayland enable\n' >"$work/config"
cp build-bench/pausenbrotvertauscher build-bench/bench/bench_floor "$work/saver/"
[ ${#as_user[@]} -eq 0 ] || chown -R nobody:nogroup "$work/runtime" "$work/home" "$work/saver"
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
SWAY_PID=
trap 'kill $SWAY_PID 2>/dev/null || true; rm -rf "$work"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  "${as_user[@]}" sway -c "$work/config" >"$work/sway.log" 2>&1 &
SWAY_PID=$!
for _ in $(seq 100); do
  [ -S "$work/runtime/wayland-1" ] && ls "$work"/runtime/sway-ipc.*.sock >/dev/null 2>&1 && break
  sleep 0.1
done
export WAYLAND_DISPLAY=wayland-1 SWAYSOCK
SWAYSOCK=$(ls "$work"/runtime/sway-ipc.*.sock)
swaymsg exec "echo \$DISPLAY > '$work/home/display'" >/dev/null
for _ in $(seq 100); do [ -s "$work/home/display" ] && break; sleep 0.1; done
XWAYLAND_DISPLAY=$(cat "$work/home/display")
# Xwayland starts with sway; its CPU counts for the programs on it.
xwayland_pid() { pgrep -P "$SWAY_PID" -x Xwayland || true; }
"$work/saver/pausenbrotvertauscher" /C 2>/dev/null || true # its files made once, as after a first start
fc-list >/dev/null # a warm font cache, as on any desktop after the first start
[ ${#as_user[@]} -eq 0 ] || chown -R nobody:nogroup "$work/saver"

cpu_ns() { local sum=0; for t in /proc/"$1"/task/*/schedstat; do sum=$((sum + $(awk '{print $1}' "$t"))); done; echo $sum; }
now_ns() { date +%s%N; }

measure() { # name platform command...
  local name=$1 platform=$2; shift 2
  local events=$work/events start mapped pid cpu0 s0 x0 cpu1 s1 x1 xw
  : >"$events"
  swaymsg -m -t subscribe '["window"]' >"$events" &
  local watcher=$!
  sleep 0.3
  start=$(now_ns)
  env QT_QPA_PLATFORM="$platform" DISPLAY="$XWAYLAND_DISPLAY" "${as_user[@]}" "$@" >/dev/null 2>&1 &
  pid=$!
  mapped=
  for _ in $(seq 2000); do
    if grep -q '"change": "new"' "$events"; then mapped=$(now_ns); break; fi
    sleep 0.002
  done
  kill $watcher 2>/dev/null || true
  xw=$(xwayland_pid)
  cpu0=$(cpu_ns "$pid"); s0=$(cpu_ns "$SWAY_PID"); x0=$(if [ -n "$xw" ]; then cpu_ns "$xw"; else echo 0; fi)
  sleep "$seconds"
  cpu1=$(cpu_ns "$pid"); s1=$(cpu_ns "$SWAY_PID"); x1=$(if [ -n "$xw" ]; then cpu_ns "$xw"; else echo 0; fi)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  per_minute() { awk -v d="$1" -v s="$seconds" 'BEGIN {printf "%.1f", d / 1e6 * 60 / s}'; }
  local compositor=$((s1 - s0))
  [ "$platform" = xcb ] && compositor=$((compositor + x1 - x0))
  echo "$name $(awk -v a="$start" -v b="$mapped" 'BEGIN {printf "%.1f", (b - a) / 1e6}') $(per_minute $((cpu1 - cpu0))) $(per_minute $compositor)" >>"$work/results"
  sleep 1
}

for i in $(seq "$runs"); do
  measure floor-wayland wayland "$work/saver/bench_floor"
  measure saver-wayland wayland "$work/saver/pausenbrotvertauscher" /s
  measure floor-xwayland xcb "$work/saver/bench_floor"
  measure saver-xwayland xcb "$work/saver/pausenbrotvertauscher" /s
  echo "run $i of $runs done" >&2
done

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
col() { awk -v n="$1" -v c="$2" '$1 == n {print $c}' "$work/results" | median; }
echo
echo "Medians of $runs runs, ${seconds} s of showing words each; headless sway 1280x720; warm font cache."
printf '%-34s %12s %12s %8s\n' "" "floor" "saver" "ratio"
row() { # label platform column unit
  local f s
  f=$(col "floor-$2" "$3"); s=$(col "saver-$2" "$3")
  printf '%-34s %10s %s %10s %s %8s\n' "$1" "$f" "$4" "$s" "$4" "$(awk -v a="$s" -v b="$f" 'BEGIN {printf (b > 0 ? "%.2f" : "-"), a / b}')"
}
row "Wayland: start to first paint" wayland 2 ms
row "Wayland: CPU of the program /min" wayland 3 ms
row "Wayland: CPU of sway /min" wayland 4 ms
row "XWayland: start to first paint" xwayland 2 ms
row "XWayland: CPU of the program /min" xwayland 3 ms
row "XWayland: CPU of sway+Xwayland /min" xwayland 4 ms
echo
echo "Every run (name, first paint ms, program CPU ms/min, compositor CPU ms/min):"
cat "$work/results"
