#!/usr/bin/python3
"""Reference roots of the algebraic loops of ContinuousSystem_test.cpp.

Made once with Debian's python3, numpy and scipy:
    /usr/bin/python3 algebraic_loop_reference.py
scipy.optimize.root with method "hybr" (MINPACK's Powell hybrid method) and a
tight tolerance, started where the tests start. The printed values are stored
in the test, which compares with a tolerance; the tests do not run this
script.

Loops (x: loop inputs, the model computes the outputs from them; a solution
makes every output equal its input):
  single: out = cos(x)                              start x = 0
  pair:   out1 = cos(x2) / 2 + 0.1 x1 x2            start (1, 1)
          out2 = sin(x1) + 0.5 exp(-x2)
"""
import numpy as np
from scipy.optimize import root


def single(x):
    return [np.cos(x[0]) - x[0]]


def pair(x):
    x1, x2 = x
    return [np.cos(x2) / 2 + 0.1 * x1 * x2 - x1,
            np.sin(x1) + 0.5 * np.exp(-x2) - x2]


for name, f, start in (("single", single, [0.0]), ("pair", pair, [1.0, 1.0])):
    solution = root(f, start, method="hybr", tol=1e-14)
    assert solution.success, solution.message
    print(name, " ".join("%.17g" % v for v in solution.x))
