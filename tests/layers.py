#!/usr/bin/env python3
"""Checks the includes of src/ and tools/ against the table of docs/architektur.md.

Every quoted include is resolved to the folder of the file it names; the including folder must
be that folder or one the table allows (with only the named headers where the table lists them).
Headers of the widget-side Qt modules are allowed only where the table says so: in every file of
the folder, or in its window code (the files named after WIDGETS in src/CMakeLists.txt, handed in
as a list). An engine file never includes a window file. Each breach is printed as
"file:line: text" and the exit code is 1.
"""

import argparse
import os
import re
import sys

TABELLE_KOPF = "## Who may include whom"
# The modules an engine library never links.
FENSTER_MODULE = ("QtWidgets", "QtPrintSupport", "QtMultimedia", "QtMultimediaWidgets", "QtOpenGLWidgets")
# Module headers the engine may use; a name found in both counts as theirs (QAction is QtGui's).
ENGINE_MODULE = ("QtCore", "QtGui", "QtSql", "QtNetwork", "QtSvg", "QtHttpServer", "QtConcurrent")
QUELLEN = (".cpp", ".h")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


class Regel:
    def __init__(self, ordner, erlaubt, widgets):
        self.ordner = ordner
        # folder -> None (every header) or the set of header names allowed
        self.erlaubt = erlaubt
        self.widgets = widgets  # "every file", "window code" or "none"


def tabelle_lesen(pfad):
    """The rules of the second table of the page, keyed by folder ("src/db", "src", ...)."""
    with open(pfad, encoding="utf-8") as f:
        zeilen = f.read().splitlines()
    try:
        start = zeilen.index(TABELLE_KOPF)
    except ValueError:
        sys.exit(f"{pfad}: no section '{TABELLE_KOPF}'")
    regeln = {}
    in_tabelle = False
    for nr, zeile in enumerate(zeilen[start + 1:], start + 2):
        if not zeile.startswith("|"):
            if in_tabelle:
                break
            continue
        in_tabelle = True
        zellen = [z.strip() for z in zeile.strip().strip("|").split("|")]
        if len(zellen) != 3 or zellen[0] == "Folder" or set(zellen[0]) <= set("-: "):
            continue
        ordner = zellen[0].strip("`")
        erlaubt = {}
        # "app (Installation.h, Meldungen.h), platform": split at commas outside parentheses
        for teil in re.findall(r"[^,(]+(?:\([^)]*\))?", zellen[1]):
            teil = teil.strip()
            if not teil or teil in ("–", "-"):
                continue
            m = re.fullmatch(r"([\w/]+)\s*(?:\(([^)]*)\))?", teil)
            if not m:
                sys.exit(f"{pfad}:{nr}: cannot read '{teil}'")
            ziel = m.group(1) if "/" in m.group(1) else "src/" + m.group(1)
            erlaubt[ziel] = {h.strip() for h in m.group(2).split(",")} if m.group(2) else None
        widgets = zellen[2]
        if widgets not in ("every file", "window code", "none"):
            sys.exit(f"{pfad}:{nr}: QtWidgets column must be 'every file', 'window code' or 'none'")
        regeln[ordner] = Regel(ordner, erlaubt, widgets)
    if not regeln:
        sys.exit(f"{pfad}: the table under '{TABELLE_KOPF}' is empty")
    return regeln


def modul_header(qt_include):
    """The header names that belong to the widget-side modules only."""
    def namen(modul):
        ordner = os.path.join(qt_include, modul)
        return set(os.listdir(ordner)) | {modul} if os.path.isdir(ordner) else {modul}

    engine = set().union(*(namen(m) for m in ENGINE_MODULE))
    fenster = {}
    for modul in FENSTER_MODULE:
        for name in namen(modul) - engine:
            fenster.setdefault(name, modul)
    return fenster


def ordner_von(relativ, regeln):
    """The folder of the table a path relative to the root belongs to: its own, or the nearest
    one above it short of src/ and tools/ themselves (a new folder is not the root's)."""
    ordner = os.path.dirname(relativ)
    if ordner in regeln:
        return ordner
    while "/" in ordner:
        ordner = os.path.dirname(ordner)
        if "/" in ordner and ordner in regeln:
            return ordner
    return None


def pruefen(wurzel, regeln, fensterdateien, fenster_header):
    befunde = []
    fenster_stamm = {os.path.splitext(d)[0] for d in fensterdateien}
    for basis in ("src", "tools"):
        for ordner, unterordner, dateien in os.walk(os.path.join(wurzel, basis)):
            unterordner.sort()
            for datei in sorted(dateien):
                if not datei.endswith(QUELLEN):
                    continue
                pfad = os.path.join(ordner, datei)
                relativ = os.path.relpath(pfad, wurzel).replace(os.sep, "/")
                eigener = ordner_von(relativ, regeln)
                if eigener is None:
                    befunde.append(f"{relativ}:1: folder not in the table of docs/architektur.md")
                    continue
                befunde += datei_pruefen(wurzel, pfad, relativ, regeln[eigener], regeln,
                                         fenster_stamm, fenster_header)
    return befunde


def datei_pruefen(wurzel, pfad, relativ, regel, regeln, fenster_stamm, fenster_header):
    befunde = []
    ist_fenster = os.path.splitext(relativ)[0] in fenster_stamm
    widgets_erlaubt = regel.widgets == "every file" or (regel.widgets == "window code" and ist_fenster)
    with open(pfad, encoding="utf-8", errors="replace") as f:
        for nr, zeile in enumerate(f, 1):
            m = INCLUDE.match(zeile)
            if not m:
                continue
            art, name = m.groups()
            ort = f"{relativ}:{nr}"
            if art == "<":
                teile = name.split("/")
                modul = teile[0] if teile[0] in FENSTER_MODULE else fenster_header.get(teile[-1])
                if modul and not widgets_erlaubt:
                    wo = "outside its window code" if regel.widgets == "window code" else "in this folder"
                    befunde.append(f"{ort}: <{name}> is {modul}, not allowed {wo} ({regel.ordner})")
                continue
            ziel = aufloesen(wurzel, pfad, name)
            if ziel is None:
                befunde.append(f'{ort}: "{name}" names no file of src/ or tools/')
                continue
            ziel_ordner = ordner_von(ziel, regeln)
            if ziel_ordner is None:
                befunde.append(f'{ort}: "{name}" lies in a folder not in the table')
                continue
            if ziel_ordner != regel.ordner:
                if ziel_ordner not in regel.erlaubt:
                    befunde.append(f'{ort}: {regel.ordner} may not include {ziel_ordner} ("{name}")')
                    continue
                nur = regel.erlaubt[ziel_ordner]
                if nur is not None and os.path.basename(ziel) not in nur:
                    befunde.append(f'{ort}: {regel.ordner} may include only {", ".join(sorted(nur))} '
                                   f'of {ziel_ordner} ("{name}")')
                    continue
            if os.path.splitext(ziel)[0] in fenster_stamm and not ist_fenster and regel.widgets != "every file":
                befunde.append(f'{ort}: engine file includes the window code "{name}"')
    return befunde


def aufloesen(wurzel, pfad, name):
    """The included file relative to the root: beside the including file, else from src/."""
    for basis in (os.path.dirname(pfad), os.path.join(wurzel, "src")):
        kandidat = os.path.normpath(os.path.join(basis, name))
        if os.path.isfile(kandidat):
            return os.path.relpath(kandidat, wurzel).replace(os.sep, "/")
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the source tree")
    parser.add_argument("--fensterdateien", required=True,
                        help="file with the window code, one path relative to the root a line")
    parser.add_argument("--qt-include", required=True, help="Qt's include folder (holds QtWidgets/ …)")
    args = parser.parse_args()

    regeln = tabelle_lesen(os.path.join(args.root, "docs", "architektur.md"))
    with open(args.fensterdateien, encoding="utf-8") as f:
        fensterdateien = [z.strip() for z in f if z.strip()]
    fenster_header = modul_header(args.qt_include)
    if "QDialog" not in fenster_header:
        sys.exit(f"{args.qt_include}: no QtWidgets headers found there")
    befunde = pruefen(args.root, regeln, fensterdateien, fenster_header)
    for befund in befunde:
        print(befund)
    if befunde:
        print(f"layers: {len(befunde)} include(s) against docs/architektur.md")
        return 1
    print(f"layers: the includes of src/ and tools/ keep to docs/architektur.md ({len(regeln)} folders)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
