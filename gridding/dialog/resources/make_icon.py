#!/usr/bin/env python3
"""Writes mesharo.png, the program's icon: three cells of a chain on a
light ground, each joined to the next. Run once; the PNG is kept."""
import struct
import sys
import zlib

W = H = 32
ground = (236, 240, 248, 255)
cell = (40, 90, 200, 255)
inner = (170, 200, 245, 255)
link = (30, 30, 30, 255)
pixels = [[ground for _ in range(W)] for _ in range(H)]
for i in range(3):
    x0, y0 = 2 + 10 * i, 10
    for y in range(y0, y0 + 12):
        for x in range(x0, x0 + 8):
            edge = x in (x0, x0 + 7) or y in (y0, y0 + 11)
            pixels[y][x] = cell if edge else inner
    if i < 2:
        for x in range(x0 + 8, x0 + 10):
            for y in (15, 16):
                pixels[y][x] = link
raw = b"".join(b"\0" + b"".join(struct.pack("4B", *p) for p in row) for row in pixels)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
with open(sys.argv[1] if len(sys.argv) > 1 else "mesharo.png", "wb") as f:
    f.write(png)
