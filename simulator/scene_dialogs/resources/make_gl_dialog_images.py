#!/usr/bin/python3
"""Draws the GL plot dialog's pictures: the object tree's 30 images (16 x 16 on
white, white being the transparent colour; each pair a plain black drawing and
its highlighted form) as bitmap<id>.png, the dialog's icon (icon155.png) and
the six lock icons X, Y, Z locked and free (icon224.png .. icon229.png)."""
import os
from PIL import Image, ImageDraw

here = os.path.dirname(os.path.abspath(__file__))
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)

# Bitmap ids in the order of the image indices 0..29.
IDS = [160, 161, 143, 138, 156, 157, 3010, 3011, 162, 163, 164, 165, 166, 167, 168,
       169, 170, 171, 172, 173, 198, 199, 196, 197, 174, 175, 200, 201, 251, 252]


def frame(d, c):
    d.line((3, 12, 13, 12), fill=c[0])
    d.line((3, 12, 3, 2), fill=c[1])
    d.line((3, 12, 9, 7), fill=c[2])
    d.point((13, 11), fill=c[0]); d.point((2, 3), fill=c[1])


def lamp(d, c):
    d.ellipse((4, 1, 11, 8), outline=BLACK, fill=c)
    d.rectangle((6, 9, 9, 12), outline=BLACK)
    d.line((6, 14, 9, 14), fill=BLACK)


def camera(d, c):
    d.rectangle((1, 5, 10, 12), outline=BLACK, fill=c)
    d.polygon([(11, 7), (14, 5), (14, 12), (11, 10)], outline=BLACK)
    d.ellipse((3, 1, 6, 4), outline=BLACK)


def three_d(d, c):
    # the characters 3D
    d.line((1, 3, 5, 3), fill=c); d.line((5, 3, 5, 12), fill=c); d.line((2, 7, 5, 7), fill=c)
    d.line((1, 12, 5, 12), fill=c)
    d.line((8, 3, 8, 12), fill=c); d.line((8, 3, 12, 4), fill=c); d.line((12, 4, 14, 7), fill=c)
    d.line((14, 7, 14, 9), fill=c); d.line((14, 9, 12, 12), fill=c); d.line((12, 12, 8, 12), fill=c)


def block(d, c):
    d.polygon([(2, 5), (10, 5), (10, 13), (2, 13)], outline=BLACK, fill=c)
    d.polygon([(2, 5), (5, 2), (13, 2), (10, 5)], outline=BLACK)
    d.polygon([(10, 5), (13, 2), (13, 10), (10, 13)], outline=BLACK)


def cylinder(d, c):
    d.rectangle((4, 4, 11, 12), fill=c)
    d.line((4, 4, 4, 12), fill=BLACK); d.line((11, 4, 11, 12), fill=BLACK)
    d.ellipse((4, 2, 11, 6), outline=BLACK, fill=c)
    d.arc((4, 10, 11, 14), 0, 180, fill=BLACK)


def cone(d, c):
    d.polygon([(8, 1), (3, 12), (12, 12)], outline=BLACK, fill=c)
    d.arc((3, 10, 12, 14), 0, 180, fill=BLACK)


def square(d, c):
    d.rectangle((3, 3, 12, 12), outline=BLACK, fill=c)


def disc(d, c):
    d.ellipse((2, 2, 13, 13), outline=BLACK, fill=c)


def sphere(d, c):
    d.ellipse((2, 2, 13, 13), outline=BLACK, fill=c)
    d.arc((2, 6, 13, 10), 0, 180, fill=BLACK)
    d.point((5, 4), fill=WHITE)


def torus(d, c):
    d.ellipse((1, 4, 14, 12), outline=BLACK, fill=c)
    d.ellipse((5, 7, 10, 9), outline=BLACK, fill=WHITE)


def letter_s(d, c):
    d.arc((4, 1, 11, 8), 90, 360, fill=c)
    d.arc((4, 7, 11, 14), 270, 180, fill=c)


def line(d, c):
    d.line((2, 13, 13, 2), fill=c, width=2)


def arrow(d, c):
    d.line((2, 13, 11, 4), fill=c, width=2)
    d.polygon([(13, 2), (8, 3), (12, 7)], fill=c)


def grid(d, c):
    for v in (3, 8, 13):
        d.line((v, 2, v, 13), fill=c); d.line((2, v, 13, v), fill=c)


HIGHLIGHT = (40, 110, 230)
LIT = (255, 210, 40)
FILL = (120, 200, 255)


def draw_pairs():
    pairs = [
        lambda d, s: frame(d, [(200, 0, 0), (0, 150, 0), (0, 0, 220)] if s else [BLACK] * 3),
        lambda d, s: lamp(d, LIT if s else WHITE),
        lambda d, s: camera(d, (255, 120, 0) if s else WHITE),
        lambda d, s: three_d(d, HIGHLIGHT if s else BLACK),
        lambda d, s: block(d, FILL if s else WHITE),
        lambda d, s: cylinder(d, FILL if s else WHITE),
        lambda d, s: cone(d, FILL if s else WHITE),
        lambda d, s: square(d, FILL if s else WHITE),
        lambda d, s: disc(d, FILL if s else WHITE),
        lambda d, s: sphere(d, FILL if s else WHITE),
        lambda d, s: torus(d, FILL if s else WHITE),
        lambda d, s: letter_s(d, HIGHLIGHT if s else BLACK),
        lambda d, s: line(d, HIGHLIGHT if s else BLACK),
        lambda d, s: arrow(d, HIGHLIGHT if s else BLACK),
        lambda d, s: grid(d, HIGHLIGHT if s else BLACK),
    ]
    index = 0
    for draw in pairs:
        for selected in (False, True):
            image = Image.new("RGB", (16, 16), WHITE)
            draw(ImageDraw.Draw(image), selected)
            image.save(os.path.join(here, "bitmap%d.png" % IDS[index]))
            index += 1


def draw_icons():
    # The dialog's icon: a cube and its axes.
    image = Image.new("RGB", (32, 32), WHITE)
    d = ImageDraw.Draw(image)
    d.polygon([(6, 12), (20, 12), (20, 26), (6, 26)], outline=BLACK, fill=FILL)
    d.polygon([(6, 12), (12, 6), (26, 6), (20, 12)], outline=BLACK, fill=(170, 220, 255))
    d.polygon([(20, 12), (26, 6), (26, 20), (20, 26)], outline=BLACK, fill=(80, 160, 230))
    image.save(os.path.join(here, "icon155.png"))
    # Locks: a letter with a closed (locked) or open (free) shackle.
    letters = {"X": ((3, 8, 9, 15), (9, 8, 3, 15)), "Y": ((3, 8, 6, 11), (9, 8, 6, 11), (6, 11, 6, 15)),
               "Z": ((3, 8, 9, 8), (9, 8, 3, 15), (3, 15, 9, 15))}
    number = 224
    for axis in "XYZ":
        for locked in (True, False):
            image = Image.new("RGB", (16, 16), WHITE)
            d = ImageDraw.Draw(image)
            colour = (200, 0, 0) if locked else (0, 140, 0)
            for segment in letters[axis]:
                d.line(segment, fill=BLACK)
            d.rectangle((10, 8, 15, 14), outline=colour, fill=colour)
            if locked:
                d.arc((10, 3, 15, 11), 180, 360, fill=colour)
            else:
                d.arc((10, 1, 15, 9), 180, 300, fill=colour)
            image.save(os.path.join(here, "icon%d.png" % number))
            number += 1


draw_pairs()
draw_icons()
