#!/usr/bin/env bash
# Runs the whole suite of a build RUNS times in a row on a loaded machine;
# stops at the first failure. The load is two busy loops, one a core, or,
# with a second build folder, that build's whole suite running beside it.
#   usage: scripts/underload.sh [BUILD_DIR] [RUNS] [BESIDE_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
runs=${2:-5}
beside=${3:-}
load=()
stop() { for pid in "${load[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap stop EXIT
if [ -z "$beside" ]; then
  for _ in 1 2; do
    (while :; do :; done) &
    load+=($!)
  done
fi
for i in $(seq "$runs"); do
  t0=$SECONDS
  if [ -n "$beside" ]; then
    (cd "$beside" && ctest -j3 >underload-beside-$i.log 2>&1) &
    load=($!)
  fi
  (cd "$dir" && ctest -j3 --output-on-failure) >"$dir/underload-$i.log" 2>&1 || {
    echo "run $i of $runs FAILED after $((SECONDS - t0)) s: $dir/underload-$i.log"
    grep -E '\*\*\*(Failed|Timeout)' "$dir/underload-$i.log" || true
    exit 1
  }
  echo "run $i of $runs passed in $((SECONDS - t0)) s: $(grep -E 'tests passed' "$dir/underload-$i.log")"
  if [ -n "$beside" ]; then
    status=0
    wait "${load[0]}" || status=$?
    echo "  the suite beside it: $(grep -E 'tests passed' "$beside/underload-beside-$i.log" || echo "exit $status")"
  fi
done
