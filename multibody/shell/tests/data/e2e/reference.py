#!/usr/bin/python3
"""Reference numbers of the generated equations' end-to-end test, from the
mechanisms described by hand (not from the generator).

For each case sympy derives Lagrange's equations of the mechanism from its
kinetic and potential energy in the joint angles q: the mass matrix
M(q) = d2T/dv2 and the generalised forces dL/dq (the rate of the momentum
P = M v). They are stored at sample states, and the motion from the case's
initial angles at rest is integrated with scipy's solve_ivp (Radau, rtol and
atol 1e-12) and stored at sample times.

The figures (masses, inertias about the centre of mass, centres of mass in
the body frames, joint places, axes and initial angles) are those the test
builds its models with. Every joint turns about the world's x axis, gravity
is (0, 0, -9.81).

Run: /usr/bin/python3 reference.py > reference.csv
Lines: "<case>_mass q.. v.. M (row by row)", "<case>_force q.. v.. dL/dq..",
"<case>_trajectory t q..".
"""

import numpy as np
import sympy as sp
from scipy.integrate import solve_ivp

G = 9.81


def rot_x(angle):
    return sp.Matrix([[1, 0, 0], [0, sp.cos(angle), -sp.sin(angle)], [0, sp.sin(angle), sp.cos(angle)]])


def chain(links, q, v):
    """Links hang one from the other, each turning about x by its q relative
    to the one before: (mass, Ixx, distance of the centre of mass below the
    joint, distance of the next joint below the joint)."""
    T = 0
    V = 0
    origin = sp.zeros(3, 1)
    angle = 0
    rate = 0
    for (mass, ixx, com, nxt), qi, vi in zip(links, q, v):
        angle = angle + qi
        rate = rate + vi
        R = rot_x(angle)
        c = origin + R * sp.Matrix([0, 0, -com])
        cdot = c.jacobian(q) * sp.Matrix(v)
        T += sp.Rational(1, 2) * mass * (cdot.T * cdot)[0] + sp.Rational(1, 2) * ixx * rate**2
        V += mass * G * c[2]
        origin = origin + R * sp.Matrix([0, 0, -nxt])
    return sp.simplify(T), sp.simplify(V)


CASES = {
    # mass 2, Ixx 0.3, centre of mass 1.5 below the joint
    "pendulum": ([(2.0, 0.3, 1.5, 0.0)], [0.4],
                 [([0.4], [0.0]), ([1.2], [-0.7]), ([-2.0], [1.5])]),
    # upper: mass 1.5, Ixx 0.2, centre 0.5 below its joint, the lower joint 1 below;
    # lower: mass 0.8, Ixx 0.05, centre 0.6 below its joint
    "double_pendulum": ([(1.5, 0.2, 0.5, 1.0), (0.8, 0.05, 0.6, 0.0)], [0.5, -0.3],
                        [([0.5, -0.3], [0.0, 0.0]), ([1.1, 0.7], [-0.4, 1.3]), ([-2.2, 2.9], [2.0, -1.0])]),
}

TIMES = [0.25 * k for k in range(1, 13)]


def number(x):
    return repr(float(x))


def main():
    print("# made by reference.py: sympy Lagrange equations, scipy solve_ivp Radau rtol 1e-12")
    for name, (links, initial, states) in CASES.items():
        n = len(links)
        q = sp.symbols(f"q0:{n}")
        v = sp.symbols(f"v0:{n}")
        T, V = chain(links, q, v)
        L = T - V
        M = sp.hessian(T, v)
        dLdq = sp.Matrix([sp.diff(L, qi) for qi in q])
        # d/dt (M v) = dL/dq  =>  M a = dL/dq - (dM/dt) v
        Mdot = sp.Matrix(n, n, lambda i, j: sum(sp.diff(M[i, j], qk) * vk for qk, vk in zip(q, v)))
        f_M = sp.lambdify((q, v), M, "numpy")
        f_rhs = sp.lambdify((q, v), dLdq - Mdot * sp.Matrix(v), "numpy")
        f_force = sp.lambdify((q, v), dLdq, "numpy")
        for qs, vs in states:
            Mv = np.array(f_M(qs, vs), dtype=float)
            print(" ".join([name + "_mass"] + [number(x) for x in qs + vs] + [number(x) for x in Mv.flatten()]))
            F = np.array(f_force(qs, vs), dtype=float).flatten()
            print(" ".join([name + "_force"] + [number(x) for x in qs + vs] + [number(x) for x in F]))

        def rhs(_t, y):
            qs, vs = list(y[:n]), list(y[n:])
            a = np.linalg.solve(np.array(f_M(qs, vs), dtype=float), np.array(f_rhs(qs, vs), dtype=float).flatten())
            return np.concatenate([y[n:], a])

        solution = solve_ivp(rhs, (0.0, TIMES[-1]), initial + [0.0] * n, method="Radau", rtol=1e-12, atol=1e-12,
                             t_eval=TIMES)
        assert solution.success, solution.message
        for k, t in enumerate(solution.t):
            print(" ".join([name + "_trajectory", number(t)] + [number(solution.y[i, k]) for i in range(n)]))


if __name__ == "__main__":
    main()
