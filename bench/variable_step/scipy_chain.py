#!/usr/bin/env python3
"""scipy's solve_ivp on the benchmark's chain of masses.

    scipy_chain.py <method>[,<method>...] <n> [<n> ...]

For each method and n prints "<method> <n> <evaluations> <seconds>": the
chain of n masses (m = 1, springs k = 1, dampers c = 0.1, the first mass tied
to a wall, the last one displaced by 1, all else at rest) from t = 0 to 10 at
rtol = atol = 1e-6. The seconds are processor seconds per run (the machine
is shared) of one sample, which repeats the run until it has taken at least
0.2 seconds (the benchmark starts the script once per round). BDF is handed
the chain's sparsity pattern (its Jacobian by grouped differences and a
sparse LU); BDF-dense is scipy's BDF without it (a dense Jacobian by n
differences and a dense LU)."""
import sys
import time

import numpy as np
from scipy.integrate import solve_ivp
from scipy.sparse import diags, bmat, identity

K, C, T = 1.0, 0.1, 10.0
SAMPLE_SECONDS = 0.2


def rates(n):
    def f(t, y):
        x, v = y[:n], y[n:]
        dx = np.empty(n)
        dv = np.empty(n)
        dx[0], dv[0] = x[0], v[0]
        dx[1:] = x[1:] - x[:-1]
        dv[1:] = v[1:] - v[:-1]
        force = K * dx + C * dv
        net = np.empty(n)
        net[:-1] = force[1:] - force[:-1]
        net[-1] = -force[-1]
        return np.concatenate((v, net))
    return f


def sparsity(n):
    """Which rates depend on which states: positions on velocities, the
    velocities of each mass on both neighbours."""
    band = diags([1, 1, 1], [-1, 0, 1], shape=(n, n))
    return bmat([[None, identity(n)], [band, band]]).tocsc()


def main():
    methods = sys.argv[1].split(",")
    for method in methods:
        for n in (int(a) for a in sys.argv[2:]):
            y0 = np.zeros(2 * n)
            y0[n - 1] = 1.0
            f = rates(n)
            options = {"jac_sparsity": sparsity(n)} if method == "BDF" else {}
            solver = "BDF" if method == "BDF-dense" else method

            def run():
                sol = solve_ivp(f, (0.0, T), y0, method=solver, rtol=1e-6, atol=1e-6, **options)
                assert sol.success, sol.message
                return sol.nfev

            runs, evaluations, start = 0, 0, time.process_time()
            while True:
                evaluations = run()
                runs += 1
                seconds = time.process_time() - start
                if seconds >= SAMPLE_SECONDS:
                    break
            print(method, n, evaluations, "%.9g" % (seconds / runs), flush=True)


main()
