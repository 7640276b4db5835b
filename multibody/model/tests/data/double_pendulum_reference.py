#!/usr/bin/python3
"""Lagrangian reference of the double pendulum of the generator tests.

Made with Debian's python3-sympy (/usr/bin/python3 double_pendulum_reference.py),
written to double_pendulum_reference.csv beside this script.

The pendulum: the body Base fixed to the world at the identity; Upper hangs
from Base by the rotation joint Hinge1, Lower from Upper by Hinge2. A joint
turns its second hinge point's frame against its first one about the axis
(0 x, 1 y, 2 z) of the first by the joint angle q, so a body's frame is

    H_child(q) = H_parent * P_first * Rot(axis, q) * inverse(P_second)

with P the hinge points' frames in their bodies' frames. Each body's mass
sits in its centre-of-mass frame C (in the body's frame) with the principal
moments Ixx, Iyy, Izz about its axes. From the kinetic energy
T = sum 1/2 m |p'|^2 + 1/2 w_c^T diag(I) w_c (p the centre of mass, w_c the
angular velocity in the centre-of-mass frame) and the potential energy
V = -sum m g . p:

- the mass matrix M = d2T / dv2,
- the generalised gravity forces Q = -dV/dq,
- the generalised momentum P = M v and its rate
  PDot = d/dt dL/dv = dL/dq = dT/dq + Q (Euler-Lagrange, no other forces).

Lines of the CSV (numbers with 17 significant digits, matrices row by row):
- "body, name, R (9), p (3)": the body's frame in the world at q = 0;
- "hinge, body, hinge, R (9), p (3)": a hinge point's frame in its body's;
- "inertia, body, mass, Ixx, Iyy, Izz, R (9), p (3)": the mass and the
  centre-of-mass frame;
- "joint, name, axis";
- "gravity, x, y, z";
- "state, q1, q2, v1, v2, M (4), Q (2), PDot (2), P (2)".
"""
import os

import sympy as sp


def rot(axis, angle):
    c, s = sp.cos(angle), sp.sin(angle)
    if axis == 0:
        return sp.Matrix([[1, 0, 0], [0, c, -s], [0, s, c]])
    if axis == 1:
        return sp.Matrix([[c, 0, s], [0, 1, 0], [-s, 0, c]])
    return sp.Matrix([[c, -s, 0], [s, c, 0], [0, 0, 1]])


def frame(angles, p):
    """The frame turned about x, then the new y, then the new z."""
    r = rot(0, angles[0]) * rot(1, angles[1]) * rot(2, angles[2])
    h = sp.eye(4)
    h[:3, :3] = r
    h[:3, 3] = sp.Matrix(p)
    return h


def inverse(h):
    r = h[:3, :3]
    out = sp.eye(4)
    out[:3, :3] = r.T
    out[:3, 3] = -r.T * h[:3, 3]
    return out


def turn(axis, q):
    h = sp.eye(4)
    h[:3, :3] = rot(axis, q)
    return h


F = sp.Float
hinges = {
    ("Base", "H1"): frame([F(0.3), F(-0.2), F(0.5)], [F(0.1), F(0.2), F(0.3)]),
    ("Upper", "H2"): frame([F(-0.4), F(0.1), F(0.2)], [F(0.0), F(0.05), F(0.4)]),
    ("Upper", "H1"): frame([F(0.2), F(0.3), F(-0.1)], [F(0.02), F(-0.03), F(-0.6)]),
    ("Lower", "H2"): frame([F(-0.1), F(0.25), F(0.15)], [F(0.0), F(0.01), F(0.35)]),
}
inertias = {
    "Upper": (F(1.5), [F(0.02), F(0.03), F(0.015)], frame([F(0.1), F(0.2), F(-0.3)], [F(0.05), F(-0.02), F(-0.3)])),
    "Lower": (F(0.8), [F(0.01), F(0.012), F(0.005)], frame([F(0.3), F(-0.1), F(0.2)], [F(-0.03), F(0.04), F(-0.2)])),
}
joints = [("Hinge1", 1), ("Hinge2", 0)]
gravity = sp.Matrix([F(0.3), F(-0.5), F(-9.81)])

q1, q2, v1, v2 = sp.symbols("q1 q2 v1 v2")
q, v = [q1, q2], [v1, v2]
H_base = sp.eye(4)
H_upper = H_base * hinges[("Base", "H1")] * turn(joints[0][1], q1) * inverse(hinges[("Upper", "H2")])
H_lower = H_upper * hinges[("Upper", "H1")] * turn(joints[1][1], q2) * inverse(hinges[("Lower", "H2")])
bodies = {"Upper": H_upper, "Lower": H_lower}

T = 0
V = 0
for name, H in bodies.items():
    mass, moments, C = inertias[name]
    Hc = H * C
    p = Hc[:3, 3]
    R = Hc[:3, :3]
    p_dot = sum((p.diff(qi) * vi for qi, vi in zip(q, v)), sp.zeros(3, 1))
    R_dot = sum((R.diff(qi) * vi for qi, vi in zip(q, v)), sp.zeros(3, 3))
    W = R.T * R_dot  # skew of the angular velocity in the centre-of-mass frame
    w = sp.Matrix([W[2, 1], W[0, 2], W[1, 0]])
    T += sp.Rational(1, 2) * mass * (p_dot.T * p_dot)[0] + sp.Rational(1, 2) * sum(
        moments[i] * w[i] ** 2 for i in range(3))
    V += -mass * (gravity.T * p)[0]

M = sp.Matrix([[T.diff(a).diff(b) for b in v] for a in v])
Q = sp.Matrix([-V.diff(qi) for qi in q])
PDot = sp.Matrix([T.diff(qi) for qi in q]) + Q
P = M * sp.Matrix(v)
evaluate = sp.lambdify([q1, q2, v1, v2], [list(M), list(Q), list(PDot), list(P)], "math")


def numbers(values):
    return ",".join("%.17g" % float(x) for x in values)


def rows_of(m):
    return [m[i, j] for i in range(m.rows) for j in range(m.cols)]


lines = []
for name, H in bodies.items():
    H0 = H.subs({q1: 0, q2: 0})
    lines.append("body,%s,%s,%s" % (name, numbers(rows_of(H0[:3, :3])), numbers(H0[:3, 3])))
for (body, hinge), P_h in hinges.items():
    lines.append("hinge,%s,%s,%s,%s" % (body, hinge, numbers(rows_of(P_h[:3, :3])), numbers(P_h[:3, 3])))
for name, (mass, moments, C) in inertias.items():
    lines.append("inertia,%s,%s,%s,%s" % (name, numbers([mass] + moments), numbers(rows_of(C[:3, :3])),
                                          numbers(C[:3, 3])))
for name, axis in joints:
    lines.append("joint,%s,%d" % (name, axis))
lines.append("gravity," + numbers(gravity))
for state in [(0.3, -0.7, 0.9, -1.4), (1.2, 2.1, -0.5, 0.8), (-2.0, 0.4, 1.7, 0.3), (0.0, 0.0, 0.0, 0.0)]:
    m, f, rate, p = evaluate(*state)
    lines.append("state," + numbers(state) + "," + ",".join(numbers(x) for x in (m, f, rate, p)))

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "double_pendulum_reference.csv"), "w") as out:
    out.write("\n".join(lines) + "\n")
