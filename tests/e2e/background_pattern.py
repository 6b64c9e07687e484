#!/usr/bin/env python3
"""The test picture for recording over a background, and the canvas the
recorder must show for it, worked out on its own from the pixel rule with
exact fractions.

  background_pattern.py make PICTURE.png W H
      An RGBA PNG: distinct opaque colours at the four corners and along each
      edge, inside a colour pattern with an alpha ramp.
  background_pattern.py huge PICTURE.png
      A tiny PNG whose header declares 100000 x 100000 pixels.
  background_pattern.py check SHOT.rgb CW CH BORDER PW PH DIM [X,Y ...]
      Compares raw 8-bit RGB of the whole canvas (2*BORDER + CW by
      2*BORDER + CH) with black, the pattern of PW x PH darkened by DIM at
      (BORDER, BORDER) clipped to the drawable area, the grey frame, then the
      dots of the points in order. PW 0 is no picture. Prints the first
      difference and fails, or prints "same".
"""
import struct
import sys
import zlib
from fractions import Fraction

# The dot's grey levels, top row first.
DOT = [
    [0x73, 0x73, 0x74, 0x74, 0x74, 0x73, 0x73],
    [0x73, 0x83, 0x98, 0xA0, 0x98, 0x83, 0x73],
    [0x74, 0x97, 0xC4, 0xD9, 0xC4, 0x97, 0x74],
    [0x74, 0xA0, 0xD9, 0xF2, 0xD9, 0xA0, 0x74],
    [0x74, 0x97, 0xC4, 0xD9, 0xC4, 0x97, 0x74],
    [0x73, 0x83, 0x98, 0xA0, 0x98, 0x83, 0x73],
    [0x73, 0x73, 0x74, 0x74, 0x74, 0x73, 0x73],
]


def pattern(x, y, w, h):
    """The RGBA of pattern pixel (x, y)."""
    corners = {(0, 0): (255, 0, 0), (w - 1, 0): (0, 255, 0), (0, h - 1): (0, 0, 255), (w - 1, h - 1): (255, 255, 0)}
    if (x, y) in corners:
        return corners[(x, y)] + (255,)
    if y == 0:
        return (255, 0, 255, 255)
    if y == h - 1:
        return (0, 255, 255, 255)
    if x == 0:
        return (255, 128, 0, 255)
    if x == w - 1:
        return (128, 0, 255, 255)
    return ((x * 5) % 256, (y * 7) % 256, (x + y) % 256, (x * 3 + y) % 256)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(w, h, rows):
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def make(path, w, h):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(pattern(x, y, w, h))
    with open(path, "wb") as f:
        f.write(png(w, h, bytes(rows)))


def huge(path):
    # A few rows of pixel data are enough for a reader to believe it.
    with open(path, "wb") as f:
        f.write(png(100000, 100000, b"\0" * 64))


def shown(rgba, dim):
    """The canvas RGB of a picture pixel: over black, darkened, rounded half up."""
    r, g, b, a = rgba
    keep = Fraction(100 - dim, 100)

    def channel(c):
        v = Fraction(c * a, 255) * keep
        return int(v + Fraction(1, 2))  # v >= 0: half away from zero is half up
    return (channel(r), channel(g), channel(b))


def expected(cw, ch, border, pw, ph, dim, points):
    width, height = 2 * border + cw, 2 * border + ch
    canvas = [[(0, 0, 0)] * width for _ in range(height)]
    for y in range(max(border, 0), min(border + ch, height, border + ph)):
        for x in range(max(border, 0), min(border + cw, width, border + pw)):
            canvas[y][x] = shown(pattern(x - border, y - border, pw, ph), dim)
    grey = (128, 128, 128)
    left, top, right, bottom = border - 1, border - 1, border + cw - 1, border + ch - 1
    for x in range(left, right + 1):
        for y in (top, bottom):
            if 0 <= x < width and 0 <= y < height:
                canvas[y][x] = grey
    for y in range(top, bottom + 1):
        for x in (left, right):
            if 0 <= x < width and 0 <= y < height:
                canvas[y][x] = grey
    for px, py in points:
        for j in range(7):
            for i in range(7):
                x, y = px - 4 + i, py - 4 + j
                if 0 <= x < width and 0 <= y < height:
                    canvas[y][x] = (DOT[j][i],) * 3
    return canvas


def check(shot, cw, ch, border, pw, ph, dim, points):
    want = expected(cw, ch, border, pw, ph, dim, points)
    height, width = len(want), len(want[0])
    data = open(shot, "rb").read()
    if len(data) != width * height * 3:
        print(f"the shot holds {len(data)} bytes, not {width}x{height} RGB pixels")
        return 1
    for y in range(height):
        for x in range(width):
            o = (y * width + x) * 3
            got = tuple(data[o:o + 3])
            if got != want[y][x]:
                print(f"canvas pixel ({x},{y}) is {got}, expected {want[y][x]}")
                return 1
    print("same")
    return 0


def main(argv):
    if argv[1] == "make":
        make(argv[2], int(argv[3]), int(argv[4]))
        return 0
    if argv[1] == "huge":
        huge(argv[2])
        return 0
    if argv[1] == "check":
        numbers = [int(v) for v in argv[3:9]]
        points = [tuple(int(v) for v in p.split(",")) for p in argv[9:]]
        return check(argv[2], *numbers, points)
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
