#!/usr/bin/python3
"""Reference values of the collision scene's contact force law and force
interpolation, computed with numpy from the law's own formulas.

Run from this folder: ./contact_forces.py
Writes contact_forces.txt (one case a line: the inputs of one pair force
and the wrench on the first body in world coordinates) and
force_interpolation.txt (named values of one linear interpolation
timeline). The C++ tests read both and compare with a tolerance.
"""
import numpy as np


def skew(p):
    return np.array([[0, -p[2], p[1]], [p[2], 0, -p[0]], [-p[1], p[0], 0]])


def inverse_h(h):
    r, p = h[:3, :3], h[:3, 3]
    out = np.eye(4)
    out[:3, :3] = r.T
    out[:3, 3] = -r.T @ p
    return out


def adjoint(h):
    r, p = h[:3, :3], h[:3, 3]
    out = np.zeros((6, 6))
    out[:3, :3] = r
    out[3:, :3] = skew(p) @ r
    out[3:, 3:] = r
    return out


def sat(x, limit):
    b = abs(limit)
    return x if abs(x) <= b else (b if x > 0 else -b)


def pair_force(k, c, depth, dsum, dmax, scale, frame_a, point_b, ta, tb):
    """The wrench on a in world coordinates."""
    frame = frame_a.copy()
    frame[:3, 3] = 0.5 * (frame_a[:3, 3] + point_b)
    f = adjoint(inverse_h(frame))
    u = f @ (ta - tb)
    h = k * depth
    # Friction: the tangential vector, its length limited to |H|.
    friction = np.array([c[3] * h * u[3], c[4] * h * u[4]])
    length = np.hypot(friction[0], friction[1])
    if length > abs(h):
        friction = friction * (abs(h) / length)
    w = np.array([-h * c[0] * u[0], -h * c[1] * u[1], -h * c[2] * u[2],
                  -friction[0], -friction[1],
                  -(h + sat(c[5] * u[5], h))])
    if scale and dsum != 0:
        w = w * (dmax / dsum)
    return f.T @ w


def rotation(ax, ay, az):
    cx, sx, cy, sy, cz, sz = np.cos(ax), np.sin(ax), np.cos(ay), np.sin(ay), np.cos(az), np.sin(az)
    rx = np.array([[1, 0, 0], [0, cx, -sx], [0, sx, cx]])
    ry = np.array([[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]])
    rz = np.array([[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]])
    return rz @ ry @ rx


def pose(r, p):
    h = np.eye(4)
    h[:3, :3] = r
    h[:3, 3] = p
    return h


DEFAULT_C = [0, 0, 0, 1, 1, 10]
ZERO6 = np.zeros(6)
I3 = np.eye(3)
O3 = np.zeros(3)

# name, k, c, depth, sum, max, manifold scale, rotation, point a, point b, twist a, twist b
R1 = rotation(0.3, -0.5, 1.1)
CASES = [
    ("rest", 10, DEFAULT_C, 0.01, 0.01, 0.01, 1, I3, O3, O3, ZERO6, ZERO6),
    ("rest_rotated_offset", 10, DEFAULT_C, 0.01, 0.01, 0.01, 1, R1, np.array([1.0, 2.0, 3.0]),
     np.array([1.2, 2.2, 2.8]), ZERO6, ZERO6),
    ("damping_approach", 10, [0, 0, 0, 0, 0, 10], 0.01, 0.01, 0.01, 1, I3, O3, O3,
     np.array([0, 0, 0, 0, 0, 1.0]), ZERO6),
    ("damping_separation", 10, [0, 0, 0, 0, 0, 10], 0.01, 0.01, 0.01, 1, I3, O3, O3,
     np.array([0, 0, 0, 0, 0, -1.0]), ZERO6),
    ("friction_slow", 10, [0, 0, 0, 1, 0, 0], 0.01, 0.01, 0.01, 1, I3, O3, O3,
     np.array([0, 0, 0, 0.5, 0, 0]), ZERO6),
    ("friction_limit", 10, [0, 0, 0, 1, 0, 0], 0.01, 0.01, 0.01, 1, I3, O3, O3,
     np.array([0, 0, 0, 5.0, 0, 0]), ZERO6),
    ("friction_30", 10, [0, 0, 0, 1, 1, 0], 0.01, 0.01, 0.01, 1, I3, O3, O3,
     np.array([0, 0, 0, 5 * np.cos(np.pi / 6), 5 * np.sin(np.pi / 6), 0]), ZERO6),
    ("friction_45", 10, [0, 0, 0, 1, 1, 0], 0.01, 0.01, 0.01, 1, I3, O3, O3,
     np.array([0, 0, 0, 5 * np.cos(np.pi / 4), 5 * np.sin(np.pi / 4), 0]), ZERO6),
    ("manifold_scaled_1", 1000, DEFAULT_C, 0.01, 0.06, 0.03, 1, I3, O3, O3, ZERO6, ZERO6),
    ("manifold_scaled_2", 1000, DEFAULT_C, 0.02, 0.06, 0.03, 1, I3, O3, O3, ZERO6, ZERO6),
    ("manifold_scaled_3", 1000, DEFAULT_C, 0.03, 0.06, 0.03, 1, I3, O3, O3, ZERO6, ZERO6),
    ("manifold_unscaled_1", 1000, DEFAULT_C, 0.01, 0.06, 0.03, 0, I3, O3, O3, ZERO6, ZERO6),
    ("manifold_unscaled_3", 1000, DEFAULT_C, 0.03, 0.06, 0.03, 0, I3, O3, O3, ZERO6, ZERO6),
    ("touching", 10, DEFAULT_C, 0.0, 0.0, 0.0, 1, I3, O3, O3, np.array([0, 0, 0, 0, 0, 1.0]), ZERO6),
    ("general", 250, [0.3, 0.2, 0.1, 0.8, 0.6, 40], 0.004, 0.01, 0.005, 1, R1,
     np.array([0.3, -0.7, 1.2]), np.array([0.31, -0.69, 1.195]),
     np.array([0.4, -0.3, 0.9, 0.2, -0.1, 0.05]), np.array([-0.2, 0.5, 0.1, -0.3, 0.25, -0.4])),
    ("general_saturated", 50, [1, 2, 3, 4, 5, 600], 0.02, 0.02, 0.02, 0, rotation(-0.4, 0.9, 0.2),
     np.array([-1.0, 0.5, 0.25]), np.array([-1.02, 0.49, 0.26]),
     np.array([1.5, -0.5, 2.0, 3.0, -2.0, 1.0]), np.array([0.0, 0.1, -0.2, -1.0, 0.5, 0.3])),
]


def write_forces():
    with open("contact_forces.txt", "w") as out:
        out.write("# name k c0..c5 depth sum max scale R(9, row-major) pointA(3) pointB(3) "
                  "twistA(6) twistB(6) wrenchA(6)\n")
        for name, k, c, depth, dsum, dmax, scale, r, pa, pb, ta, tb in CASES:
            w = pair_force(k, np.array(c, float), depth, dsum, dmax, scale, pose(r, pa), pb, ta, tb)
            values = [k, *c, depth, dsum, dmax, scale, *r.flatten(), *pa, *pb, *ta, *tb, *w]
            out.write(name + " " + " ".join("%.17g" % v for v in values) + "\n")


# ---- Interpolation: the base scene's plane (body 0, at rest at the origin)
# and sphere (body 1) of radius 0.1, the default interaction.

RADIUS = 0.1


def sphere_plane_wrenches(sphere_pose, sphere_twist):
    """Wrenches on (plane, sphere) of the base scene's sphere-plane contact."""
    zs = sphere_pose[2, 3]
    depth = 0.0 + RADIUS - zs
    if depth <= 0:
        return ZERO6.copy(), ZERO6.copy()
    xs, ys = sphere_pose[0, 3], sphere_pose[1, 3]
    frame_plane = pose(I3, np.array([xs, ys, 0.0]))
    point_sphere = np.array([xs, ys, zs - RADIUS])
    w = pair_force(10, np.array(DEFAULT_C, float), depth, depth, depth, 1, frame_plane, point_sphere, ZERO6,
                   sphere_twist)
    return w, -w


def quaternion_matrix(x, y, z, w):
    s = 1.0 / (x * x + y * y + z * z + w * w)
    return np.array([[s * (w * w + x * x - y * y - z * z), 2 * s * (x * y - z * w), 2 * s * (x * z + y * w)],
                     [2 * s * (x * y + z * w), s * (w * w - x * x + y * y - z * z), 2 * s * (y * z - x * w)],
                     [2 * s * (x * z - y * w), 2 * s * (y * z + x * w), s * (w * w - x * x - y * y + z * z)]])


INTERPOLATION_ROTATION = rotation(0.2, 0.0, 0.3)
H0 = pose(INTERPOLATION_ROTATION, np.array([0.1, 0.2, 0.095]))
T0 = np.array([0.5, -0.2, 1.0, 0.3, 0.1, -0.4])
H1 = pose(INTERPOLATION_ROTATION, np.array([0.1002, 0.2001, 0.0948]))
T1 = np.array([0.6, -0.1, 0.9, 0.35, 0.12, -0.5])


def write_interpolation():
    tau, t0, t1 = 0.001, 0.0, 0.0005
    # t = 0.0005: the wrench in full, then the prediction at t + tau.
    _, f0 = sphere_plane_wrenches(H1, T1)
    tp = T1 + (T1 - T0) / (t1 - t0) * tau
    tm = 0.5 * (T1 + tp)
    tb = adjoint(inverse_h(H1)) @ tm
    dh = pose(quaternion_matrix(tb[0] * tau / 2, tb[1] * tau / 2, tb[2] * tau / 2, 1.0), tb[3:] * tau)
    hp = H1 @ dh
    _, f1 = sphere_plane_wrenches(hp, tp)
    # The interval [t1, t1 + tau) blends from the opening step's wrench.
    f = (0.001 - t1) / tau
    at = f0 + (f1 - f0) * f
    with open("force_interpolation.txt", "w") as out:
        out.write("# The sphere of the linear timeline: inputs (H0, T0 at t = 0; H1, T1 at t = 0.0005, "
                  "row-major), then the predicted pose and twist, the wrenches at the interval's ends "
                  "and at t = 0.001\n")
        for name, values in [("H0", H0.flatten()), ("T0", T0), ("H1", H1.flatten()), ("T1", T1),
                             ("predicted_pose", hp.flatten()), ("predicted_twist", tp), ("start_wrench", f0),
                             ("end_wrench", f1), ("wrench_at_0.001", at)]:
            out.write(name + " " + " ".join("%.17g" % v for v in values) + "\n")


if __name__ == "__main__":
    write_forces()
    write_interpolation()


# ---- The filtered wrench through the exports: two spheres of radius 0.5
# under the interaction k = 1e6 (no damping) whose overlap changes; rows of
# (time, major step, overlap) and the filtered x force of the first body.

FILTER_RATE = 628.31853
FILTER_LIMIT = 1000000.0
FILTER_STEPS = [(0.0, 1, 0.01), (0.001, 0, 0.01), (0.001, 1, 0.01), (0.002, 1, 0.01), (0.0025, 1, 0.012),
                (0.01, 1, 0.012), (0.0101, 0, 0.002), (0.0102, 1, 0.002), (0.02, 1, 0.002), (0.0201, 1, 0.0015),
                (0.0202, 1, 0.0015), (0.0203, 0, 0.0015)]


def write_filtered():
    started, time, state = False, 0.0, 0.0
    with open("filtered_wrench.txt", "w") as out:
        out.write("# time major overlap filtered_fx (the first sphere is pushed along -x)\n")
        for t, major, overlap in FILTER_STEPS:
            wrench = -1e6 * overlap
            if not started:
                if major:
                    started = True
                time, dt = t, 0.0
            else:
                dt = t - time
                if major:
                    time = t
            r = min(max((wrench - state) * FILTER_RATE, -FILTER_LIMIT), FILTER_LIMIT)
            value = state + r * dt
            # A step never carries the state past the wrench.
            if abs(r * dt) > abs(wrench - state) and r * dt * (wrench - state) > 0:
                value = wrench
            if major:
                state = value
            out.write("%.17g %d %.17g %.17g\n" % (t, major, overlap, value))


if __name__ == "__main__":
    write_filtered()
