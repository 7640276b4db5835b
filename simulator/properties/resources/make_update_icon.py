#!/usr/bin/env python3
"""Draws the update-from-library dialog's icon (138) as a 32 x 32 PNG file
with alpha beside this script: three book spines on a shelf and a green
arrow pointing up beside them. Uses only the standard library."""

import os

# The 32 x 32 PNG writer and the polygon test of the processing page's icons.
from make_processing_mode_icons import inside, write_png

SIZE = 32
CLEAR = (0, 0, 0, 0)
OUTLINE = (40, 40, 40, 255)
SHELF = (120, 80, 40, 255)
BOOKS = ((60, 90, 170, 255), (180, 50, 50, 255), (200, 160, 40, 255))
GREEN = (30, 150, 50, 255)
DARK_GREEN = (10, 90, 25, 255)


def icon():
    pixels = [[CLEAR for _ in range(SIZE)] for _ in range(SIZE)]
    # The books: spines of different heights standing on the shelf.
    for (left, top), colour in zip(((2, 12), (9, 9), (16, 14)), BOOKS):
        for y in range(top, 28):
            for x in range(left, left + 6):
                edge = x in (left, left + 5) or y == top
                pixels[y][x] = OUTLINE if edge else colour
        for x in range(left + 1, left + 5):  # a band across the spine
            pixels[top + 3][x] = OUTLINE
    for y in range(28, 31):
        for x in range(1, 31):
            pixels[y][x] = SHELF
    # The arrow out of the shelf, to the right of the books.
    arrow = [(26, 2), (31, 11), (28, 11), (28, 26), (24, 26), (24, 11), (21, 11)]
    for y in range(SIZE):
        for x in range(SIZE):
            if inside(arrow, x + 0.5, y + 0.5):
                edge = any(not inside(arrow, x + 0.5 + dx, y + 0.5 + dy)
                           for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)))
                pixels[y][x] = DARK_GREEN if edge else GREEN
    return pixels


if __name__ == "__main__":
    write_png(os.path.join(os.path.dirname(os.path.abspath(__file__)), "update138.png"), icon())
