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
[ ${#targets[@]} -eq 0 ] && targets=(settings textform commandline jpeg)

CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPBV_WERROR=ON -DPBV_FUZZ=ON -DPBV_TESTS=OFF >/dev/null
cmake --build build-fuzz -j2 --target "${targets[@]/#/fuzz_}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
summary=()
for t in "${targets[@]}"; do
  mkdir -p "$scratch/$t" "fuzz/regressions/$t"
  log=$scratch/$t.log
  # A hang is any input that takes over 10 s; memory is capped well below the machine's.
  if ASAN_OPTIONS=detect_leaks=1 build-fuzz/fuzz/fuzz_$t "$scratch/$t" "fuzz/corpus/$t" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="fuzz/regressions/$t/" >"$log" 2>&1; then
    result=passed
  else
    result=FAILED
    status=1
    tail -n 40 "$log"
  fi
  runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n1 | cut -d' ' -f2)
  summary+=("fuzz $t: $result, ${runs:-?} executions in ${seconds} s, ${cov:-?} coverage points")
done
printf '%s\n' "${summary[@]}"
exit $status
