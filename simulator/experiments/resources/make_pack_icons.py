#!/usr/bin/python3
"""Draws the pack dialog's icons: the packed file (pack240.png, 32 x 32, a
box with a zip band) and the default file icon of its rows (file254.png,
16 x 16, a sheet with a folded corner)."""
import os
from PIL import Image, ImageDraw

here = os.path.dirname(os.path.abspath(__file__))

pack = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
draw = ImageDraw.Draw(pack)
draw.rectangle((3, 7, 28, 28), fill=(214, 170, 96), outline=(120, 80, 30))
draw.polygon([(3, 7), (9, 2), (22, 2), (28, 7)], fill=(236, 200, 130), outline=(120, 80, 30))
draw.rectangle((14, 2, 17, 28), fill=(70, 90, 160))
for y in range(4, 27, 3):
    draw.line((14, y, 17, y), fill=(220, 220, 240))
pack.save(os.path.join(here, "pack240.png"))

sheet = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
draw = ImageDraw.Draw(sheet)
draw.polygon([(2, 0), (10, 0), (13, 3), (13, 15), (2, 15)], fill=(255, 255, 255), outline=(90, 90, 90))
draw.polygon([(10, 0), (10, 3), (13, 3)], fill=(200, 200, 200), outline=(90, 90, 90))
for y in (6, 9, 12):
    draw.line((4, y, 11, y), fill=(150, 150, 170))
sheet.save(os.path.join(here, "file254.png"))
