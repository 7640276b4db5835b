#!/usr/bin/python3
"""Reference texture coordinates of GLMesh_test.cpp, from numpy.

Made once with Debian's python3 and numpy:
    /usr/bin/python3 texture_reference.py > texture_reference.txt
Each case projects the triangles of TRIANGLES (or of its own list) around a
centre with a wrap style (0 planar, 1 cylindrical, 2 spherical), the wrap
axes y and z (as the mesh holds them), the origins and the texture scale:
    axes     Z = z, Y = -y (planar) or y, X = Y x Z, not normalised
    d        (vertex - centre) * scale,  p = (X.d, Y.d, Z.d)
    planar   u = p.x + xo, v = p.y + yo
    others   q = p / |p|; u = 0 on the axis (q.x^2 + q.y^2 < 1e-8), else
             u = angle(q.x, q.y) / 2 pi - 0.25 + xo with the angle in [0, 2 pi)
             cylindrical v = yo - p.z; spherical v = yo + 0.5 - (pi - acos q.z) / pi
    seam     the second and third u move by 1 towards the first when they
             lie more than 0.5 away from it
Each line: "uv_<case>" and u0 v0 u1 v1 u2 v2 of one triangle, in order.
The tests read this file and compare with a tolerance; they do not run it.
"""
import numpy as np

TRIANGLES = np.array([
    [[1.5, 2.0, 3.0], [1.0, 2.5, 3.5], [0.2, 1.1, 2.7]],
    [[2.0, 2.0, 3.0], [1.0, 3.0, 3.0], [0.0, 2.0, 3.0]],
    [[1.0, 2.0, 5.0], [1.0, 1.0, 3.0], [1.3, 2.4, 1.0]],  # the first corner on the z axis
])
CENTRE = np.array([1.0, 2.0, 3.0])


def ring(angles, radius=1.0, z=0.0):
    return np.array([[radius * np.cos(a), radius * np.sin(a), z] for a in angles])


# Cylindrical seam: angles whose u (with xo = 0.25) are 0.95, 0.05, 0.9.
SEAM = np.array([ring([1.9 * np.pi, 0.1 * np.pi, 1.8 * np.pi], 1.0, 0.5) + CENTRE])


def project(triangles, style, y, z, xo=0.5, yo=0.5, scale=1.0, centre=CENTRE):
    y, z = np.asarray(y, dtype=float), np.asarray(z, dtype=float)
    Y = -y if style == 0 else y
    X = np.cross(Y, z)
    rows = []
    for tri in triangles:
        uv = []
        for vertex in tri:
            d = vertex - centre
            if scale != 1:
                d = d * scale
            p = np.array([X @ d, Y @ d, z @ d])
            if style == 0:
                uv.append((p[0] + xo, p[1] + yo))
                continue
            n = np.linalg.norm(p)
            q = p / n if n > 0 else p
            r2 = q[0] ** 2 + q[1] ** 2
            u = 0.0 if r2 < 1e-8 else np.mod(np.arctan2(q[1], q[0]), 2 * np.pi) / (2 * np.pi) - 0.25 + xo
            v = yo - p[2] if style == 1 else yo + 0.5 - (np.pi - np.arccos(np.clip(q[2], -1, 1))) / np.pi
            uv.append((u, v))
        if style != 0:
            u0 = uv[0][0]
            for k in (1, 2):
                u, v = uv[k]
                if u0 - u > 0.5:
                    u += 1
                elif u0 - u < -0.5:
                    u -= 1
                uv[k] = (u, v)
        rows.append([c for pair in uv for c in pair])
    return rows


CASES = [
    ("planar_default", project(TRIANGLES, 0, [0, 1, 0], [0, 0, 1])),
    ("planar_axes", project(TRIANGLES, 0, [0, 0, 1], [1, 0, 0], 0.25, 0.75, 2.0)),
    ("cylindrical_default", project(TRIANGLES, 1, [0, 1, 0], [0, 0, 1])),
    ("cylindrical_axes", project(TRIANGLES, 1, [1, 0, 0], [0, 1, 0], 0.1, 0.2, 0.5)),
    ("spherical_default", project(TRIANGLES, 2, [0, 1, 0], [0, 0, 1])),
    ("cylindrical_seam", project(SEAM, 1, [0, 1, 0], [0, 0, 1], 0.25)),
    ("spherical_seam", project(SEAM, 2, [0, 1, 0], [0, 0, 1], 0.25)),
]

if __name__ == "__main__":
    for name, rows in CASES:
        for row in rows:
            print("uv_%s %s" % (name, " ".join("%.17g" % v for v in row)))
