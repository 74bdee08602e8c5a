#!/usr/bin/env python3
"""Writes the package's three sample MIDI files (standard MIDI, format 0).
Usage: make_midi.py <output folder>"""
import os
import struct
import sys

TICKS = 480  # per quarter note


def var_len(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def song(tempo_bpm, program, channel, notes, name):
    """notes: (start tick, length in ticks, key, velocity, channel or None)"""
    events = [(0, b"\xFF\x03" + var_len(len(name)) + name.encode("ascii")),
              (0, b"\xFF\x51\x03" + struct.pack(">I", 60000000 // tempo_bpm)[1:]),
              (0, b"\xFF\x58\x04\x04\x02\x18\x08"),
              (0, bytes([0xC0 | channel, program]))]
    for start, length, key, velocity, ch in notes:
        ch = channel if ch is None else ch
        events.append((start, bytes([0x90 | ch, key, velocity])))
        events.append((start + length, bytes([0x80 | ch, key, 0])))
    # Note-offs sort before note-ons at the same tick.
    events.sort(key=lambda e: (e[0], 0 if (e[1][0] & 0xF0) == 0x80 else 1))
    track = b""
    now = 0
    for tick, data in events:
        track += var_len(tick - now) + data
        now = tick
    track += b"\x00\xFF\x2F\x00"
    return (b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS) +
            b"MTrk" + struct.pack(">I", len(track)) + track)


def house():
    """Four bars of four-on-the-floor drums with an off-beat bass line."""
    notes = []
    bass = [36, 36, 39, 41]
    for bar in range(4):
        for beat in range(4):
            t = (bar * 4 + beat) * TICKS
            notes.append((t, 120, 36, 110, 9))                 # kick
            notes.append((t + TICKS // 2, 120, 42, 80, 9))     # open off-beat hat
            if beat in (1, 3):
                notes.append((t, 120, 39, 100, 9))             # clap
            notes.append((t + TICKS // 2, TICKS // 2 - 20, bass[bar] + 12, 90, None))
    return song(124, 38, 0, notes, "House")


def moonlight():
    """The opening bars of Beethoven's Sonata No. 14: triplets over octave basses."""
    triplet = TICKS // 3
    bars = [  # (bass octave, triplet figure)
        ((25, 37), (56, 61, 64)),
        ((23, 35), (56, 61, 64)),
        ((21, 33), (57, 61, 64)),
        ((18, 30), (57, 62, 66)),
        ((20, 32), (56, 60, 66)),
        ((20, 32), (56, 61, 64)),
    ]
    notes = []
    for i, (basses, figure) in enumerate(bars):
        start = i * 4 * TICKS
        for key in basses:
            notes.append((start, 4 * TICKS - 10, key, 70, None))
        for n in range(12):
            notes.append((start + n * triplet, triplet - 10, figure[n % 3], 55, None))
    return song(54, 0, 0, notes, "Moonlight Sonata")


def soft1():
    """A slow fingerpicked C - Am - F - G progression on nylon strings."""
    chords = [(48, 55, 60, 64), (45, 52, 57, 60), (41, 53, 57, 60), (43, 55, 59, 62)]
    order = (0, 1, 2, 3, 2, 1)
    notes = []
    for bar, chord in enumerate(chords * 2):
        start = bar * 4 * TICKS
        for step, voice in enumerate(order + (3, 2)):
            notes.append((start + step * TICKS // 2, TICKS * 2, chord[voice], 64, None))
    return song(72, 24, 0, notes, "Soft 1")


if __name__ == "__main__":
    folder = sys.argv[1]
    for name, data in (("house.mid", house()), ("moonlight sonata.mid", moonlight()),
                       ("soft1.mid", soft1())):
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
