#!/usr/bin/python3
"""Draws the submodel images of the variable trees: a 16 x 16 ball on white
(submodel137.png) and its selected form with a dark rim (submodel141.png)."""
import os
from PIL import Image, ImageDraw

here = os.path.dirname(os.path.abspath(__file__))
for name, rim in (("submodel137.png", (40, 90, 200)), ("submodel141.png", (10, 20, 90))):
    image = Image.new("RGB", (16, 16), (255, 255, 255))
    draw = ImageDraw.Draw(image)
    draw.ellipse((2, 2, 13, 13), fill=(70, 130, 230), outline=rim)
    draw.ellipse((5, 4, 7, 6), fill=(200, 220, 255))
    image.save(os.path.join(here, name))
