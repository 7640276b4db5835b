#!/usr/bin/python3
"""Reference values of the older contact-force library's contact law,
computed with numpy from the law's own formulas.

Run from this folder: ./contact_law.py (writes contact_law.txt: one case a
line, the inputs of one law call and the wrench on the first body in world
coordinates). The C++ tests read it and compare with a tolerance.
"""
import numpy as np


def skew(p):
    return np.array([[0, -p[2], p[1]], [p[2], 0, -p[0]], [-p[1], p[0], 0]])


def adjoint_of_inverse(h):
    r, p = h[:3, :3], h[:3, 3]
    q_rot, q = r.T, -r.T @ p
    out = np.zeros((6, 6))
    out[:3, :3] = q_rot
    out[3:, :3] = skew(q) @ q_rot
    out[3:, 3:] = q_rot
    return out


def contact_law(params_a, params_b, ka, kb, depth, frame_a, ta, tb):
    c = np.array(params_a) + np.array(params_b)
    k = ka * kb / (ka + kb) if ka + kb != 0 else 0.0
    d = adjoint_of_inverse(frame_a)
    v = d @ ta - d @ tb
    fs = k * depth
    # The normal force never pulls: at most 0 along n.
    w = np.array([-c[0] * v[0], -c[0] * v[1], -c[2] * v[2], -fs * c[3] * v[3], -fs * c[3] * v[4],
                  min(-fs - c[5] * v[5], 0.0)])
    return d.T @ w


def rotation(ax, ay, az):
    cx, sx, cy, sy, cz, sz = np.cos(ax), np.sin(ax), np.cos(ay), np.sin(ay), np.cos(az), np.sin(az)
    rx = np.array([[1, 0, 0], [0, cx, -sx], [0, sx, cx]])
    ry = np.array([[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]])
    rz = np.array([[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]])
    return rz @ ry @ rx


def frame(r, p):
    h = np.eye(4)
    h[:3, :3] = r
    h[:3, 3] = p
    return h


Z6 = [0.0] * 6
I3 = np.eye(3)
R1 = rotation(0.4, -0.3, 0.8)
T_A = np.array([0.3, -0.2, 0.5, 0.7, -0.4, 0.2])
T_B = np.array([-0.1, 0.4, 0.2, -0.3, 0.6, -0.5])
P = [0.2, 0.3, 0.4, 0.5, 0.6, 0.7]

# name, parameters of a and b, spring constants, depth, a's frame, twists
CASES = [
    ("equal_springs", Z6, Z6, 1e5, 1e5, 0.01, frame(I3, [0.5, 0, 0]), np.zeros(6), np.zeros(6)),
    ("unequal_springs", Z6, Z6, 1e5, 3e5, 0.01, frame(I3, [0, 0, 0]), np.zeros(6), np.zeros(6)),
    ("offset_rotated", Z6, Z6, 1e5, 1e5, 0.02, frame(R1, [1.0, 2.0, 3.0]), np.zeros(6), np.zeros(6)),
    ("parameters_on_a", P, Z6, 2e4, 5e4, 0.003, frame(R1, [0.1, -0.2, 0.3]), T_A, T_B),
    ("parameters_on_b", Z6, P, 2e4, 5e4, 0.003, frame(R1, [0.1, -0.2, 0.3]), T_A, T_B),
    ("sliding_slow", [0, 0, 0, 0.8, 0, 0], Z6, 1e5, 1e5, 0.01, frame(I3, [0, 0, 0]),
     np.array([0, 0, 0, 0.5, 0, 0]), np.zeros(6)),
    ("sliding_fast", [0, 0, 0, 0.8, 0, 0], Z6, 1e5, 1e5, 0.01, frame(I3, [0, 0, 0]),
     np.array([0, 0, 0, 500.0, 0, 0]), np.zeros(6)),
    # 20 m/s apart at depth 0.01: the damping (800) outweighs the spring
    # (500), and the normal force is 0, not a pull of 300.
    ("separating_fast", [0, 0, 0, 0, 0, 40], Z6, 1e5, 1e5, 0.01, frame(I3, [0, 0, 0]),
     np.array([0, 0, 0, 0, 0, -20.0]), np.zeros(6)),
    ("separating_slow", [0, 0, 0, 0, 0, 40], Z6, 1e5, 1e5, 0.01, frame(I3, [0, 0, 0]),
     np.array([0, 0, 0, 0, 0, -5.0]), np.zeros(6)),
    ("zero_spring_sum", P, Z6, 1e5, -1e5, 0.01, frame(R1, [0.1, -0.2, 0.3]), T_A, T_B),
]

if __name__ == "__main__":
    with open("contact_law.txt", "w") as out:
        out.write("# name paramsA(6) paramsB(6) kA kB depth frameA(16, row-major) twistA(6) twistB(6) wrenchA(6)\n")
        for name, pa, pb, ka, kb, depth, fa, ta, tb in CASES:
            w = contact_law(pa, pb, ka, kb, depth, fa, ta, tb)
            values = [*pa, *pb, ka, kb, depth, *fa.flatten(), *ta, *tb, *w]
            out.write(name + " " + " ".join("%.17g" % v for v in values) + "\n")
