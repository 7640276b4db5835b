#!/usr/bin/python3
"""Jacobian patterns of the small models of SparseJacobian_test.cpp.

Made once with Debian's python3 and numpy:
    /usr/bin/python3 sparsity_reference.py > sparsity_reference.txt
Each line: model name, then row and column of one entry whose central
difference at the model's point is not zero (|entry| > 1e-9). Rows are the
model's outputs and columns its inputs in the continuous system's combined
layout (independent rates / states, dependent states / rates, loop outputs /
inputs). "loop-inside" is the model "loop" with its loop solved inside each
evaluation (the explicit methods' view): its inputs are the states alone.
The tests read the stored file; they do not run this script.

chain: three masses as the benchmarks build them (k = 1, c = 0.1, m = 1):
    states x0 x1 x2 v0 v1 v2; x' = v; force f_j = k (x_j - x_{j-1}) +
    c (v_j - v_{j-1}) (the wall for j = 0); v_i' = f_{i+1} - f_i, v_2' = -f_2.
nonlinear: x0' = sin(x1 x2) - x0, x1' = x0^2 + exp(x3), x2' = x2 / x3,
    x3' = -x3.
loop: x0' = z x1, x1' = -x0, loop output 0.2 cos(z) + x0 for the loop
    input z.
dependent: x0' = -x0, the dependent state q = x0^2, x1' = q' (the
    dependent rate, an input).
"""
import math

import numpy as np


def chain(u):
    x, v = u[0:3], u[3:6]
    f = [x[0] + 0.1 * v[0]] + [(x[j] - x[j - 1]) + 0.1 * (v[j] - v[j - 1]) for j in (1, 2)]
    return [v[0], v[1], v[2], f[1] - f[0], f[2] - f[1], -f[2]]


def nonlinear(u):
    x0, x1, x2, x3 = u
    return [math.sin(x1 * x2) - x0, x0 * x0 + math.exp(x3), x2 / x3, -x3]


def loop(u):
    x0, x1, z = u
    return [z * x1, -x0, 0.2 * math.cos(z) + x0]


def loop_inside(u):
    x0, x1 = u
    z = 0.0
    for _ in range(50):  # Newton on 0.2 cos(z) + x0 - z = 0
        z -= (0.2 * math.cos(z) + x0 - z) / (-0.2 * math.sin(z) - 1.0)
    return [z * x1, -x0]


def dependent(u):
    x0, x1, qdot = u
    return [-x0, qdot, x0 * x0]


MODELS = [
    ("chain", chain, [0.1, -0.2, 0.3, 0.4, -0.5, 0.6]),
    ("nonlinear", nonlinear, [0.3, 0.7, -1.1, 0.5]),
    ("loop", loop, [0.4, -0.3, 0.8]),
    ("loop-inside", loop_inside, [0.4, -0.3]),
    ("dependent", dependent, [0.6, -0.2, 0.9]),
]

for name, f, point in MODELS:
    u = np.array(point, dtype=float)
    n = len(u)
    m = len(f(u))
    jacobian = np.zeros((m, n))
    for j in range(n):
        h = 1e-6 * max(1.0, abs(u[j]))
        up, down = u.copy(), u.copy()
        up[j] += h
        down[j] -= h
        jacobian[:, j] = (np.array(f(up)) - np.array(f(down))) / (2 * h)
    for i in range(m):
        for j in range(n):
            if abs(jacobian[i, j]) > 1e-9:
                print(name, i, j)
