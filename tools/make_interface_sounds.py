#!/usr/bin/env python3
"""Makes the program's sound set: a short tone or two for every interface
sound, synthesised here from the table below. Nothing is recorded or copied
from anywhere.

    make_interface_sounds.py --out DIR [--name NAME] [--only ID,ID,...]

writes DIR/NAME/ID.wav (16-bit mono PCM) and DIR/NAME.r, the 'snd '
resources that rescomp compiles into the sound set NAME.sss.qtr of the data
folder's Sounds folder. NAME is the Sounds menu's text of the set ("Chimes"
by default). --only keeps the listed sounds and leaves the others out, for a
set that lacks some.

Each sound is a short run of notes with a soft start and end, so that it
never clicks. Related actions share a shape (confirm rises, cancel falls,
the time's flow runs up or down the scale); no two sounds have the same
samples, so that a listener, or a test reading the wave output, can tell
every sound from the others.
"""
import argparse
import math
import os
import struct
import sys

RATE = 22050
LOUDNESS = 0.35
EDGE_MS = 4
A4 = 440.0


def note(semitones):
    """Frequency of the note that many semitones above A4."""
    return A4 * 2 ** (semitones / 12)


# id: (what it says, [(semitones above A4, milliseconds), ...])
SOUNDS = {
    9000: ("the viewing location changed", [(3, 50), (10, 70)]),
    9001: ("returned home", [(10, 50), (3, 50), (-2, 80)]),
    9002: ("locked on an object", [(12, 40), (12, 40)]),
    9003: ("the view moves to an object", [(5, 40), (9, 60)]),
    9004: ("nothing found", [(-9, 120)]),
    9005: ("a tool chosen", [(14, 35)]),
    9006: ("time stepped back", [(4, 45)]),
    9007: ("time runs backward", [(7, 40), (2, 40), (-3, 60)]),
    9008: ("time stopped", [(-5, 90)]),
    9009: ("time runs forward", [(-3, 40), (2, 40), (7, 60)]),
    9010: ("time stepped forward", [(6, 45)]),
    9011: ("time runs with the clock", [(7, 40), (7, 40), (14, 60)]),
    9012: ("time set to now", [(0, 40), (12, 60)]),
    9013: ("a Julian date set", [(2, 40), (14, 60)]),
    9014: ("zoomed in", [(8, 35), (15, 45)]),
    9015: ("zoomed out", [(15, 35), (8, 45)]),
    9016: ("the standard field of view", [(8, 40), (8, 40), (3, 50)]),
    9017: ("jumped up to the highest elevation", [(-2, 30), (5, 30), (12, 50)]),
    9018: ("one elevation step up", [(-2, 35), (5, 45)]),
    9019: ("one elevation step down", [(5, 35), (-2, 45)]),
    9020: ("jumped down to the lowest elevation", [(12, 30), (5, 30), (-2, 50)]),
    9021: ("a drag came over a sky window", [(16, 30)]),
    9022: ("a drag left a sky window", [(11, 30)]),
    9023: ("something dropped on a sky window", [(11, 30), (16, 50)]),
    9024: ("a floater shown or hidden", [(17, 30)]),
    9025: ("a path switched", [(9, 35)]),
    9026: ("an object without a sound of its own selected", [(19, 30)]),
    9027: ("a layer shown or hidden", [(13, 30)]),
    9033: ("an orbit switched", [(10, 35)]),
    9052: ("cancelled", [(7, 40), (0, 60)]),
    9053: ("the sky view scrolled", [(18, 25)]),
    9056: ("the movie tool chosen", [(14, 30), (21, 40)]),
    9057: ("the constellation tool chosen", [(14, 30), (18, 40)]),
    9060: ("an information window opened", [(0, 35), (4, 35), (7, 50)]),
    9065: ("nothing selected", [(1, 60)]),
    9073: ("the arrow chosen", [(14, 30), (9, 40)]),
    9076: ("the magnifier chosen", [(14, 30), (19, 40)]),
    9077: ("the location-moving tool chosen", [(14, 30), (11, 40)]),
    9081: ("the hand chosen", [(14, 30), (7, 40)]),
    9090: ("confirmed", [(0, 40), (7, 60)]),
}


def samples_of(notes):
    """16-bit signed samples of the notes, each faded in and out."""
    edge = RATE * EDGE_MS // 1000
    out = []
    for semitones, milliseconds in notes:
        frequency = note(semitones)
        count = RATE * milliseconds // 1000
        for n in range(count):
            fade = min(1.0, (n + 1) / edge, (count - n) / edge)
            level = LOUDNESS * fade * math.sin(2 * math.pi * frequency * n / RATE)
            out.append(round(level * 32767))
    return out


def wave_bytes(samples):
    data = struct.pack(f"<{len(samples)}h", *samples)
    form = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(form)) + form + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def chosen_ids(only):
    if only is None:
        return sorted(SOUNDS)
    ids = []
    for part in only.split(","):
        if not part.strip().isdigit() or int(part) not in SOUNDS:
            raise SystemExit(f"make_interface_sounds.py: --only names '{part}', which is no sound of the table")
        ids.append(int(part))
    return sorted(set(ids))


def main(argv=None):
    parser = argparse.ArgumentParser(description="Make the interface sound set.")
    parser.add_argument("--out", required=True, help="folder for NAME.r and its wave files")
    parser.add_argument("--name", default="Chimes", help="the set's name in the Sounds menu")
    parser.add_argument("--only", help="comma-separated ids to keep (default: every sound)")
    arguments = parser.parse_args(argv)

    made = {}
    for sound_id, (_, notes) in SOUNDS.items():
        samples = tuple(samples_of(notes))
        if samples in made:
            raise SystemExit(f"make_interface_sounds.py: sounds {made[samples]} and {sound_id} are the same")
        made[samples] = sound_id

    waves = os.path.join(arguments.out, arguments.name)
    os.makedirs(waves, exist_ok=True)
    lines = [f"// The sound set \"{arguments.name}\", made by make_interface_sounds.py.", ""]
    for sound_id in chosen_ids(arguments.only):
        what, notes = SOUNDS[sound_id]
        with open(os.path.join(waves, f"{sound_id}.wav"), "wb") as out:
            out.write(wave_bytes(samples_of(notes)))
        lines.append(f"resource 'snd ' ({sound_id}, \"{what}\") {{ wave = file \"{arguments.name}/{sound_id}.wav\" }}")
    with open(os.path.join(arguments.out, arguments.name + ".r"), "w", encoding="latin-1") as out:
        out.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
