#!/usr/bin/env python3
"""Draws the two icons of the processing page's mode button as 32 x 32 PNG
files with alpha beside this script: a red spotted ladybird for the debug
mode (230) and a yellow lightning bolt for the normal mode (231). Uses only
the standard library."""

import os
import struct
import zlib

SIZE = 32
CLEAR = (0, 0, 0, 0)
BLACK = (20, 20, 20, 255)
RED = (215, 30, 30, 255)
YELLOW = (250, 210, 30, 255)
AMBER = (170, 110, 0, 255)


def canvas():
    return [[CLEAR for _ in range(SIZE)] for _ in range(SIZE)]


def disc(pixels, cx, cy, radius, colour):
    for y in range(SIZE):
        for x in range(SIZE):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius:
                pixels[y][x] = colour


def inside(polygon, x, y):
    hit = False
    for i in range(len(polygon)):
        (x0, y0), (x1, y1) = polygon[i], polygon[(i + 1) % len(polygon)]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def ladybird():
    pixels = canvas()
    disc(pixels, 16, 7, 5, BLACK)  # head
    disc(pixels, 16, 18, 12, RED)  # wing cases
    for y in range(7, 31):  # the line between the wing cases
        pixels[y][15] = pixels[y][16] = BLACK
    for cx, cy in ((10, 14), (22, 14), (9, 22), (23, 22), (13, 27), (19, 27)):
        disc(pixels, cx, cy, 2.3, BLACK)
    for side in (-1, 1):  # feelers
        for step in range(5):
            x = 16 + side * (3 + step)
            y = 3 - step // 2
            if 0 <= y < SIZE:
                pixels[y][x] = BLACK
    return pixels


def bolt():
    pixels = canvas()
    shape = [(19, 1), (6, 18), (14, 18), (10, 31), (26, 12), (17, 12), (23, 1)]
    for y in range(SIZE):
        for x in range(SIZE):
            if inside(shape, x + 0.5, y + 0.5):
                edge = any(not inside(shape, x + 0.5 + dx, y + 0.5 + dy)
                           for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)))
                pixels[y][x] = AMBER if edge else YELLOW
    return pixels


def write_png(path, pixels):
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                  chunk(b"IEND", b""))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_png(os.path.join(here, "processing_debug230.png"), ladybird())
    write_png(os.path.join(here, "processing_normal231.png"), bolt())
