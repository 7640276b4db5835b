#!/usr/bin/python3
"""Reference values of the runs of RunsAcrossMethods_test.cpp.

Made once with Debian's python3, numpy and scipy:
    /usr/bin/python3 runs_reference.py > runs_reference.txt
Each line: problem name, time, then the solution components at that time.
Each problem is solved by scipy's DOP853 at rtol = 1e-13 and checked
against Radau at rtol = 1e-12; the tests read the stored file and compare
with a tolerance; they do not run this script.

forced: x0' = x1, x1' = -4 x0 - 0.4 x1 + cos(1.5 t) from (1, 0).
"""
import numpy as np
from scipy.integrate import solve_ivp


def emit(name, f, span, y0, t_eval):
    sol = solve_ivp(f, span, y0, method="DOP853", t_eval=t_eval, rtol=1e-13, atol=1e-14)
    check = solve_ivp(f, span, y0, method="Radau", t_eval=t_eval, rtol=1e-12, atol=1e-14)
    assert sol.success and check.success
    assert np.max(np.abs(sol.y - check.y)) < 1e-10, np.max(np.abs(sol.y - check.y))
    for k, t in enumerate(sol.t):
        print(name, "%.17g" % t, " ".join("%.17g" % v for v in sol.y[:, k]))


def forced(t, y):
    return [y[1], -4.0 * y[0] - 0.4 * y[1] + np.cos(1.5 * t)]


emit("forced", forced, (0.0, 10.0), [1.0, 0.0], [2.5, 5.0, 7.5, 10.0])
