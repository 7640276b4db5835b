#!/usr/bin/python3
"""Reference numbers of the generated equations' end-to-end test, from the
mechanisms described by hand (not from the generator).

For each case sympy derives Lagrange's equations of the mechanism from its
kinetic and potential energy in the joint coordinates q: the mass matrix
M(q) = d2T/dv2 and the generalised forces dL/dq, with those of dampers and
inputs added (the rate of the momentum P = M v). They are stored at sample states, and the motion from the case's
initial angles at rest is integrated with scipy's solve_ivp (Radau, rtol and
atol 1e-12) and stored at sample times.

The figures (masses, inertias about the centre of mass, centres of mass in
the body frames, joint places, axes and initial angles) are those the test
builds its models with. In the chains (CASES) every joint turns about the
world's x axis and gravity is (0, 0, -9.81); the mechanisms (MECHANISMS)
place their bodies, axes, inputs and gravity in three dimensions.

Run: /usr/bin/python3 reference.py > reference.csv
Lines: "<case>_mass q.. v.. M (row by row)", "<case>_force q.. v.. dL/dq + Q..",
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

def rot_y(angle):
    return sp.Matrix([[sp.cos(angle), 0, sp.sin(angle)], [0, 1, 0], [-sp.sin(angle), 0, sp.cos(angle)]])


def rot_z(angle):
    return sp.Matrix([[sp.cos(angle), -sp.sin(angle), 0], [sp.sin(angle), sp.cos(angle), 0], [0, 0, 1]])


def vector(*xs):
    return sp.Matrix(xs)


def rigid_body(mass, inertia, R, origin, com, q, v):
    """The kinetic energy of a body turned by R(q) with its origin at
    origin(q): com its centre of mass and inertia its tensor about it, both in
    the body's frame; the angular velocity from R' dR/dt."""
    c = origin + R * com
    cdot = c.jacobian(q) * sp.Matrix(v)
    Rdot = sp.Matrix(3, 3, lambda i, j: sum(sp.diff(R[i, j], qk) * vk for qk, vk in zip(q, v)))
    W = R.T * Rdot
    w = vector(W[2, 1], W[0, 2], W[1, 0])
    return sp.Rational(1, 2) * mass * (cdot.T * cdot)[0] + sp.Rational(1, 2) * (w.T * inertia * w)[0], c


def offset_pendulum(q, v):
    # A hinge about z at the base's origin; the centre of mass (0.3, -0.8,
    # 0.2), the principal axes turned by the Bryant angles (0.4, -0.3, 0.7)
    # with the moments (0.1, 0.25, 0.4), mass 2; gravity (1.5, -3, -9).
    Rc = rot_x(0.4) * rot_y(-0.3) * rot_z(0.7)
    T, c = rigid_body(2.0, Rc * sp.diag(0.1, 0.25, 0.4) * Rc.T, rot_z(q[0]), sp.zeros(3, 1), vector(0.3, -0.8, 0.2), q, v)
    return T, -2.0 * (vector(1.5, -3, -9).T * c)[0], sp.zeros(1, 1)


def cart_pendulum(q, v):
    # A cart (mass 2, moments 0.1) sliding along x, a pole (mass 0.5,
    # moments (0.03, 0.05, 0.02), centre 0.7 below) hinged on it about y.
    T1, c1 = rigid_body(2.0, sp.eye(3) * 0.1, sp.eye(3), vector(q[0], 0, 0), sp.zeros(3, 1), q, v)
    T2, c2 = rigid_body(0.5, sp.diag(0.03, 0.05, 0.02), rot_y(q[1]), vector(q[0], 0, 0), vector(0, 0, -0.7), q, v)
    return T1 + T2, G * (2.0 * c1[2] + 0.5 * c2[2]), sp.zeros(2, 1)


def tilted_double_pendulum(q, v):
    # The upper arm (mass 1.5, moments (0.2, 0.15, 0.1), centre (0.1, 0,
    # -0.5)) about x, the lower (mass 0.8, moments (0.05, 0.07, 0.03), centre
    # (0, 0.1, -0.6)) about its own y, 1 below; gravity (1.5, -3, -9).
    R1 = rot_x(q[0])
    T1, c1 = rigid_body(1.5, sp.diag(0.2, 0.15, 0.1), R1, sp.zeros(3, 1), vector(0.1, 0, -0.5), q, v)
    T2, c2 = rigid_body(0.8, sp.diag(0.05, 0.07, 0.03), R1 * rot_y(q[1]), R1 * vector(0, 0, -1), vector(0, 0.1, -0.6), q, v)
    g = vector(1.5, -3, -9)
    return T1 + T2, -(g.T * (1.5 * c1 + 0.8 * c2))[0], sp.zeros(2, 1)


def sprung_slider(q, v):
    # A slider (mass 2, moments 0.1) along x on a joint spring 8, damper 0.6
    # and force input 0.7; beside it a body (mass 1.2, moments (0.07, 0.1,
    # 0.1), centre 0.8 below) hung from the base by a hinge about x drawn from
    # the body to the base, with the spring 5, damper 0.3 and torque input
    # -0.4 on that hinge's angle, which is -q[1].
    T1, c1 = rigid_body(2.0, sp.eye(3) * 0.1, sp.eye(3), vector(q[0], 0, 0), sp.zeros(3, 1), q, v)
    T2, c2 = rigid_body(1.2, sp.diag(0.07, 0.1, 0.1), rot_x(q[1]), sp.zeros(3, 1), vector(0, 0, -0.8), q, v)
    V = G * (2.0 * c1[2] + 1.2 * c2[2]) + sp.Rational(1, 2) * 8 * q[0]**2 + sp.Rational(1, 2) * 5 * q[1]**2
    return T1 + T2, V, sp.Matrix([-0.6 * v[0] + 0.7, -0.3 * v[1] + 0.4])


def pushed_pendulum(q, v):
    # The pendulum about x (mass 2, moments (0.3, 0.2, 0.1), centre 1.5
    # below) with four wrench inputs (torque; force) at the body's point
    # (0.2, 0.3, -1): in the point's frame, in the world's frame (a wrench
    # about the world's origin), at the point along the world's axes, and in
    # the body's frame.
    R = rot_x(q[0])
    T, c = rigid_body(2.0, sp.diag(0.3, 0.2, 0.1), R, sp.zeros(3, 1), vector(0, 0, -1.5), q, v)
    p = R * vector(0.2, 0.3, -1.0)
    dp = p.diff(q[0])
    axis = vector(1, 0, 0)
    hinge, world, point, body = PUSHES
    Q = ((R * vector(*hinge[:3])).T * axis)[0] + ((R * vector(*hinge[3:])).T * dp)[0]
    Q += (vector(*world[:3]).T * axis)[0]
    Q += (vector(*point[:3]).T * axis)[0] + (vector(*point[3:]).T * dp)[0]
    Q += ((R * vector(*body[:3])).T * axis)[0]
    return T, 2.0 * G * c[2], sp.Matrix([Q])


PUSHES = [(0.7, -0.4, 0.3, 1.0, 2.0, -0.5), (0.2, 0.1, -0.3, 0.5, -1.0, 2.0), (-0.1, 0.3, 0.2, -0.8, 0.4, 1.1),
          (0.3, 0.2, 0.1, 1.5, -0.5, 0.7)]

# Mechanisms of bodies placed in three dimensions: (equations, initial
# coordinates, sample states). The coordinates are the joints' values, but
# the hung body's angle of sprung_slider (its hinge's value negated).
MECHANISMS = {
    "offset_pendulum": (offset_pendulum, [0.6], [([0.6], [0.0]), ([1.2], [-0.7]), ([-2.0], [1.5])]),
    "cart_pendulum": (cart_pendulum, [0.1, 0.8],
                      [([0.1, 0.8], [0.0, 0.0]), ([0.5, -1.2], [1.0, 0.7]), ([-0.3, 2.5], [-0.4, 1.9])]),
    "tilted_double_pendulum": (tilted_double_pendulum, [0.5, -0.3],
                               [([0.5, -0.3], [0.0, 0.0]), ([1.1, 0.7], [-0.4, 1.3]), ([-2.2, 2.9], [2.0, -1.0])]),
    "sprung_slider": (sprung_slider, [0.1, -0.3],
                      [([0.1, -0.3], [0.0, 0.0]), ([0.5, -1.2], [1.0, 0.7]), ([-0.3, 2.5], [-0.4, 1.9])]),
    "pushed_pendulum": (pushed_pendulum, [0.4], [([0.4], [0.0]), ([1.2], [-0.7]), ([-2.0], [1.5])]),
}


TIMES = [0.25 * k for k in range(1, 13)]


def number(x):
    return repr(float(x))


def main():
    print("# made by reference.py: sympy Lagrange equations, scipy solve_ivp Radau rtol 1e-12")
    cases = [(name, lambda q, v, links=links: chain(links, q, v) + (sp.zeros(len(links), 1),), len(links), initial,
              states) for name, (links, initial, states) in CASES.items()]
    cases += [(name, equations, len(initial), initial, states)
              for name, (equations, initial, states) in MECHANISMS.items()]
    for name, equations, n, initial, states in cases:
        q = sp.symbols(f"q0:{n}")
        v = sp.symbols(f"v0:{n}")
        T, V, Q = equations(q, v)
        L = T - V
        M = sp.hessian(T, v)
        # dL/dq with the generalised forces of dampers and inputs
        dLdq = sp.Matrix([sp.diff(L, qi) for qi in q]) + Q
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
