#!/usr/bin/env python3
"""scipy's solve_ivp on the benchmark's chain of masses.

    scipy_chain.py <method> <n> [<n> ...]

For each n prints "<method> <n> <evaluations> <best seconds>": the chain of n
masses (m = 1, springs k = 1, dampers c = 0.1, the first mass tied to a wall,
the last one displaced by 1, all else at rest) from t = 0 to 10 at
rtol = atol = 1e-6, best time of repeats filling about 0.3 seconds (at least
three)."""
import sys
import time

import numpy as np
from scipy.integrate import solve_ivp

K, C, T = 1.0, 0.1, 10.0


def rates(n):
    def f(t, y):
        x, v = y[:n], y[n:]
        dx = np.empty(n)
        dv = np.empty(n)
        dx[0], dv[0] = x[0], v[0]
        dx[1:] = x[1:] - x[:-1]
        dv[1:] = v[1:] - v[:-1]
        force = K * dx + C * dv
        net = np.empty(n)
        net[:-1] = force[1:] - force[:-1]
        net[-1] = -force[-1]
        return np.concatenate((v, net))
    return f


def main():
    method = sys.argv[1]
    for n in (int(a) for a in sys.argv[2:]):
        y0 = np.zeros(2 * n)
        y0[n - 1] = 1.0
        f = rates(n)
        best, total, runs, evaluations = float("inf"), 0.0, 0, 0
        while runs < 3 or total < 0.3:
            start = time.perf_counter()
            sol = solve_ivp(f, (0.0, T), y0, method=method, rtol=1e-6, atol=1e-6)
            seconds = time.perf_counter() - start
            assert sol.success, sol.message
            evaluations = sol.nfev
            best = min(best, seconds)
            total += seconds
            runs += 1
        print(method, n, evaluations, "%.9g" % best)


main()
