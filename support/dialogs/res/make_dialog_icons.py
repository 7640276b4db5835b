#!/usr/bin/env python3
"""Writes the dialogs' two 32 x 32 icons as PNG files beside this script:
dialog138.png (the window icon: a blue tile with a white "V") and
dialog140.png (the prompt icon: a yellow disc with a blue dot). Only the
standard library is used."""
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
            inside = 2 <= x < 30 and 2 <= y < 30
            # The "V": two strokes from the top corners to the bottom middle.
            t = (y - 7) / 18.0
            on_v = 0 <= t <= 1 and (abs(x - (8 + 8 * t)) < 2.2 or abs(x - (24 - 8 * t)) < 2.2)
            if not inside:
                row.append((0, 0, 0, 0))
            elif on_v:
                row.append((255, 255, 255, 255))
            else:
                row.append((30, 80, 170, 255))
        out.append(row)
    return out


def prompt_icon():
    out = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            d = ((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5
            if d < 5:
                row.append((30, 80, 170, 255))
            elif d < 14:
                row.append((250, 200, 40, 255))
            elif d < 15:
                row.append((120, 90, 10, 255))
            else:
                row.append((0, 0, 0, 0))
        out.append(row)
    return out


here = os.path.dirname(os.path.abspath(__file__))
for name, pixels in (("dialog138.png", window_icon()), ("dialog140.png", prompt_icon())):
    with open(os.path.join(here, name), "wb") as f:
        f.write(png(pixels))
