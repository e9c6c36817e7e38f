#!/usr/bin/env bash
# Runs the whole suite of a sanitized build (bash scripts/build.sh DIR
# -DPBV_SANITIZE=ON): every program a test starts is sanitized too. Each
# process writes what the sanitizers find, leaks included, to a report file;
# any report fails the run, also from a program whose test passed.
#   usage: scripts/sanitized-tests.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(realpath "${1:-build-sanitize}")
reports=$dir/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
chmod 1777 "$reports" # the tests also run the program as an unprivileged user

export ASAN_OPTIONS="detect_leaks=1:log_path=$reports/asan:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan"
# The kills of crash-safe saving take longer here: fewer of them.
export PBV_KILLS_PER_CASE=${PBV_KILLS_PER_CASE:-5}

status=0
# The window manager's second pass runs the same code of the program as the
# first; the plain suite runs it.
(cd "$dir" && ctest --output-on-failure -j3 -E '^e2e\.openbox\.') || status=$?
if compgen -G "$reports/*" >/dev/null; then
  echo "Sanitizer reports:"
  for report in "$reports"/*; do
    echo "--- $report"
    head -n 60 "$report"
  done
  status=1
fi
exit $status
