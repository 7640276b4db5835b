#!/usr/bin/env python3
"""Writes the pictures of the library's dialogs beside this script, with the
standard library only: logo.png (600 x 90: a white field, a blue band with a
white "V" at the left and a thin blue rule along the bottom) and
webinfo.png (16 x 16: a blue globe with white meridians, transparent around
it)."""
import os
import struct
import zlib


def png(width, height, pixels):
    rows = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


BLUE = (30, 70, 160, 255)
WHITE = (255, 255, 255, 255)


def logo():
    width, height = 600, 90
    out = []
    for y in range(height):
        row = []
        for x in range(width):
            pixel = WHITE
            if 10 <= x < 100 and 10 <= y < 80:
                pixel = BLUE
                # The "V": two strokes from the top corners to the bottom middle.
                left = 20 + (y - 10) * 25 // 70
                right = 90 - (y - 10) * 25 // 70
                if 15 <= y < 75 and (abs(x - left) < 5 or abs(x - right) < 5):
                    pixel = WHITE
            elif 110 <= x < 590 and 76 <= y < 80:
                pixel = BLUE
            row.append(pixel)
        out.append(row)
    return png(width, height, out)


def webinfo():
    size = 16
    out = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x - 7.5, y - 7.5
            if dx * dx + dy * dy > 56:
                row.append((0, 0, 0, 0))
            elif abs(dx) < 1 or abs(dy) < 1 or abs(dx * dx + dy * dy - 20) < 4:
                row.append(WHITE)
            else:
                row.append(BLUE)
        out.append(row)
    return png(size, size, out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "logo.png"), "wb") as f:
        f.write(logo())
    with open(os.path.join(here, "webinfo.png"), "wb") as f:
        f.write(webinfo())


if __name__ == "__main__":
    main()
