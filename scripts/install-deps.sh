#!/usr/bin/env bash
# Installs the Debian packages needed to build, test and run the program. Packages that are
# already installed are left alone; the package lists are refreshed once, only when something
# is missing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

packages=(
  build-essential cmake ninja-build
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6sql6-sqlite libqt6sql6-psql
  postgresql
  # xvfb-run needs xauth, which xvfb only recommends
  xvfb xauth fonts-dejavu-core libgl1-mesa-dev
  # the faces of the fight sheets and the scoreboard (src/sheets, src/ui/Schriften.h): Liberation
  # Sans and Sans Narrow (metric-compatible with the faces the layouts were measured in), DejaVu
  # Sans Bold
  fonts-liberation fonts-liberation2
  # the text of exported sheets in the export test
  poppler-utils
  # the mat signal (QSoundEffect)
  qt6-multimedia-dev
  # Qt's own dialogs (print, file, colour) in the program language
  qt6-translations-l10n
  # scripts/package.sh: the package's file list (dpkg-shlibdeps) and its check
  dpkg-dev lintian
  # scripts/mattensignale.py writes the mat signals (demo and tests); tests/layers.py checks the
  # includes against docs/architektur.md
  python3
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang-format
  # turnova-live: Qt's HTTP server (its CMake package needs the WebSockets one), the sheets as SVG
  qt6-httpserver-dev qt6-websockets-dev qt6-svg-dev
  # the browser tests of turnova-live (headless Chromium driven through WebDriver) and the load
  # benchmark (ab)
  chromium chromium-driver python3-selenium apache2-utils
  # the fuzz targets (scripts/fuzz.sh): clang and its libFuzzer and sanitizer runtimes
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  echo "install-deps: all ${#packages[@]} packages are installed"
  exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" </dev/null
