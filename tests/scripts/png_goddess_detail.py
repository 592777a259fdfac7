#!/usr/bin/env python3
"""Checks a 1280x720 screenshot of the goddess's destination detail: the world's name in white
over the popup's top, the difficulty's name in white in its bar, and the green Move button with
its white label, the detail standing left of its drop list. Prints what it found; exits 1 when a part is missing.

  png_goddess_detail.py SHOT.png
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_player_box import read_png  # noqa: E402


def main():
    w, h, ch, rows = read_png(sys.argv[1])
    if (w, h) != (1280, 720):
        print(f"expected a 1280x720 shot, got {w}x{h}")
        return 1

    def px(x, y):
        row = rows[y]
        return row[x * ch], row[x * ch + 1], row[x * ch + 2]

    def count(box, test):
        x0, y0, x1, y1 = box
        return sum(1 for y in range(y0, y1) for x in range(x0, x1) if test(*px(x, y)))

    white = lambda r, g, b: r > 225 and g > 225 and b > 225  # noqa: E731
    green = lambda r, g, b: g > 130 and g > r + 60 and g > b + 40  # noqa: E731
    parts = {
        "title": count((220, 85, 620, 135), white),
        "difficulty": count((320, 465, 520, 512), white),
        "move button": count((305, 550, 535, 622), green),
        "move label": count((340, 565, 500, 610), white),
    }
    print(" ".join(f"{k}={v}" for k, v in parts.items()))
    need = {"title": 200, "difficulty": 100, "move button": 8000, "move label": 100}
    missing = [k for k, v in parts.items() if v < need[k]]
    if missing:
        print("missing: " + ", ".join(missing))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
