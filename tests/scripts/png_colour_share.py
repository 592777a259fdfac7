#!/usr/bin/env python3
"""Prints how many pixels of a screenshot lie near a colour inside a rectangle given as shares of
the picture (so one check serves every window size): "COUNT".

  png_colour_share.py SHOT.png RRGGBB X0 Y0 X1 Y1 [TOLERANCE]

X0 Y0 X1 Y1 are fractions of the width and height from the top-left corner; a pixel counts when
each of its channels is within TOLERANCE (default 24) of the colour's.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_player_box import read_png  # noqa: E402


def main():
    if len(sys.argv) not in (7, 8):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    width, height, channels, rows = read_png(sys.argv[1])
    colour = sys.argv[2]
    want = [int(colour[i:i + 2], 16) for i in (0, 2, 4)]
    x0, y0, x1, y1 = (float(v) for v in sys.argv[3:7])
    tolerance = int(sys.argv[7]) if len(sys.argv) == 8 else 24
    count = 0
    for y in range(int(y0 * height), min(height, int(y1 * height))):
        line = rows[y]
        for x in range(int(x0 * width), min(width, int(x1 * width))):
            px = line[x * channels:x * channels + 3]
            if all(abs(px[c] - want[c]) <= tolerance for c in range(3)):
                count += 1
    print(count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
