#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given), warnings as errors.
# Further arguments go to the configuration, but for --target NAME, which
# builds that target alone (and what it needs) instead of all of them.
#   usage: scripts/build.sh [BUILD_DIR] [--target NAME] [CMAKE_ARGUMENT...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
configure=()
targets=()
while [ $# -gt 0 ]; do
  case $1 in
    --target) targets+=(--target "$2"); shift 2 ;;
    *) configure+=("$1"); shift ;;
  esac
done
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPBV_WERROR=ON "${configure[@]}" >/dev/null
cmake --build "$dir" "${targets[@]}"
