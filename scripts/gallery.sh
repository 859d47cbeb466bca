#!/usr/bin/env bash
# Writes the gallery of sheets (docs/sheets/*.png, 100 per cent): the round-robin, pre-pooled and
# elimination sheets of a demo tournament in a scratch installation, played to the end, then
# exported by the program; the double elimination of 128 also at 50 per cent.
# Usage: scripts/gallery.sh [seed]   (needs a build: scripts/build.sh)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seed="${1:-1}"
work="build/gallery"
rm -rf "$work"
mkdir -p "$work" docs/sheets
cat >"$work/registry.ini" <<'INI'
[HKEY_LOCAL_MACHINE\Software\TRN6VEZAD]
UDL-PATH=.
TRANSLATION-PATH=translations
INSTALL-PATH=.
PRODUKTCODE=84-GALLERY1
INI
cp -r translations "$work/translations"
build/bin/turnova-admin udl "$work/db.udl" sqlite turnier.db
build/bin/turnova-admin init "$work/db.udl"
build/bin/turnova-admin demo "$work/db.udl" --seed "$seed"
build/bin/turnova-admin play "$work/db.udl" --seed "$seed" >/dev/null

rm -f docs/sheets/*.png
export TURNOVA_REGISTRY="$PWD/$work/registry.ini" QT_QPA_PLATFORM=offscreen
# Class keys "age group/class" of the decided classes of the system types given, one a line.
klassen() {
  python3 - "$work/turnier.db" "$1" "${2:-}" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
typen = [int(t) for t in sys.argv[2].split(",")]
groesse = int(sys.argv[3]) if sys.argv[3] else None
for ag, gk, maxtn in db.execute(
        "select G.AltersgruppePK, G.GewichtsklassePK, W.MaxTN from AktGewichtsklasse G join "
        "DefWettkampfsystem W on W.WettkampfsystemPK = G.WettkampfsystemPK where W.TypPK in (%s) and "
        "G.Status = 3 order by 1, 2" % ",".join("?" * len(typen)), typen):
    if groesse is None or maxtn == groesse:
        print(f"{ag}/{gk}")
PY
}
# One export run for each class: the round robins and pre-pooled systems, then the elimination
# systems.
klassen 4,6,9 | while read -r klasse; do
  build/bin/listenfuehrung --export-sheets docs/sheets --format png --zoom 100 --class "$klasse" >/dev/null
done
klassen 1,2,3,5,7,8 | while read -r klasse; do
  build/bin/listenfuehrung --export-sheets docs/sheets --format png --zoom 100 --class "$klasse" >/dev/null
done
# The largest sheet, the double elimination of 128, once more at 50 per cent.
rm -rf "$work/50"
mkdir -p "$work/50"
klassen 1 128 | head -n 1 | while read -r klasse; do
  build/bin/listenfuehrung --export-sheets "$work/50" --format png --zoom 50 --class "$klasse" >/dev/null
done
for bild in "$work"/50/*.png; do
  [ -e "$bild" ] && mv "$bild" "docs/sheets/$(basename "$bild" .png) 50 %.png"
done
echo "gallery: $(ls docs/sheets/*.png | wc -l) sheets in docs/sheets"
