#!/usr/bin/env bash
# Measures the screen saver side by side with the Qt floor program on a
# headless compositor (one output, 1280x720): sway and KWin, natively on
# Wayland and on the compositor's XWayland. Start to first paint (sway
# reports a window once it has its first frame, a buffer drawn by the
# program; KWin's is not measured) and CPU per minute of the program and of
# the compositor (and Xwayland where it is used), in a window that starts
# after the first word: on sway once a screenshot shows more than black, on
# KWin, which takes no screenshots headless, a second after the window came,
# for the first word comes 400 ms after the first paint.
# Medians of RUNS runs (default 5), each program in turn, with a pause
# between starts; the font cache is warmed first. The compositor runs as the
# unprivileged user where this runs as root, and so do the programs.
#   usage: bench/wayland.sh [RUNS] [SECONDS] [COMPOSITORS]   (default: 5 30 "sway kwin")
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
seconds=${2:-30}
compositors=${3:-sway kwin}

bash scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPBV_BENCH=ON -DPBV_TESTS=OFF >/dev/null
cmake --build build-bench --target pausenbrotvertauscher bench_floor >/dev/null

work=$(mktemp -d)
chmod 755 "$work"
as_user=()
if [ "$(id -u)" -eq 0 ]; then as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --); fi
mkdir -p "$work/saver"
cp build-bench/pausenbrotvertauscher build-bench/bench/bench_floor "$work/saver/"
RUN_PID=
COMPOSITOR_PID=
stop_compositor() {
  [ -z "$COMPOSITOR_PID" ] || kill "$COMPOSITOR_PID" 2>/dev/null || true
  [ -z "$RUN_PID" ] || wait "$RUN_PID" 2>/dev/null || true
  COMPOSITOR_PID= RUN_PID=
}
trap 'stop_compositor; rm -rf "$work"' EXIT

# A compositor of its own for each, on a runtime directory of its own.
fresh_session() { # name
  session=$work/$1
  mkdir -p "$session/runtime" "$session/home"
  chmod 700 "$session/runtime" "$session/home"
  [ ${#as_user[@]} -eq 0 ] || chown -R nobody:nogroup "$session/runtime" "$session/home"
  export XDG_RUNTIME_DIR=$session/runtime HOME=$session/home WAYLAND_DISPLAY=wayland-1
}

start_sway() {
  fresh_session sway
  printf 'output * bg #336699 solid_color\noutput HEADLESS-1 resolution 1280x720 position 0 0\nxwayland enable\n' >"$session/config"
  env -u DISPLAY -u WAYLAND_DISPLAY WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as_user[@]}" sway -c "$session/config" >"$session/sway.log" 2>&1 &
  RUN_PID=$!
  COMPOSITOR_PID=$RUN_PID
  for _ in $(seq 100); do
    [ -S "$session/runtime/wayland-1" ] && ls "$session"/runtime/sway-ipc.*.sock >/dev/null 2>&1 && break
    sleep 0.1
  done
  export SWAYSOCK
  SWAYSOCK=$(ls "$session"/runtime/sway-ipc.*.sock)
  swaymsg exec "echo \$DISPLAY > '$session/home/display'" >/dev/null
  for _ in $(seq 100); do [ -s "$session/home/display" ] && break; sleep 0.1; done
  XWAYLAND_DISPLAY=$(cat "$session/home/display")
}

kwin_script() { # body: runs it in KWin, which prints its result to KWin's log
  local n # a name of its own: this runs in a subshell, where no counter lasts
  n=$(date +%s%N)
  printf 'print("PBV-%s " + (function () {%s})());\n' "$n" "$1" >"$session/script$n.js"
  chmod 644 "$session/script$n.js"
  local call=("${as_user[@]}" env DBUS_SESSION_BUS_ADDRESS="$(cat "$session/home/bus")" gdbus call --session -d org.kde.KWin -o /Scripting -m)
  "${call[@]}" org.kde.kwin.Scripting.loadScript "$session/script$n.js" "pbv$n" >/dev/null
  "${call[@]}" org.kde.kwin.Scripting.start >/dev/null
  for _ in $(seq 100); do grep -q "js: PBV-$n " "$session/kwin.log" && break; sleep 0.05; done
  "${call[@]}" org.kde.kwin.Scripting.unloadScript "pbv$n" >/dev/null
  rm -f "$session/script$n.js"
  sed -n "s/^js: PBV-$n //p" "$session/kwin.log"
}

start_kwin() {
  fresh_session kwin
  # The installed binary's file capability fails for an unprivileged start: a copy has none.
  cp "$(command -v kwin_wayland)" "$session/kwin_wayland"
  chmod 755 "$session/kwin_wayland"
  mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix
  env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_COMPOSE=Q \
    QT_LOGGING_RULES=kwin_scripting.debug=true "${as_user[@]}" dbus-run-session -- \
    sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" > "$HOME/bus"; exec "$0" --virtual --output-count 1 --width 1280 --height 720 --socket wayland-1 --xwayland' \
    "$session/kwin_wayland" >"$session/kwin.log" 2>&1 &
  RUN_PID=$!
  local xw=
  for _ in $(seq 200); do
    COMPOSITOR_PID=$(pgrep -P "$RUN_PID" -x kwin_wayland || true)
    [ -n "$COMPOSITOR_PID" ] && xw=$(pgrep -P "$COMPOSITOR_PID" -x Xwayland || true)
    [ -n "$xw" ] && [ -S "$session/runtime/wayland-1" ] && break
    sleep 0.1
  done
  XWAYLAND_DISPLAY=$(tr '\0' '\n' <"/proc/$xw/cmdline" | grep '^:')
  until [ -S "/tmp/.X11-unix/X${XWAYLAND_DISPLAY#:}" ]; do sleep 0.1; done
}

cpu_ns() { local sum=0; for t in /proc/"$1"/task/*/schedstat; do sum=$((sum + $(awk '{print $1}' "$t"))); done; echo $sum; }
now_ns() { date +%s%N; }

# A window of the program's: sway's event, or KWin's list of windows.
window_came() { # events-file
  case $compositor in
    sway) grep -q '"change": "new"' "$1" ;;
    kwin) [ "$(kwin_script 'return workspace.clientList().length;')" -gt 0 ] ;;
  esac
}

# Waits until the first word is up: more than black on sway's screenshot; a
# second on KWin, which takes none.
first_word() {
  case $compositor in
    sway)
      for _ in $(seq 100); do
        [ "$(grim -o HEADLESS-1 -t ppm - 2>/dev/null | convert ppm:- -format '%k' info: 2>/dev/null || echo 0)" -gt 1 ] && return
        sleep 0.1
      done
      echo "no word seen" >&2 ;;
    kwin) sleep 1 ;;
  esac
}

measure() { # name platform command...
  local name=$1 platform=$2; shift 2
  local events=$work/events start mapped= pid cpu0 s0 x0 cpu1 s1 x1 xw watcher=
  : >"$events"
  if [ "$compositor" = sway ]; then
    swaymsg -m -t subscribe '["window"]' >"$events" &
    watcher=$!
    sleep 0.3
  fi
  start=$(now_ns)
  env QT_QPA_PLATFORM="$platform" DISPLAY="$XWAYLAND_DISPLAY" "${as_user[@]}" "$@" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 2000); do
    if window_came "$events"; then mapped=$(now_ns); break; fi
    sleep 0.002
  done
  [ -z "$watcher" ] || kill "$watcher" 2>/dev/null || true
  first_word
  xw=$(pgrep -P "$COMPOSITOR_PID" -x Xwayland || true)
  cpu0=$(cpu_ns "$pid"); s0=$(cpu_ns "$COMPOSITOR_PID"); x0=$(if [ -n "$xw" ]; then cpu_ns "$xw"; else echo 0; fi)
  sleep "$seconds"
  cpu1=$(cpu_ns "$pid"); s1=$(cpu_ns "$COMPOSITOR_PID"); x1=$(if [ -n "$xw" ]; then cpu_ns "$xw"; else echo 0; fi)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  per_minute() { awk -v d="$1" -v s="$seconds" 'BEGIN {printf "%.1f", d / 1e6 * 60 / s}'; }
  local used=$((s1 - s0))
  [ "$platform" = xcb ] && used=$((used + x1 - x0))
  local paint=-
  [ "$compositor" = sway ] && paint=$(awk -v a="$start" -v b="$mapped" 'BEGIN {printf "%.1f", (b - a) / 1e6}')
  echo "$compositor-$name $paint $(per_minute $((cpu1 - cpu0))) $(per_minute $used)" >>"$work/results"
  sleep 1
}

: >"$work/results"
prepared=
for compositor in $compositors; do
  "start_$compositor"
  if [ -z "$prepared" ]; then
    "$work/saver/pausenbrotvertauscher" /C 2>/dev/null || true # its files made once, as after a first start
    fc-list >/dev/null # a warm font cache, as on any desktop after the first start
    [ ${#as_user[@]} -eq 0 ] || chown -R nobody:nogroup "$work/saver"
    prepared=1
  fi
  for i in $(seq "$runs"); do
    measure floor-wayland wayland "$work/saver/bench_floor"
    measure saver-wayland wayland "$work/saver/pausenbrotvertauscher" /s
    measure floor-xwayland xcb "$work/saver/bench_floor"
    measure saver-xwayland xcb "$work/saver/pausenbrotvertauscher" /s
    echo "$compositor: run $i of $runs done" >&2
  done
  stop_compositor
done

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
col() { awk -v n="$1" -v c="$2" '$1 == n && $c != "-" {print $c}' "$work/results" | median; }
echo
echo "Medians of $runs runs, ${seconds} s of showing words each, from after the first word; one output 1280x720; warm font cache."
printf '%-42s %12s %12s %8s\n' "" "floor" "saver" "ratio"
row() { # label name column unit
  local f s
  f=$(col "$2-floor-$3" "$4"); s=$(col "$2-saver-$3" "$4")
  printf '%-42s %10s %s %10s %s %8s\n' "$1" "$f" "$5" "$s" "$5" "$(awk -v a="$s" -v b="$f" 'BEGIN {printf (b > 0 ? "%.2f" : "-"), a / b}')"
}
for compositor in $compositors; do
  if [ "$compositor" = sway ]; then
    row "sway, Wayland: start to first paint" sway wayland 2 ms
  fi
  row "$compositor, Wayland: CPU of the program /min" "$compositor" wayland 3 ms
  row "$compositor, Wayland: CPU of $compositor /min" "$compositor" wayland 4 ms
  if [ "$compositor" = sway ]; then
    row "sway, XWayland: start to first paint" sway xwayland 2 ms
  fi
  row "$compositor, XWayland: CPU of the program /min" "$compositor" xwayland 3 ms
  row "$compositor, XWayland: CPU of $compositor+Xwayland /min" "$compositor" xwayland 4 ms
done
echo
echo "Every run (name, first paint ms, program CPU ms/min, compositor CPU ms/min):"
cat "$work/results"
