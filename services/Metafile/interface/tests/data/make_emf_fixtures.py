#!/usr/bin/env python3
"""Writes the EMF fixtures of the metafile library's tests into this folder.

Each fixture is an enhanced metafile packed record by record with `struct`
(little-endian: a 32-bit type, a 32-bit size in bytes, then the body), with
a header of the full 108-byte form. The bounds and frame of each header are
chosen so that, on the platform's screen (1920 x 1080 pixels over 508 x 286
mm), the scale from metafile units to display pixels is 1, 1.5 or 0.5. The
damaged fixtures are whole metafiles whose records lie about their sizes,
counts or offsets, or that are cut short.

Run it from anywhere: python3 make_emf_fixtures.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# Frame (0.01 mm) for bounds of 1920 x 1080 units at each scale.
FRAMES = {1.0: (50800, 28600), 1.5: (76200, 42900), 0.5: (25400, 14300)}


def rec(kind, body=b""):
    return struct.pack("<II", kind, 8 + len(body)) + body


def header(total, count, scale=1.0, bounds=(0, 0, 1920, 1080), size=108):
    fw, fh = FRAMES[scale]
    body = struct.pack("<4i4i", *bounds, 0, 0, fw, fh)
    body += struct.pack("<IIIIHHIII", 0x464D4520, 0x10000, total, count, 1, 0, 0, 0, 0)
    body += struct.pack("<iiii", 1920, 1080, 508, 286)
    body += struct.pack("<III", 0, 0, 0)
    body += struct.pack("<ii", 508000, 286000)
    assert len(body) == 100
    return struct.pack("<II", 1, size) + body[: size - 8]


def eof():
    return rec(14, struct.pack("<III", 0, 16, 20))


def metafile(records, scale=1.0, bounds=(0, 0, 1920, 1080), end=True):
    records = list(records) + ([eof()] if end else [])
    total = 108 + sum(len(r) for r in records)
    return header(total, len(records) + 1, scale, bounds) + b"".join(records)


def poly(kind, points, small=False, count=None):
    n = len(points) if count is None else count
    body = struct.pack("<4iI", 0, 0, 0, 0, n)
    for x, y in points:
        body += struct.pack("<hh" if small else "<ii", x, y)
    return rec(kind, body)


def point_record(kind, x, y):
    return rec(kind, struct.pack("<ii", x, y))


def box_record(kind, l, t, r, b):
    return rec(kind, struct.pack("<4i", l, t, r, b))


def color_record(kind, color):
    return rec(kind, struct.pack("<I", color))


def select(index):
    return rec(37, struct.pack("<I", index))


def stock(number):
    return select(0x80000000 | number)


def pen(style, width, color, index=1):
    return rec(38, struct.pack("<IIiiI", index, style, width, 0, color))


def brush(style, color, hatch=0, index=2):
    return rec(39, struct.pack("<IIII", index, style, color, hatch))


def arc(box, start, end):
    return rec(45, struct.pack("<4i2i2i", *box, *start, *end))


def world(m11, m12, m21, m22, dx, dy):
    return rec(35, struct.pack("<6f", m11, m12, m21, m22, dx, dy))


def font(height, weight=400, italic=0, underline=0, charset=0, name="", index=3):
    face = name.encode("utf-16-le")[:64].ljust(64, b"\0")
    body = struct.pack("<I5i8B", index, height, 0, 0, 0, weight, italic, underline, 0, charset, 0, 0, 0, 0)
    return rec(82, body + face)


def text(wide, chars, bounds=(0, 0, 40, 20), rect=(0, 0, 0, 0), count=None, offset=None):
    data = chars.encode("utf-16-le") if wide else chars
    n = (len(data) // 2 if wide else len(data)) if count is None else count
    off = 76 if offset is None else offset
    body = struct.pack("<4iIff", *bounds, 1, 1.0, 1.0)
    body += struct.pack("<iiIII4iI", 0, 0, n, off, 0, *rect, 0)
    assert len(body) == 68
    body += data
    body += b"\0" * (-len(body) % 4)
    return rec(84 if wide else 83, body)


def stretchblt(bounds):
    body = struct.pack("<4i", *bounds) + struct.pack("<iiiiIii", 5, 6, 2, 2, 0x00CC0020, 0, 0)
    body += struct.pack("<6f", 1, 0, 0, 1, 0, 0) + struct.pack("<IIIIIIii", 0, 0, 0, 0, 0, 0, 2, 2)
    assert len(body) == 100
    return rec(77, body)


FIXTURES = {}

FIXTURES["poly.emf"] = metafile([
    poly(4, [(10, 20)]),
    poly(4, [(10, 20), (30, 40)]),
    point_record(27, 5, 6),
    poly(6, [(7, 8)]),
    point_record(54, 9, 10),
    poly(3, [(0, 0), (10, 0), (10, 10), (0, 10)]),
    poly(3, [(1, 1)]),
    poly(2, [(0, 0), (1, 2), (3, 4), (5, 6)]),
    poly(2, [(0, 0)]),
    poly(5, [(11, 12), (13, 14), (15, 16)]),
    poly(5, []),
    point_record(54, 17, 18),
    poly(87, [(-5, 7), (300, -2)], small=True),
    poly(86, [(1, 2), (3, 4), (5, 6)], small=True),
    poly(85, [(0, 0), (1, 1), (2, 2), (3, 3)], small=True),
    poly(88, [(4, 4), (5, 5), (-6, -6)], small=True),
    poly(89, [(7, 7), (8, 8)], small=True),
    poly(87, [(1, 1)], small=True),
])

FIXTURES["brush.emf"] = metafile([
    brush(0, 0x00112233),
    box_record(43, 1, 2, 3, 4),
    poly(4, [(0, 0), (5, 5)]),
    box_record(43, 1, 2, 3, 4),
    box_record(42, 5, 6, 7, 8),
    color_record(25, 0xAB123456),
    brush(1, 0x000000FF),
    color_record(24, 0x000000FF),
    color_record(25, 0),
])

FIXTURES["pens.emf"] = metafile([
    pen(0, 3, 0x000000FF),
    pen(5, 1, 0x000000FF),
    pen(2, 0, 0x0100FF00),
    stock(0), stock(1), stock(2), stock(3), stock(4), stock(5),
    stock(6), stock(7), stock(8), stock(10), stock(13),
    select(1),
    box_record(43, 10, 20, 30, 40),
], scale=1.5)

FIXTURES["fonts.emf"] = metafile([
    color_record(24, 0x00FF0000),
    font(0, 400, 0, 0, 0, "Times"), text(True, "Ab", bounds=(10, 20, 30, 40)),
    font(12, 401, 1, 0, 1, "Courier"), text(True, "Ab", bounds=(10, 20, 30, 40)),
    font(-10, 700, 0, 1, 2, "Symbol"), text(True, "Ab", bounds=(10, 20, 30, 40)),
    font(-11, 400, 0, 0, 128, "Mincho"), text(True, "Ab", bounds=(10, 20, 30, 40)),
    font(12, 400, 0, 0, 255, "Terminal"), text(True, "Ab", bounds=(10, 20, 30, 40)),
    font(12, 400, 0, 0, 0, "HELVETICA"), text(True, "Ab", bounds=(10, 20, 30, 40)),
    font(12, 400, 0, 0, 0, ""), text(True, "Ab", bounds=(10, 20, 30, 40)),
    font(12, 400, 0, 0, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), text(True, "Ab", bounds=(10, 20, 30, 40)),
])

FIXTURES["texts.emf"] = metafile([
    pen(0, 2, 0x00000080),
    color_record(24, 0x0000FF00),
    text(True, "Hi", bounds=(0, 0, 40, 20)),
    text(False, b"Caf\xe9", bounds=(0, 0, 40, 20)),
    text(True, "", bounds=(2, 4, 6, 8)),
    color_record(25, 0x00FFFFFF),
    text(True, "Box", bounds=(10, 10, 0, 50), rect=(100, 200, 300, 400)),
    text(True, "Low", bounds=(10, 10, 50, 0), rect=(0, 0, 10, 20)),
    text(True, "x\U0001D11E", bounds=(0, 0, 4, 2)),
])

FIXTURES["arcs.emf"] = metafile([
    arc((0, 0, 100, 100), (100, 50), (50, 100)),
    arc((0, 0, 100, 100), (1050, 1082), (0, 50)),
    arc((0, 0, 101, 101), (50, 0), (-950, -982)),
])

FIXTURES["window_origin.emf"] = metafile([
    point_record(10, 100, 50),
    point_record(27, 100, 50),
    point_record(54, 300, 150),
    box_record(43, 100, 50, 200, 150),
    world(2.0, 0.25, 0.0, 1.0, 10.0, 4.0),
    box_record(43, 100, 100, 200, 200),
], scale=0.5)

FIXTURES["stretchblt.emf"] = metafile([
    pen(0, 1, 0x000000FF),
    stretchblt((5, 6, 7, 8)),
])

# Records that are passed over, then a rectangle after the end-of-file
# record, which the walk never reaches.
FIXTURES["ignored.emf"] = metafile([
    rec(1, b"\0" * 100),
    rec(46, struct.pack("<iiIff", 10, 10, 5, 0.0, 90.0)),
    rec(47, struct.pack("<4i2i2i", 0, 0, 10, 10, 10, 5, 0, 5)),
    rec(59),
    rec(95, struct.pack("<4iI", 0, 0, 0, 0, 0)),
    rec(200, b"\1\2\3\4"),
    eof(),
    box_record(43, 1, 2, 3, 4),
], end=False)

# Damaged metafiles: a rectangle is drawn before the damaged record, and
# nothing after it.
before = box_record(43, 1, 2, 3, 4)
after = box_record(42, 1, 2, 3, 4)
whole = metafile([before, poly(4, [(0, 0), (1, 1)]), after])
FIXTURES["truncated.emf"] = whole[: 108 + len(before) + 20]
FIXTURES["lying_polyline.emf"] = metafile([before, poly(4, [(0, 0), (1, 1)], count=1000), after])
FIXTURES["lying_polyline16.emf"] = metafile([before, poly(87, [(0, 0), (1, 1)], small=True, count=0x40000001), after])
FIXTURES["lying_text_count.emf"] = metafile([before, text(True, "Hi", count=100), after])
FIXTURES["lying_text_offset.emf"] = metafile([before, text(True, "Hi", offset=0xFFFFFFF0), after])
FIXTURES["short_font.emf"] = metafile([before, rec(82, b"\0" * 40), after])
FIXTURES["short_record.emf"] = metafile([before, struct.pack("<II", 43, 4), after])
FIXTURES["record_past_end.emf"] = metafile([before, struct.pack("<II", 43, 0x7FFFFFF0) + b"\0" * 16, after])
FIXTURES["zero_width.emf"] = metafile([before], bounds=(10, 0, 10, 1080))
FIXTURES["zero_height.emf"] = metafile([before], bounds=(0, 7, 1920, 7))
FIXTURES["short_header.emf"] = metafile([before])[:80]
FIXTURES["not_a_metafile.emf"] = b"This is a text file, not a metafile.\n" * 4


def main():
    for name, data in sorted(FIXTURES.items()):
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
