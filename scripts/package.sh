#!/usr/bin/env bash
# Builds the Debian package turnova_<version>_<arch>.deb in build-package/ (programs, language
# files, help pages, mat signals, menu entries, manual pages) and checks it with lintian, which
# must find no error. Install it on a hall computer with: apt install ./turnova_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh

cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTURNOVA_BUILD_TESTS=OFF -DTURNOVA_BUILD_BENCH=OFF
cmake --build build-package -j2
rm -f build-package/turnova_*.deb
(cd build-package && cpack -G DEB)

shopt -s nullglob
pakete=(build-package/turnova_*.deb)
if ((${#pakete[@]} != 1)); then
  echo "package: no package built" >&2
  exit 1
fi
paket=${pakete[0]}

# lintian does not like to run as root; it needs no rights to read the package.
lintian_aufruf=(lintian --fail-on error --display-info "$paket")
if [[ $(id -u) -eq 0 ]] && id nobody >/dev/null 2>&1; then
  kopie=$(mktemp -d)
  trap 'rm -rf "$kopie"' EXIT
  cp "$paket" "$kopie/"
  chmod -R a+rX "$kopie"
  lintian_aufruf=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$kopie"
    lintian --fail-on error --display-info "$kopie/$(basename "$paket")")
fi
"${lintian_aufruf[@]}"

echo "package: $paket"
