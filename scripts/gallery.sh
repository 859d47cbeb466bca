#!/usr/bin/env bash
# Writes the gallery of round-robin and pre-pooled sheets (docs/sheets/*.png, 100 per cent): a
# demo tournament in a scratch installation, played to the end, then exported by the program.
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
# The round robins and pre-pooled systems, one export run each.
python3 - "$work/turnier.db" <<'PY' | while read -r klasse; do
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for ag, gk in db.execute(
        "select G.AltersgruppePK, G.GewichtsklassePK from AktGewichtsklasse G join DefWettkampfsystem W "
        "on W.WettkampfsystemPK = G.WettkampfsystemPK where W.TypPK in (4, 6, 9) and G.Status = 3 "
        "order by 1, 2"):
    print(f"{ag}/{gk}")
PY
  TURNOVA_REGISTRY="$PWD/$work/registry.ini" QT_QPA_PLATFORM=offscreen \
    build/bin/listenfuehrung --export-sheets docs/sheets --format png --zoom 100 --class "$klasse" >/dev/null
done
echo "gallery: $(ls docs/sheets/*.png | wc -l) sheets in docs/sheets"
