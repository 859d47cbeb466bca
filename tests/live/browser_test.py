#!/usr/bin/env python3
"""Opens turnova-live's pages in headless Chromium, enters results with turnova-admin and waits
until the open pages show them without a reload. Exit code 0 when every step held.

The waits are hang guards only: a step fails when the page never shows what it should."""
import argparse
import os
import subprocess
import sys

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.common.exceptions import StaleElementReferenceException, TimeoutException
from selenium.webdriver.support.ui import WebDriverWait

# The test program passes its own hang guard (--hang-guard-s); this is the same value.
HANG_GUARD_S = 600


def browser(breite, hoehe):
    o = webdriver.ChromeOptions()
    o.binary_location = os.environ.get("TURNOVA_CHROMIUM", "/usr/bin/chromium")
    for a in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
              "--hide-scrollbars", "--lang=de-DE", f"--window-size={breite},{hoehe}",
              "--no-first-run", "--disable-extensions", "--disable-background-networking"):
        o.add_argument(a)
    o.add_experimental_option("prefs", {"intl.accept_languages": "de-DE,de"})
    d = webdriver.Chrome(service=Service(os.environ.get("TURNOVA_CHROMEDRIVER", "/usr/bin/chromedriver")), options=o)
    # The page's own size, not the window's: a 360 px phone, a 1920 x 1080 TV.
    d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                      {"width": breite, "height": hoehe, "deviceScaleFactor": 1, "mobile": breite < 600})
    return d


def oeffnen(d, url):
    d.get(url)
    # Set once: a reload would lose it.
    d.execute_script("window.__ohneNeuladen = 'ja';")


def ohne_neuladen(d):
    return d.execute_script("return window.__ohneNeuladen") == "ja"


def warten(d, was, bedingung):
    # The content is swapped while it is read: an element gone stale is read again.
    try:
        WebDriverWait(d, HANG_GUARD_S, poll_frequency=0.2,
                      ignored_exceptions=[StaleElementReferenceException]).until(lambda _: bedingung())
    except TimeoutException:
        sys.exit(f"hang guard: the page never showed {was}\n{d.find_element(By.ID, 'inhalt').text}")


def lesen(fn):
    """Reads the page again when its content was swapped in the middle of reading it."""
    for _ in range(50):
        try:
            return fn()
        except StaleElementReferenceException:
            pass
    return fn()


def kampfzeile(d, nr):
    return lesen(lambda: _kampfzeile(d, nr))


def _kampfzeile(d, nr):
    for z in d.find_elements(By.CSS_SELECTOR, "#inhalt tbody tr"):
        zellen = z.find_elements(By.TAG_NAME, "td")
        if zellen and zellen[0].text.strip() == str(nr):
            return [c.text for c in zellen]
    return None


def naechste(d):
    return lesen(lambda: [e.text for e in d.find_elements(By.CSS_SELECTOR, "#inhalt .naechste li .klasse")])


def kampf(admin, udl, klasse, nr, matte, code):
    lauf = subprocess.run([admin, "fight", udl, klasse, str(nr), "--mat", str(matte), "--client-code", code, "--",
                           "hajime", "warte:75", "+wazaari:2", "mate", "ergebnis"],
                          capture_output=True, text=True, timeout=HANG_GUARD_S,
                          env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    if lauf.returncode != 0:
        sys.exit(f"turnova-admin fight {klasse} {nr}: {lauf.stdout}{lauf.stderr}")


def bild(d, ordner, name):
    if ordner:
        # The whole page: the content's height, at the emulated width.
        hoehe = d.execute_script("return Math.max(document.body.scrollHeight, window.innerHeight)")
        breite = d.execute_script("return window.innerWidth")
        d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                          {"width": breite, "height": min(hoehe, 4000), "deviceScaleFactor": 1, "mobile": breite < 600})
        d.save_screenshot(os.path.join(ordner, name))


def main():
    global HANG_GUARD_S
    p = argparse.ArgumentParser()
    p.add_argument("--url", required=True)
    p.add_argument("--admin", required=True)
    p.add_argument("--udl", required=True)
    p.add_argument("--klasse", required=True)
    p.add_argument("--kampf", type=int, required=True)
    p.add_argument("--matte", type=int, default=3)
    p.add_argument("--bilder", default="")
    p.add_argument("--hang-guard-s", type=int, default=HANG_GUARD_S)
    a = p.parse_args()
    HANG_GUARD_S = a.hang_guard_s
    code = "84-BROWSER"
    klasse_url = f"{a.url}/klasse/{a.klasse}"

    telefon = browser(360, 800)
    tv = browser(1920, 1080)
    try:
        oeffnen(telefon, klasse_url)
        oeffnen(tv, f"{a.url}/matte/{a.matte}")
        if "An dieser Matte arbeitet noch niemand" not in lesen(lambda: tv.find_element(By.ID, "inhalt").text):
            sys.exit("the board of a mat nobody works at says so")
        vorher = kampfzeile(telefon, a.kampf)
        if not vorher or "bereit" not in vorher[-1]:
            sys.exit(f"fight {a.kampf} is not shown as ready: {vorher}")

        # A result at mat 3: the phone's class page and the hall's board follow by themselves.
        kampf(a.admin, a.udl, a.klasse, a.kampf, a.matte, code)
        warten(telefon, f"the result of fight {a.kampf}",
               lambda: (kampfzeile(telefon, a.kampf) or [""])[-2:] == ["1:15", "Ergebnis"])
        warten(tv, "the next fights of the mat", lambda: len(naechste(tv)) > 0)
        erste = naechste(tv)[0]

        # The first of the board's next fights is fought: it leaves the board.
        nr2 = int(erste.split("Kampf")[-1].strip())
        kampf(a.admin, a.udl, a.klasse, nr2, a.matte, code)
        warten(tv, f"fight {nr2} leaving the board", lambda: erste not in naechste(tv))
        warten(telefon, f"the result of fight {nr2}", lambda: (kampfzeile(telefon, nr2) or [""])[-1] == "Ergebnis")
        for d, name in ((telefon, "class page"), (tv, "call board")):
            if not ohne_neuladen(d):
                sys.exit(f"the {name} was reloaded instead of updated in place")

        if a.bilder:
            bild(telefon, a.bilder, "live-klasse-360.png")
            bild(tv, a.bilder, "live-matte-1920.png")
            oeffnen(telefon, f"{a.url}/")
            bild(telefon, a.bilder, "live-uebersicht-360.png")
            oeffnen(tv, klasse_url)
            bild(tv, a.bilder, "live-klasse-1920.png")
    finally:
        telefon.quit()
        tv.quit()
    print("browser: every step held")


if __name__ == "__main__":
    main()
