#!/usr/bin/python3
"""Writes the icon files of the code-generation dialog's tests, in plain
Python: a 32-bit bitmap icon with alpha (alpha32.ico), an 8-bit one whose
mask makes its corners transparent (mask8.ico), a 1-bit one of stripes
(mono1.ico), a 4-bit one red over blue with the same mask (four4.ico), one
with a PNG picture
beside a smaller bitmap (png.ico), one cut short in its picture
(truncated.ico) and one whose only entry lies past the end (past_end.ico)."""
import os
import struct
import zlib

here = os.path.dirname(os.path.abspath(__file__))


def png_bytes(width, height, pixel):
    raw = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def mask_rows(width, height, transparent):
    """The AND mask, bottom-up, rows padded to four bytes (1: transparent)."""
    out = b""
    stride = (width + 31) // 32 * 4
    for y in reversed(range(height)):
        row = bytearray(stride)
        for x in range(width):
            if transparent(x, y):
                row[x // 8] |= 0x80 >> (x % 8)
        out += bytes(row)
    return out


def bitmap_32(size, pixel):
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b"".join(bytes((b, g, r, a)) for y in reversed(range(size)) for x in range(size)
                    for (r, g, b, a) in [pixel(x, y)])
    return header + rows + mask_rows(size, size, lambda x, y: pixel(x, y)[3] == 0)


def bitmap_indexed(size, bits, palette, index, transparent):
    """A palette bitmap of 1, 4 or 8 bits a pixel with its mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0, 0, 0, 0, len(palette), 0)
    colours = b"".join(bytes((b, g, r, 0)) for (r, g, b) in palette)
    stride = (size * bits + 31) // 32 * 4
    rows = b""
    for y in reversed(range(size)):
        row = bytearray(stride)
        for x in range(size):
            bit = x * bits
            row[bit // 8] |= index(x, y) << (8 - bits - bit % 8)
        rows += bytes(row)
    return header + colours + rows + mask_rows(size, size, transparent)


def icon(entries):
    """An icon file of (width, height, bit count, picture bytes) entries."""
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    pictures = b""
    for width, height, bits, data in entries:
        out += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, bits, len(data), offset)
        offset += len(data)
        pictures += data
    return out + pictures


def disc(x, y):
    inside = (x - 15.5) ** 2 + (y - 15.5) ** 2 <= 12 ** 2
    return (200, 30, 30, 255) if inside else (0, 0, 0, 0)


def write(name, data):
    with open(os.path.join(here, name), "wb") as out:
        out.write(data)


alpha32 = icon([(32, 32, 32, bitmap_32(32, disc))])
write("alpha32.ico", alpha32)
corner = lambda x, y: (x < 4 and y < 4) or (x > 11 and y > 11)
write("mask8.ico", icon([(16, 16, 8, bitmap_indexed(16, 8, [(0, 0, 0), (30, 160, 40)], lambda x, y: 1, corner))]))
write("mono1.ico", icon([(16, 16, 1, bitmap_indexed(16, 1, [(0, 0, 0), (255, 255, 255)], lambda x, y: x % 2,
                                                    lambda x, y: False))]))
write("four4.ico", icon([(16, 16, 4, bitmap_indexed(16, 4, [(0, 0, 0), (255, 0, 0), (0, 0, 255)],
                                                    lambda x, y: 1 + (y >= 8), corner))]))
write("png.ico", icon([(16, 16, 32, bitmap_32(16, lambda x, y: (0, 0, 255, 255))),
                       (48, 48, 32, png_bytes(48, 48, lambda x, y: (20, 20, 200, 255 if x < 24 else 0)))]))
write("truncated.ico", alpha32[:len(alpha32) // 2])
past = bytearray(alpha32)
struct.pack_into("<I", past, 6 + 12, len(alpha32) + 100)
write("past_end.ico", bytes(past))
