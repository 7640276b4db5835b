#!/usr/bin/env python3
"""Draws the two timing pictures of the advanced discrete-system settings
(bitmaps 240 and 241) as PNG files beside this script: a time axis with the
sample instants, taken from the global time (241, evenly spaced at k*T plus
the delay) or from the previous sample event (240, each one a delay after the
previous). Uses only the standard library."""

import os
import struct
import zlib

WIDTH, HEIGHT = 165, 60
WHITE, BLACK, BLUE, GREY = (255, 255, 255), (0, 0, 0), (0, 0, 192), (160, 160, 160)


def canvas():
    return [[WHITE for _ in range(WIDTH)] for _ in range(HEIGHT)]


def line(pixels, x0, y0, x1, y1, colour):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        x = round(x0 + (x1 - x0) * i / steps)
        y = round(y0 + (y1 - y0) * i / steps)
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            pixels[y][x] = colour


def arrow(pixels, x, top, bottom, colour):
    line(pixels, x, top, x, bottom, colour)
    line(pixels, x - 2, top + 3, x, top, colour)
    line(pixels, x + 2, top + 3, x, top, colour)


def picture(instants, grid):
    pixels = canvas()
    axis = HEIGHT - 12
    line(pixels, 5, axis, WIDTH - 5, axis, BLACK)
    line(pixels, WIDTH - 9, axis - 3, WIDTH - 5, axis, BLACK)
    line(pixels, WIDTH - 9, axis + 3, WIDTH - 5, axis, BLACK)
    for x in grid:
        line(pixels, x, axis - 4, x, axis + 4, GREY)
    for x in instants:
        arrow(pixels, x, 12, axis, BLUE)
    return pixels


def write_png(path, pixels):
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    grid = [15 + 35 * k for k in range(5)]
    # Global time: every sample a fixed delay after k*T.
    write_png(os.path.join(here, "discrete_global_time241.png"), picture([x + 8 for x in grid[:4]], grid))
    # Previous sample event: each sample T plus the delay after the last.
    previous, instants = 15, []
    for _ in range(4):
        previous += 8
        instants.append(previous)
        previous += 35
    write_png(os.path.join(here, "discrete_previous_event240.png"), picture(instants, grid))


if __name__ == "__main__":
    main()
