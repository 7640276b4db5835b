#!/usr/bin/env python3
"""Reference values for the rotation function library, from scipy:
Euler sequences (Rotation.from_euler / as_euler), the matrix exponential and
logarithm of twists (scipy.linalg.expm / logm), and the quaternion rate
equation of generated free joints integrated for a constant angular
velocity. Run from this folder: python3 rotations.py > rotations.txt"""
import numpy as np
from scipy.integrate import solve_ivp
from scipy.linalg import expm, logm
from scipy.spatial.transform import Rotation

rng = np.random.default_rng(20261217)


def row(*values):
    return " ".join(repr(float(v)) for v in np.concatenate([np.ravel(v) for v in values]))


def hat(w):
    return np.array([[0, -w[2], w[1]], [w[2], 0, -w[0]], [-w[1], w[0], 0]])


def twist_matrix(t):
    m = np.zeros((4, 4))
    m[:3, :3] = hat(t[:3])
    m[:3, 3] = t[3:]
    return m


# Euler sequences about rotating axes, away from the singularities.
angles = [[0.3, -0.5, 1.1], [-2.9, 1.2, 3.0], [1.0, -1.4, -0.2], [0.0, 0.0, 0.0], [3.1, 0.01, -3.1]]
angles += list(rng.uniform([-np.pi, -1.5, -np.pi], [np.pi, 1.5, np.pi], size=(10, 3)))
for sequence in ("XYZ", "YXZ", "ZXY", "YZX", "XZY"):
    for a in angles:
        r = Rotation.from_euler(sequence, a)
        print("euler", sequence, row(a, r.as_matrix(), r.as_euler(sequence)))

# Twists: exponential, and the principal logarithm of rigid transformations
# with rotation angles up to near a half turn.
for i in range(12):
    axis = rng.normal(size=3)
    axis /= np.linalg.norm(axis)
    angle = [0.0, 1e-7, 0.4, 1.5, 2.5, 3.0, 3.1, 3.14, 0.9, 2.0, 1e-3, 3.141][i]
    t = np.concatenate([axis * angle, rng.normal(scale=2.0, size=3)])
    h = expm(twist_matrix(t))
    print("exp", row(t, h[:3, :]))
    log = np.real(logm(h))
    print("log", row(h[:3, :], [log[2, 1], log[0, 2], log[1, 0]], log[:3, 3]))

# The quaternion (x, y, z, w) of a free joint integrated with
# q' = 0.5 * Omega(v) * q for a constant v, and the rotation exp(T [v]).
def omega(v):
    a, b, c = v
    return np.array([[0, -c, b, -a], [c, 0, -a, -b], [-b, a, 0, -c], [a, b, c, 0]])


for i in range(4):
    q0 = rng.normal(size=4)
    q0 /= np.linalg.norm(q0)
    v = rng.normal(size=3)
    T = 2.0
    sol = solve_ivp(lambda t, q: 0.5 * omega(v) @ q, (0, T), q0, method="DOP853", rtol=1e-13, atol=1e-15)
    print("quat", row(q0, v, [T], sol.y[:, -1], expm(T * hat(v))))

# Twists where the rotation angle makes the closed forms lose digits: small
# angles, where 1 - cos cancels, and angles within a hair of a half turn,
# where the arc cosine of the trace does. The twist and scipy's exponential.
edge = np.random.default_rng(20261231)
for angle in [1.05e-4, 2e-4, 5e-4, 1e-3, 3e-3, 1e-2, np.pi - 1e-5, np.pi - 1e-7, np.pi - 1e-8, np.pi - 1e-9,
              np.pi - 1e-10, np.pi - 1e-11]:
    axis = edge.normal(size=3)
    axis /= np.linalg.norm(axis)
    t = np.concatenate([axis * angle, edge.normal(scale=2.0, size=3)])
    print("edge", row(t, expm(twist_matrix(t))[:3, :]))

# Euler sequences within a hair of gimbal lock (second angle near +-pi/2),
# where the first and third angle are each poorly fixed but the rotation is
# not: the sequence, the angles and scipy's matrix.
lock = np.random.default_rng(20261232)
for sequence in ("XYZ", "YXZ", "ZXY", "YZX", "XZY"):
    for second in [np.pi / 2 - 1e-7, np.pi / 2 - 1e-6, np.pi / 2 - 1.8e-6, -np.pi / 2 + 5e-7, -np.pi / 2 + 1e-9]:
        a = [lock.uniform(-np.pi, np.pi), second, lock.uniform(-np.pi, np.pi)]
        print("lock", sequence, row(a, Rotation.from_euler(sequence, a).as_matrix()))
