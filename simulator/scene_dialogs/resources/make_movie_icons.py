#!/usr/bin/python3
"""Draws the movie settings dialog's icons: the Browse button's folder
(browse189.png, 16 x 16) and the icon of a video target that names none
(target190.png, 32 x 32, a film frame)."""
import os
from PIL import Image, ImageDraw

here = os.path.dirname(os.path.abspath(__file__))

folder = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
draw = ImageDraw.Draw(folder)
draw.rectangle((1, 4, 14, 13), fill=(240, 200, 90), outline=(150, 110, 30))
draw.rectangle((1, 2, 6, 4), fill=(240, 200, 90), outline=(150, 110, 30))
folder.save(os.path.join(here, "browse189.png"))

target = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
draw = ImageDraw.Draw(target)
draw.rectangle((3, 6, 28, 25), fill=(60, 60, 70), outline=(20, 20, 20))
draw.rectangle((8, 10, 23, 21), fill=(130, 180, 230))
target.save(os.path.join(here, "target190.png"))
