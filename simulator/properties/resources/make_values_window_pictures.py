#!/usr/bin/python3
"""Draws the numerical values window's pictures with Debian's python3-pil:

  - values_marker130.png, values_marker_mask131.png: the 25 x 25 marker, a
    pencil leaning right whose tip is the bottom-left pixel, and its mask
    (black where the pencil is, white around it). The window puts the mask
    on the plot with AND and the pencil with OR, so the pencil's
    surroundings are black in its own picture.
  - values_icon117.png: the window's 32 x 32 icon, a small table of values.
  - values_list119.png: the list's 16 x 16 image, white where transparent.

Run it again with /usr/bin/python3 make_values_window_pictures.py.
"""
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))


def pencil_outline():
    # Tip at (0, 24); the body runs up to the right.
    return [(0, 24), (2, 16), (17, 1), (23, 7), (8, 22)]


def marker():
    shape = Image.new("L", (25, 25), 0)
    ImageDraw.Draw(shape).polygon(pencil_outline(), fill=255)
    shape.putpixel((0, 24), 255)
    image = Image.new("RGB", (25, 25), (0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.polygon(pencil_outline(), fill=(240, 200, 40), outline=(90, 60, 0))
    # The wooden point and its lead.
    draw.polygon([(0, 24), (2, 16), (8, 22)], fill=(230, 190, 140), outline=(90, 60, 0))
    draw.polygon([(0, 24), (1, 21), (3, 23)], fill=(40, 40, 40))
    # The eraser end.
    draw.polygon([(17, 1), (23, 7), (21, 9), (15, 3)], fill=(230, 120, 140), outline=(90, 60, 0))
    image.putpixel((0, 24), (20, 20, 20))
    black = Image.new("RGB", (25, 25), (0, 0, 0))
    image = Image.composite(image, black, shape)
    mask = Image.new("RGB", (25, 25), (255, 255, 255))
    mask.paste((0, 0, 0), mask=shape)
    image.save(os.path.join(HERE, "values_marker130.png"))
    mask.save(os.path.join(HERE, "values_marker_mask131.png"))


def icon():
    image = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rectangle([2, 4, 29, 27], fill=(255, 255, 255, 255), outline=(40, 40, 120, 255))
    draw.rectangle([3, 5, 28, 9], fill=(70, 100, 180, 255))
    for row in range(4):
        y = 13 + 4 * row
        draw.line([(5, y), (13, y)], fill=(30, 30, 30, 255))
        draw.line([(17, y), (26, y)], fill=(30, 30, 30, 255))
    draw.line([(15, 10), (15, 26)], fill=(160, 160, 160, 255))
    image.save(os.path.join(HERE, "values_icon117.png"))


def list_image():
    image = Image.new("RGB", (16, 16), (255, 255, 255))
    draw = ImageDraw.Draw(image)
    draw.line([(1, 13), (5, 7), (9, 10), (14, 2)], fill=(0, 0, 160), width=2)
    image.save(os.path.join(HERE, "values_list119.png"))


marker()
icon()
list_image()
