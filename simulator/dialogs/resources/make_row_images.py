#!/usr/bin/python3
"""Draws the row images of the parameters editor's lists (rows142.png): two
16 x 16 images on white side by side, a blue square for parameters and a
green diamond for initial values and constants. White is the mask colour."""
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


rows = b"".join(b"\0" + bytes(c for x in range(WIDTH) for c in pixel(x, y)) for y in range(HEIGHT))
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)) +
       chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "rows142.png"), "wb") as out:
    out.write(png)
