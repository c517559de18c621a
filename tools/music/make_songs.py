#!/usr/bin/env python3
"""Writes the game's background songs: content/music/*.ogg.

Each song is composed here from a seed (tempo, key, chord progression, a melody drawn on the
chord tones), rendered to 16-bit mono WAV in pure Python and encoded with oggenc (Debian:
vorbis-tools). The same seed always gives the same song. Every song starts and ends in silence
on a bar line, so it loops and chains without a click.

    python3 tools/music/make_songs.py [OUT_DIR]
"""
import array
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave

RATE = 22050

# name, seed, beats per minute, key (MIDI note of the tonic), progression (scale degrees), bars
SONGS = [
    ("opening_night", 11, 124, 60, [1, 5, 6, 4], 40),
    ("popcorn_parade", 23, 132, 62, [1, 6, 4, 5], 44),
    ("red_carpet_swing", 37, 112, 65, [1, 4, 2, 5], 36),
    ("box_office_hit", 41, 128, 67, [1, 5, 4, 4, 1, 5, 6, 5], 40),
]

MAJOR = [0, 2, 4, 5, 7, 9, 11]


def freq(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def chord(key, degree):
    """The triad on a scale degree (1..7) of the major key, as MIDI notes."""
    i = degree - 1
    return [key + MAJOR[(i + k) % 7] + 12 * ((i + k) // 7) for k in (0, 2, 4)]


def add_note(buf, start, length, note, volume, timbre):
    f = freq(note)
    n0 = int(start * RATE)
    n = int(length * RATE)
    attack = min(int(0.01 * RATE), n // 4)
    release = min(int(0.08 * RATE), n // 2)
    w = 2 * math.pi * f / RATE
    for i in range(n):
        if n0 + i >= len(buf):
            break
        env = 1.0
        if i < attack:
            env = i / attack
        elif i > n - release:
            env = max(0.0, (n - i) / release)
        ph = w * i
        if timbre == "lead":  # a bright reed: odd harmonics
            s = math.sin(ph) + 0.33 * math.sin(3 * ph) + 0.15 * math.sin(5 * ph)
            env *= math.exp(-1.8 * i / RATE)
        elif timbre == "pad":  # soft organ
            s = math.sin(ph) + 0.5 * math.sin(2 * ph)
        elif timbre == "bass":
            s = math.sin(ph) + 0.3 * math.sin(2 * ph)
            env *= math.exp(-3.0 * i / RATE)
        else:  # bell
            s = math.sin(ph) + 0.4 * math.sin(4.01 * ph)
            env *= math.exp(-4.0 * i / RATE)
        buf[n0 + i] += volume * env * s


def add_drum(buf, start, kind, rng):
    n0 = int(start * RATE)
    if kind == "kick":
        n = int(0.18 * RATE)
        for i in range(n):
            if n0 + i >= len(buf):
                break
            t = i / RATE
            f = 110 * math.exp(-18 * t) + 45
            buf[n0 + i] += 0.55 * math.exp(-16 * t) * math.sin(2 * math.pi * f * t)
    else:  # hat or snare: noise bursts
        n = int((0.04 if kind == "hat" else 0.12) * RATE)
        vol = 0.08 if kind == "hat" else 0.22
        decay = 70 if kind == "hat" else 25
        for i in range(n):
            if n0 + i >= len(buf):
                break
            buf[n0 + i] += vol * math.exp(-decay * i / RATE) * (rng.random() * 2 - 1)


def compose(seed, bpm, key, progression, bars):
    rng = random.Random(seed)
    beat = 60.0 / bpm
    bar = 4 * beat
    total = bars * bar + 1.0  # a second of silence closes the song
    buf = array.array("d", [0.0]) * int(total * RATE)
    # The melody keeps to two phrases that repeat with small changes, so it can be hummed.
    phrases = []
    for _ in range(2):
        rhythm = rng.choice([[1, 1, 1, 1], [1.5, 0.5, 1, 1], [0.5, 0.5, 1, 2], [1, 0.5, 0.5, 2]])
        steps = [rng.choice([0, 1, 2, 1, 0, -1]) for _ in rhythm]
        phrases.append((rhythm, steps))
    for b in range(bars):
        t0 = b * bar
        degree = progression[b % len(progression)]
        triad = chord(key, degree)
        last_bars = b >= bars - 2
        # pad chord on the whole bar, bass on the beats
        for note in triad:
            add_note(buf, t0, bar * 0.98, note - 12, 0.05, "pad")
        for k in range(4):
            add_note(buf, t0 + k * beat, beat * 0.9, triad[0] - 24 + (7 if k == 2 else 0), 0.22,
                     "bass")
        # drums from the third bar, none in the closing bars
        if 2 <= b < bars - 1:
            for k in range(4):
                add_drum(buf, t0 + k * beat, "kick" if k % 2 == 0 else "snare", rng)
                add_drum(buf, t0 + (k + 0.5) * beat, "hat", rng)
        # the melody: chord tones an octave up, walking by the phrase's steps
        rhythm, steps = phrases[(b // 2) % 2]
        t = t0
        idx = rng.randrange(3)
        for length, step in zip(rhythm, steps):
            idx = (idx + step) % 4
            note = (triad + [triad[0] + 12])[idx] + 12
            if rng.random() < 0.15 and not last_bars:
                note += 2  # a passing tone now and then
            add_note(buf, t, length * beat * 0.95, note, 0.13, "lead")
            if rng.random() < 0.25:
                add_note(buf, t, length * beat, note + 12, 0.04, "bell")
            t += length * beat
        if b == bars - 1:
            add_note(buf, t0, bar, triad[0] + 12, 0.14, "bell")
    # fade in and out a little so both ends are exactly silent
    fade = int(0.05 * RATE)
    for i in range(fade):
        buf[i] *= i / fade
        buf[-1 - i] *= i / fade
    peak = max(abs(x) for x in buf) or 1.0
    scale = 0.85 * 32767 / peak
    return array.array("h", (int(x * scale) for x in buf))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "music")
    oggenc = shutil.which("oggenc")
    if not oggenc:
        sys.exit("make_songs: oggenc not found (apt-get install vorbis-tools)")
    os.makedirs(out, exist_ok=True)
    for name, seed, bpm, key, progression, bars in SONGS:
        samples = compose(seed, bpm, key, progression, bars)
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, name + ".wav")
            with wave.open(wav, "wb") as w:
                w.setnchannels(1)
                w.setsampwidth(2)
                w.setframerate(RATE)
                w.writeframes(samples.tobytes())
            ogg = os.path.join(out, name + ".ogg")
            subprocess.run([oggenc, "-Q", "-q", "3", "--serial", str(seed), "-o", ogg, wav],
                           check=True)
        print(f"{ogg}: {len(samples) / RATE:.0f} s")


if __name__ == "__main__":
    main()
