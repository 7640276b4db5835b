#!/usr/bin/python3
"""Systems and reference solutions of Gmres_test.cpp.

Made once with Debian's python3, numpy and scipy:
    /usr/bin/python3 gmres_reference.py > gmres_reference.txt
For each system: a line "system <name> <n> <cond> <gmres iterations>", then n
lines of A (row-major), a line "b ...", a line "x ..." with
numpy.linalg.solve's solution. The iteration count is scipy's gmres with
restart n and rtol 1e-12 (for orientation; the tests check their own bound).
The tests read this file and compare with a tolerance; they do not run it.
"""
import numpy as np
from scipy.sparse.linalg import gmres

rng = np.random.default_rng(20261217)
systems = []

n = 6
A = np.eye(n) * 5.0 + rng.uniform(-1.0, 1.0, (n, n))
systems.append(("nonsymmetric", A))

# Three distinct eigenvalues, diagonalisable: GMRES needs at most 3 steps.
n = 7
S = np.eye(n) + 0.3 * rng.uniform(-1.0, 1.0, (n, n))
D = np.diag([2.0, 2.0, 2.0, 5.0, 5.0, -3.0, -3.0])
systems.append(("three-eigenvalues", S @ D @ np.linalg.inv(S)))

# Hilbert-like: ill-conditioned and slightly nonsymmetric.
n = 6
H = np.array([[1.0 / (i + j + 1) for j in range(n)] for i in range(n)])
H += np.triu(np.full((n, n), 1e-3), 1)
systems.append(("hilbert-like", H))

for name, A in systems:
    n = A.shape[0]
    b = np.arange(1.0, n + 1.0)
    x = np.linalg.solve(A, b)
    counter = {"k": 0}

    def count(_):
        counter["k"] += 1

    gmres(A, b, restart=n, maxiter=100, tol=1e-12, atol=0.0, callback=count,
          callback_type="pr_norm")
    print("system %s %d %.6g %d" % (name, n, np.linalg.cond(A), counter["k"]))
    for row in A:
        print(" ".join("%.17g" % v for v in row))
    print("b " + " ".join("%.17g" % v for v in b))
    print("x " + " ".join("%.17g" % v for v in x))
