#!/usr/bin/python3
"""STL fixtures of GLSTL3DReader_test.cpp and their reference values.

Made once with Debian's python3 (struct) and numpy, in this folder:
    /usr/bin/python3 make_stl_fixtures.py > stl_reference.txt
It writes the files stl_*.stl and prints, per readable fixture, the lines
    facets_<name> N                     facets the reader must deliver
    box_<name> minx miny minz maxx maxy maxz
                                        the box after centring and normalising
    normal0_<name> x y z                the first facet's normal
The fault fixtures (stl_bad_*) must be refused: their expected errors are in
the test's table. The tests read the files and the reference; they do not
run this script.
"""
import struct

import numpy as np

TETRA = np.array([[0, 0, 0], [2, 0, 0], [0, 1, 0], [0, 0, 4]], dtype=float)
TETRA_FACES = [(0, 2, 1), (0, 1, 3), (1, 2, 3), (0, 3, 2)]


def facet_list(points, faces):
    out = []
    for a, b, c in faces:
        p = points[[a, b, c]]
        n = np.cross(p[1] - p[0], p[2] - p[0])
        out.append((n / np.linalg.norm(n), p))
    return out


def text_stl(facets, name="part", quads=(), header=None):
    lines = ["solid %s" % name if header is None else header]
    for normal, p in facets:
        lines.append("  facet normal %.9g %.9g %.9g" % tuple(normal))
        lines.append("    outer loop")
        for v in p:
            lines.append("      vertex %.9g %.9g %.9g" % tuple(v))
        lines.append("    endloop")
        lines.append("  endfacet")
    for normal, p in quads:
        lines.append("facet normal %.9g %.9g %.9g" % tuple(normal))
        lines.append("outer loop")
        for v in p:
            lines.append("vertex %.9g %.9g %.9g" % tuple(v))
        lines.append("endloop")
        lines.append("endfacet")
    lines.append("endsolid %s" % name)
    return ("\r\n".join(lines) + "\r\n").encode()


def binary_stl(facets, header=b"binary fixture", count=None, zero_normals=False):
    out = header.ljust(80, b" ")[:80]
    out += struct.pack("<I", len(facets) if count is None else count)
    for normal, p in facets:
        n = (0.0, 0.0, 0.0) if zero_normals else tuple(normal)
        out += struct.pack("<3f", *n)
        for v in p:
            out += struct.pack("<3f", *v)
        out += b"\0\0"
    return out


def reference(name, triangles, first_normal):
    v = np.concatenate([p for _, p in triangles]).astype(np.float32).astype(float)
    lo, hi = v.min(axis=0), v.max(axis=0)
    c = (lo + hi) / 2
    lo, hi = lo - c, hi - c
    e = (hi - lo).max()
    lo, hi = lo / e, hi / e
    print("facets_%s %d" % (name, len(triangles)))
    print("box_%s %s" % (name, " ".join("%.17g" % x for x in np.concatenate([lo, hi]))))
    print("normal0_%s %s" % (name, " ".join("%.17g" % x for x in first_normal)))


def write(name, data):
    with open(name + ".stl", "wb") as f:
        f.write(data)


tetra = facet_list(TETRA, TETRA_FACES)
quad = np.array([[0, 0, 0], [1, 0, 0], [1, 1, 0], [0, 1, 0]], dtype=float)

write("stl_text", text_stl(tetra))
reference("stl_text", tetra, tetra[0][0])

# A four-corner facet becomes (p1, p2, p3) and (p1, p3, p4).
write("stl_text_quad", text_stl(tetra[:1], quads=[(np.array([0, 0, 1.0]), quad)]))
quad_tris = tetra[:1] + [(None, quad[[0, 1, 2]]), (None, quad[[0, 2, 3]])]
reference("stl_text_quad", quad_tris, tetra[0][0])

write("stl_binary", binary_stl(tetra))
reference("stl_binary", tetra, np.float32(tetra[0][0]).astype(float))

# Binary with zero normals: the reader computes them from the corners.
write("stl_binary_zero_normals", binary_stl(tetra, zero_normals=True))
p = tetra[0][1].astype(np.float32).astype(float)
n = np.cross(p[1] - p[0], p[2] - p[0])
reference("stl_binary_zero_normals", tetra, n / np.linalg.norm(n))

# A binary file whose header starts with "solid": read as binary.
write("stl_binary_solid_header", binary_stl(tetra, header=b"solid exported by a modeller"))
reference("stl_binary_solid_header", tetra, np.float32(tetra[0][0]).astype(float))

# First word "solid", second "binary": binary.
write("stl_binary_solid_binary", binary_stl(tetra, header=b"solid binary"))
reference("stl_binary_solid_binary", tetra, np.float32(tetra[0][0]).astype(float))

# A solid without a name: the header line is "solid" alone (or with a blank
# after it), and the facets start on the next line. Line feeds only, and
# upper-case words, as some exporters write them.
write("stl_text_nameless", text_stl(tetra).replace(b"\r\n", b"\n").replace(b"solid part\n", b"solid\n", 1))
reference("stl_text_nameless", tetra, tetra[0][0])
write("stl_text_nameless_blank", text_stl(tetra, header="SOLID ").upper())
reference("stl_text_nameless_blank", tetra, tetra[0][0])

# Fault fixtures.
# A facet count far beyond the records (0xFFFFFFFF, negative as a signed
# number): refused before anything is allocated.
write("stl_bad_huge_count", binary_stl(tetra, count=0xFFFFFFFF))
# A count of 5 with four records: the file is shorter than it says.
write("stl_bad_short", binary_stl(tetra, count=5))
# Shorter than header and count.
write("stl_bad_tiny", b"\x01\x02\x03")
# A text file that ends within its first line.
write("stl_bad_header_only", b"solid lonely")
# A text file whose facet breaks off: the whole facets before it stay.
broken = text_stl(tetra[:2]).replace(b"endsolid part\r\n", b"facet normal 0 0 1\r\nouter loop\r\nvertex 1 2")
write("stl_text_broken", broken)
reference("stl_text_broken", tetra[:2], tetra[0][0])
