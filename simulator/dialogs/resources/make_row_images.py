#!/usr/bin/python3
"""Draws the parameters editor's images: the row images of its lists
(rows142.png), two 16 x 16 images on white side by side, a blue square for
parameters and a green diamond for initial values and constants (white is
the mask colour); and the favourites node of its tree (favorites244.png) with
its selected form (favorites245.png), a yellow star on black, the mask; the
dialog's icon (icon142.png, a small table) and the icons of its MATLAB
buttons, an arrow out (icon184.png, send) and in (icon186.png, get)."""
import math
import os
import struct
import zlib

WIDTH, HEIGHT = 32, 16


def pixel(x, y):
    if x < 16:
        if 3 <= x <= 12 and 3 <= y <= 12:
            return (40, 90, 200) if x in (3, 12) or y in (3, 12) else (110, 160, 240)
        return (255, 255, 255)
    dx, dy = abs(x - 16 - 7.5), abs(y - 7.5)
    if dx + dy <= 6:
        return (20, 110, 40) if dx + dy > 5 else (90, 190, 100)
    return (255, 255, 255)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def star(rim):
    def shade(x, y):
        dx, dy = x - 7.5, y - 7.5
        r = math.hypot(dx, dy)
        a = math.atan2(dy, dx) + math.pi / 2
        edge = 3.2 + 3.6 * (0.5 + 0.5 * math.cos(5 * a))
        if r <= edge - 1:
            return (250, 210, 40)
        if r <= edge:
            return rim
        return (0, 0, 0)
    return shade


def write(name, width, height, shade):
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in shade(x, y)) for y in range(height))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name), "wb") as out:
        out.write(png)


write("rows142.png", WIDTH, HEIGHT, pixel)
write("favorites244.png", 16, 16, star((190, 130, 20)))
write("favorites245.png", 16, 16, star((120, 60, 10)))


def table(x, y):
    if 1 <= x <= 14 and 2 <= y <= 13:
        if y in (2, 3) or x in (1, 14) or y in (7, 10, 13) or x in (6, 10):
            return (40, 90, 200)
        return (245, 245, 255)
    return (255, 255, 255)


def arrow(right):
    def shade(x, y):
        u = x if right else 15 - x
        if 2 <= u <= 9 and 6 <= y <= 9:
            return (20, 120, 40)
        if 9 <= u <= 14 and abs(y - 7.5) <= 14 - u:
            return (20, 120, 40)
        return (255, 255, 255)
    return shade


write("icon142.png", 16, 16, table)
write("icon184.png", 16, 16, arrow(True))
write("icon186.png", 16, 16, arrow(False))
