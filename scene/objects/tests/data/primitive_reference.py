#!/usr/bin/python3
"""Reference triangles of the primitives (GLPrimitiveShapes_test.cpp), from
numpy.

Made once with Debian's python3 and numpy:
    /usr/bin/python3 primitive_reference.py > primitive_reference.txt
Each case below is one primitive with its parameters. For each case the file
holds a line "count_<case> N" and, per triangle in build order, a line
"tri_<case>" followed by 24 numbers: corners 0, 1, 2 (x y z each), the
normals of corners 0, 1, 2 and the texture coordinates of corners 0, 1, 2
(u v each; zero except for the sphere).
The cylinder, block and circle use the builders' definitions of
shape_reference.py with the primitives' own arguments:
  cylinder  4 stacks; side from -h/2 (centred) or 0
  block     BuildBox at the origin with sizes (a, a, a), side 2 with the
            inner faces else 0, placement 0 bottom, 1 corner, 2 centre
  circle    disc sector, side 2 with the back face else 0
The sphere is written here from its definition: diameter 1, polar axis y,
direction N(t, p) = (cos p cos t, sin p, cos p sin t); m = |Accuracy| made
even towards zero; m/2 latitude bands p_j = p1 + j (p2 - p1) / (m/2),
longitudes t_k = t1 + k (t2 - t1) / m; lower point L_k (t_k, p_j), texture
(k/m, 2j/m), upper point U_k (t_k, p_j+1), texture (k/m, (2j+2)/m). The
inner side (modes 1, 2) runs the bands upwards with k increasing and normal
-N; the outer side (modes 0, 2) then runs the bands downwards with k
decreasing and normal +N. Consecutive traversal positions i, i+1 give
(L_i, U_i+1, U_i) and (L_i, L_i+1, U_i+1).
The tests read this file and compare with a tolerance; they do not run it.
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shape_reference import box, cylinder, disc_at  # noqa: E402

ZERO_UV = np.zeros(6)


def with_uv(triangles, uv=None):
    return [np.concatenate([t, ZERO_UV if uv is None else uv[i]]) for i, t in enumerate(triangles)]


def prim_cylinder(n, r1, r2, h, lower, upper, centred, mode):
    return with_uv(cylinder(r1, r2, n, 4, h, lower, upper, mode, centred))


def prim_block(a, placement, cells, inner):
    return with_uv(box([0, 0, 0], [a, a, a], 2 if inner else 0, placement, cells))


def prim_circle(n, r, a0, a1, both):
    return with_uv(disc_at([0, 0, 0], a0, a1, r, r, n, 2 if both else 0))


def direction(t, p):
    return np.array([np.cos(p) * np.cos(t), np.sin(p), np.cos(p) * np.sin(t)])


def prim_sphere(accuracy, mode, t1=0.0, t2=2 * np.pi, p1=-np.pi / 2, p2=np.pi / 2):
    m = (abs(accuracy) // 2) * 2
    r = 0.5
    if m <= 3:
        return []
    bands = m // 2
    lat = [p1 + j * (p2 - p1) / bands for j in range(bands + 1)]
    lon = [t1 + k * (t2 - t1) / m for k in range(m + 1)]
    out = []

    def band(j, ks, sign):
        for a, b in zip(ks[:-1], ks[1:]):
            L = [(lon[k], lat[j], (k / m, 2 * j / m)) for k in (a, b)]
            U = [(lon[k], lat[j + 1], (k / m, (2 * j + 2) / m)) for k in (a, b)]
            for tri in ((L[0], U[1], U[0]), (L[0], L[1], U[1])):
                corners = [r * direction(t, p) for t, p, _ in tri]
                normals = [sign * direction(t, p) for t, p, _ in tri]
                uvs = [uv for _, _, uv in tri]
                out.append(np.concatenate(corners + normals + [np.asarray(u, dtype=float) for u in uvs]))

    if mode in (1, 2):
        for j in range(bands):
            band(j, list(range(m + 1)), -1.0)
    if mode in (0, 2):
        for j in reversed(range(bands)):
            band(j, list(range(m, -1, -1)), 1.0)
    return out


CASES = [
    ("cylinder_default", prim_cylinder(16, 0.5, 0.5, 1.0, 1, 1, 1, 0)),
    ("cone_older", prim_cylinder(7, 0.8, 0.0, 2.5, 1, 1, 0, 0)),
    ("cylinder_open_lower", prim_cylinder(5, 1.0, 1.0, 2.0, 0, 1, 1, 0)),
    ("cylinder_inner", prim_cylinder(6, 0.3, 0.6, 1.5, 1, 1, 0, 1)),
    ("block_centre", prim_block(1.0, 2, 2, True)),
    ("block_corner", prim_block(2.0, 1, 2, False)),
    ("block_bottom", prim_block(0.5, 0, 1, True)),
    ("circle_default", prim_circle(16, 0.5, 0.0, 2 * np.pi, True)),
    ("circle_sector", prim_circle(3, 1.25, 0.0, np.pi / 2, False)),
    ("circle_backwards", prim_circle(4, 0.75, np.pi, 0.25, False)),
    ("sphere_outer", prim_sphere(12, 0)),
    ("sphere_odd_both", prim_sphere(-9, 2)),
    ("sphere_inner", prim_sphere(6, 1)),
    ("sphere_cut", prim_sphere(8, 0, 0.5, 4.0, -0.3, 1.2)),
]

if __name__ == "__main__":
    for name, triangles in CASES:
        print("count_%s %d" % (name, len(triangles)))
        for t in triangles:
            print("tri_%s %s" % (name, " ".join("%.15g" % v for v in t)))
