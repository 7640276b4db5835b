#!/usr/bin/python3
"""Draws the multiple-run wizard's pictures: a family of step responses, one
per run of a parameter sweep, on white (the run-type page's bitmap 223,
145 x 274 pixels, and the finish page's bitmap 202, 211 x 152 pixels), and
the finish page's icon 223 (32 x 32), a small play arrow, and the result
dialogs' icon 150 (32 x 32), the bars of a histogram. Plain PNG writing, so
the script needs nothing beyond Python."""
import math
import os
import struct
import zlib

here = os.path.dirname(os.path.abspath(__file__))


def write_png(path, width, height, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + bytes(c for p in pixels[y * width:(y + 1) * width] for c in p) for y in range(height))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        out.write(chunk(b"IEND", b""))


def responses(width, height):
    pixels = [(255, 255, 255)] * (width * height)
    margin = 8

    def put(x, y, colour):
        if 0 <= x < width and 0 <= y < height:
            pixels[y * width + x] = colour

    for x in range(margin, width - margin):  # axes
        put(x, height - margin, (90, 90, 90))
    for y in range(margin, height - margin + 1):
        put(margin, y, (90, 90, 90))
    runs = 6
    for run in range(runs):
        gain = 0.35 + 0.5 * run / (runs - 1)
        shade = int(40 + 160 * run / (runs - 1))
        colour = (shade // 3, 90 + shade // 3, 230 - shade // 2)
        span = width - 2 * margin
        previous = None
        for i in range(span):
            t = 5.0 * i / span
            value = gain * (1 - math.exp(-t) * (math.cos(2 * t) + 0.5 * math.sin(2 * t)))
            y = int(height - margin - value * (height - 2 * margin))
            x = margin + i
            if previous is not None:
                for yy in range(min(previous, y), max(previous, y) + 1):
                    put(x, yy, colour)
            put(x, y, colour)
            previous = y
    return pixels


def arrow(size):
    pixels = [(255, 255, 255)] * (size * size)
    for y in range(size):
        for x in range(size):
            if 8 <= x <= 26 and abs(y - size / 2) <= (26 - x) * 0.6:
                pixels[y * size + x] = (30, 150, 60)
    return pixels


def bars(size):
    pixels = [(255, 255, 255)] * (size * size)
    heights = [6, 12, 20, 26, 17, 9, 4]
    for i, h in enumerate(heights):
        for x in range(3 + 4 * i, 6 + 4 * i):
            for y in range(size - 3 - h, size - 3):
                pixels[y * size + x] = (200, 30, 30)
    for x in range(2, size - 2):
        pixels[(size - 3) * size + x] = (60, 60, 60)
    return pixels


write_png(os.path.join(here, "wizard223.png"), 145, 274, responses(145, 274))
write_png(os.path.join(here, "wizard202.png"), 211, 152, responses(211, 152))
write_png(os.path.join(here, "wizard_icon223.png"), 32, 32, arrow(32))
write_png(os.path.join(here, "results_icon150.png"), 32, 32, bars(32))
