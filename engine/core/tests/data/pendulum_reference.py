#!/usr/bin/python3
"""Reference values of the pendulum of length 1 in its angle coordinate.

Made once with Debian's python3, numpy and scipy:
    /usr/bin/python3 pendulum_reference.py > pendulum_reference.txt
The tests read the stored file and compare with a tolerance; they do not run
this script.

The pendulum hangs from the origin with gravity g = 9.81 along -y and starts
at rest at (1, 0). With the angle p from the x axis, x = cos p, y = sin p and
p'' = -g cos p from p = p' = 0: an ordinary differential equation without a
constraint, solved by scipy's Radau at rtol = 1e-12 (atol 1e-14) and checked
against DOP853 at the same tolerances.

Lines:
    pendulum t x y u v      positions and velocities (u = x', v = y')
    pendulum-later t x y u v  the same at later times, from a solve of its own
    multiplier t l          the multiplier l = (u^2 + v^2 - g y) / (x^2 + y^2)
                            = p'^2 - g sin p of x'' = -l x, y'' = -l y - g
"""
import math

from scipy.integrate import solve_ivp

G = 9.81
TIMES = [0.5, 1.0, 2.0]
LATER = [3.62, 5.0]


def angle(t, s):
    return [s[1], -G * math.cos(s[0])]


def solve(method, times):
    sol = solve_ivp(angle, (0.0, times[-1]), [0.0, 0.0], method=method, t_eval=times, rtol=1e-12, atol=1e-14)
    assert sol.success, sol.message
    return sol


def checked(times):
    radau = solve("Radau", times)
    check = solve("DOP853", times)
    assert abs(radau.y - check.y).max() < 1e-10, abs(radau.y - check.y).max()
    return radau


def states(name, sol):
    for k, t in enumerate(sol.t):
        p, w = sol.y[:, k]
        x, y = math.cos(p), math.sin(p)
        print(name, "%.17g" % t, " ".join("%.17g" % v for v in (x, y, -y * w, x * w)))


radau = checked(TIMES)
states("pendulum", radau)
for k, t in enumerate(radau.t):
    p, w = radau.y[:, k]
    print("multiplier", "%.17g" % t, "%.17g" % (w * w - G * math.sin(p)))
states("pendulum-later", checked(LATER))
