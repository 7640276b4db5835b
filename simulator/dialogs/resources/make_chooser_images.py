#!/usr/bin/python3
"""Draws the variable chooser's images with the standard library only:
the ten 16 x 16 row images on white (rows140.png, white is transparent),
and the probe-list images of the tree on black (input probes and output
probes, each with its selected form; black is transparent)."""
import os
import struct
import zlib

here = os.path.dirname(os.path.abspath(__file__))


def save_png(name, width, height, pixels):
    """Writes an RGB PNG; pixels[y][x] is an (r, g, b) tuple."""
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(here, name), "wb") as out:
        out.write(png)


def canvas(width, height, background):
    return [[background for _ in range(width)] for _ in range(height)]


def disc(image, ox, cx, cy, radius, colour):
    for y in range(16):
        for x in range(16):
            if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                image[y][ox + x] = colour


def box(image, ox, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            image[y][ox + x] = colour


def triangle(image, ox, colour, pointing_up=True):
    for y in range(3, 13):
        half = (y - 3) // 2 if pointing_up else (12 - y) // 2
        for x in range(8 - half, 9 + half):
            image[y][ox + x] = colour


def diamond(image, ox, colour):
    for y in range(16):
        for x in range(16):
            if abs(x - 7.5) + abs(y - 7.5) <= 6:
                image[y][ox + x] = colour


# Row images: 0 variable, 1 state, 2 dependent state, 3 rate, 4 dependent
# rate, 5 algebraic or constraint input, 6 output, 7 alias, 8 parameter or
# constant, 9 initial value.
white = (255, 255, 255)
rows = canvas(160, 16, white)
box(rows, 0, 3, 3, 12, 12, (40, 150, 60))
disc(rows, 16, 7.5, 7.5, 5, (40, 90, 200))
disc(rows, 32, 7.5, 7.5, 5, (30, 170, 190))
triangle(rows, 48, (230, 130, 20))
triangle(rows, 64, (200, 170, 30), pointing_up=False)
box(rows, 80, 2, 5, 9, 10, (150, 60, 170))
box(rows, 80, 10, 7, 13, 8, (150, 60, 170))
box(rows, 96, 6, 5, 13, 10, (110, 40, 130))
box(rows, 96, 2, 7, 5, 8, (110, 40, 130))
box(rows, 112, 3, 3, 12, 12, (150, 150, 150))
box(rows, 112, 5, 5, 10, 10, white)
diamond(rows, 128, (200, 40, 40))
disc(rows, 144, 7.5, 7.5, 5, (120, 60, 200))
disc(rows, 144, 7.5, 7.5, 2, white)
save_png("rows140.png", 160, 16, rows)

# List nodes of the tree, on black.
black = (0, 0, 0)
for name, colour, up in (
    ("inputprobes246.png", (60, 170, 90), True),
    ("inputprobes248.png", (20, 100, 40), True),
    ("outputprobes247.png", (210, 90, 60), False),
    ("outputprobes249.png", (130, 40, 20), False),
):
    image = canvas(16, 16, black)
    triangle(image, 0, colour, pointing_up=up)
    save_png(name, 16, 16, image)
