#!/usr/bin/python3
"""Reference transforms of lines drawn as cylinders: for a start point, an
end point and a thickness, the mesh scale (thickness, thickness, length; the
length through single precision) and the world matrix of the line (its
position, turned so that z runs along end - start with the up vector of the
first rule that applies), column-major as OpenGL stores it.

    line_reference.py > line_reference.txt

Each line: "line" start(3) end(3) thickness scale(3) matrix(16).
"""
import numpy as np

CASES = [
    ((0.0, 0.0, 0.0), (0.0, 0.0, 2.0), 0.1),
    ((0.0, 0.0, 0.0), (3.0, 0.0, 0.0), 0.1),
    ((1.0, 2.0, 3.0), (4.0, -1.0, 5.0), 0.25),
    ((0.5, -1.0, 2.0), (0.5, 3.0, 2.0), 0.05),
    ((-1.0, -1.0, -1.0), (2.0, 2.0, -1.0), 0.3),
    ((1.0, 1.0, 1.0), (-2.0, 1.0, 1.0), 0.1),
    ((0.2, 0.3, -0.4), (-1.7, 2.9, -3.3), 0.125),
]


def unit(v):
    n = np.linalg.norm(v)
    return v / n if n > 0 else v


for start, end, thickness in CASES:
    s = np.array(start)
    d = np.array(end) - s
    length = float(np.float32(np.sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2])))
    if d[2] != 0:
        up = np.array([0.0, 1.0, -d[1] / d[2]])
    elif d[1] != 0:
        up = np.array([0.0, -d[2] / d[1], 1.0])
    elif d[0] != 0:
        up = np.array([-d[1] / d[0], 1.0, 0.0])
    else:
        up = np.array([0.0, 0.0, 1.0])
    z = unit(d)
    y = unit(up)
    x = np.cross(y, z)
    y = np.cross(z, x)
    m = np.identity(4)
    m[:3, 0], m[:3, 1], m[:3, 2], m[:3, 3] = x, y, z, s
    numbers = list(start) + list(end) + [thickness, thickness, thickness, length] + list(m.T.flatten())
    print("line " + " ".join("%.17g" % v for v in numbers))
