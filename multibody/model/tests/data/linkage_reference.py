#!/usr/bin/python3
# Closed-form poses of the two linkages of the start-configuration tests,
# written to linkage_reference.csv beside this script:
#   /usr/bin/python3 linkage_reference.py (Debian's python3-numpy)
#
# Four-bar: ground pivots O2 = (0, 0) and O4 = (d, 0), crank a at angle
# theta2, coupler b, rocker c. Freudenstein's equation gives the rocker
# angle theta4 of both assembly branches (sign -1 the open one, +1 the
# crossed one); the coupler angle theta3 follows from the closed loop.
# Slider-crank: crank a at angle theta about the origin, rod l, slider on
# the x axis: x = a cos(theta) + sqrt(l^2 - a^2 sin^2(theta)).
import csv
import os

import numpy as np


def four_bar(a, b, c, d, theta2, sign):
    k1, k2 = d / a, d / c
    k3 = (a * a - b * b + c * c + d * d) / (2 * a * c)
    A = np.cos(theta2) - k1 - k2 * np.cos(theta2) + k3
    B = -2 * np.sin(theta2)
    C = k1 - (k2 + 1) * np.cos(theta2) + k3
    theta4 = 2 * np.arctan2(-B + sign * np.sqrt(B * B - 4 * A * C), 2 * A)
    crank = a * np.array([np.cos(theta2), np.sin(theta2)])
    rocker = np.array([d, 0.0]) + c * np.array([np.cos(theta4), np.sin(theta4)])
    theta3 = np.arctan2(*(rocker - crank)[::-1])
    # The loop closes.
    assert abs(np.linalg.norm(rocker - crank) - b) < 1e-12
    wrap = lambda t: (t + np.pi) % (2 * np.pi) - np.pi
    return wrap(theta3), wrap(theta4)


def slider_crank(a, l, theta):
    return a * np.cos(theta) + np.sqrt(l * l - (a * np.sin(theta)) ** 2)


rows = []
for name, a, b, c, d, theta2, sign in [
    ("crank-rocker open", 1.0, 3.0, 2.5, 3.2, 0.7, -1),
    ("crank-rocker crossed", 1.0, 3.0, 2.5, 3.2, 0.7, +1),
    ("double-rocker", 2.0, 2.5, 2.2, 3.0, 1.9, -1),
]:
    theta3, theta4 = four_bar(a, b, c, d, theta2, sign)
    rows.append(["four-bar", name, a, b, c, d, theta2, sign, theta3, theta4])
for name, a, l, theta in [("slider-crank 40 degrees", 1.0, 3.0, np.radians(40.0)),
                          ("slider-crank 130 degrees", 0.5, 1.2, np.radians(130.0))]:
    rows.append(["slider-crank", name, a, l, 0.0, 0.0, theta, 0, 0.0, slider_crank(a, l, theta)])

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "linkage_reference.csv")
with open(out, "w", newline="") as f:
    w = csv.writer(f, lineterminator="\n")
    w.writerow(["kind", "case", "a", "b", "c", "d", "theta", "branch", "theta3", "result"])
    for r in rows:
        w.writerow([r[0], r[1]] + ["%.17g" % v for v in r[2:]])
