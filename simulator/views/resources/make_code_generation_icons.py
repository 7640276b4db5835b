#!/usr/bin/python3
"""Draws the code-generation dialog's icons as 32 x 32 PNG files with
transparency: the C-code (187), MATLAB-code (256) and documentation (275)
kinds, and the Select button (188). Plain Python: the
pixels are painted from a few shapes and written with zlib."""
import os
import struct
import zlib

here = os.path.dirname(os.path.abspath(__file__))
SIZE = 32


def png(path, pixels):
    """Writes rows of (r, g, b, a) tuples as an RGBA PNG file."""
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                  chunk(b"IEND", b""))


def canvas():
    return [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]


def rect(img, x0, y0, x1, y1, colour):
    for y in range(y0, y1):
        for x in range(x0, x1):
            img[y][x] = colour + (255,)


def disc(img, cx, cy, r, colour):
    for y in range(SIZE):
        for x in range(SIZE):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                img[y][x] = colour + (255,)


def page(img, fold):
    """A sheet of paper with a dark edge and the fold's colour in its corner."""
    rect(img, 5, 2, 27, 30, (60, 60, 60))
    rect(img, 6, 3, 26, 29, (250, 250, 250))
    rect(img, 20, 3, 26, 9, fold)


def c_code():
    img = canvas()
    page(img, (40, 90, 200))
    # A "C": a ring open to the right.
    for y in range(SIZE):
        for x in range(SIZE):
            d = (x - 15) ** 2 + (y - 18) ** 2
            if 20 <= d <= 45 and x < 18:
                img[y][x] = (40, 90, 200, 255)
    return img


def matlab_code():
    img = canvas()
    page(img, (220, 110, 30))
    for i in range(8):
        rect(img, 9 + 2 * i, 24 - 2 * i - (i % 3), 11 + 2 * i, 26, (220, 110, 30))
    return img


def documentation():
    img = canvas()
    page(img, (60, 150, 70))
    for y in (12, 16, 20, 24):
        rect(img, 9, y, 23, y + 2, (60, 150, 70))
    return img


def select():
    img = canvas()
    disc(img, 16, 16, 12, (70, 130, 230))
    disc(img, 16, 16, 5, (250, 250, 250))
    return img


for number, draw in ((187, c_code), (256, matlab_code), (275, documentation), (188, select)):
    png(os.path.join(here, "codegen%d.png" % number), draw())
