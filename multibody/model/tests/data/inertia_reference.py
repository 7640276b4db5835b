#!/usr/bin/env python3
"""Spatial inertias carried from a centre-of-mass frame into the body frame.

Made with Debian's python3-numpy (/usr/bin/python3 inertia_reference.py).
For each case the centre-of-mass frame H = [R p; 0 1] and the diagonal
M = diag(Ixx, Iyy, Izz, m, m, m) (rotations first) give the body-frame
inertia A^T M A, A the 6 x 6 adjoint [[Q, 0], [skew(q) Q, Q]] of the inverse
[Q q] = [R^T, -R^T p], which carries a body-frame twist into the
centre-of-mass frame; the script checks it against the textbook form
[[Rc J Rc^T + m (p.p I - p p^T), m skew(p)], [-m skew(p), m I]] with Rc = R.
Each line of inertia_reference.csv is
"name, R (9, row by row), p (3), Ixx, Iyy, Izz, m, A^T M A (36, row by row)".
The C++ test builds the same data in InertiaData and compares with 1e-12.
"""
import numpy as np


def rotation(axis, angle):
    axis = np.asarray(axis, dtype=float)
    axis = axis / np.linalg.norm(axis)
    k = skew(axis)
    return np.eye(3) + np.sin(angle) * k + (1 - np.cos(angle)) * k @ k


def skew(v):
    return np.array([[0.0, -v[2], v[1]], [v[2], 0.0, -v[0]], [-v[1], v[0], 0.0]])


def adjoint(r, p):
    a = np.zeros((6, 6))
    a[:3, :3] = r
    a[3:, 3:] = r
    a[3:, :3] = skew(p) @ r
    return a


cases = {
    "offset_z": (np.eye(3), [0.0, 0.0, 0.5], [0.2, 0.3, 0.4, 2.0]),
    "rotated_offset": (rotation([0.0, 0.0, 1.0], np.pi / 6) @ rotation([1.0, 0.0, 0.0], np.pi / 4),
                       [0.1, -0.2, 0.3], [0.5, 0.7, 0.9, 3.0]),
    "tilted_axis": (rotation([1.0, 2.0, -0.5], 1.3), [-0.4, 0.25, 0.05], [0.05, 0.02, 0.08, 0.7]),
}

with open("inertia_reference.csv", "w") as out:
    for name, (r, p, (ixx, iyy, izz, m)) in cases.items():
        p = np.asarray(p)
        q_rot = r.T
        q_pos = -r.T @ p
        a = adjoint(q_rot, q_pos)
        inertia = a.T @ np.diag([ixx, iyy, izz, m, m, m]) @ a
        textbook = np.zeros((6, 6))
        textbook[:3, :3] = r @ np.diag([ixx, iyy, izz]) @ r.T + m * (p @ p * np.eye(3) - np.outer(p, p))
        textbook[:3, 3:] = m * skew(p)
        textbook[3:, :3] = -m * skew(p)
        textbook[3:, 3:] = m * np.eye(3)
        assert np.allclose(inertia, textbook, atol=1e-14)
        values = list(r.flatten()) + list(p) + [ixx, iyy, izz, m] + list(inertia.flatten())
        out.write(name + "," + ",".join(repr(float(v)) for v in values) + "\n")
