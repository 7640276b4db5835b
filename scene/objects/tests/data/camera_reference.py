#!/usr/bin/python3
"""Reference matrices of GLCamera_test.cpp, from numpy.

Made once with Debian's python3 and numpy:
    /usr/bin/python3 camera_reference.py > camera_reference.txt
Each camera aims from its position p at its look-at point t with the fixed up
vector U: Z = unit(t - p), X = unit(unit(U) x Z), Y = Z x X (the camera's own
X axis points to the left of the picture). Its viewing matrix is the
utility library's look-at from p along Z with Y up. The culling volume:
    near plane   origin p + F Z, normal Z
    far plane    origin p + B Z, normal -Z
    with k = F tan(field) (the full field angle) and C = p + F Z, the side
    planes pass through p and
        lower  C - a k Y, normal unit(D x X)
        upper  C + a k Y, normal unit(X x D)
        right  C + k X,   normal unit(D x Y)
        left   C - k X,   normal unit(Y x D)
    (D the direction from p to the plane's point).
A plane is stored as a frame: Z its normal n, Y = unit(n x (1, 0, 0)) (n x
(0, 1, 0) when every component of the former is below 0.01), X = unit(Y x n),
origin the plane's point.
Each line: a name and 16 numbers in OpenGL column order (row r, column c at
index 4c + r):
    modelview_N        the viewing matrix of camera N
    plane_N_i          culling plane i (0 near, 1 far, 2 lower, 3 upper,
                       4 right, 5 left) of camera N
The tests read this file and compare with a tolerance; they do not run it.
"""
import numpy as np

# p, t, U, front, back, field (degrees), aspect
CAMERAS = [
    ((20.0, 10.0, 10.0), (0.0, 0.0, 0.0), (0.0, 0.0, 1.0), 0.01, 100.0, 45.0, 1.0),
    ((-3.0, 4.0, 2.5), (1.0, -2.0, 0.5), (0.0, 1.0, 0.0), 0.5, 40.0, 30.0, 2.0),
    ((0.0, 0.0, 10.0), (0.0, 0.0, 0.0), (0.0, 1.0, 0.0), 0.1, 50.0, 60.0, 0.75),
]


def unit(v):
    return v / np.linalg.norm(v)


def frame(n, origin):
    n = unit(n)
    y = np.cross(n, [1.0, 0.0, 0.0])
    if np.all(np.abs(y) < 0.01):
        y = np.cross(n, [0.0, 1.0, 0.0])
    x = unit(np.cross(y, n))
    y = unit(y)
    m = np.identity(4)
    m[:3, 0], m[:3, 1], m[:3, 2], m[:3, 3] = x, y, n, origin
    return m


def emit(name, m):
    print(name, " ".join(repr(float(v)) for v in m.T.reshape(16)))


for i, (p, t, up, front, back, field, aspect) in enumerate(CAMERAS):
    p, t, up = np.array(p), np.array(t), np.array(up)
    z = unit(t - p)
    x = unit(np.cross(unit(up), z))
    y = np.cross(z, x)
    f = z
    s = unit(np.cross(f, y))
    u = np.cross(s, f)
    view = np.identity(4)
    view[0, :3], view[1, :3], view[2, :3] = s, u, -f
    view[:3, 3] = -view[:3, :3] @ p
    emit("modelview_%d" % i, view)
    k = front * np.tan(np.radians(field))
    c = p + front * z
    lower, upper = c - aspect * k * y, c + aspect * k * y
    right, left = c + k * x, c - k * x
    planes = [
        frame(z, p + front * z),
        frame(-z, p + back * z),
        frame(np.cross(lower - p, x), lower),
        frame(np.cross(x, upper - p), upper),
        frame(np.cross(right - p, y), right),
        frame(np.cross(y, left - p), left),
    ]
    for j, plane in enumerate(planes):
        emit("plane_%d_%d" % (i, j), plane)
