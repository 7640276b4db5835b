#!/usr/bin/python3
"""Draws the MP4 target's icon (mp4_ffmpeg.ico, 32 x 32): a film strip."""
import os
from PIL import Image, ImageDraw

here = os.path.dirname(os.path.abspath(__file__))
icon = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
draw = ImageDraw.Draw(icon)
draw.rectangle((2, 4, 29, 27), fill=(40, 40, 48), outline=(10, 10, 10))
for y in range(6, 26, 5):
    draw.rectangle((4, y, 6, y + 2), fill=(230, 230, 230))
    draw.rectangle((25, y, 27, y + 2), fill=(230, 230, 230))
draw.polygon([(12, 10), (12, 22), (21, 16)], fill=(240, 120, 30))
icon.save(os.path.join(here, "mp4_ffmpeg.ico"), format="ICO", sizes=[(32, 32)])
