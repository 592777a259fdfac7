#!/usr/bin/env python3
"""Prints the drawn boxes of the player and of the start carpet under it in a screenshot of the
game: "player WIDTH HEIGHT carpet WIDTH HEIGHT", in pixels.

The carpet is the red region nearest the screen centre (the camera follows the player, who
starts on it); the player is the box of the blue of the player's clothes within a window around
the carpet that scales with it. Reads 8-bit RGB and RGBA PNGs without interlacing, with the
standard library only.

  png_player_box.py SHOT.png
"""
import struct
import sys
import zlib
from itertools import accumulate


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError("only 8-bit RGB or RGBA PNGs without interlacing")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        line = _unfilter(kind, line, prev, channels)
        rows.append(line)
        prev = line
    return width, height, channels, rows



def _add_rows(line, prev):
    """Each byte of line plus the byte above it, modulo 256, in one big-integer sum: the low seven
    bits of every byte are added without a carry into the next byte, the top bit by exclusive or."""
    n = len(line)
    low = int.from_bytes(b"\x7f" * n, "little")
    a, b = int.from_bytes(line, "little"), int.from_bytes(prev, "little")
    total = ((a & low) + (b & low)) ^ ((a ^ b) & ~low)
    return bytearray(total.to_bytes(n + 1, "little")[:n])


def _unfilter(kind, line, prev, channels):
    """One row of a PNG with its filter (none, sub, up, average or Paeth) undone."""
    stride = len(line)
    if kind == 0:
        return line
    if kind == 2:
        return _add_rows(line, prev)
    if kind == 1:
        for c in range(channels):
            line[c::channels] = bytes(map((255).__and__, accumulate(line[c::channels])))
        return line
    if kind == 3:
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        return line
    if kind == 4:
        for i in range(channels):
            line[i] = (line[i] + prev[i]) & 0xFF
        for i in range(channels, stride):
            left, up, upleft = line[i - channels], prev[i], prev[i - channels]
            pa, pb, pc = abs(up - upleft), abs(left - upleft), abs(left + up - 2 * upleft)
            line[i] = (line[i] + (left if pa <= pb and pa <= pc else (up if pb <= pc else upleft))) & 0xFF
        return line
    raise ValueError("unknown PNG row filter %d" % kind)


def mean_rgb(shot, cx, cy, half):
    """The mean red, green and blue of the square of side 2 * half + 1 centred on (cx, cy) of a
    read_png result."""
    w, h, ch, rows = shot
    acc = [0, 0, 0]
    n = 0
    for y in range(cy - half, cy + half + 1):
        for x in range(cx - half, cx + half + 1):
            p = rows[y][x * ch:x * ch + 3]
            for i in range(3):
                acc[i] += p[i]
            n += 1
    return [a / n for a in acc]

def is_carpet(r, g, b):
    """The start carpet's red, under any strength of the floor's light (its hue, not its level)."""
    return r > 40 and r > 3 * g and r > 3 * b


def is_player_blue(r, g, b):
    """The blue of the player's clothes, which nothing else near the start carpet wears, under any
    strength of the floor's light."""
    return b > 45 and b > 2 * r + 10 and b > 1.4 * g + 5


def carpet_region(rgb_at, w, h, seed):
    """The 8-connected carpet-red region around seed: (left, top, right, bottom)."""
    seen = {seed}
    todo = [seed]
    left, top, right, bottom = seed[0], seed[1], seed[0], seed[1]
    while todo:
        x, y = todo.pop()
        left, right, top, bottom = min(left, x), max(right, x), min(top, y), max(bottom, y)
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                n = (x + dx, y + dy)
                if 0 <= n[0] < w and 0 <= n[1] < h and n not in seen and is_carpet(*rgb_at(*n)):
                    seen.add(n)
                    todo.append(n)
    return left, top, right, bottom


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    w, h, ch, rows = read_png(sys.argv[1])

    def rgb_at(x, y):
        row = rows[y]
        return row[x * ch], row[x * ch + 1], row[x * ch + 2]

    # The carpet: the red region nearest the centre.
    cx, cy = w // 2, h // 2
    reds = [(abs(x - cx) + abs(y - cy), x, y) for y in range(0, h, 2) for x in range(0, w, 2) if is_carpet(*rgb_at(x, y))]
    if not reds:
        print("no carpet in the picture", file=sys.stderr)
        return 1
    _, sx, sy = min(reds)
    carpet = carpet_region(rgb_at, w, h, (sx, sy))
    # The player stands on its upper part: the box of the player's blue within a window around
    # the carpet that scales with it (the HUD's buttons over the carpet's lower part stay out).
    cw, chh = carpet[2] - carpet[0] + 1, carpet[3] - carpet[1] + 1
    left, top = max(0, carpet[0] - cw // 2), max(0, carpet[1] - chh)
    right, bottom = min(w - 1, carpet[2] + cw // 2), min(h - 1, carpet[1] + (chh * 3) // 5)
    xs, ys = [], []
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            if is_player_blue(*rgb_at(x, y)):
                xs.append(x)
                ys.append(y)
    if not xs:
        print("no player on the carpet", file=sys.stderr)
        return 1
    print("player %d %d carpet %d %d" % (max(xs) - min(xs) + 1, max(ys) - min(ys) + 1, cw, chh))
    return 0


if __name__ == "__main__":
    sys.exit(main())
