#!/usr/bin/python3
"""Draws the playback dialog's button icons, 16 x 16 PNGs with transparency:
play233 (a triangle to the right), pause234 (two bars), stop235 (a square),
left236 (a bar and two triangles to the left), stepf238 (a triangle and a
bar), right237 (two triangles to the right and a bar), stepb239 (a bar and a
triangle to the left). Needs only the standard library."""
import os
import struct
import zlib

here = os.path.dirname(os.path.abspath(__file__))
INK = (30, 60, 120, 255)
SIZE = 16


def blank():
    return [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]


def bar(image, x0, x1, y0=3, y1=12):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            image[y][x] = INK


def triangle(image, x0, x1, right=True, y0=3, y1=12):
    # The tip at x1 (pointing right) or x0 (pointing left), the base at the
    # other end spanning y0..y1.
    middle = (y0 + y1) / 2.0
    half = (y1 - y0) / 2.0
    width = x1 - x0
    for x in range(x0, x1 + 1):
        along = (x1 - x) / width if right else (x - x0) / width
        reach = half * along
        for y in range(y0, y1 + 1):
            if abs(y - middle) <= reach + 0.5:
                image[y][x] = INK


def save(image, name):
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in image)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(here, name), "wb") as f:
        f.write(png)


play = blank(); triangle(play, 4, 12); save(play, "play233.png")
pause = blank(); bar(pause, 4, 6); bar(pause, 9, 11); save(pause, "pause234.png")
stop = blank(); bar(stop, 4, 11, 4, 11); save(stop, "stop235.png")
left = blank(); bar(left, 2, 3); triangle(left, 4, 8, False); triangle(left, 9, 13, False); save(left, "left236.png")
right = blank(); triangle(right, 2, 6); triangle(right, 7, 11); bar(right, 12, 13); save(right, "right237.png")
stepf = blank(); triangle(stepf, 4, 10); bar(stepf, 11, 12); save(stepf, "stepf238.png")
stepb = blank(); bar(stepb, 3, 4); triangle(stepb, 5, 11, False); save(stepb, "stepb239.png")
