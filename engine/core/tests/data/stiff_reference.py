#!/usr/bin/python3
"""Reference values of the stiff problems of MeBDFiMethod_test.cpp and BDFMethod_test.cpp.

Made once with Debian's python3, numpy and scipy:
    /usr/bin/python3 stiff_reference.py > stiff_reference.txt
Each line: problem name, time, then the solution components at that time.
scipy's Radau at rtol = 1e-12 (atol below); the tests read the stored file
and compare with a tolerance; they do not run this script.

orego: the Oregonator of the Hairer-Wanner stiff set from (1, 2, 3).
robertson_long: Robertson's kinetics from (1, 0, 0) over the long run of the same set.
robertson_1e9: the same kinetics to 1e9.
"""
from scipy.integrate import solve_ivp


def emit(name, sol):
    assert sol.success, sol.message
    for k, t in enumerate(sol.t):
        print(name, "%.17g" % t, " ".join("%.17g" % v for v in sol.y[:, k]))


def orego(t, y):
    return [77.27 * (y[1] + y[0] * (1.0 - 8.375e-6 * y[0] - y[1])),
            (y[2] - (1.0 + y[0]) * y[1]) / 77.27,
            0.161 * (y[0] - y[2])]


emit("orego", solve_ivp(orego, (0.0, 360.0), [1.0, 2.0, 3.0], method="Radau",
                        t_eval=[30.0, 360.0], rtol=1e-12, atol=1e-12))


def robertson(t, y):
    return [-0.04 * y[0] + 1e4 * y[1] * y[2],
            0.04 * y[0] - 1e4 * y[1] * y[2] - 3e7 * y[1] * y[1],
            3e7 * y[1] * y[1]]


def robertson_jacobian(t, y):
    return [[-0.04, 1e4 * y[2], 1e4 * y[1]],
            [0.04, -1e4 * y[2] - 6e7 * y[1], -1e4 * y[1]],
            [0.0, 6e7 * y[1], 0.0]]


emit("robertson_long", solve_ivp(robertson, (0.0, 4e10), [1.0, 0.0, 0.0], method="Radau",
                                 jac=robertson_jacobian, t_eval=[4e6, 4e10], rtol=1e-12, atol=1e-22))
emit("robertson_1e9", solve_ivp(robertson, (0.0, 1e9), [1.0, 0.0, 0.0], method="Radau",
                                jac=robertson_jacobian, t_eval=[1e9], rtol=1e-12, atol=1e-22))
