#!/usr/bin/env bash
# Configures and builds everything (program, admin tool, tests, benchmarks) into build/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j2
