#!/usr/bin/env python3
"""Synthesises the game's music and sound effects into content/audio/ (16-bit mono WAV at 22050 Hz).

Run from the repository's root:
    python3 tools/make_sounds.py [OUT_DIR]
Everything is made here from sine, square and noise voices with short envelopes; nothing is downloaded.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def tone(freq, seconds, shape="sine", volume=0.5, attack=0.005, release=0.05, slide=0.0):
    """One voice; slide moves the pitch by that many semitones over the note."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * 2 ** (slide * t / seconds / 12) if slide else freq
        phase += 2 * math.pi * f / RATE
        if shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
            v *= 0.5
        elif shape == "noise":
            v = random.uniform(-1, 1)
        else:
            v = math.sin(phase)
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= min(1.0, (seconds - t) / release) if release > 0 else 1.0
        out.append(v * env * volume)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def then(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def note(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]] + (1 if "#" in name else 0) + 12 * (int(name[-1]) - 4)
    return 440.0 * 2 ** (semis / 12)


def music():
    """An eight-second loop: a bass line, a plucked arpeggio and a soft hi-hat, in C major."""
    beat = 0.25
    chords = [["C3", "E4", "G4", "C5"], ["A2", "E4", "A4", "C5"], ["F2", "F4", "A4", "C5"], ["G2", "D4", "G4", "B4"]]
    bars = []
    for chord in chords:
        bass = then(*[tone(note(chord[0]), beat * 2, "square", 0.12, 0.01, 0.08) for _ in range(4)])
        arp = then(*[tone(note(chord[1 + i % 3]), beat, "sine", 0.16, 0.003, 0.2) for i in range(8)])
        hats = then(*[mix(tone(0, 0.03, "noise", 0.05, 0.001, 0.025), [0.0] * int(beat * RATE)) for _ in range(8)])
        bars.append(mix(bass, arp, hats))
    return then(*bars)


SOUNDS = {
    "music": music,
    # The hand closes on the child: a quick rising blip.
    "catch": lambda: mix(tone(note("G4"), 0.12, "square", 0.25, 0.002, 0.06, slide=7),
                         tone(note("D5"), 0.12, "sine", 0.2, 0.002, 0.06)),
    # A star pays: two bright chimes.
    "star": lambda: then(tone(note("E6"), 0.07, "sine", 0.35, 0.002, 0.05), tone(note("B6"), 0.16, "sine", 0.35, 0.002, 0.14)),
    # A hit: a falling buzz over a burst of noise.
    "hit": lambda: mix(tone(note("A3"), 0.3, "square", 0.3, 0.002, 0.2, slide=-12),
                       tone(0, 0.15, "noise", 0.25, 0.001, 0.12)),
    # The win: a rising major arpeggio and its chord.
    "win": lambda: then(tone(note("C5"), 0.12, "square", 0.2), tone(note("E5"), 0.12, "square", 0.2),
                        tone(note("G5"), 0.12, "square", 0.2),
                        mix(tone(note("C6"), 0.5, "sine", 0.25, 0.005, 0.35), tone(note("E5"), 0.5, "sine", 0.2, 0.005, 0.35))),
    # A button: a short soft click.
    "tap": lambda: tone(note("A5"), 0.045, "sine", 0.3, 0.001, 0.035, slide=-5),
    # The doll's shot: a sharp crack of noise with a low thump.
    "shot": lambda: mix(tone(0, 0.18, "noise", 0.45, 0.001, 0.16), tone(90, 0.2, "sine", 0.5, 0.001, 0.18, slide=-12)),
}


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = min(1.0, 0.9 / peak)
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * gain)) * 32767)) for s in samples))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join("content", "audio")
    os.makedirs(out, exist_ok=True)
    random.seed(7)  # the same files on every run
    for name, make in SOUNDS.items():
        path = os.path.join(out, name + ".wav")
        write(path, make())
        print(path)


if __name__ == "__main__":
    main()
