#!/usr/bin/python3
"""Reference solutions of the systems of LinearSolveInstruction_test.cpp.

Made once with Debian's python3, numpy and scipy:
    /usr/bin/python3 linsolve_reference.py > linsolve_reference.txt
Each line: system name, rows m, columns n, then A (m x n, row by row), b
(m values) and x (n values). The tests read the stored file and compare with
a tolerance; they do not run this script.

square3, square5: numpy.linalg.solve.
spd4: a symmetric positive definite A; x from the factor of
    numpy.linalg.cholesky (two triangular solves).
lstsq4x2: numpy.linalg.lstsq (the least-squares solution).
leading4x2: the same A and b as lstsq4x2, solved as LU with partial
    pivoting solves a system with more rows than columns: the rows that the
    pivoting of the 4 x 2 factorisation (scipy.linalg.lu_factor) brings to
    the top, solved by numpy.linalg.solve.
"""
import numpy as np
import scipy.linalg


def emit(name, a, b, x):
    m, n = a.shape
    values = list(a.ravel()) + list(b) + list(x)
    print(name, m, n, " ".join("%.17g" % v for v in values))


square3 = np.array([[4.0, -2.0, 1.0], [3.0, 6.0, -4.0], [2.0, 1.0, 8.0]])
b3 = np.array([12.0, -25.0, 32.0])
emit("square3", square3, b3, np.linalg.solve(square3, b3))

rng = np.random.default_rng(20261217)
square5 = rng.uniform(-1.0, 1.0, (5, 5)) + 5.0 * np.eye(5)
b5 = rng.uniform(-2.0, 2.0, 5)
emit("square5", square5, b5, np.linalg.solve(square5, b5))

m = rng.uniform(-1.0, 1.0, (4, 4))
spd4 = m @ m.T + 4.0 * np.eye(4)
b4 = rng.uniform(-1.0, 1.0, 4)
low = np.linalg.cholesky(spd4)
emit("spd4", spd4, b4, np.linalg.solve(low.T, np.linalg.solve(low, b4)))

tall = np.array([[1.0, 1.0], [1.0, 2.0], [1.0, 3.0], [1.0, 4.0]])
btall = np.array([6.0, 5.0, 7.0, 10.0])
emit("lstsq4x2", tall, btall, np.linalg.lstsq(tall, btall, rcond=None)[0])

_, piv = scipy.linalg.lu_factor(tall)
rows = np.arange(4)
for i, p in enumerate(piv):
    rows[i], rows[p] = rows[p], rows[i]
top = rows[:2]
emit("leading4x2", tall, btall, np.linalg.solve(tall[top], btall[top]))
