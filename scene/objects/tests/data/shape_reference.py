#!/usr/bin/python3
"""Reference triangles of GLShapeBuilders_test.cpp, from numpy.

Made once with Debian's python3 and numpy:
    /usr/bin/python3 shape_reference.py > shape_reference.txt
Each case of CASES below is one call of a shape builder. For each case the
file holds a line "count_<case> N" and, per triangle in build order, a line
"tri_<case>" followed by 18 numbers: corners 0, 1, 2 (x y z each) and the
normals of corners 0, 1, 2. Texture coordinates are all zero and not listed.
The geometry is written here from its definitions (vectorised where that is
natural), not from the C++ code:
  parallelogram  cells row by row along B; per cell (Q, Q+a, Q+a+b) and
                 (Q, Q+a+b, Q+b), a = A/n, b = B/n
  box            six faces (z0, z1, x1, x0, y0, y1), inner faces with the
                 edges exchanged and the normal negated; side 2 = inner, outer
  disc           rim P(i) = c + (rx cos(a0 + i s), ry sin(a0 + i s), 0);
                 front (c, P(i-1), P(i)) +z, back (c, P(i), P(i-1)) -z
  cylinder       n segments, m stacks; per segment inner then outer pairs;
                 outer normal (cos t cos Z, sin t cos Z, sin Z),
                 Z = atan((r1 - r2) / h); then lower and upper cap discs
The tests read this file and compare with a tolerance; they do not run it.
"""
import numpy as np


def flat(corners, normal):
    c = np.asarray(corners, dtype=float)
    return np.concatenate([c.reshape(9), np.tile(np.asarray(normal, dtype=float), 3)])


def parallelogram(q0, A, B, N, n):
    q0, A, B = (np.asarray(v, dtype=float) for v in (q0, A, B))
    out = []
    if n < 1:
        return out
    a, b = A / n, B / n
    for j in range(n):
        for i in range(n):
            q = q0 + i * a + j * b
            out.append(flat([q, q + a, q + a + b], N))
            out.append(flat([q, q + a + b, q + b], N))
    return out


def box(pos, size, side, placement, n):
    size = np.asarray(size, dtype=float)
    half = size / 2
    centre = np.asarray(pos, dtype=float).copy()
    if placement == 0:
        centre[2] = half[2]
    elif placement == 1:
        centre = half.copy()
    lo, hi = centre - half, centre + half
    sx, sy, sz = size
    ex, ey, ez = np.eye(3)
    faces = [
        (lo, sy * ey, sx * ex, -ez),
        ([lo[0], lo[1], hi[2]], sx * ex, sy * ey, ez),
        ([hi[0], lo[1], lo[2]], sy * ey, sz * ez, ex),
        (lo, sz * ez, sy * ey, -ex),
        (lo, sx * ex, sz * ez, -ey),
        ([lo[0], hi[1], lo[2]], sz * ez, sx * ex, ey),
    ]
    out = []
    if side in (1, 2):
        for o, A, B, N in faces:
            out += parallelogram(o, B, A, -np.asarray(N), n)
    if side in (0, 2):
        for o, A, B, N in faces:
            out += parallelogram(o, A, B, N, n)
    return out


def disc_at(c, a0, a1, rx, ry, n, side):
    out = []
    if n < 1:
        return out
    c = np.asarray(c, dtype=float)
    t = a0 + np.arange(n + 1) * ((a1 - a0) / n)
    rim = np.stack([c[0] + rx * np.cos(t), c[1] + ry * np.sin(t), np.full(n + 1, c[2])], axis=1)
    if side in (0, 2):
        out += [flat([c, rim[i - 1], rim[i]], [0, 0, 1]) for i in range(1, n + 1)]
    if side in (1, 2):
        out += [flat([c, rim[i], rim[i - 1]], [0, 0, -1]) for i in range(1, n + 1)]
    return out


def cylinder(r1, r2, n, m, h, lower, upper, mode, centred):
    if h <= 0:
        return []
    if lower and upper:
        inner, outer = mode in (1, 2), mode not in (1,)
    else:
        inner, outer = True, True
    z0 = -h / 2 if centred else 0.0
    z1 = z0 + h
    slope = np.arctan((r1 - r2) / h)

    def normal(t):
        return np.array([np.cos(t) * np.cos(slope), np.sin(t) * np.cos(slope), np.sin(slope)])

    def point(t, i):
        r = r1 + (r2 - r1) * i / m
        return np.array([r * np.cos(t), r * np.sin(t), z0 + i * h / m])

    out = []
    if n > 0 and m > 0:
        s = 2 * np.pi / n
        for k in range(1, n + 1):
            a, b = (k - 1) * s, k * s
            na, nb = normal(a), normal(b)
            if inner:
                for i in range(m):
                    A0, A1, B0, B1 = point(a, i), point(a, i + 1), point(b, i), point(b, i + 1)
                    out.append(np.concatenate([A0, B1, B0, -na, -nb, -nb]))
                    out.append(np.concatenate([A0, A1, B1, -na, -na, -nb]))
            if outer:
                for i in range(m):
                    A0, A1, B0, B1 = point(a, i), point(a, i + 1), point(b, i), point(b, i + 1)
                    out.append(np.concatenate([A0, B0, B1, na, nb, nb]))
                    out.append(np.concatenate([A0, B1, A1, na, nb, na]))
    both = inner and outer
    if lower:
        out += disc_at([0, 0, z0], 0, 2 * np.pi, r1, r1, n, 2 if both else (1 if outer else 0))
    if upper:
        out += disc_at([0, 0, z1], 0, 2 * np.pi, r2, r2, n, 2 if both else (0 if outer else 1))
    return out


CASES = [
    ("square_unit_2", parallelogram([0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1], 2)),
    ("square_skew_3", parallelogram([1, 2, 3], [2, 0, 1], [0, 3, -1], [-1, 2, 6], 3)),
    ("square_none", parallelogram([0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1], 0)),
    ("box_outer_p1", box([10, 20, 30], [2, 4, 6], 0, 1, 1)),
    ("box_inner_p0", box([10, 20, 30], [2, 4, 6], 1, 0, 1)),
    ("box_both_p2", box([10, 20, 30], [2, 4, 6], 2, 2, 1)),
    ("box_both_n2", box([-1, 0.5, 2], [1, 1.5, 0.5], 2, 7, 2)),
    ("box_none_n0", box([0, 0, 0], [1, 1, 1], 2, 2, 0)),
    ("disc_front", disc_at([0, 0, 0], 0, np.pi / 2, 2, 1, 2, 0)),
    ("disc_back", disc_at([0, 0, 0], 0, np.pi / 2, 2, 1, 2, 1)),
    ("disc_both", disc_at([0, 0, 0], 0, np.pi / 2, 2, 1, 2, 2)),
    ("disc_full_8", disc_at([0, 0, 0], 0, 2 * np.pi, 1.5, 1.5, 8, 0)),
    ("disc_at_sector", disc_at([1, -2, 0.5], 0.3, 2.5, 0.75, 1.25, 5, 2)),
    ("cyl_closed_outer", cylinder(1, 1, 16, 4, 2, 1, 1, 0, 0)),
    ("cyl_closed_inner", cylinder(1, 1, 8, 2, 2, 1, 1, 1, 1)),
    ("cyl_closed_both", cylinder(0.5, 0.5, 6, 1, 1, 1, 1, 2, 1)),
    ("cyl_open_lower", cylinder(1, 1, 6, 2, 3, 0, 1, 0, 0)),
    ("cyl_open_both", cylinder(1, 1, 5, 3, 2, 0, 0, 0, 1)),
    ("cone_centred", cylinder(1, 0, 12, 2, 2, 1, 1, 0, 1)),
    ("truncated_cone", cylinder(2, 0.5, 6, 3, 3, 1, 1, 5, 0)),
    ("cyl_flat", cylinder(1, 1, 8, 2, 0, 1, 1, 0, 0)),
]

if __name__ == "__main__":
    for name, triangles in CASES:
        print("count_%s %d" % (name, len(triangles)))
        for t in triangles:
            print("tri_%s %s" % (name, " ".join("%.17g" % v for v in t)))
