#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given), warnings as errors.
# Further arguments go to the configuration, but for --target NAME, which
# builds that target alone (and what it needs) instead of all of them.
# Where ccache is installed it keeps what was compiled, for any copy of the
# checkout: paths inside it count relative to it, so a fresh clone's build
# takes what another copy compiled with the same flags.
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
launcher=()
if command -v ccache >/dev/null; then
  launcher=("-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_BASEDIR=$PWD;CCACHE_NOHASHDIR=true;CCACHE_DEPEND=true;ccache")
fi
# Line tables are enough for a backtrace, and cost a fifth less to compile than full debug information.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
  -DPBV_WERROR=ON "${launcher[@]}" "${configure[@]}" >/dev/null
cmake --build "$dir" "${targets[@]}"
