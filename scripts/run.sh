#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests), and runs the
# screen saver (/s). Without a display it runs under a virtual X server for a
# few seconds and saves a screenshot to pausenbrotvertauscher-screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build --target pausenbrotvertauscher
program=build/pausenbrotvertauscher

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "Move the mouse or press a key to end the screen saver."
  exec "$program" /s
fi

shot=$PWD/pausenbrotvertauscher-screenshot.png
work=$(mktemp -d)
trap 'if [ -n "${XVFB_PID:-}" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
source scripts/xvfb.sh
start_xvfb 1280x1024x24 "$work"

echo "No display here: running the screen saver on a virtual one ($DISPLAY) for a few seconds."
"$program" /s &
saver=$!
sleep 4
import -window root "$shot"
kill "$saver" 2>/dev/null || true
wait "$saver" 2>/dev/null || true
echo "Screenshot: $shot"
