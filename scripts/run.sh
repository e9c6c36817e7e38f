#!/usr/bin/env bash
# Installs what is missing, builds, and runs the screen saver (/s). Without a
# display it runs under a virtual X server for a few seconds and saves a
# screenshot to pausenbrotvertauscher-screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
program=build/pausenbrotvertauscher

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "Move the mouse or press a key to end the screen saver."
  exec "$program" /s
fi

shot=$PWD/pausenbrotvertauscher-screenshot.png
number_file=$(mktemp)
# -noreset: a server that resets when its last client leaves refuses the
# program that connects in that moment.
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$number_file" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$number_file"' EXIT
for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.1; done
display=":$(head -n1 "$number_file")"

echo "No display here: running the screen saver on a virtual one ($display) for a few seconds."
DISPLAY=$display "$program" /s &
saver=$!
sleep 4
import -display "$display" -window root "$shot"
kill "$saver" 2>/dev/null || true
wait "$saver" 2>/dev/null || true
echo "Screenshot: $shot"
