#!/usr/bin/python3
"""Draws the images of the editor's element dialogs, mask colour grey
(192, 192, 192):
- elements175.png: the strip of twenty 16 x 16 element images of the
  model's lists; 4 is a body (a blue block), 18 the reference body (the
  block on a hatched ground), the others simple marks of their own colour;
- connections10157.png: the two 16 x 16 images of a body's connection
  points, 0 a hook (connected to a kinematic pair), 1 an arrow into a port;
- body10136.png: a body with its reference frame, its centre of mass and
  two connection points (the body properties dialog's picture);
- joint_editor11035.png: two bodies joined by a joint between their
  connection points (the joint editor's picture)."""
import math
import os
import struct
import zlib

MASK = (192, 192, 192)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write(name, width, height, shade):
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in shade(x, y)) for y in range(height))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name), "wb") as out:
        out.write(png)


def block(x, y):
    if 3 <= x <= 12 and 4 <= y <= 11:
        return (20, 50, 140) if x in (3, 12) or y in (4, 11) else (80, 130, 230)
    return None


def reference_body(x, y):
    if y >= 13 and (x + y) % 3 == 0:
        return (60, 60, 60)
    if y == 12 and 1 <= x <= 14:
        return (60, 60, 60)
    if 4 <= x <= 11 and 3 <= y <= 10:
        return (20, 50, 140) if x in (4, 11) or y in (3, 10) else (80, 130, 230)
    return None


PALETTE = [(200, 60, 60), (60, 160, 60), (200, 140, 30), (140, 60, 170), (40, 150, 170)]


def mark(index):
    colour = PALETTE[index % len(PALETTE)]

    def shade(x, y):
        dx, dy = x - 7.5, y - 7.5
        if abs(dx) + abs(dy) <= 5.5:
            return colour
        return None
    return shade


def element(x, y):
    index, local = divmod(x, 16)
    shade = {4: block, 18: reference_body}.get(index, mark(index))
    return shade(local, y) or MASK


def hook(x, y):
    r = math.hypot(x - 8, y - 9)
    if 3.5 <= r <= 5.2 and y >= 8:
        return (40, 40, 40)
    if 3 <= x <= 4 and 2 <= y <= 9:
        return (40, 40, 40)
    return None


def port_arrow(x, y):
    if 11 <= x <= 14 and 3 <= y <= 12:
        return (30, 120, 40)
    if 2 <= x <= 7 and 7 <= y <= 8:
        return (180, 40, 40)
    if 7 <= x <= 10 and abs(y - 7.5) <= 10 - x:
        return (180, 40, 40)
    return None


def connection(x, y):
    index, local = divmod(x, 16)
    return (hook if index == 0 else port_arrow)(local, y) or MASK


def body_picture(x, y):
    # A grey body, a frame at its lower left, its centre of mass and two
    # connection points (small circles) at its ends.
    for cx, cy in ((14, 34), (86, 14)):
        r = math.hypot(x - cx, y - cy)
        if r <= 3.5:
            return (200, 40, 40) if r >= 2.2 else (255, 255, 255)
    r = math.hypot(x - 50, y - 24)
    if r <= 4:
        return (0, 0, 0) if (x < 50) != (y < 24) else (255, 255, 255)
    if 10 <= x <= 14 and 18 <= y <= 46 and x == 12:
        return (0, 120, 0)
    if 38 <= y <= 40 and 12 <= x <= 40:
        return (200, 0, 0)
    if x == 12 and 12 <= y <= 40:
        return (0, 140, 0)
    if 8 <= x <= 92 and abs((y - 24) - (x - 50) * -0.22) <= 8:
        return (150, 150, 160)
    return (255, 255, 255)


def joint_editor_picture(x, y):
    # Two grey bodies whose connection points (red rings) meet in a joint
    # (a blue disc).
    r = math.hypot(x - 100, y - 25)
    if r <= 6:
        return (30, 70, 200) if r <= 4.5 else (10, 20, 80)
    for cx in (88, 112):
        r = math.hypot(x - cx, y - 25)
        if r <= 3.5:
            return (200, 40, 40) if r >= 2.2 else (255, 255, 255)
    if 10 <= x <= 85 and abs((y - 25) - (x - 85) * 0.15) <= 7:
        return (150, 150, 160)
    if 115 <= x <= 190 and abs((y - 25) + (x - 115) * 0.2) <= 7:
        return (150, 150, 160)
    return (255, 255, 255)


write("elements175.png", 16 * 20, 16, element)
write("connections10157.png", 32, 16, connection)
write("body10136.png", 100, 50, body_picture)
write("joint_editor11035.png", 200, 50, joint_editor_picture)
