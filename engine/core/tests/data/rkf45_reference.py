#!/usr/bin/python3
"""Reference values of the problems of RungeKuttaFehlberg_test.cpp.

Made once with Debian's python3, numpy and scipy:
    /usr/bin/python3 rkf45_reference.py > rkf45_reference.txt
Each line: problem name, time, then the solution components at that time.
Both problems are solved by scipy's RK45 at rtol = 1e-12, atol = 1e-14. The
tests read the stored file and compare with a tolerance; they do not run
this script.

vanderpol: y1' = y2, y2' = (1 - y1^2) y2 - y1 (mu = 1) from (2, 0).
arenstorf: the restricted three-body orbit (mu = 0.012277471) from
    (0.994, 0, 0, -2.00158510637908252240537862224), periodic with period
    T = 17.0652165601579625588917206249; states (x, y, x', y').
"""
from scipy.integrate import solve_ivp

TOL = dict(method="RK45", rtol=1e-12, atol=1e-14)


def emit(name, sol):
    assert sol.success, sol.message
    for k, t in enumerate(sol.t):
        print(name, "%.17g" % t, " ".join("%.17g" % v for v in sol.y[:, k]))


def vanderpol(t, y):
    return [y[1], (1.0 - y[0] ** 2) * y[1] - y[0]]


emit("vanderpol", solve_ivp(vanderpol, (0.0, 10.0), [2.0, 0.0],
                            t_eval=[2.5, 5.0, 10.0], **TOL))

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
                            t_eval=[PERIOD / 2, PERIOD], **TOL))
