#!/usr/bin/python3
"""Reference values of the whole integrations of MebdfiIntegration_test.cpp.

Made once with Debian's python3, numpy and scipy:
    /usr/bin/python3 mebdfi_reference.py > mebdfi_reference.txt
Each line: problem name, time, then the solution components at that time.
The tests read the stored file and compare with a tolerance; they do not
run this script.

robertson: the Robertson kinetics, solved as the ODE in (y1, y2) with
    y3 = 1 - y1 - y2 (the DAE's algebraic equation), by scipy's Radau at
    rtol 1e-12, atol 1e-20.
pendulum: the pendulum of length 1 under gravity 9.81 from 45 degrees at
    rest, solved in its angle th'' = -9.81 sin(th) by scipy's DOP853 at
    rtol 1e-12; written as x = sin(th), y = -cos(th), u = x', v = y' and the
    multiplier lambda = u^2 + v^2 - 9.81 y (force per length).
"""
import numpy as np
from scipy.integrate import solve_ivp


def robertson(t, z):
    y1, y2 = z
    y3 = 1.0 - y1 - y2
    return [-0.04 * y1 + 1e4 * y2 * y3,
            0.04 * y1 - 1e4 * y2 * y3 - 3e7 * y2 * y2]


times = [0.4, 4.0, 40.0, 400.0, 4000.0, 40000.0, 100000.0]
sol = solve_ivp(robertson, (0.0, times[-1]), [1.0, 0.0], method="Radau",
                t_eval=times, rtol=1e-12, atol=1e-20)
assert sol.success, sol.message
for t, y1, y2 in zip(sol.t, sol.y[0], sol.y[1]):
    print("robertson %.17g %.17g %.17g %.17g" % (t, y1, y2, 1.0 - y1 - y2))

g = 9.81


def pendulum(t, z):
    th, w = z
    return [w, -g * np.sin(th)]


times = [0.25, 0.5, 1.0, 2.0, 3.0]
sol = solve_ivp(pendulum, (0.0, times[-1]), [np.pi / 4, 0.0], method="DOP853",
                t_eval=times, rtol=1e-12, atol=1e-14)
assert sol.success, sol.message
for t, th, w in zip(sol.t, sol.y[0], sol.y[1]):
    x, y = np.sin(th), -np.cos(th)
    u, v = np.cos(th) * w, np.sin(th) * w
    lam = u * u + v * v - g * y
    print("pendulum %.17g %.17g %.17g %.17g %.17g %.17g" % (t, x, y, u, v, lam))
