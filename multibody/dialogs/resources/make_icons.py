#!/usr/bin/python3
"""The dialogs' icons, drawn here pixel by pixel (RGBA PNG, 32 x 32).

Run from this folder:  /usr/bin/python3 make_icons.py

additional_code10128.png: the additional code dialog's icon, a page with
lines of code in blue and a pair of braces.
model11007.png: the code generation dialog's model picture, a block of the
host's diagram with an input and an output port.
scenery11006.png: its scenery picture, a shaded cube on a ground line.
"""
import struct
import zlib

SIZE = 32
CLEAR = (0, 0, 0, 0)
EDGE = (64, 64, 72, 255)
PAGE = (255, 255, 255, 255)
FOLD = (208, 208, 216, 255)
CODE = (0, 0, 255, 255)
BRACE = (200, 60, 20, 255)


def page_icon():
    px = [[CLEAR] * SIZE for _ in range(SIZE)]
    left, top, right, bottom, fold = 5, 2, 26, 29, 6
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            if x - (right - fold) > y - top:
                continue  # cut corner
            edge = x in (left, right) or y in (top, bottom) or x - (right - fold) == y - top
            px[y][x] = EDGE if edge else PAGE
    for y in range(top, top + fold + 1):
        for x in range(right - fold, right + 1):
            if x - (right - fold) <= y - top and (x == right - fold or y == top + fold):
                px[y][x] = EDGE
            elif x - (right - fold) < y - top:
                px[y][x] = FOLD
    for row, (start, length) in enumerate([(12, 9), (12, 7), (14, 8), (14, 6), (12, 10)]):
        y = 10 + 3 * row
        for x in range(start, start + length):
            px[y][x] = CODE
    # Braces to the left of the lines.
    for y in range(9, 24):
        px[y][9] = BRACE
    for y in (9, 23):
        px[y][10] = BRACE
    px[16][8] = BRACE
    return px


def model_icon():
    px = [[CLEAR] * SIZE for _ in range(SIZE)]
    left, top, right, bottom = 8, 6, 23, 25
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            px[y][x] = EDGE if x in (left, right) or y in (top, bottom) else PAGE
    for x in range(1, left):
        px[12][x] = CODE
        px[19][x] = CODE
    for x in range(right + 1, SIZE - 1):
        px[15][x] = BRACE
        px[16][x] = BRACE
    # A pendulum drawn on the block: a pivot, a rod and a bob.
    for i in range(7):
        px[9 + i][14 + i // 3] = EDGE
    for y in range(16, 21):
        for x in range(14, 20):
            if (x - 16.5) ** 2 + (y - 18) ** 2 <= 6.5:
                px[y][x] = CODE
    return px


def scenery_icon():
    px = [[CLEAR] * SIZE for _ in range(SIZE)]
    front = (60, 110, 200, 255)
    top = (120, 170, 240, 255)
    side = (30, 70, 150, 255)
    # Front face, top face (sheared up-right), right face.
    for y in range(12, 27):
        for x in range(5, 20):
            px[y][x] = front
    for d in range(1, 7):
        for x in range(5 + d, 20 + d):
            px[12 - d][x] = top
        for y in range(12 - d, 27 - d):
            px[y][19 + d] = side
    for x in range(1, SIZE - 1):
        px[28][x] = EDGE
    return px


def png(pixels):
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    with open("additional_code10128.png", "wb") as out:
        out.write(png(page_icon()))
    with open("model11007.png", "wb") as out:
        out.write(png(model_icon()))
    with open("scenery11006.png", "wb") as out:
        out.write(png(scenery_icon()))
