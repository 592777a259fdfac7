#!/usr/bin/env python3
"""Prints what a screenshot of the open dark shop shows on its stock side (the left half):
"badges N ticket M", N the stock cells wearing the red "Discount" badge at their top right and
M the pixels of the reload ticket's orange crystal. Cells are those of a 1280x720 screen (six a
row from (94, 176), 91 pixels apart); other sizes are scaled. Standard library only.

  png_dark_shop.py SHOT.png
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_player_box import read_png  # noqa: E402


def is_badge_red(r, g, b):
    return 150 < r < 230 and g < 70 and 30 < b < 80


def is_ticket_orange(r, g, b):
    return 225 < r < 255 and 135 < g < 165 and 80 < b < 110


def main():
    width, height, channels, rows = read_png(sys.argv[1])
    sx, sy = width / 1280.0, height / 720.0

    def px(x, y):
        x, y = int(x * sx), int(y * sy)
        line = rows[y]
        return line[x * channels], line[x * channels + 1], line[x * channels + 2]

    badges = 0
    for row in range(5):
        for col in range(6):
            cx, cy = 94 + 91 * col, 176 + 91 * row
            red = sum(1 for y in range(cy - 38, cy - 25) for x in range(cx + 2, cx + 40) if is_badge_red(*px(x, y)))
            if red > 60:
                badges += 1
    ticket = sum(1 for y in range(130, 620) for x in range(40, 620) if is_ticket_orange(*px(x, y)))
    print("badges %d ticket %d" % (badges, ticket))


if __name__ == "__main__":
    main()
