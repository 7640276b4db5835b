#!/usr/bin/env python3
"""Evaluation counts of scipy.optimize.minimize on the benchmark problems,
from the same start points: one line per problem and method,
"<problem> <method> <evaluations> <value>"."""
import numpy as np
from scipy.optimize import minimize


def quadratic(x):
    return (x[0] - 1) ** 2 + 10 * (x[1] + 2) ** 2


def rosenbrock(x):
    return 100 * (x[1] - x[0] ** 2) ** 2 + (1 - x[0]) ** 2


def powell(x):
    return (x[0] + 10 * x[1]) ** 2 + 5 * (x[2] - x[3]) ** 2 + (x[1] - 2 * x[2]) ** 4 + 10 * (x[0] - x[3]) ** 4


PROBLEMS = [
    ("quadratic", quadratic, [-3.0, 3.0]),
    ("rosenbrock", rosenbrock, [-1.2, 1.0]),
    ("powell", powell, [3.0, -1.0, 0.0, 1.0]),
]

for name, f, start in PROBLEMS:
    for method in ("BFGS", "CG", "Nelder-Mead", "Powell"):
        result = minimize(f, np.array(start), method=method)
        print(name, method, result.nfev, repr(float(result.fun)))
