#!/usr/bin/python3
"""Reference values of the problems of VodeAdams_test.cpp and BDFMethod_test.cpp.

Made once with Debian's python3, numpy and scipy:
    /usr/bin/python3 variable_step_reference.py > variable_step_reference.txt
Each line: problem name, time, then the solution components at that time.
Every problem is solved by scipy's Radau at rtol = 1e-10 (atol below); the
tests read the stored file and compare with a tolerance; they do not run
this script.

vanderpol1: y1' = y2, y2' = mu ((1 - y1^2) y2 - y1), mu = 1, from (2, 0).
vanderpol1000: the same with mu = 1000 (stiff).
robertson: the chemical kinetics of Robertson from (1, 0, 0).
hires: the eight-component HIRES problem of the Hairer-Wanner stiff set.
pendulum: x' = u, y' = v, u' = -l x, v' = -l y - g with the multiplier
    l = (u^2 + v^2 - g y) / (x^2 + y^2) (length 1, g = 9.81) from (1, 0, 0, 0);
    the tests solve l from an algebraic loop.
"""
from scipy.integrate import solve_ivp


def emit(name, sol):
    assert sol.success, sol.message
    for k, t in enumerate(sol.t):
        print(name, "%.17g" % t, " ".join("%.17g" % v for v in sol.y[:, k]))


def vanderpol(mu):
    return lambda t, y: [y[1], mu * ((1.0 - y[0] ** 2) * y[1] - y[0])]


emit("vanderpol1", solve_ivp(vanderpol(1.0), (0.0, 10.0), [2.0, 0.0], method="Radau",
                             t_eval=[2.5, 5.0, 10.0], rtol=1e-10, atol=1e-12))
emit("vanderpol1000", solve_ivp(vanderpol(1000.0), (0.0, 10.0), [2.0, 0.0], method="Radau",
                                t_eval=[1.0, 5.0, 10.0], rtol=1e-10, atol=1e-12))


def robertson(t, y):
    return [-0.04 * y[0] + 1e4 * y[1] * y[2],
            0.04 * y[0] - 1e4 * y[1] * y[2] - 3e7 * y[1] ** 2,
            3e7 * y[1] ** 2]


emit("robertson", solve_ivp(robertson, (0.0, 1e5), [1.0, 0.0, 0.0], method="Radau",
                            t_eval=[0.4, 40.0, 1e3, 1e5], rtol=1e-10, atol=1e-16))


def hires(t, y):
    return [-1.71 * y[0] + 0.43 * y[1] + 8.32 * y[2] + 0.0007,
            1.71 * y[0] - 8.75 * y[1],
            -10.03 * y[2] + 0.43 * y[3] + 0.035 * y[4],
            8.32 * y[1] + 1.71 * y[2] - 1.12 * y[3],
            -1.745 * y[4] + 0.43 * y[5] + 0.43 * y[6],
            -280.0 * y[5] * y[7] + 0.69 * y[3] + 1.71 * y[4] - 0.43 * y[5] + 0.69 * y[6],
            280.0 * y[5] * y[7] - 1.81 * y[6],
            -280.0 * y[5] * y[7] + 1.81 * y[6]]


emit("hires", solve_ivp(hires, (0.0, 321.8122), [1.0, 0, 0, 0, 0, 0, 0, 0.0057], method="Radau",
                        t_eval=[5.0, 321.8122], rtol=1e-10, atol=1e-14))


G = 9.81


def pendulum(t, y):
    x, yy, u, v = y
    lam = (u * u + v * v - G * yy) / (x * x + yy * yy)
    return [u, v, -lam * x, -lam * yy - G]


emit("pendulum", solve_ivp(pendulum, (0.0, 2.0), [1.0, 0.0, 0.0, 0.0], method="Radau",
                           t_eval=[0.5, 1.0, 2.0], rtol=1e-10, atol=1e-12))
