#!/usr/bin/python3
"""DXF fixtures of TDXFModel_test.cpp and their reference values.

Made once with Debian's python3, python3-ezdxf and numpy, in this folder:
    /usr/bin/python3 make_dxf_fixtures.py > dxf_reference.txt
ezdxf writes the drawings dxf_*.dxf; the fault fixtures (dxf_bad_*), which no
writer makes, are written as text here. For each fixture it prints
    faces_<name> n1 n2 ...              faces of each (block, layer) in model order
    triangles_<name> T                  triangles of all faces
    box_<name> minx miny minz maxx maxy maxz
                                        the box after centring and normalising
    normal0_<name> x y z                the first face's normal
Block and layer names are in the test's table. The tests read the files and
the reference; they do not run this script.
"""
import ezdxf
import numpy as np


def face_triangles(face):
    c = np.asarray(face, dtype=float)
    return 2 if len(c) == 4 and not np.array_equal(c[3], c[2]) else 1


def normal(face):
    c = np.asarray(face, dtype=float)
    n = np.cross(c[0] - c[1], c[0] - c[2])
    length = np.linalg.norm(n)
    return n / length if length > 0 else n


def mesh_cells(m, n, vertices, closed_m=False, closed_n=False):
    """The cells of an M x N polygon mesh, vertex (r, c) = element r N + c."""
    v = np.asarray(vertices, dtype=np.float32).astype(float)
    at = lambda r, c: v[r * n + c]
    cells = []
    for r in range(1, m):
        for c in range(1, n):
            cells.append([at(r - 1, c - 1), at(r, c - 1), at(r, c), at(r - 1, c)])
    if closed_m:
        for c in range(1, n):
            cells.append([at(m - 1, c - 1), at(0, c - 1), at(0, c), at(m - 1, c)])
    if closed_n:
        for r in range(1, m):
            cells.append([at(r - 1, n - 1), at(r, n - 1), at(r, 0), at(r - 1, 0)])
    if closed_m and closed_n:
        cells.append([at(m - 1, n - 1), at(0, n - 1), at(0, 0), at(m - 1, 0)])
    return cells


def reference(name, groups):
    """groups: the face lists of each (block, layer) in model order."""
    faces = [f for g in groups for f in g]
    pts = np.concatenate([np.asarray(f, dtype=float) for f in faces])
    lo, hi = pts.min(axis=0), pts.max(axis=0)
    c = (lo + hi) / 2
    e = (hi - lo).max()
    s = 1 / e if e > 0 else 1
    print("faces_%s %s" % (name, " ".join(str(len(g)) for g in groups)))
    print("triangles_%s %d" % (name, sum(face_triangles(f) for f in faces)))
    print("box_%s %s" % (name, " ".join("%.17g" % x for x in np.concatenate([(lo - c) * s, (hi - c) * s]))))
    print("normal0_%s %.17g %.17g %.17g" % (name, *normal(faces[0])))


# 3DFACEs on layers A, B, A: surfaces A1, A3, B2. The second face repeats
# its third corner: a triangle.
a1 = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)]
b2 = [(-2, 0, 0), (2, 0, 0), (2, 1, 0), (2, 1, 0)]
a3 = [(0, 0, 0), (0, 1, 0), (0, 1, 3), (0, 0, 3)]
doc = ezdxf.new("R2000")
msp = doc.modelspace()
for face, layer in ((a1, "A"), (b2, "B"), (a3, "A")):
    msp.add_3dface(face, dxfattribs={"layer": layer})
doc.saveas("dxf_faces.dxf")
reference("dxf_faces", [[a1, a3], [b2]])

# Polygon meshes: M = 3, N = 2 open, closed in M (flags 17), closed in both
# (flags 49), each on its own layer.
grid = [(0, 0, 0), (0, 1, 0.1), (1, 0, 0.2), (1, 1, 0.3), (2, 0, 0.4), (2, 1, 0.5)]
doc = ezdxf.new("R2000")
msp = doc.modelspace()
groups = []
for layer, closed_m, closed_n in (("open", False, False), ("closedM", True, False), ("closedMN", True, True)):
    mesh = msp.add_polymesh(size=(3, 2), dxfattribs={"layer": layer})
    for r in range(3):
        for c in range(2):
            mesh.set_mesh_vertex((r, c), grid[r * 2 + c])
    mesh.close(closed_m, closed_n)
    groups.append(mesh_cells(3, 2, grid, closed_m, closed_n))
doc.saveas("dxf_polymesh.dxf")
reference("dxf_polymesh", groups)

# A block with one face, inserted twice with an attribute: its face appears
# once, at the block's own coordinates, after the face of the ENTITIES.
doc = ezdxf.new("R2000")
block = doc.blocks.new(name="Part")
part = [(5, 5, 5), (6, 5, 5), (6, 6, 5), (6, 6, 5)]
block.add_3dface(part, dxfattribs={"layer": "L"})
block.add_attdef("TAG", (0, 0))
msp = doc.modelspace()
for x in (0, 100):
    ref = msp.add_blockref("Part", (x, 0))
    ref.add_attrib("TAG", "value", (x, 0))
msp.add_3dface(a1, dxfattribs={"layer": "L"})
doc.saveas("dxf_blocks.dxf")
reference("dxf_blocks", [[part], [a1]])

# Layer names outside ASCII: code page 1252 in a drawing of version R2000,
# UTF-8 from R2007 on.
for version in ("R2000", "R2018"):
    doc = ezdxf.new(version)
    doc.layers.add("Ölfilter")
    doc.modelspace().add_3dface(a1, dxfattribs={"layer": "Ölfilter"})
    doc.saveas("dxf_layer_%s.dxf" % version.lower())
    reference("dxf_layer_%s" % version.lower(), [[a1]])


# Fault fixtures, written as text.
def pairs(*items):
    return "".join("%3d\n%s\n" % (code, value) for code, value in items)


def face_entity(layer, corners):
    items = [(0, "3DFACE"), (8, layer)]
    for k, (x, y, z) in enumerate(corners):
        items += [(10 + k, x), (20 + k, y), (30 + k, z)]
    return pairs(*items)


def polyline(flags, counts, vertices, layer="mesh"):
    items = [(0, "POLYLINE"), (8, layer), (66, 1), (10, 0), (20, 0), (30, 0), (70, flags)]
    items += counts
    text = pairs(*items)
    for x, y, z in vertices:
        text += pairs((0, "VERTEX"), (8, layer), (10, x), (20, y), (30, z), (70, 64))
    return text + pairs((0, "SEQEND"))


def drawing(body):
    return pairs((0, "SECTION"), (2, "ENTITIES")) + body + pairs((0, "ENDSEC"), (0, "EOF"))


def write(name, text):
    with open(name + ".dxf", "w", newline="") as f:
        f.write(text)


# M x N far beyond what the file holds (and past 32 bits as a product):
# the mesh is dropped with a warning; the face after it is read.
write("dxf_bad_mesh_huge", drawing(polyline(16, [(71, 100000), (72, 100000)], grid[:4]) + face_entity("A", a1)))
reference("dxf_bad_mesh_huge", [[a1]])
# Counts given N first: the list was sized for M = 0, so cells would lie
# outside it: the mesh is dropped with a warning.
write("dxf_bad_mesh_order", drawing(polyline(16, [(72, 2), (71, 3)], grid) + face_entity("A", a1)))
reference("dxf_bad_mesh_order", [[a1]])
# More VERTEX entities than M x N: the extra coordinates are not written.
write("dxf_bad_mesh_extra", drawing(polyline(16, [(71, 2), (72, 2)], grid)))
reference("dxf_bad_mesh_extra", [mesh_cells(2, 2, grid[:4])])
# A negative count abandons the polyline; an open 3D polyline (flags 8) is
# skipped; the face after them is read.
write("dxf_bad_mesh_negative",
      drawing(polyline(16, [(71, -3), (72, 2)], grid) + polyline(8, [], grid[:3]) + face_entity("A", a1)))
reference("dxf_bad_mesh_negative", [[a1]])
# A line of 255 characters ends the reading there; the face before stays.
write("dxf_bad_long_line", drawing(face_entity("A", a1) + pairs((999, "x" * 255)) + face_entity("B", b2)))
reference("dxf_bad_long_line", [[a1]])
# A 3DFACE cut off by the end of the input keeps the corners it has.
# Here the y and z of the fourth corner are missing: it is (0, 0, 0).
cut = pairs((0, "SECTION"), (2, "ENTITIES")) + face_entity("A", a1)[:-len(pairs((23, 1), (33, 0)))]
write("dxf_bad_cut_face", cut)
reference("dxf_bad_cut_face", [[a1[:3] + [(0, 0, 0)]]])
