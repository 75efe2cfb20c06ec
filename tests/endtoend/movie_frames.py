#!/usr/bin/env python3
"""Checks the movies that the application's tests recorded with a player's
tools (ffprobe and ffmpeg): each file has one video stream of the recorded
rectangle's size, the number of frames recorded and the chosen frame rate,
and each frame decodes to the pixels the window showed while it was
recorded, inside the one-pixel outline the window draws round it (saved by the tests beside the movie as NAME.rgb, 8-bit RGB rows).

    movie_frames.py FOLDER

FOLDER holds movies.txt, one line per movie:
    FILE WIDTH HEIGHT FRAMES FPS TOLERANCE MEAN_TOLERANCE
TOLERANCE is the largest difference of a decoded component from the shown
one, MEAN_TOLERANCE the largest mean difference (0 0: exact).

Prints what it found; the exit code is 1 when a check fails.
"""
import json
import os
import subprocess
import sys
from fractions import Fraction


def probe(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-show_streams", "-of", "json", path],
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out)["streams"]


def decode(path):
    return subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                          check=True, capture_output=True).stdout


def check_movie(folder, line):
    name, width, height, frames, fps, tolerance, mean_tolerance = line.split()
    width, height, frames, tolerance = int(width), int(height), int(frames), int(tolerance)
    fps, mean_tolerance = Fraction(fps), float(mean_tolerance)
    path = os.path.join(folder, name)
    faults = []
    streams = probe(path)
    video = [s for s in streams if s.get("codec_type") == "video"]
    if len(streams) != 1 or len(video) != 1:
        return [f"{name}: {len(streams)} streams, {len(video)} of video"]
    stream = video[0]
    if (stream["width"], stream["height"]) != (width, height):
        faults.append(f"{name}: {stream['width']} x {stream['height']}, not {width} x {height}")
    if int(stream.get("nb_read_frames", -1)) != frames:
        faults.append(f"{name}: {stream.get('nb_read_frames')} frames, not {frames}")
    if Fraction(stream["r_frame_rate"]) != fps:
        faults.append(f"{name}: {stream['r_frame_rate']} frames per second, not {fps}")
    decoded = decode(path)
    with open(os.path.splitext(path)[0] + ".rgb", "rb") as stream_file:
        shown = stream_file.read()
    frame_bytes = width * height * 3
    if len(decoded) != frames * frame_bytes or len(shown) != frames * frame_bytes:
        return faults + [f"{name}: {len(decoded)} bytes decoded, {len(shown)} shown, {frames * frame_bytes} due"]
    for frame in range(frames):
        a = decoded[frame * frame_bytes:(frame + 1) * frame_bytes]
        b = shown[frame * frame_bytes:(frame + 1) * frame_bytes]
        # The window shows the recording's marching outline over the
        # rectangle's edge pixels; the movie has the sky there.
        differences = [abs(a[i] - b[i]) for y in range(1, height - 1)
                       for i in range((y * width + 1) * 3, ((y + 1) * width - 1) * 3)]
        largest, mean = max(differences), sum(differences) / len(differences)
        print(f"{name} frame {frame + 1}: largest difference {largest}, mean {mean:.3f}")
        if largest > tolerance or mean > mean_tolerance:
            faults.append(f"{name} frame {frame + 1}: largest difference {largest}, mean {mean:.3f}")
    return faults


def main():
    folder = sys.argv[1]
    with open(os.path.join(folder, "movies.txt")) as manifest:
        lines = [line for line in manifest if line.strip()]
    if not lines:
        print("no movies were recorded")
        return 1
    faults = []
    for line in lines:
        faults += check_movie(folder, line)
    for fault in faults:
        print("FAULT:", fault)
    print(f"{len(lines)} movies checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
