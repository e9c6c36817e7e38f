#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test once: the unit and
# widget tests and the replay of every fuzz input kept, sanitized and in the
# package's build (g++ with Debian's flags); the program's end-to-end tests
# (which start their own X servers and compositors) against a build with
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer; the kills,
# the window manager's pass, the package and a fresh clone's install on the
# plain build;
# a short run of each fuzz target, and the word show for two minutes
# (scripts/longrun.sh).
# The program is built with g++ and, sanitized, with clang: two compilers'
# warnings, and clang builds in about half the time.
# With --quick: the build in build/, the layer check, and the tests that take
# seconds (unit, widget and fuzz replay tests), for the turns of daily work.
#   usage: scripts/test.sh [--quick]
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
case ${1:-} in
  "") ;;
  --quick) quick=true ;;
  *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac
start=$SECONDS
step() { # name command...
  local name=$1 t0=$SECONDS
  shift
  echo "== $name"
  "$@"
  echo "== $name: $((SECONDS - t0)) s"
}
bash scripts/setup.sh

if $quick; then
  step "build" bash scripts/build.sh build --target quick_tests
else
  # What the plain suite runs; the sanitized build has the rest.
  step "build" bash scripts/build.sh build --target plain_tests
fi
step "layers" bash -c 'bash scripts/check-layers.sh build >/dev/null'
if $quick; then
  step "unit, widget and fuzz replay tests" bash -c 'cd build && ctest --output-on-failure -j3 -L "^(unit|widget|fuzz)$"'
  echo "== quick tests passed in $((SECONDS - start)) s; the end-to-end tests run in the full run (no argument)"
  exit 0
fi
# Mostly idle between words, so it runs beside the sanitized build.
longrun_log=build/longrun.log
bash scripts/longrun.sh build/pausenbrotvertauscher 120 build/longrun.csv >"$longrun_log" 2>&1 &
longrun=$!

step "sanitized build" env CC=clang-14 CXX=clang++-14 \
  bash scripts/build.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DPBV_SANITIZE=ON
# Every end-to-end test runs once: those labelled plain here, the program's
# own in the sanitized suite, where the sanitizers watch it too
# (scripts/sanitized-tests.sh says why). The unit and widget tests and the
# fuzz replays run sanitized, and with g++ in the package's build, one of the
# tests here.
step "tests" bash -c 'cd build && ctest --output-on-failure -j3 -L "^plain$"'
step "sanitized tests" bash scripts/sanitized-tests.sh build-sanitize
# Waited for here, in the shell that started it: only its parent can wait.
longrun_result() {
  local status=0
  wait "$longrun" || status=$?
  cat "$longrun_log"
  return "$status"
}
step "long run (2 minutes, begun after the build)" longrun_result
step "fuzzing" bash scripts/fuzz.sh "${PBV_FUZZ_SECONDS:-36}"
echo "== all tests passed in $((SECONDS - start)) s"
