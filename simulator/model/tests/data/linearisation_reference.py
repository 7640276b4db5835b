#!/usr/bin/python3
"""Reference matrices of the linearisation tests, from analytic derivatives.

Writes linearisation_reference.txt beside itself: one line per model, the
name, then A (row by row), B, C and D.

Pendulum: theta' = omega, omega' = -(g/L) sin(theta) - c omega + u,
y = L sin(theta), at theta = 0.7, omega = -0.4 with g = 9.81, L = 1.3,
c = 0.25.

Algebraic loop: x' = -x + z with the loop t = 0.5 z + x + u (solved: z = t),
y = z. Eliminated: z = 2 (x + u), so x' = x + 2 u, y = 2 x + 2 u.

Dependent state: w = 3 x with its rate v, x' = -x + 0.5 v + u, y = x.
Eliminated with v = 3 x': x' = 2 x - 2 u.
"""
import os

import numpy as np

g, L, c = 9.81, 1.3, 0.25
theta = 0.7
A = np.array([[0.0, 1.0], [-(g / L) * np.cos(theta), -c]])
B = np.array([0.0, 1.0])
C = np.array([L * np.cos(theta), 0.0])
D = np.array([0.0])

def eliminated(Jxx, Jxv, Jwx, Jxu, Jyx, Jyu, Jyv, Jtx=None, Jtz=None, Jtu=None, Jxz=None, Jyz=None):
    """The elimination of loop inputs and dependent states, written out."""
    n = Jxx.shape[0]
    na = 0 if Jtz is None else Jtz.shape[0]
    Mz = np.linalg.inv(np.eye(na) - Jtz) if na else np.zeros((0, 0))
    Jtx = np.zeros((na, n)) if Jtx is None else Jtx
    Jtu = np.zeros((na, 1)) if Jtu is None else Jtu
    Jxz = np.zeros((n, na)) if Jxz is None else Jxz
    Jyz = np.zeros((1, na)) if Jyz is None else Jyz
    Fz, Ez = Mz @ Jtx, Mz @ Jtu
    Hw = Jwx
    Dx = np.linalg.inv(np.eye(n) - Jxv @ Hw)
    A = Dx @ (Jxx + Jxz @ Fz)
    B = Dx @ (Jxu + Jxz @ Ez)
    Sy = Jyv @ Hw
    C = Jyx + Jyz @ Fz + Sy @ A
    D = Jyz @ Ez + Jyu + Sy @ B
    return A, B, C, D


# The loop solved inside each evaluation: the measured x and u columns hold
# its effect (z columns zero), so the blocks are those of the solved model.
loop = (np.array([[1.0]]), np.array([[2.0]]), np.array([[2.0]]), np.array([[2.0]]))
# Dependent state: Jxx = -1, Jxv = 0.5, Jwx = 3, Jxu = 1, y = x.
dependent = eliminated(np.array([[-1.0]]), np.array([[0.5]]), np.array([[3.0]]), np.array([[1.0]]),
                       np.array([[1.0]]), np.array([[0.0]]), np.array([[0.0]]))

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "linearisation_reference.txt"), "w") as out:
    values = np.concatenate([A.ravel(), B, C, D])
    out.write("pendulum " + " ".join(repr(float(v)) for v in values) + "\n")
    for name, matrices in (("loop", loop), ("dependent", dependent)):
        values = np.concatenate([np.ravel(m) for m in matrices])
        out.write(name + " " + " ".join(repr(float(v)) for v in values) + "\n")
