#!/usr/bin/env bash
# Installs what is missing, builds, and runs all tests. Exits with the test run's code.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh
bash scripts/build.sh

export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir build --output-on-failure -j2 || status=$?
# A short run of every fuzz target over its corpus (bounded by inputs, not by time).
bash scripts/fuzz.sh 2000 || status=1
exit "$status"
