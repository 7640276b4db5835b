#!/usr/bin/python3
"""Reference values of the nonstiff problems of RungeKutta8Core_test.cpp.

Made once with Debian's python3, numpy and scipy:
    /usr/bin/python3 rk8_reference.py > rk8_reference.txt
Each line: problem name, time, then the solution components at that time.
All problems are solved by scipy's DOP853 at rtol = atol = 1e-13. The tests
read the stored file and compare with a tolerance; they do not run this
script.

arenstorf: the restricted three-body orbit (mu = 0.012277471) from
    (0.994, 0, 0, -2.00158510637908252240537862224), periodic with period
    T = 17.0652165601579625588917206249; states (x, y, x', y').
vanderpol: y1' = y2, y2' = (1 - y1^2) y2 - y1 (mu = 1) from (2, 0).
pleiades: seven bodies in the plane with masses 1 .. 7 (the Pleiades
    problem of Hairer, Norsett and Wanner); states x1..x7, y1..y7,
    x1'..x7', y1'..y7'.
"""
import numpy as np
from scipy.integrate import solve_ivp

TOL = dict(method="DOP853", rtol=1e-13, atol=1e-13)


def emit(name, sol):
    assert sol.success, sol.message
    for k, t in enumerate(sol.t):
        print(name, "%.17g" % t, " ".join("%.17g" % v for v in sol.y[:, k]))


MU = 0.012277471
PERIOD = 17.0652165601579625588917206249


def arenstorf(t, y):
    mu1 = 1.0 - MU
    d1 = ((y[0] + MU) ** 2 + y[1] ** 2) ** 1.5
    d2 = ((y[0] - mu1) ** 2 + y[1] ** 2) ** 1.5
    return [y[2], y[3],
            y[0] + 2.0 * y[3] - mu1 * (y[0] + MU) / d1 - MU * (y[0] - mu1) / d2,
            y[1] - 2.0 * y[2] - mu1 * y[1] / d1 - MU * y[1] / d2]


emit("arenstorf", solve_ivp(arenstorf, (0.0, PERIOD),
                            [0.994, 0.0, 0.0, -2.00158510637908252240537862224],
                            t_eval=[PERIOD / 4, PERIOD / 2, PERIOD], **TOL))


def vanderpol(t, y):
    return [y[1], (1.0 - y[0] ** 2) * y[1] - y[0]]


emit("vanderpol", solve_ivp(vanderpol, (0.0, 20.0), [2.0, 0.0],
                            t_eval=[1.0, 5.0, 10.0, 20.0], **TOL))


def pleiades(t, z):
    x, y, u, v = z[0:7], z[7:14], z[14:21], z[21:28]
    m = np.arange(1.0, 8.0)
    dx = x[None, :] - x[:, None]
    dy = y[None, :] - y[:, None]
    r3 = (dx * dx + dy * dy) ** 1.5
    np.fill_diagonal(r3, np.inf)
    return np.concatenate([u, v, (m[None, :] * dx / r3).sum(axis=1),
                           (m[None, :] * dy / r3).sum(axis=1)])


start = [3, 3, -1, -3, 2, -2, 2,
         3, -3, 2, 0, 0, -4, 4,
         0, 0, 0, 0, 0, 1.75, -1.5,
         0, 0, 0, -1.25, 1, 0, 0]
emit("pleiades", solve_ivp(pleiades, (0.0, 3.0), np.array(start, float),
                           t_eval=[3.0], **TOL))
