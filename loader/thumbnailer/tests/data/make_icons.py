#!/usr/bin/env python3
"""Writes the icon payloads of the thumbnailer tests (run in this folder):
an ICO holding one 32 x 32 bitmap (24 bits and its mask), a BMP file of
16 x 16, and a PNG whose header claims 5000 x 5000 pixels."""
import struct
import zlib


def png(w, h, rgba_rows):
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    raw = b"".join(b"\x00" + bytes(r) for r in rgba_rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


# ICO: 32 x 32, 24 bits; left half red, right half blue; the top-left 8 x 8
# corner masked (transparent).
w = h = 32
xor = b""
for y in range(h - 1, -1, -1):  # bottom-up
    xor += b"".join(bytes((0, 0, 255)) if x < 16 else bytes((255, 0, 0)) for x in range(w))
mask = b""
for y in range(h - 1, -1, -1):
    bits = 0xFF000000 if y < 8 else 0
    mask += struct.pack(">I", bits)
header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 24, 0, len(xor) + len(mask), 0, 0, 0, 0)
dib = header + xor + mask
ico = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", w, h, 0, 0, 1, 24, len(dib), 22) + dib
open("icon.ico", "wb").write(ico)

# BMP file: 16 x 16, 24 bits, green.
w = h = 16
pixels = b"".join(bytes((0, 200, 0)) * w for _ in range(h))
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 0, 0, 0, 0)
bmp = b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 54) + info + pixels
open("icon.bmp", "wb").write(bmp)

# A PNG that claims 5000 x 5000 pixels and holds a single row.
claim = png(5000, 5000, [[0, 0, 0, 255] * 5000])
open("huge.png", "wb").write(claim[:200])
