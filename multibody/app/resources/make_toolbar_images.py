#!/usr/bin/python3
"""Draws the main frame's toolbar images: horizontal strips of 24 x 24 icons
with an alpha channel, one icon per button in button order.

Run from this folder:  /usr/bin/python3 make_toolbar_images.py   (needs Pillow)

toolbar154.png  File and Edit: new, open, save, cut, copy, paste, undo, redo
actions155.png  remove selection, reference frames, check model, generate model
edit_mode156.png  translation, connection, rotation, camera movement
ghost_mode157.png  bodies, joints, sensors/actuators seen through
view_mode158.png  3D view, X-Y, X-Z, Y-Z, four views
object_movement177.png  in world, parent, object, camera frame (opaque, on the face colour)
grid178.png  XY, YZ, XZ grid planes (opaque, on the face colour)
"""
import math
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
S = 24
FACE = (240, 240, 240, 255)
INK = (40, 40, 48, 255)
PAPER = (255, 255, 255, 255)
BLUE = (40, 90, 200, 255)
RED = (200, 40, 40, 255)
GREEN = (30, 150, 60, 255)
YELLOW = (230, 190, 60, 255)
GHOST = (90, 120, 200, 110)


def arrow(d, points, colour, width=2):
    d.line(points, fill=colour, width=width)
    (x0, y0), (x1, y1) = points[-2], points[-1]
    angle = math.atan2(y1 - y0, x1 - x0)
    for turn in (2.5, -2.5):
        d.line([(x1, y1), (x1 + 5 * math.cos(angle + turn), y1 + 5 * math.sin(angle + turn))], fill=colour, width=width)


def page(d, x=5, y=2, w=13, h=19):
    d.polygon([(x, y), (x + w - 4, y), (x + w, y + 4), (x + w, y + h), (x, y + h)], fill=PAPER, outline=INK)
    d.line([(x + w - 4, y), (x + w - 4, y + 4), (x + w, y + 4)], fill=INK)


def icon_new(d):
    page(d)
    d.line([(17, 14), (17, 22)], fill=YELLOW, width=2)
    d.line([(13, 18), (21, 18)], fill=YELLOW, width=2)


def icon_open(d):
    d.polygon([(2, 7), (9, 7), (11, 9), (20, 9), (20, 20), (2, 20)], fill=YELLOW, outline=INK)
    d.polygon([(5, 12), (23, 12), (20, 20), (2, 20)], fill=(250, 220, 120, 255), outline=INK)


def icon_save(d):
    d.rectangle([3, 3, 20, 20], fill=BLUE, outline=INK)
    d.rectangle([7, 3, 16, 9], fill=PAPER, outline=INK)
    d.rectangle([6, 13, 17, 20], fill=(210, 210, 220, 255), outline=INK)


def icon_cut(d):
    d.line([(7, 3), (15, 15)], fill=INK, width=2)
    d.line([(16, 3), (8, 15)], fill=INK, width=2)
    d.ellipse([3, 14, 10, 21], outline=RED, width=2)
    d.ellipse([13, 14, 20, 21], outline=RED, width=2)


def icon_copy(d):
    page(d, 3, 2, 11, 14)
    page(d, 9, 7, 11, 14)


def icon_paste(d):
    d.rectangle([3, 4, 17, 21], fill=(190, 150, 90, 255), outline=INK)
    d.rectangle([7, 2, 13, 6], fill=(200, 200, 200, 255), outline=INK)
    page(d, 10, 9, 11, 13)


def icon_undo(d):
    d.arc([5, 6, 19, 20], 180, 360, fill=BLUE, width=2)
    arrow(d, [(19, 13), (19, 16)], BLUE)
    d.polygon([(2, 13), (8, 13), (5, 8)], fill=BLUE)


def icon_redo(d):
    d.arc([5, 6, 19, 20], 180, 360, fill=BLUE, width=2)
    d.polygon([(16, 13), (22, 13), (19, 8)], fill=BLUE)


def icon_remove(d):
    d.line([(5, 5), (19, 19)], fill=RED, width=4)
    d.line([(19, 5), (5, 19)], fill=RED, width=4)


def axes(d, ox=6, oy=18, length=13):
    arrow(d, [(ox, oy), (ox + length, oy)], RED)
    arrow(d, [(ox, oy), (ox, oy - length)], GREEN)
    arrow(d, [(ox, oy), (ox + length * 0.6, oy - length * 0.6)], BLUE)


def icon_frames(d):
    axes(d)


def icon_check(d):
    d.line([(4, 12), (10, 18), (20, 5)], fill=GREEN, width=4)


def icon_generate(d):
    d.rectangle([2, 7, 12, 17], fill=(200, 220, 250, 255), outline=INK)
    arrow(d, [(13, 12), (21, 12)], GREEN, 3)


def icon_translate(d):
    for end in ((12, 2), (12, 22), (2, 12), (22, 12)):
        arrow(d, [(12, 12), end], BLUE)


def icon_connect(d):
    d.line([(6, 18), (18, 6)], fill=INK, width=2)
    d.ellipse([2, 14, 10, 22], fill=YELLOW, outline=INK)
    d.ellipse([14, 2, 22, 10], fill=YELLOW, outline=INK)


def icon_rotate(d):
    d.arc([3, 3, 21, 21], 30, 330, fill=BLUE, width=2)
    d.polygon([(17, 1), (22, 8), (15, 9)], fill=BLUE)


def icon_camera(d):
    d.rectangle([2, 8, 16, 19], fill=(80, 80, 90, 255), outline=INK)
    d.polygon([(16, 11), (22, 7), (22, 20), (16, 16)], fill=(80, 80, 90, 255))
    d.ellipse([5, 3, 10, 8], outline=INK)
    d.ellipse([11, 3, 16, 8], outline=INK)


def icon_ghost_bodies(d):
    d.rectangle([4, 6, 19, 19], fill=GHOST, outline=(60, 80, 160, 200))


def icon_ghost_joints(d):
    d.ellipse([4, 4, 20, 20], fill=GHOST, outline=(60, 80, 160, 200))
    d.ellipse([10, 10, 14, 14], fill=INK)


def icon_ghost_ports(d):
    d.polygon([(4, 20), (12, 4), (20, 20)], fill=GHOST, outline=(60, 80, 160, 200))


def icon_3d(d):
    d.polygon([(4, 8), (14, 8), (14, 20), (4, 20)], fill=(200, 220, 250, 255), outline=INK)
    d.polygon([(4, 8), (10, 3), (20, 3), (14, 8)], fill=(230, 240, 255, 255), outline=INK)
    d.polygon([(14, 8), (20, 3), (20, 15), (14, 20)], fill=(150, 180, 230, 255), outline=INK)


def plane_view(first, second):
    def draw(d):
        d.rectangle([2, 2, 21, 21], fill=PAPER, outline=INK)
        arrow(d, [(5, 18), (19, 18)], first)
        arrow(d, [(5, 18), (5, 4)], second)
    return draw


def icon_four(d):
    for x in (2, 13):
        for y in (2, 13):
            d.rectangle([x, y, x + 8, y + 8], fill=PAPER, outline=INK)


def frame_icon(colour, mark):
    def draw(d):
        axes(d)
        mark(d, colour)
    return draw


def mark_world(d, colour):
    d.ellipse([13, 2, 22, 11], outline=colour, width=2)
    d.line([(13, 6), (22, 6)], fill=colour)


def mark_parent(d, colour):
    d.rectangle([14, 2, 22, 8], outline=colour, width=2)
    d.line([(18, 8), (18, 11)], fill=colour, width=2)


def mark_object(d, colour):
    d.rectangle([14, 3, 21, 10], fill=colour)


def mark_camera(d, colour):
    d.rectangle([13, 4, 19, 10], fill=colour)
    d.polygon([(19, 6), (23, 4), (23, 10), (19, 8)], fill=colour)


def grid(corners):
    def draw(d):
        d.polygon(corners, fill=(220, 230, 250, 255), outline=INK)
        (a, b, c, e) = corners
        for t in (1 / 3, 2 / 3):
            d.line([(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t),
                    (e[0] + (c[0] - e[0]) * t, e[1] + (c[1] - e[1]) * t)], fill=INK)
            d.line([(a[0] + (e[0] - a[0]) * t, a[1] + (e[1] - a[1]) * t),
                    (b[0] + (c[0] - b[0]) * t, b[1] + (c[1] - b[1]) * t)], fill=INK)
    return draw


def strip(name, icons, opaque=False):
    image = Image.new("RGBA", (S * len(icons), S), FACE if opaque else (0, 0, 0, 0))
    for i, icon in enumerate(icons):
        cell = Image.new("RGBA", (S, S), (0, 0, 0, 0))
        icon(ImageDraw.Draw(cell))
        image.alpha_composite(cell, (i * S, 0))
    if opaque:
        image = image.convert("RGB")
    image.save(os.path.join(HERE, name), optimize=True)


strip("toolbar154.png", [icon_new, icon_open, icon_save, icon_cut, icon_copy, icon_paste, icon_undo, icon_redo])
strip("actions155.png", [icon_remove, icon_frames, icon_check, icon_generate])
strip("edit_mode156.png", [icon_translate, icon_connect, icon_rotate, icon_camera])
strip("ghost_mode157.png", [icon_ghost_bodies, icon_ghost_joints, icon_ghost_ports])
strip("view_mode158.png", [icon_3d, plane_view(RED, GREEN), plane_view(RED, BLUE), plane_view(GREEN, BLUE), icon_four])
strip("object_movement177.png", [frame_icon(BLUE, mark_world), frame_icon(GREEN, mark_parent),
                                 frame_icon(RED, mark_object), frame_icon(INK, mark_camera)], opaque=True)
strip("grid178.png", [grid([(3, 8), (21, 8), (21, 20), (3, 20)]), grid([(8, 3), (8, 21), (20, 16), (20, 2)]),
                      grid([(2, 20), (12, 14), (22, 14), (12, 20)])], opaque=True)
