#!/usr/bin/env python3
"""Adjoint matrices of random rigid transformations.

Made with Debian's python3-numpy (/usr/bin/python3 adjoint_reference.py).
Each case draws a random rotation R (the Q of a QR decomposition of a random
3 x 3 matrix, its determinant made +1) and a random position p, and writes
the 6 x 6 adjoint [[R, 0], [skew(p) R, R]] of H = [R p; 0 1]. Each line of
adjoint_reference.csv is "name, H (12, rows 0 to 2 of the 4 x 4 matrix, row
by row), adjoint (36, row by row)". The C++ test builds H as a 4 x 4 and as a
3 x 4 matrix and compares AdjointMatrix with 1e-12.
"""
import numpy as np


def skew(v):
    return np.array([[0.0, -v[2], v[1]], [v[2], 0.0, -v[0]], [-v[1], v[0], 0.0]])


def random_rotation(rng):
    q, r = np.linalg.qr(rng.normal(size=(3, 3)))
    q = q @ np.diag(np.sign(np.diag(r)))
    if np.linalg.det(q) < 0:
        q[:, 0] = -q[:, 0]
    return q


rng = np.random.default_rng(20261228)
with open("adjoint_reference.csv", "w") as out:
    for n in range(8):
        r = random_rotation(rng)
        p = rng.uniform(-3.0, 3.0, size=3)
        h = np.hstack([r, p.reshape(3, 1)])
        a = np.zeros((6, 6))
        a[:3, :3] = r
        a[3:, 3:] = r
        a[3:, :3] = skew(p) @ r
        values = list(h.flatten()) + list(a.flatten())
        out.write("random%d," % n + ",".join(repr(float(v)) for v in values) + "\n")
