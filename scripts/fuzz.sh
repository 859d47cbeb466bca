#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each over its seed corpus and then
# for a fixed number of inputs (default 2000; "scripts/fuzz.sh 1000000" for a long run).
# New inputs go to a scratch folder; the corpora in fuzz/corpus/ are only read.
# Exits non-zero when a target finds a crash or a sanitizer report.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

runs="${1:-2000}"
builddir="${TURNOVA_FUZZ_BUILD:-build-fuzz}"

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [[ ! -f "$builddir/CMakeCache.txt" ]]; then
  cmake -S . -B "$builddir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_COMPILER=clang -DTURNOVA_FUZZ=ON "${launcher[@]}"
fi
cmake --build "$builddir" -j2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen
status=0
for corpus in fuzz/corpus/*/; do
  ziel=$(basename "$corpus")
  mkdir -p "$scratch/$ziel"
  start=$(date +%s)
  if "$builddir/fuzz/fuzz_$ziel" -runs="$runs" -max_len=4096 -artifact_prefix="$scratch/$ziel-" \
      "$scratch/$ziel" "$corpus" >"$scratch/$ziel.log" 2>&1; then
    echo "fuzz_$ziel: $(grep -o 'Done [0-9]* runs' "$scratch/$ziel.log" | tail -1) in $(($(date +%s) - start)) s"
  else
    status=1
    echo "fuzz_$ziel: FAILED"
    tail -40 "$scratch/$ziel.log"
    for a in "$scratch/$ziel"-*; do
      [[ -e "$a" ]] && echo "input: $(basename "$a")" && xxd "$a" | head -20
    done
  fi
done
exit "$status"
