#!/usr/bin/env python3
"""Draws the 16 x 16 pictures of the workspace bar's trees.

Each picture is written as <id>.png and its selected form as <id + 1000>.png
beside this script (RGBA; the trees blend them over the window colour by
their alpha). Run it again after changing a drawing:
    python3 draw_tree_images.py
"""

import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
SELECTED_OFFSET = 1000

AXIS = {"X": (200, 40, 40), "Y": (30, 150, 40), "Z": (40, 70, 210)}
BODY = (150, 120, 80)
JOINT = (90, 90, 110)
SENSOR = (30, 130, 150)
ACTUATOR = (200, 110, 20)
DARK = (40, 40, 40)

# 3 x 5 pixel glyphs for the small letters on the pictures.
GLYPHS = {
    "X": ["101", "101", "010", "101", "101"],
    "Y": ["101", "101", "010", "010", "010"],
    "Z": ["111", "001", "010", "100", "111"],
    "H": ["101", "101", "111", "101", "101"],
    "R": ["110", "101", "110", "101", "101"],
    "P": ["110", "101", "110", "100", "100"],
    "J": ["011", "001", "001", "101", "010"],
    "M": ["101", "111", "111", "101", "101"],
    "W": ["101", "101", "111", "111", "101"],
    "F": ["111", "100", "110", "100", "100"],
    "T": ["111", "010", "010", "010", "010"],
    "S": ["011", "100", "010", "001", "110"],
    "6": ["011", "100", "110", "101", "010"],
    "3": ["110", "001", "010", "001", "110"],
}


def letter(draw, ch, x, y, colour):
    for j, row in enumerate(GLYPHS[ch]):
        for i, bit in enumerate(row):
            if bit == "1":
                draw.point((x + i, y + j), fill=colour + (255,))


def box(draw, colour, fixed=False):
    light = tuple(min(255, c + 60) for c in colour)
    draw.polygon([(2, 5), (6, 2), (14, 2), (10, 5)], fill=light + (255,), outline=DARK + (255,))
    draw.polygon([(10, 5), (14, 2), (14, 10), (10, 13)], fill=colour + (255,), outline=DARK + (255,))
    draw.rectangle([2, 5, 10, 13], fill=colour + (255,), outline=DARK + (255,))
    if fixed:
        draw.line([(0, 15), (15, 15)], fill=DARK + (255,))
        for x in range(0, 16, 3):
            draw.line([(x, 15), (x + 2, 13)], fill=DARK + (255,))


def folder(draw, colour):
    draw.rectangle([1, 4, 14, 13], fill=colour + (255,), outline=DARK + (255,))
    draw.rectangle([1, 2, 6, 4], fill=colour + (255,), outline=DARK + (255,))


def hinge(draw, colour, ch=None, ring=False):
    draw.ellipse([2, 2, 13, 13], fill=colour + (255,), outline=DARK + (255,))
    draw.ellipse([6, 6, 9, 9], fill=(240, 240, 240, 255))
    if ring:
        draw.arc([0, 0, 15, 15], 200, 340, fill=ACTUATOR + (255,))
    if ch:
        letter(draw, ch, 12, 10, AXIS.get(ch, DARK))


def slide(draw, colour, ch=None):
    draw.rectangle([1, 6, 14, 9], fill=(200, 200, 200, 255), outline=DARK + (255,))
    draw.rectangle([5, 4, 10, 11], fill=colour + (255,), outline=DARK + (255,))
    if ch:
        letter(draw, ch, 12, 10, AXIS.get(ch, DARK))


def arrow(draw, colour, ch=None, kind="force"):
    if kind == "force":
        draw.line([(2, 13), (11, 4)], fill=colour + (255,), width=2)
        draw.polygon([(13, 2), (8, 4), (11, 7)], fill=colour + (255,))
    else:
        draw.arc([2, 2, 13, 13], 30, 300, fill=colour + (255,), width=2)
        draw.polygon([(13, 4), (9, 3), (12, 8)], fill=colour + (255,))
    if ch:
        letter(draw, ch, 1, 1, AXIS.get(ch, DARK))


def plug(draw, colour, ch=None):
    draw.rectangle([3, 5, 10, 11], fill=colour + (255,), outline=DARK + (255,))
    draw.line([(10, 7), (14, 7)], fill=DARK + (255,))
    draw.line([(10, 9), (14, 9)], fill=DARK + (255,))
    draw.line([(0, 8), (3, 8)], fill=DARK + (255,))
    if ch:
        letter(draw, ch, 5, 1, (250, 250, 250))


def matrix(draw, colour, text):
    draw.rectangle([1, 1, 14, 14], fill=(250, 250, 250, 255), outline=colour + (255,))
    draw.line([(3, 3), (3, 12)], fill=colour + (255,))
    draw.line([(12, 3), (12, 12)], fill=colour + (255,))
    x = 4
    for ch in text[:2]:
        letter(draw, ch, x, 5, colour)
        x += 4


def spring(draw, colour):
    points = [(1, 8)] + [(3 + 2 * i, 4 if i % 2 == 0 else 12) for i in range(6)] + [(15, 8)]
    draw.line(points, fill=colour + (255,), width=1)


def damper(draw, colour):
    draw.line([(0, 8), (5, 8)], fill=colour + (255,))
    draw.rectangle([5, 4, 11, 12], outline=colour + (255,))
    draw.line([(8, 6), (8, 10)], fill=colour + (255,), width=2)
    draw.line([(8, 8), (15, 8)], fill=colour + (255,))


def beam(draw, colour):
    draw.arc([-4, 4, 19, 24], 200, 340, fill=colour + (255,), width=3)


def point(draw, colour):
    draw.ellipse([4, 4, 11, 11], fill=colour + (255,), outline=DARK + (255,))
    draw.line([(7, 0), (7, 3)], fill=DARK + (255,))
    draw.line([(7, 12), (7, 15)], fill=DARK + (255,))


def eye(draw, colour, ch=None):
    draw.ellipse([1, 4, 14, 11], fill=(250, 250, 250, 255), outline=colour + (255,))
    draw.ellipse([5, 5, 10, 10], fill=colour + (255,))
    if ch:
        letter(draw, ch, 12, 10, AXIS.get(ch, DARK))


# id -> drawing. The ids are the image keys of the trees' tables.
def pictures():
    p = {
        174: lambda d: folder(d, BODY),
        209: lambda d: folder(d, JOINT),
        172: lambda d: folder(d, ACTUATOR),
        159: lambda d: folder(d, SENSOR),
        180: lambda d: folder(d, (210, 190, 120)),
        176: lambda d: box(d, BODY),
        278: lambda d: box(d, (120, 120, 120), fixed=True),
        276: lambda d: point(d, (220, 200, 60)),
        210: lambda d: hinge(d, JOINT, ring=True),
        214: lambda d: (slide(d, JOINT), d.arc([0, 0, 15, 15], 200, 340, fill=ACTUATOR + (255,))),
        218: lambda d: (d.ellipse([3, 3, 12, 12], fill=JOINT + (255,), outline=DARK + (255,)),
                        d.ellipse([5, 5, 8, 8], fill=(230, 230, 230, 255))),
        219: lambda d: (box(d, JOINT), letter(d, "6", 4, 7, (250, 250, 250))),
        220: lambda d: (d.rectangle([1, 6, 7, 12], fill=BODY + (255,), outline=DARK + (255,)),
                        d.rectangle([8, 3, 14, 12], fill=BODY + (255,), outline=DARK + (255,)),
                        letter(d, "W", 6, 0, DARK)),
        221: lambda d: spring(d, JOINT),
        222: lambda d: damper(d, JOINT),
        223: lambda d: beam(d, JOINT),
        224: lambda d: (hinge(d, (150, 150, 170)), letter(d, "J", 0, 0, DARK)),
        228: lambda d: (spring(d, ACTUATOR), letter(d, "W", 0, 0, DARK)),
        229: lambda d: (hinge(d, JOINT), slide(d, JOINT, "S")),
        230: lambda d: plug(d, ACTUATOR, "P"),
        231: lambda d: plug(d, SENSOR, "S"),
        232: lambda d: arrow(d, ACTUATOR, None, "torque"),
        233: lambda d: arrow(d, ACTUATOR, None, "force"),
        240: lambda d: (arrow(d, SENSOR, None, "torque"), letter(d, "6", 12, 10, DARK)),
        241: lambda d: (arrow(d, SENSOR, None, "torque"), letter(d, "3", 12, 10, DARK)),
        242: lambda d: (arrow(d, SENSOR, None, "force"), letter(d, "3", 12, 10, DARK)),
        249: lambda d: matrix(d, SENSOR, "H"),
        250: lambda d: matrix(d, SENSOR, "R"),
        251: lambda d: matrix(d, SENSOR, "P"),
        252: lambda d: matrix(d, SENSOR, "J"),
    }
    for i, axis in enumerate("XYZ"):
        p[211 + i] = lambda d, a=axis: hinge(d, JOINT, a)
        p[215 + i] = lambda d, a=axis: slide(d, JOINT, a)
        p[225 + i] = lambda d, a=axis: (hinge(d, BODY, a), d.line([(0, 15), (15, 15)], fill=DARK + (255,)))
        p[234 + i] = lambda d, a=axis: arrow(d, ACTUATOR, a, "torque")
        p[237 + i] = lambda d, a=axis: arrow(d, ACTUATOR, a, "force")
        p[243 + i] = lambda d, a=axis: arrow(d, SENSOR, a, "torque")
        p[246 + i] = lambda d, a=axis: arrow(d, SENSOR, a, "force")
        p[253 + i] = lambda d, a=axis: eye(d, SENSOR, a)
    return p


def selected(image):
    """The selected form: a light blue ground behind the same drawing."""
    ground = Image.new("RGBA", image.size, (170, 200, 250, 255))
    ImageDraw.Draw(ground).rectangle([0, 0, 15, 15], outline=(50, 90, 200, 255))
    ground.alpha_composite(image)
    return ground


def main():
    for key, draw_it in sorted(pictures().items()):
        image = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
        draw_it(ImageDraw.Draw(image))
        image.save(os.path.join(HERE, "%d.png" % key), optimize=True)
        selected(image).save(os.path.join(HERE, "%d.png" % (key + SELECTED_OFFSET)), optimize=True)


if __name__ == "__main__":
    main()
