#!/usr/bin/env bash
# Installs what is missing, builds, sets up a demo installation in demo/ with a fresh SQLite
# tournament database, and starts the program on it. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh
bash scripts/build.sh

mkdir -p demo
cat >demo/registry.ini <<'INI'
[HKEY_LOCAL_MACHINE\Software\TRN6VEZAD]
UDL-PATH=.
TRANSLATION-PATH=translations
INSTALL-PATH=.
PRODUKTCODE=84-DEMO0001
INI

rm -f demo/turnier.db demo/turnier.db-journal demo/turnier.db-wal demo/turnier.db-shm
build/bin/turnova-admin udl demo/db.udl sqlite turnier.db
build/bin/turnova-admin init demo/db.udl
build/bin/turnova-admin demo demo/db.udl --seed "${DEMO_SEED:-1}"

# The mat signals beside the installation (INSTALL-PATH).
python3 scripts/mattensignale.py demo/media

if [[ -d translations ]]; then
  rm -rf demo/translations
  cp -r translations demo/translations
fi
# The help pages beside the installation (INSTALL-PATH), as the language files are.
rm -rf demo/help
cp -r help demo/help

export TURNOVA_REGISTRY="$PWD/demo/registry.ini"
# No -log here: it announces itself in a notice box the newcomer would have to click away.
# "bash scripts/demo.sh -log" writes the log to demo/listenfuehrung.log.
program=(build/bin/listenfuehrung -logfile demo/listenfuehrung.log "$@")
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "demo: no display, running under Xvfb"
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "${program[@]}"
fi
exec "${program[@]}"
