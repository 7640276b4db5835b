#!/usr/bin/env python3
"""Draws the motion-profile element of the motion-profile wizard's input and
output page.

Run from this folder: python3 draw_lumbrel_pictures.py. It writes
lumbrel_element.png (bitmap 5004); the wizard's other pictures are those of
make_profile_pictures.py. Only the standard library is used.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

BACK = (240, 240, 240)  # the dialogs' face colour
WHITE = (255, 255, 255)
BLACK = (20, 20, 20)
FRAME = (60, 70, 90)
BLUE = (30, 90, 200)
GREEN = (30, 150, 60)
RED = (200, 50, 40)
GREY = (150, 150, 150)


class Canvas:
    """RGB pixels with shapes given in pixels."""

    def __init__(self, width, height, colour):
        self.width = width
        self.height = height
        self.pixels = [[colour] * width for _ in range(height)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, int(y0)), min(self.height, int(y1))):
            row = self.pixels[y]
            for x in range(max(0, int(x0)), min(self.width, int(x1))):
                row[x] = colour

    def frame(self, x0, y0, x1, y1, colour, width=1):
        self.rect(x0, y0, x1, y0 + width, colour)
        self.rect(x0, y1 - width, x1, y1, colour)
        self.rect(x0, y0, x0 + width, y1, colour)
        self.rect(x1 - width, y0, x1, y1, colour)

    def polygon(self, points, colour):
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.height, int(math.ceil(max(ys))))):
            cy = y + 0.5
            crossings = []
            for i in range(len(points)):
                (x0, y0), (x1, y1) = points[i - 1], points[i]
                if (y0 <= cy) != (y1 <= cy):
                    crossings.append(x0 + (cy - y0) * (x1 - x0) / (y1 - y0))
            crossings.sort()
            for a, b in zip(crossings[0::2], crossings[1::2]):
                for x in range(max(0, int(round(a))), min(self.width, int(round(b)))):
                    self.pixels[y][x] = colour

    def line(self, points, colour, width=2.0):
        """A polyline of round-ended strokes."""
        r = width / 2.0
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            dx, dy = x1 - x0, y1 - y0
            length2 = dx * dx + dy * dy or 1e-12
            for y in range(max(0, int(min(y0, y1) - r - 1)), min(self.height, int(max(y0, y1) + r + 2))):
                for x in range(max(0, int(min(x0, x1) - r - 1)), min(self.width, int(max(x0, x1) + r + 2))):
                    px, py = x + 0.5, y + 0.5
                    t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length2))
                    ex, ey = x0 + t * dx - px, y0 + t * dy - py
                    if ex * ex + ey * ey <= r * r:
                        self.pixels[y][x] = colour

    def arrow(self, x0, y, x1, colour):
        self.line([(x0, y), (x1 - 6, y)], colour, 2)
        self.polygon([(x1 - 8, y - 5), (x1, y), (x1 - 8, y + 5)], colour)

    def save(self, name):
        raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)) +
               chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(png)


def sine_step(u):
    """A rise from 0 to 1 over u in 0 ... 1 (the sine law)."""
    u = max(0.0, min(1.0, u))
    return u - math.sin(2 * math.pi * u) / (2 * math.pi)


def element():
    """The element: a block showing a profile of rises, dwells and returns,
    with the time coming in and the reference and its derivatives going out."""
    c = Canvas(160, 104, BACK)
    c.rect(30, 8, 130, 96, WHITE)
    c.frame(30, 8, 130, 96, FRAME, 2)
    # The profile: dwell, rise, dwell, return, dwell.
    points = []
    for i in range(91):
        t = i / 90.0
        if t < 0.15:
            y = 0.0
        elif t < 0.45:
            y = sine_step((t - 0.15) / 0.3)
        elif t < 0.6:
            y = 1.0
        elif t < 0.9:
            y = 1.0 - sine_step((t - 0.6) / 0.3)
        else:
            y = 0.0
        points.append((38 + 84 * t, 80 - 56 * y))
    c.line([(38, 84), (124, 84)], GREY, 1)
    c.line([(38, 84), (38, 16)], GREY, 1)
    c.line(points, BLUE, 2.5)
    c.arrow(4, 52, 30, BLACK)
    for y, colour in ((30, BLUE), (52, GREEN), (74, RED)):
        c.arrow(130, y, 156, colour)
    c.save("lumbrel_element.png")


if __name__ == "__main__":
    element()
