#!/usr/bin/python3
# Makes rotations.txt: for a table of angle triples, the matrix that the
# older scene kind's orientation holds for Bryant angles (type 1, the
# transpose of Rx(a) Ry(b) Rz(c)) and for Euler angles (type 2, the transpose
# of Rx(a) Ry(b) Rx(c)), computed by scipy.spatial.transform.Rotation with
# intrinsic (rotating-axis) sequences "XYZ" and "XYX".
#
# Each line: type a b c m00 m01 m02 m10 m11 m12 m20 m21 m22 (row by row).
# Run from this folder: /usr/bin/python3 make_rotations.py > rotations.txt
import numpy as np
from scipy.spatial.transform import Rotation

ANGLES = [
    (0.0, 0.0, 0.0),
    (0.0, 0.0, np.pi / 2),
    (np.pi / 2, 0.0, 0.0),
    (0.3, -0.7, 1.1),
    (-2.5, 0.4, 3.0),
    (1.0, np.pi / 2 - 1e-3, -0.5),
    (0.25, 2.0, -1.75),
    (3.1, -1.2, 0.05),
]

for type_code, sequence in ((1, "XYZ"), (2, "XYX")):
    for a, b, c in ANGLES:
        m = Rotation.from_euler(sequence, [a, b, c]).as_matrix().T
        numbers = " ".join("%.17g" % v for v in m.reshape(-1))
        print("%d %.17g %.17g %.17g %s" % (type_code, a, b, c, numbers))
