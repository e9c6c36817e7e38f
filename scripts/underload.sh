#!/usr/bin/env bash
# Runs a test command RUNS times in a row on a loaded machine; stops at the
# first failure. The load is either two busy loops, one a core ("loops"), or
# a second build of the project compiled from scratch again and again beside
# it ("build"), as a developer's machine or a shared CI runner has. The test
# command is the full one of scripts/test.sh unless one follows "--".
#   usage: scripts/underload.sh [RUNS] [loops|build] [-- COMMAND...]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
kind=${2:-loops}
shift $(($# < 2 ? $# : 2))
[ "${1:-}" = -- ] && shift
command=("$@")
[ ${#command[@]} -gt 0 ] || command=(bash scripts/test.sh)
case $kind in loops | build) ;; *) echo "usage: $0 [RUNS] [loops|build] [-- COMMAND...]" >&2; exit 2 ;; esac

logs=$(mktemp -d)
load=()
stop() {
  for pid in "${load[@]}"; do kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true; done
  rm -rf "$logs/other-build"
}
trap stop EXIT
set -m # each load in a process group of its own, so that stopping it stops its compilers too
if [ "$kind" = loops ]; then
  for _ in 1 2; do
    (while :; do :; done) &
    load+=($!)
  done
else
  cmake -S . -B "$logs/other-build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  (while :; do ninja -C "$logs/other-build" clean >/dev/null; ninja -C "$logs/other-build" -j2 >/dev/null || true; done) &
  load+=($!)
fi
set +m
echo "load: $kind; logs in $logs"
for i in $(seq "$runs"); do
  t0=$SECONDS
  if ! "${command[@]}" >"$logs/run-$i.log" 2>&1; then
    echo "run $i of $runs FAILED after $((SECONDS - t0)) s: $logs/run-$i.log"
    grep -E '\*\*\*(Failed|Timeout)|tests passed|tests failed' "$logs/run-$i.log" || true
    exit 1
  fi
  echo "run $i of $runs passed in $((SECONDS - t0)) s, load average $(cut -d' ' -f1-3 /proc/loadavg):"
  grep -E 'tests passed|^== .*: [0-9]+ s$' "$logs/run-$i.log" | sed 's/^/  /'
done
