#!/usr/bin/env bash
# Runs the suite of a sanitized build (bash scripts/build.sh DIR
# -DPBV_SANITIZE=ON), all but what only the plain suite runs (see below):
# every program a test starts is sanitized too. Each
# process writes what the sanitizers find, leaks included, to a report file;
# any report fails the run, also from a program whose test passed.
#   usage: scripts/sanitized-tests.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(realpath "${1:-build-sanitize}")
reports=$dir/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
# The tests also run the program as an unprivileged user, who may not reach
# into this checkout: the suppressions and the reports are in a temporary
# folder of their own, and the reports are copied into the build at the end.
shared=$(mktemp -d)
trap 'rm -rf "$shared"' EXIT
chmod 0755 "$shared"
install -m 0644 tests/lsan.supp "$shared/lsan.supp"
mkdir -m 1777 "$shared/reports"

export ASAN_OPTIONS="detect_leaks=1:log_path=$shared/reports/asan:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$shared/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$shared/reports/ubsan"
status=0
# Each end-to-end test runs once, here or, labelled plain, in the plain suite (scripts/test.sh):
# the program's own tests here, where the sanitizers watch it too; there the
# kills, which want the plain program's speed for their many saves, the
# window manager's pass, and the package and fresh clone's install, which
# build the program from the source themselves.
(cd "$dir" && ctest --output-on-failure -j3 -LE '^plain$') || status=$?
cp -r "$shared/reports/." "$reports/"
if compgen -G "$reports/*" >/dev/null; then
  echo "Sanitizer reports:"
  for report in "$reports"/*; do
    echo "--- $report"
    head -n 60 "$report"
  done
  status=1
fi
exit $status
