#!/usr/bin/env python3
"""Writes the units editor's pictures as PNG files beside this script, using
only the standard library:
- icon1008.png ... icon1024.png: the sixteen 16 x 16 tree icons (a letter tile
  per kind: D domains, Q quantities, U units, A aliases; the selected form of
  each is drawn on a darker tile; the roots are folders of their kind's
  colour; 1014 and 1019 are plain tiles);
- icon1001.png: the Find button's 16 x 16 magnifying glass;
- icon1025.png: the 32 x 32 window icon (a ruler over a blue tile);
- bitmap1011.png: the 64 x 64 picture of the introduction page (a ruler and
  a gauge)."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def png(pixels):
    height = len(pixels)
    width = len(pixels[0])
    rows = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


# 5 x 7 letters.
LETTERS = {
    "D": ["1110.", "1001.", "1001.", "1001.", "1001.", "1001.", "1110."],
    "Q": [".110.", "1001.", "1001.", "1001.", "1011.", "1001.", ".1101"],
    "U": ["1001.", "1001.", "1001.", "1001.", "1001.", "1001.", ".110."],
    "A": [".110.", "1001.", "1001.", "1111.", "1001.", "1001.", "1001."],
}

CLEAR = (0, 0, 0, 0)
KIND_COLOURS = {"D": (40, 120, 60), "Q": (40, 80, 170), "U": (170, 90, 30), "A": (110, 60, 150)}


def darker(colour):
    return tuple(max(0, c - 50) for c in colour)


def letter_tile(letter, colour):
    out = [[CLEAR] * 16 for _ in range(16)]
    for y in range(1, 15):
        for x in range(1, 15):
            edge = x in (1, 14) or y in (1, 14)
            out[y][x] = (30, 30, 30, 255) if edge else colour + (255,)
    if letter:
        rows = LETTERS[letter]
        for dy, row in enumerate(rows):
            for dx, bit in enumerate(row):
                if bit == "1":
                    out[4 + dy][6 + dx] = (255, 255, 255, 255)
    return out


def folder(colour, open_folder):
    out = [[CLEAR] * 16 for _ in range(16)]
    for y in range(3, 14):
        for x in range(1, 15):
            if y == 3 and x > 6:
                continue
            edge = x in (1, 14) or y in (3, 13) or (y == 4 and x > 6)
            fill = (250, 215, 90) if not open_folder else (255, 235, 150)
            out[y][x] = (120, 90, 20, 255) if edge else fill + (255,)
    for y in range(7, 11):
        for x in range(5, 11):
            out[y][x] = colour + (255,)
    return out


def find_icon():
    out = []
    for y in range(16):
        row = []
        for x in range(16):
            d = math.hypot(x - 6.5, y - 6.5)
            handle = x >= 10 and y >= 10 and abs(x - y) <= 1 and x < 15
            if 3.5 <= d <= 5.2:
                row.append((40, 40, 60, 255))
            elif d < 3.5:
                row.append((200, 225, 255, 255))
            elif handle:
                row.append((120, 70, 30, 255))
            else:
                row.append(CLEAR)
        out.append(row)
    return out


def ruler(size, tile):
    out = []
    top, bottom = size * 3 // 8, size * 5 // 8
    for y in range(size):
        row = []
        for x in range(size):
            if 1 <= x < size - 1 and top <= y < bottom:
                tick = x % max(2, size // 8) == 0 and y < top + (bottom - top) // 2
                row.append((30, 30, 30, 255) if tick or y in (top, bottom - 1) else (240, 220, 120, 255))
            elif tile and 1 <= x < size - 1 and 1 <= y < size - 1:
                row.append((40, 90, 170, 255))
            else:
                row.append(CLEAR if tile else (255, 255, 255, 255))
        out.append(row)
    return out


def intro_bitmap():
    size = 64
    out = ruler(size, False)
    # A gauge over the ruler's upper half.
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - 32, y - 22)
            if 14 <= d <= 16 and y <= 22:
                out[y][x] = (40, 80, 170, 255)
            if abs((x - 32) - (22 - y)) <= 1 and 22 - 13 <= y <= 22 and x >= 32:
                out[y][x] = (170, 40, 40, 255)
    return out


def write(name, pixels):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(png(pixels))


def main():
    # Normal and selected forms of each kind, in the order of the tree's images.
    for normal, selected, letter in ((1010, 1011, "D"), (1009, 1012, "Q"), (1008, 1013, "U"), (1023, 1024, "A")):
        colour = KIND_COLOURS[letter]
        write("icon%d.png" % normal, letter_tile(letter, colour))
        write("icon%d.png" % selected, letter_tile(letter, darker(colour)))
    write("icon1014.png", letter_tile(None, (150, 150, 150)))
    write("icon1019.png", letter_tile(None, (100, 100, 100)))
    for normal, selected, letter in ((1016, 1020, "D"), (1017, 1021, "Q"), (1018, 1022, "U")):
        write("icon%d.png" % normal, folder(KIND_COLOURS[letter], False))
        write("icon%d.png" % selected, folder(KIND_COLOURS[letter], True))
    write("icon1001.png", find_icon())
    write("icon1025.png", ruler(32, True))
    write("bitmap1011.png", intro_bitmap())


if __name__ == "__main__":
    main()
