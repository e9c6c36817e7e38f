#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, and runs each for SECONDS
# (default 60) from its seed corpus in fuzz/corpus. An input that crashes or
# hangs is written to fuzz/regressions/TARGET/, where the test build replays
# it from then on: commit it with the fix. New inputs that reach new code go
# to a scratch corpus, so the committed seeds stay small.
#   usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(settings textform commandline jpeg xscreensaver)

CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPBV_WERROR=ON -DPBV_FUZZ=ON -DPBV_TESTS=OFF >/dev/null
cmake --build build-fuzz -j2 --target "${targets[@]/#/fuzz_}"

scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

fuzz() { # target
  local t=$1
  mkdir -p "$scratch/$t" "fuzz/regressions/$t"
  # A hang is any input that takes over 10 s; memory is capped well below the machine's.
  ASAN_OPTIONS=detect_leaks=1 build-fuzz/fuzz/fuzz_$t "$scratch/$t" "fuzz/corpus/$t" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="fuzz/regressions/$t/" >"$scratch/$t.log" 2>&1
}

# Two at a time, one a core.
status=0
for t in "${targets[@]}"; do
  if [ ${#pids[@]} -ge 2 ]; then
    wait -n || true
    running=()
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && running+=("$pid"); done
    pids=("${running[@]}")
  fi
  fuzz "$t" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done
pids=()

for t in "${targets[@]}"; do
  log=$scratch/$t.log
  if grep -q '^Done [0-9]* runs' "$log"; then
    result=passed
  else
    result=FAILED
    status=1
    tail -n 40 "$log"
  fi
  runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n1 | cut -d' ' -f2)
  echo "fuzz $t: $result, ${runs:-?} executions in ${seconds} s, ${cov:-?} coverage points"
done
exit $status
