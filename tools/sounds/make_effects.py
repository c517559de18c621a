#!/usr/bin/env python3
"""Writes the game's short sound effects: content/sounds/*.wav.

Each effect is a few partials with a quick attack and an exponential decay, rendered to 16-bit
mono WAV in pure Python; nothing is sampled. Run from anywhere:

    python3 tools/sounds/make_effects.py [OUT_DIR]
"""
import math
import os
import struct
import sys
import wave

RATE = 22050


def tone(seconds, partials, decay, attack=0.004, start=0.0, length=None):
    """Samples of `partials` ((frequency, amplitude), ...) starting at `start` seconds."""
    n = int(RATE * seconds)
    out = [0.0] * n
    first = int(RATE * start)
    last = n if length is None else min(n, first + int(RATE * length))
    for i in range(first, last):
        t = (i - first) / RATE
        env = min(1.0, t / attack) * math.exp(-t / decay)
        out[i] = env * sum(a * math.sin(2 * math.pi * f * t) for f, a in partials)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def write(path, samples, peak=0.6):
    top = max(abs(s) for s in samples) or 1
    frames = b"".join(struct.pack("<h", int(s / top * peak * 32767)) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    print(f"{path}: {len(samples) / RATE * 1000:.0f} ms")


EFFECTS = {
    # A soft wooden click: a short, low-pitched knock with a brighter edge.
    "tap": lambda: tone(0.06, [(620, 1.0), (1240, 0.35), (2790, 0.12)], decay=0.012),
    # A till's two bright notes, a fifth apart, the second ringing longer.
    "purchase": lambda: mix(
        tone(0.32, [(988, 1.0), (1976, 0.3)], decay=0.05, length=0.12),
        tone(0.32, [(1480, 1.0), (2960, 0.25)], decay=0.09, start=0.07),
    ),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content", "sounds")
    os.makedirs(out, exist_ok=True)
    for name, make in EFFECTS.items():
        write(os.path.join(out, name + ".wav"), make())


if __name__ == "__main__":
    main()
