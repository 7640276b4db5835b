#!/usr/bin/python3
"""The first rebound of a ball dropped onto a plane under the collision
library's contact law, integrated with scipy (tight tolerances) as the
reference of the engine-run model in RuntimeLibraries_test.cpp.

Run from this folder: ./dropped_ball.py (writes dropped_ball.txt).

The ball (mass 2, radius 0.05) falls from a centre height of 0.15 onto a
surface at height 0. Under the interaction k = 10000, c5 = 20 its upward
contact force is k d + sat(-c5 v, k d) while the depth d = r - z is
positive, the damping limited to +-k d.
"""
import numpy as np
from scipy.integrate import solve_ivp

MASS, RADIUS, HEIGHT, G = 2.0, 0.05, 0.15, 9.81
K, C5 = 10000.0, 20.0


def sat(x, limit):
    return max(-limit, min(limit, x))


def rates(t, y):
    z, v = y
    depth = RADIUS - z
    force = K * depth + sat(-C5 * v, K * depth) if depth > 0 else 0.0
    return [v, -G + force / MASS]


def touch(t, y):
    return y[0] - RADIUS


touch.terminal = True
touch.direction = -1


def leave(t, y):
    return y[0] - RADIUS


leave.terminal = True
leave.direction = 1

# Free fall to the surface, then the contact until the ball leaves it.
t_touch = np.sqrt(2 * (HEIGHT - RADIUS) / G)
v_touch = -G * t_touch
contact = solve_ivp(rates, (t_touch, t_touch + 1), [RADIUS, v_touch], events=leave, rtol=1e-12, atol=1e-14,
                    max_step=1e-5)
t_leave = contact.t_events[0][0]
z_leave, v_leave = contact.y_events[0][0]
apex = z_leave + v_leave ** 2 / (2 * G)
t_apex = t_leave + v_leave / G
with open("dropped_ball.txt", "w") as out:
    out.write("# touch time, leave time, leave speed, apex time, apex height of the centre\n")
    out.write("%.17g %.17g %.17g %.17g %.17g\n" % (t_touch, t_leave, v_leave, t_apex, apex))
