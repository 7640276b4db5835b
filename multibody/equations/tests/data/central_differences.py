#!/usr/bin/env python3
"""Central differences of the scalar expressions of the derivative check.

Made with Debian's python3-numpy: for each expression f and point x0 the
value (f(x0 + h) - f(x0 - h)) / (2 h) with h = 1e-6 is written to
central_differences.csv as "name,x0,value". The C++ test evaluates the
symbolic derivative at x0 and compares with a tolerance of 1e-6.
"""
import numpy as np

expressions = {
    "sin_times_cos": lambda x: np.sin(x) * np.cos(x),
    "quotient": lambda x: x / (1 + x * x),
    "chain_minus_square": lambda x: np.sin(np.cos(x)) - x * x,
    "negated_product": lambda x: -(x * np.sin(x)),
}
h = 1e-6
with open("central_differences.csv", "w") as out:
    for name, f in expressions.items():
        for x0 in (0.3, 1.7, -2.2):
            value = (f(np.float64(x0) + h) - f(np.float64(x0) - h)) / (2 * h)
            out.write(f"{name},{x0!r},{value!r}\n")
