#!/usr/bin/python3
"""LWO fixtures of GLCLWOReader_test.cpp and their reference values.

Made once with Debian's python3 (struct) and numpy, in this folder:
    /usr/bin/python3 make_lwo_fixtures.py > lwo_reference.txt
It writes the files lwo_*.lwo (the older IFF object layout: FORM header,
big-endian PNTS, POLS, SRFS, SURF with COLR) and prints, per readable
fixture, the lines
    triangles_<name> t1 t2 ...          triangles of each surface, in order
    colour_<name> r g b ...             own colour of each surface (0..1)
    box_<name> minx miny minz maxx maxy maxz
                                        the box after centring and normalising
    normal_<name> i x y z               the vertex normal of point i
Surface names and the errors of the fault fixtures (lwo_bad_*) are in the
test's table. The tests read the files and the reference; they do not run
this script.
"""
import struct

import numpy as np


def chunk(tag, data):
    out = tag + struct.pack(">I", len(data)) + data
    return out + (b"\0" if len(data) % 2 else b"")


def form(*chunks):
    body = b"LWOB" + b"".join(chunks)
    return b"FORM" + struct.pack(">I", len(body)) + body


def pnts(points):
    return chunk(b"PNTS", b"".join(struct.pack(">3f", *p) for p in points))


def pols(polygons):
    data = b""
    for corners, surface in polygons:
        data += struct.pack(">H", len(corners)) + b"".join(struct.pack(">H", i) for i in corners)
        data += struct.pack(">h", surface)
    return chunk(b"POLS", data)


def srfs(names):
    data = b""
    for name in names:
        b = name.encode() + b"\0"
        data += b + (b"\0" if len(b) % 2 else b"")
    return chunk(b"SRFS", data)


def surf(name, colours):
    b = name.encode() + b"\0"
    data = b + (b"\0" if len(b) % 2 else b"")
    for r, g, bl in colours:
        data += b"COLR" + struct.pack(">H", 4) + bytes([r, g, bl, 0])
    data += b"DIFF" + struct.pack(">H", 2) + struct.pack(">h", 200)
    return chunk(b"SURF", data)


def write(name, data):
    with open(name + ".lwo", "wb") as f:
        f.write(data)


def reference(name, points, polygons, surfaces, colours):
    p = np.asarray(points, dtype=np.float32).astype(float)
    # Face normals of the first three corners, summed per point over the
    # polygons that use it, made unit length; (1, 0, 0) for unused points.
    sums = np.zeros_like(p)
    used = np.zeros(len(p), dtype=bool)
    for corners, _ in polygons:
        n = np.array([1.0, 0, 0])
        if len(corners) > 2:
            a, b, c = p[corners[0]], p[corners[1]], p[corners[2]]
            n = np.cross(b - a, c - a)
            n = n / np.linalg.norm(n)
        for i in set(corners):
            sums[i] += n
            used[i] = True
    counts = []
    for s in range(1, max(len(surfaces), 1) + 1):
        counts.append(sum(max(len(c) - 2, 0) for c, sf in polygons if not surfaces or sf == s))
    lo, hi = p.min(axis=0), p.max(axis=0)
    c = (lo + hi) / 2
    lo, hi = lo - c, hi - c
    e = (hi - lo).max()
    print("triangles_%s %s" % (name, " ".join(str(t) for t in counts)))
    print("colour_%s %s" % (name, " ".join("%.17g" % (v / 255.0) for col in colours for v in col)))
    print("box_%s %s" % (name, " ".join("%.17g" % x for x in np.concatenate([lo / e, hi / e]))))
    for i in range(len(p)):
        n = sums[i] / np.linalg.norm(sums[i]) if used[i] else np.array([1.0, 0, 0])
        print("normal_%s %d %.17g %.17g %.17g" % (name, i, *n))


# A box corner: points 0..4 spanning x 0..4, y 0..2, z 0..1; two surfaces,
# polygons tagged 1, 2, 1; a quadrilateral, a triangle, a two-corner polygon;
# point 4 used by no polygon.
points = [(0, 0, 0), (4, 0, 0), (4, 2, 0), (0, 2, 1), (2, 1, 1)]
polygons = [([0, 1, 2, 3], 1), ([0, 3, 1], 2), ([1, 2], 1)]
names = ["Red", "Plastic"]
colours = [(255, 0, 0), (0, 128, 255)]
write("lwo_two_surfaces", form(pnts(points), pols(polygons), srfs(names),
                               surf("Red", [(10, 10, 10), colours[0]]), surf("Plastic", [colours[1]])))
reference("lwo_two_surfaces", points, polygons, names, colours)

# No SRFS: one white surface with all polygons.
write("lwo_unnamed", form(pnts(points), pols(polygons)))
reference("lwo_unnamed", points, polygons, [], [(255, 255, 255)])

# An unknown chunk of odd size before the points: its pad byte must be
# skipped for PNTS to be found.
write("lwo_odd_chunk", form(chunk(b"TEXT", b"abc"), pnts(points), pols(polygons[:2])))
reference("lwo_odd_chunk", points, polygons[:2], [], [(255, 255, 255)])

# Fault fixtures.
good = form(pnts(points), pols(polygons))
# A chunk whose size runs past the end of the file.
bad = bytearray(good)
bad[16:20] = struct.pack(">I", 0x7FFFFFF0)
write("lwo_bad_chunk_size", bytes(bad))
# A polygon whose corner count runs past its chunk.
write("lwo_bad_polygon_count", form(pnts(points), chunk(b"POLS", struct.pack(">HHHH", 200, 0, 1, 2))))
# A corner index not below the point count.
write("lwo_bad_index", form(pnts(points), pols([([0, 1, 9], 1)])))
# A chunk header cut off by the end of the file.
write("lwo_bad_cut_header", good + b"POLS\0\0")
