#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests once
# more under AddressSanitizer and UndefinedBehaviorSanitizer, then the whole
# suite (unit, widget and end-to-end tests; the latter start their own X server).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPBV_WERROR=ON -DPBV_SANITIZE=ON >/dev/null
cmake --build build-sanitize --target unit_tests
(cd build-sanitize && ctest --output-on-failure -j2 -R '^unit\.')

bash scripts/build.sh build
bash scripts/check-layers.sh build >/dev/null
cd build && ctest --output-on-failure -j2
