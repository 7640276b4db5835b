#!/usr/bin/python3
"""Writes the STL fixtures of the collision library's mesh reader and
stl_expected.txt, the result each one must give: one line per file with its
name, the reader's answer, the number of triangles and the first triangle's
normal (0 0 0 when there is none). The expected values are worked out here
from the bytes written (the binary counts with Python's struct), not by the
reader. Run once with Debian's python3:

    /usr/bin/python3 make_stl_fixtures.py

The C++ tests read the files and the table; they never run this script."""
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))
expected = []


def write(name, data, answer, triangles, normal=(0, 0, 0)):
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
    expected.append("%s %d %d %r %r %r" % (name, answer, triangles, float(normal[0]), float(normal[1]),
                                          float(normal[2])))


def record(normal, a, b, c):
    return struct.pack("<12fH", *normal, *a, *b, *c, 0)


def binary(header, count, records, trailing=b""):
    header = header.ljust(80, b" ")[:80]
    return header + struct.pack("<i", count) + b"".join(records) + trailing


def facet(normal, *corners):
    text = "facet normal %g %g %g\n outer loop\n" % normal
    for c in corners:
        text += "  vertex %g %g %g\n" % c
    return text + " endloop\nendfacet\n"


tri = [((0, 0, 1), (0, 0, 0), (1, 0, 0), (0, 1, 0)),
       ((0, 0, -1), (0, 0, 0), (0, 1, 0), (1, 0, 0)),
       ((1, 0, 0), (1, 0, 0), (1, 1, 0), (1, 0, 1))]
records7 = [record(*tri[k % 3]) for k in range(7)]

# Text in capitals: the first word is compared without case.
write("text_capitals.stl", ("SOLID part\n" + facet(*tri[0]) + facet(*tri[1]) + "ENDSOLID part\n").encode(),
      1, 2, tri[0][0])
# "solid binary" is read as binary.
write("solid_binary.stl", binary(b"solid binary", 3, [record(*t) for t in tri]), 1, 3, tri[0][0])
# A binary file whose header starts with "solid" and ends its line: the text
# reading finds no facet and falls back to the binary reading.
write("binary_solid_header_line.stl", binary(b"solid part\n", 2, records7[:2]), 1, 2, tri[0][0])
# The same without any line end in the file: read as binary as well.
write("binary_solid_header.stl", binary(b"solid part", 2, records7[:2]), 1, 2, tri[0][0])
# A malformed first facet: the binary reading of the same bytes.
bad = ("solid part\nfacet normal 0 0 1\n outer lopp\n" + " " * 200).encode()
count = struct.unpack("<i", bad[80:84])[0]
write("text_bad_first_facet.stl", bad, 1, max(0, min(count, (len(bad) - 84) // 50)),
      struct.unpack("<3f", bad[84:96]))
# A count of 10 over 7 records gives 7; 100 trailing bytes change nothing.
write("count10_over7.stl", binary(b"count ten", 10, records7), 1, 7, tri[0][0])
write("trailing100.stl", binary(b"trailing", 7, records7, b"\x01" * 100), 1, 7, tri[0][0])
# A negative count reads none.
write("negative_count.stl", binary(b"negative", -1, records7[:2]), 1, 0)
# A zero normal becomes the unit normal of the corners.
write("zero_normal.stl", binary(b"zero", 1, [record((0, 0, 0), (0, 0, 0), (1, 0, 0), (0, 1, 0))]), 1, 1,
      (0, 0, 1))
# A four-corner facet gives two triangles.
write("text_quad.stl", ("solid quad\n" + facet((0, 0, 1), (0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0))
                        + "endsolid quad\n").encode(), 1, 2, (0, 0, 1))
# A broken second facet is dropped whole.
write("text_broken_second.stl", ("solid b\n" + facet(*tri[0]) + "facet normal 0 0 1\n outer loop\n"
                                 "  vertex 0 0 0\n  vertex 1 0\n").encode(), 1, 1, tri[0][0])
# Shorter than a binary header and not text: nothing.
write("short.stl", b"\x00" * 50, 0, 0)
# A text file that ends with its first line: nothing.
write("solid_only.stl", b"solid name\n", 0, 0)

# A closed cube of 12 triangles over 8 corners, for the convex hull.
corners = [(x, y, z) for x in (0, 1) for y in (0, 1) for z in (0, 1)]
faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
text = "solid cube\n"
for f in faces:
    a, b, c, d = (corners[i] for i in f)
    text += facet((0, 0, 0), a, b, c) + facet((0, 0, 0), a, c, d)
write("cube.stl", (text + "endsolid cube\n").encode(), 1, 12)

with open(os.path.join(here, "stl_expected.txt"), "w") as f:
    f.write("\n".join(expected) + "\n")
