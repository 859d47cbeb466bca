#!/usr/bin/env python3
"""Writes the mat signals Matte1.wav ... Matte20.wav into the given folder.

Each mat has its own signal, so that neighbouring mats are told apart by ear: one of five pitches
and one to four pulses (mat n: pitch (n-1) mod 5, pulses (n-1) div 5 + 1). 16-bit mono PCM.
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
TONHOEHEN = [523.25, 659.25, 783.99, 987.77, 1174.66]  # C5 E5 G5 B5 D6
PULS = 0.18
PAUSE = 0.09
RAMPE = 0.008  # fade in and out, against clicks


def puls(frequenz):
    n = int(RATE * PULS)
    r = int(RATE * RAMPE)
    proben = []
    for i in range(n):
        huelle = min(1.0, i / r, (n - 1 - i) / r)
        # the fundamental with a little of its octave reads well over hall noise
        wert = math.sin(2 * math.pi * frequenz * i / RATE) + 0.3 * math.sin(4 * math.pi * frequenz * i / RATE)
        proben.append(int(0.55 * 32767 * huelle * wert / 1.3))
    return proben


def signal(matte):
    frequenz = TONHOEHEN[(matte - 1) % 5]
    pulse = (matte - 1) // 5 + 1
    proben = []
    for p in range(pulse):
        proben += puls(frequenz)
        if p + 1 < pulse:
            proben += [0] * int(RATE * PAUSE)
    return proben


def main():
    if len(sys.argv) != 2:
        sys.exit("Gebrauch: mattensignale.py <ordner>")
    ordner = sys.argv[1]
    os.makedirs(ordner, exist_ok=True)
    for matte in range(1, 21):
        with wave.open(os.path.join(ordner, "Matte%d.wav" % matte), "wb") as datei:
            datei.setnchannels(1)
            datei.setsampwidth(2)
            datei.setframerate(RATE)
            datei.writeframes(b"".join(struct.pack("<h", p) for p in signal(matte)))


if __name__ == "__main__":
    main()
