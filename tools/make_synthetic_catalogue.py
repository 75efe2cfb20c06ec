#!/usr/bin/env python3
"""Writes a synthetic custom catalogue of N objects for the benchmarks.

The objects are spread evenly over the sphere (declination from the arcsine
of a uniform number, so every area of sky is equally crowded), in random
order, with magnitudes from -1 to 15, the eight kinds in turn, and a short
name each, so the converter sorts, chunks and stores extra texts as it
would for a real catalogue. The same N and seed always give the same file.

Usage: make_synthetic_catalogue.py N OUTPUT [SEED]
"""
import math
import random
import sys


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    count = int(sys.argv[1])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) == 4 else 1)
    with open(sys.argv[2], 'wb') as out:
        out.write(f'#Header\tName\tSynthetic {count}\r\n#Header\tCount\t{count}\r\n'
                  .encode('ascii'))
        lines = []
        for number in range(1, count + 1):
            ra = rng.uniform(0.0, 360.0)
            dec = math.degrees(math.asin(rng.uniform(-1.0, 1.0)))
            magnitude = rng.uniform(-1.0, 15.0)
            kind = number % 8 + 1
            lines.append(f'{number}\t{kind}\t{magnitude:.2f}\t0\t{ra:.5f}\t{dec:.5f}\tS{number}\r\n')
            if len(lines) == 10000:
                out.write(''.join(lines).encode('ascii'))
                lines.clear()
        out.write(''.join(lines).encode('ascii'))
    return 0


if __name__ == '__main__':
    sys.exit(main())
