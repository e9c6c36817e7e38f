#!/usr/bin/env bash
# Runs the whole suite of a build RUNS times in a row while two busy loops
# keep both cores of the machine occupied; stops at the first failure.
#   usage: scripts/underload.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
runs=${2:-5}
busy=()
stop() { for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap stop EXIT
for _ in 1 2; do
  (while :; do :; done) &
  busy+=($!)
done
for i in $(seq "$runs"); do
  t0=$SECONDS
  (cd "$dir" && ctest -j3 --output-on-failure) >"$dir/underload-$i.log" 2>&1 || {
    echo "run $i of $runs FAILED after $((SECONDS - t0)) s: $dir/underload-$i.log"
    grep -E '\*\*\*(Failed|Timeout)' "$dir/underload-$i.log" || true
    exit 1
  }
  echo "run $i of $runs passed in $((SECONDS - t0)) s: $(grep -E 'tests passed' "$dir/underload-$i.log")"
done
