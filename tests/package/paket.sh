#!/usr/bin/env bash
# The Debian package on its own: built from the build folder given as $1, unpacked into a
# temporary root, and its programs run from there against a temporary SQLite database. Nothing of
# the build or source tree is on their search paths: the record names only the data link, and
# the language files, help pages and mat signals must come from the package's /usr/share/turnova6.
set -euo pipefail

build=$(cd "$1" && pwd)
quelle=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/turnova-paket.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

fehler() {
  echo "FAILED: $*" >&2
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/cpack" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log" >&2; fehler "cpack"; }
pakete=("$tmp"/cpack/turnova_*_*.deb)
[[ -f ${pakete[0]} ]] || fehler "no turnova_<version>_<arch>.deb"
paket=${pakete[0]}
[[ $(basename "$paket") == "turnova_$(dpkg-deb -f "$paket" Version)_$(dpkg --print-architecture).deb" ]] ||
  fehler "package name $(basename "$paket")"

# What it declares: the libraries it links, and what it loads or shows without linking it.
depends=$(dpkg-deb -f "$paket" Depends)
for p in libqt6widgets6 libqt6sql6 libqt6multimedia6 libqt6sql6-sqlite libqt6sql6-psql qt6-translations-l10n \
  fonts-liberation2 fonts-dejavu-core; do
  [[ ",$depends," =~ [,\ ]$p[,\ \(] ]] || fehler "Depends lacks $p: $depends"
done

# What it holds.
inhalt=$(dpkg-deb -c "$paket" | awk '{print $6}')
for d in ./usr/bin/listenfuehrung ./usr/bin/turnova-admin \
  ./usr/share/turnova6/translations/german.ini ./usr/share/turnova6/translations/english.ini \
  ./usr/share/turnova6/help/de/index.html ./usr/share/turnova6/help/en/index.html ./usr/share/turnova6/help/index.html \
  ./usr/share/turnova6/media/Matte1.wav \
  ./usr/share/man/man1/listenfuehrung.1.gz ./usr/share/man/man1/turnova-admin.1.gz \
  ./usr/share/applications/org.turnova.listenfuehrung.desktop \
  ./usr/share/applications/org.turnova.listenfuehrung.hilfe.desktop \
  ./usr/share/icons/hicolor/scalable/apps/org.turnova.listenfuehrung.svg \
  ./usr/share/metainfo/org.turnova.listenfuehrung.metainfo.xml \
  ./usr/share/doc/turnova/copyright ./usr/share/doc/turnova/changelog.gz; do
  grep -qxF "$d" <<<"$inhalt" || fehler "package lacks $d"
done
# Every program of the build has its manual page.
for p in $(grep -E '^\./usr/bin/[^/]+$' <<<"$inhalt"); do
  grep -qxF "./usr/share/man/man1/$(basename "$p").1.gz" <<<"$inhalt" || fehler "no manual page for $p"
done

wurzel=$tmp/wurzel
dpkg -x "$paket" "$wurzel"
for p in "$wurzel"/usr/bin/*; do
  if grep -qaF -e "$build" -e "$quelle" "$p"; then
    fehler "$p names the build or source folder"
  fi
done

# From a folder of its own, with no path into the build.
mkdir -p "$tmp/arbeit" "$tmp/blaetter"
cd "$tmp/arbeit"
unset LD_LIBRARY_PATH QT_PLUGIN_PATH TURNOVA_REGISTRY
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config
admin=$wurzel/usr/bin/turnova-admin
"$admin" setup --registry "$tmp/etc/registry.ini" sqlite turnier.db
grep -q '^PRODUKTCODE=84-' "$tmp/etc/registry.ini" || fehler "setup wrote no client code"
"$admin" init "$tmp/etc/db.udl" --sprache EN
"$admin" demo "$tmp/etc/db.udl"

TURNOVA_REGISTRY=$tmp/etc/registry.ini "$wurzel/usr/bin/listenfuehrung" --export-sheets "$tmp/blaetter" \
  --format pdf --class 1/1 >"$tmp/export.log" 2>&1 || { cat "$tmp/export.log" >&2; fehler "export"; }
blaetter=("$tmp"/blaetter/*.pdf)
[[ -f ${blaetter[0]} ]] || fehler "no sheet written: $(cat "$tmp/export.log")"
text=$(pdftotext "${blaetter[0]}" -)
# The tournament's language file from the package, and the German date although the machine's
# locale writes dates month first.
grep -Eq 'As of: [0-9]{2}\.[0-9]{2}\.[0-9]{4}' <<<"$text" || fehler "sheet without 'As of: dd.MM.yyyy': $text"
# The whole start with its windows; the files it writes (here its log) go to the user's folder,
# and nothing is written into the installed tree.
TURNOVA_REGISTRY=$tmp/etc/registry.ini "$wurzel/usr/bin/listenfuehrung" --no-dialogs --exit-after-start -log \
  >"$tmp/start.log" 2>&1 || { cat "$tmp/start.log" >&2; fehler "start"; }
[[ -s $XDG_CONFIG_HOME/turnova6/listenfuehrunglog.log ]] || fehler "no log in $XDG_CONFIG_HOME/turnova6"
grep -q "on Level INFO" "$tmp/start.log" || fehler "log notice without its level: $(cat "$tmp/start.log")"
fremd=$(cd "$wurzel" && find . -type f | sort | comm -23 - <(grep -v '/$' <<<"$inhalt" | sort))
[[ -z $fremd ]] || fehler "files written into the installation: $fremd"
echo "package: $(basename "$paket") installs and runs from a temporary root"
