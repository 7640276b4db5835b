#!/usr/bin/python3
"""Draws the 30 pictures of the legacy scene's object tree as one strip of
16 x 16 images on white (tree_images.png): for each kind a plain picture and
its selected form (a darker colour with a rim), in the order frame, light,
camera, file, file (sub-object), cube, cylinder, cone, square, circle,
sphere, torus, spiral, line, vector arrow, beam."""
import os
from PIL import Image, ImageDraw

here = os.path.dirname(os.path.abspath(__file__))
WHITE = (255, 255, 255)


def frame(d, c):
    d.line((3, 12, 13, 12), fill=(200, 40, 40), width=2)
    d.line((3, 12, 3, 2), fill=(40, 160, 40), width=2)
    d.line((3, 12, 9, 6), fill=(40, 60, 200), width=2)


def light(d, c):
    d.ellipse((4, 2, 11, 9), fill=(250, 220, 60), outline=c)
    d.rectangle((6, 10, 9, 13), fill=(120, 120, 120))


def camera(d, c):
    d.rectangle((2, 5, 10, 12), fill=c)
    d.polygon([(10, 7), (14, 4), (14, 13), (10, 10)], fill=c)


def xfile(d, c):
    d.polygon([(3, 2), (10, 2), (13, 5), (13, 14), (3, 14)], fill=WHITE, outline=c)
    d.line((5, 8, 11, 8), fill=c)
    d.line((5, 11, 11, 11), fill=c)


def cube(d, c):
    d.polygon([(2, 5), (9, 5), (9, 13), (2, 13)], fill=c)
    d.polygon([(2, 5), (6, 2), (13, 2), (9, 5)], fill=tuple(min(255, v + 60) for v in c))
    d.polygon([(9, 5), (13, 2), (13, 10), (9, 13)], fill=tuple(max(0, v - 40) for v in c))


def cylinder(d, c):
    d.rectangle((3, 4, 12, 12), fill=c)
    d.ellipse((3, 10, 12, 14), fill=c)
    d.ellipse((3, 2, 12, 6), fill=tuple(min(255, v + 60) for v in c))


def cone(d, c):
    d.polygon([(8, 1), (13, 12), (3, 12)], fill=c)
    d.ellipse((3, 10, 13, 14), fill=c)


def square(d, c):
    d.rectangle((3, 3, 12, 12), fill=c)


def circle(d, c):
    d.ellipse((2, 2, 13, 13), fill=c)


def sphere(d, c):
    d.ellipse((2, 2, 13, 13), fill=c)
    d.ellipse((5, 4, 7, 6), fill=(230, 230, 255))


def torus(d, c):
    d.ellipse((1, 4, 14, 12), fill=c)
    d.ellipse((5, 7, 10, 9), fill=WHITE)


def spiral(d, c):
    for y in range(2, 14, 3):
        d.arc((3, y, 12, y + 3), 0, 360, fill=c)


def line(d, c):
    d.line((2, 13, 13, 2), fill=c, width=2)


def arrow(d, c):
    d.line((2, 13, 10, 5), fill=c, width=2)
    d.polygon([(13, 2), (8, 4), (11, 7)], fill=c)


def beam(d, c):
    d.rectangle((1, 6, 14, 9), fill=c)
    d.line((1, 10, 14, 10), fill=tuple(max(0, v - 60) for v in c))


KINDS = [
    (frame, (90, 90, 90)), (light, (160, 120, 0)), (camera, (60, 60, 60)), (xfile, (60, 80, 140)),
    (xfile, (60, 80, 140)), (cube, (200, 80, 40)), (cylinder, (40, 140, 200)), (cone, (200, 160, 40)),
    (square, (80, 160, 80)), (circle, (160, 80, 160)), (sphere, (60, 100, 220)), (torus, (200, 100, 100)),
    (spiral, (100, 100, 200)), (line, (40, 40, 40)), (arrow, (200, 40, 40)),
]
BEAM = (beam, (120, 100, 60))

# Image order of the strip: pairs 0-1 frame, 2-3 light, 4-5 camera, 6-7 file,
# 8-9 cube, 10-11 cylinder, 12-13 cone, 14-15 square, 16-17 circle, 18-19
# sphere, 20-21 torus, 22-23 spiral, 24-25 line, 26-27 vector arrow, 28-29 beam.
ORDER = [KINDS[0], KINDS[1], KINDS[2], KINDS[3], KINDS[5], KINDS[6], KINDS[7], KINDS[8], KINDS[9],
         KINDS[10], KINDS[11], KINDS[12], KINDS[13], KINDS[14], BEAM]

strip = Image.new("RGB", (16 * 2 * len(ORDER), 16), WHITE)
for i, (draw_kind, colour) in enumerate(ORDER):
    for selected in (0, 1):
        image = Image.new("RGB", (16, 16), WHITE)
        d = ImageDraw.Draw(image)
        c = tuple(max(0, v - 50) for v in colour) if selected else colour
        draw_kind(d, c)
        if selected:
            d.rectangle((0, 0, 15, 15), outline=(0, 0, 128))
        strip.paste(image, ((2 * i + selected) * 16, 0))
strip.save(os.path.join(here, "tree_images.png"))
