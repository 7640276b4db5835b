#!/usr/bin/env python3
"""Spring wrenches for the spring equation tests.

Made with Debian's python3-numpy and python3-scipy
(/usr/bin/python3 spring_reference.py). A spring at rest in the identity
pose (first hinge point at the world frame) whose second body is displaced
by the small rigid motion D = expm of the twist (w; v) (rotation first,
size about 1e-3) holds the state h = logH(D) (the principal logarithm's
twist), or the dual quaternion L = H2L(D): the rotation's quaternion
(w, x, y, z) with w >= 0, then 0.5 * t * q, both scalar first. The twist law
transmits the wrench W = -(K h)^T J, J the derivative of logH(expm(e d) D)
along the twists d at e = 0 (central differences, step 1e-6): the spring's
velocity is a twist in the frame of the hinge point it is attached to, the
frame the wrench is turned from by Adjoint (inverseH (A')).

Lines of spring_reference.csv: "name, twist (6), K (36, row by row),
h (6), L (8), W (6)".
"""
import numpy as np
from scipy.linalg import expm, logm
from scipy.spatial.transform import Rotation


def hat(twist):
    w, v = twist[:3], twist[3:]
    m = np.zeros((4, 4))
    m[:3, :3] = [[0.0, -w[2], w[1]], [w[2], 0.0, -w[0]], [-w[1], w[0], 0.0]]
    m[:3, 3] = v
    return m


def log_h(h):
    m = np.real(logm(h))
    return np.array([m[2, 1], m[0, 2], m[1, 0], m[0, 3], m[1, 3], m[2, 3]])


def quaternion_product(a, b):
    aw, av = a[0], a[1:]
    bw, bv = b[0], b[1:]
    return np.concatenate([[aw * bw - av @ bv], aw * bv + bw * av + np.cross(av, bv)])


def h2l(h):
    x, y, z, w = Rotation.from_matrix(h[:3, :3]).as_quat()
    q = np.array([w, x, y, z])
    if q[0] < 0:
        q = -q
    t = np.concatenate([[0.0], h[:3, 3]])
    return np.concatenate([q, 0.5 * quaternion_product(t, q)])


def jacobian(h):
    step = 1e-6
    j = np.zeros((6, 6))
    for k in range(6):
        d = np.zeros(6)
        d[k] = step
        j[:, k] = (log_h(expm(hat(d)) @ h) - log_h(expm(hat(-d)) @ h)) / (2 * step)
    return j


rng = np.random.default_rng(20261230)
a = rng.normal(size=(6, 6))
stiffness = a @ a.T + 6 * np.eye(6)
cases = {
    "turned_and_moved": np.array([0.3, -0.5, 0.8, 0.6, 0.2, -0.4]) * 1e-3,
    "moved": np.array([0.0, 0.0, 0.0, -0.7, 0.5, 0.9]) * 1e-3,
    "turned": np.array([-0.9, 0.4, 0.1, 0.0, 0.0, 0.0]) * 1e-3,
}
with open("spring_reference.csv", "w") as out:
    for name, twist in cases.items():
        d = expm(hat(twist))
        h = log_h(d)
        wrench = -(stiffness @ h) @ jacobian(d)
        values = list(twist) + list(stiffness.flatten()) + list(h) + list(h2l(d)) + list(wrench)
        out.write(name + "," + ",".join(repr(float(v)) for v in values) + "\n")
