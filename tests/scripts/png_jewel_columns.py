#!/usr/bin/env python3
"""Checks a screenshot of the jewel popup: the before and the after column (the option lists'
dark plate, left and right of the screen's centre, each a large region) and the changed row's
mark (the plus or basic effect's glow over the list) in the after column only. Exits 1 with the
reason when one is missing. Reads 8-bit RGB and RGBA PNGs with the standard library only.

  png_jewel_columns.py SHOT.png
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_player_box import read_png  # noqa: E402

LIST_PLATE = (22, 24, 36)
# The effects' glows (pink for plus options, blue for basic ones) drawn over the list plate.
MARKS = [(104, 65, 86), (57, 86, 113)]


def near(a, b, tolerance=6):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def main():
    width, height, channels, rows = read_png(sys.argv[1])
    centre = width // 2
    plate = [0, 0]
    mark = [0, 0]
    for y in range(0, height, 2):
        row = rows[y]
        for x in range(0, width, 2):
            px = tuple(row[x * channels:x * channels + 3])
            side = 0 if x < centre else 1
            if near(px, LIST_PLATE, 3):
                plate[side] += 1
            elif any(near(px, m) for m in MARKS):
                mark[side] += 1
    area = (width // 2) * (height // 2)
    # Each column covers well over 3 % of the screen; the mark a row's width.
    if min(plate) < area * 0.03:
        print("columns: left %d right %d sampled plate pixels" % tuple(plate))
        return 1
    if mark[1] < area * 0.004 or mark[0] > mark[1] // 10:
        print("mark: left %d right %d sampled glow pixels" % tuple(mark))
        return 1
    print("columns %d %d, mark %d" % (plate[0], plate[1], mark[1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
