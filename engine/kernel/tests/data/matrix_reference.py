#!/usr/bin/python3
"""Reference numbers for the matrix and rigid-body instruction tests.

Made once with Debian's python3 and numpy on the developer's machine:

    /usr/bin/python3 engine/kernel/tests/data/matrix_reference.py

and pasted into MatrixAlgebraInstructions_test.cpp and
RigidBodyInstructions_test.cpp. The tests compare with a tolerance; CI does
not run this script.

Conventions: matrices row-major; a homogeneous matrix H = [[R, p], [0 0 0 1]];
a twist t = (w, v), rotational part first; skew(a) the matrix of a x (.).
"""
import numpy as np


def rotation(axis, angle):
    axis = np.asarray(axis, dtype=float)
    axis = axis / np.linalg.norm(axis)
    k = skew(axis)
    return np.eye(3) + np.sin(angle) * k + (1.0 - np.cos(angle)) * (k @ k)


def skew(a):
    return np.array([[0.0, -a[2], a[1]], [a[2], 0.0, -a[0]], [-a[1], a[0], 0.0]])


def homogeneous(r, p):
    h = np.eye(4)
    h[:3, :3] = r
    h[:3, 3] = p
    return h


def adjoint_of(r, p):
    m = np.zeros((6, 6))
    m[:3, :3] = r
    m[3:, 3:] = r
    m[3:, :3] = skew(p) @ r
    return m


def emit(name, m):
    flat = np.asarray(m, dtype=float).reshape(-1)
    print("const std::vector<double> %s = {%s};" % (name, ", ".join(repr(float(x)) for x in flat)))


r1 = rotation([1.0, 2.0, 3.0], 0.7)
p1 = np.array([0.5, -1.25, 2.0])
r2 = rotation([-0.3, 0.4, 1.0], -1.9)
p2 = np.array([-3.0, 0.75, 1.5])
h1 = homogeneous(r1, p1)
h2 = homogeneous(r2, p2)
point = np.array([1.5, -2.0, 0.25, 1.0])
twist = np.array([0.3, -0.2, 0.9, 1.1, -0.4, 0.6])

print("// Rigid body")
emit("kH1", h1)
emit("kH2", h2)
emit("kR1", r1)
emit("kP1", p1)
emit("kPoint", point)
emit("kTwist", twist)
emit("kInvH1", np.linalg.inv(h1))
emit("kH1TimesPoint", h1 @ point)
emit("kH1TimesH2", h1 @ h2)
emit("kAdjointH1", adjoint_of(r1, p1))
d = np.zeros((6, 6))
d[:3, :3] = r2
d[3:, 3:] = r2
d[3:, :3] = skew(p1) @ r1
emit("kDAdjointH1H2", d)
w, v = twist[:3], twist[3:]
ad = np.zeros((6, 6))
ad[:3, :3] = skew(w)
ad[3:, 3:] = skew(w)
ad[3:, :3] = skew(v)
emit("kAdjointTwist", ad)
tl = np.zeros((4, 4))
tl[:3, :3] = skew(w)
tl[:3, 3] = v
emit("kTildeTwist", tl)

print("// Matrix algebra")
a33 = np.array([[2.0, -1.0, 0.5], [0.25, 3.0, -2.0], [1.0, 0.0, 4.0]])
a44 = np.array([[4.0, 1.0, -2.0, 0.5], [1.0, 5.0, 0.0, -1.0], [-2.0, 0.0, 6.0, 1.5], [0.5, -1.0, 1.5, 3.0]])
a66 = np.array([[((i + 1) * 7 + (j + 2) * 3) % 11 - 5.0 + (3.0 if i == j else 0.0) for j in range(6)]
                for i in range(6)])
a23 = np.array([[1.0, 2.0, -3.0], [0.5, -1.5, 2.5]])
b32 = np.array([[2.0, -1.0], [0.0, 3.0], [1.5, 0.5]])
v3 = np.array([1.0, -2.0, 0.5])
v6 = np.array([0.5, -1.0, 2.0, 0.25, -0.75, 1.5])
emit("kA33", a33)
emit("kA44", a44)
emit("kA66", a66)
emit("kA23", a23)
emit("kB32", b32)
emit("kV3", v3)
emit("kV6", v6)
emit("kA33TimesV3", a33 @ v3)
emit("kA33TimesA33", a33 @ a33)
emit("kA44TimesA44", a44 @ a44)
emit("kA66TimesV6", a66 @ v6)
emit("kA66TimesA66", a66 @ a66)
emit("kV6RowTimesA66", v6 @ a66)
emit("kA23TimesB32", a23 @ b32)
emit("kA23TimesV3", a23 @ v3)
emit("kInverseA33", np.linalg.inv(a33))
emit("kInverseA44", np.linalg.inv(a44))
emit("kA23DividedByA33", a23 @ np.linalg.inv(a33))
emit("kA33Cubed", np.linalg.matrix_power(a33, 3))
emit("kA33InverseSquared", np.linalg.matrix_power(np.linalg.inv(a33), 2))
print("const double kDetA44 = %r;" % float(np.linalg.det(a44)))
print("const double kDetA66 = %r;" % float(np.linalg.det(a66)))
