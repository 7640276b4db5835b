#!/usr/bin/python3
"""Draws the frequency response dialog's pictures: the probe images of its
lists (probes250.png, two 16 x 16 images side by side on white: an input
probe arrow going in, an output probe arrow coming out) and its icon
(response232.png, 32 x 32, a Bode magnitude curve)."""
import os
from PIL import Image, ImageDraw

here = os.path.dirname(os.path.abspath(__file__))

probes = Image.new("RGB", (32, 16), (255, 255, 255))
draw = ImageDraw.Draw(probes)
# Input: an arrow into a small box.
draw.rectangle((9, 4, 14, 11), outline=(40, 40, 40))
draw.line((1, 8, 8, 8), fill=(20, 140, 40), width=2)
draw.polygon([(6, 5), (9, 8), (6, 11)], fill=(20, 140, 40))
# Output: an arrow out of a small box.
draw.rectangle((17, 4, 22, 11), outline=(40, 40, 40))
draw.line((23, 8, 29, 8), fill=(200, 60, 30), width=2)
draw.polygon([(28, 5), (31, 8), (28, 11)], fill=(200, 60, 30))
probes.save(os.path.join(here, "probes250.png"))

icon = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
draw = ImageDraw.Draw(icon)
draw.rectangle((1, 1, 30, 30), fill=(255, 255, 255), outline=(60, 60, 60))
for x in (8, 15, 22):
    draw.line((x, 2, x, 29), fill=(215, 215, 215))
draw.line((2, 10, 14, 10), fill=(30, 60, 200), width=2)
draw.line((14, 10, 29, 27), fill=(30, 60, 200), width=2)
icon.save(os.path.join(here, "response232.png"))
