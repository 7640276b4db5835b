#!/usr/bin/env python3
"""Writes the motor editor's two 32 x 32 icons as PNG files beside this
script: icon1005.png (the window icon: a grey motor housing with a shaft on
a blue tile) and icon1015.png (the search button's icon: a magnifying glass).
Only the standard library is used."""
import math
import os
import struct
import zlib

SIZE = 32


def png(pixels):
    rows = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def window_icon():
    out = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            if not (1 <= x < 31 and 1 <= y < 31):
                row.append((0, 0, 0, 0))
            elif 6 <= x < 22 and 9 <= y < 23:
                # The housing, with cooling ribs.
                row.append((90, 90, 100, 255) if (x - 6) % 4 == 0 else (170, 170, 180, 255))
            elif 22 <= x < 28 and 14 <= y < 18:
                row.append((220, 220, 220, 255))
            else:
                row.append((40, 90, 170, 255))
        out.append(row)
    return out


def find_icon():
    out = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            d = math.hypot(x - 13, y - 13)
            on_handle = x >= 19 and y >= 19 and abs((x - 19) - (y - 19)) <= 2 and x < 29
            if 7 <= d <= 10:
                row.append((40, 40, 60, 255))
            elif d < 7:
                row.append((200, 225, 255, 255))
            elif on_handle:
                row.append((120, 70, 30, 255))
            else:
                row.append((0, 0, 0, 0))
        out.append(row)
    return out


here = os.path.dirname(os.path.abspath(__file__))
for name, pixels in (("icon1005.png", window_icon()), ("icon1015.png", find_icon())):
    with open(os.path.join(here, name), "wb") as f:
        f.write(png(pixels))
