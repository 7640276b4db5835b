#!/usr/bin/python3
"""Reference rotations of EulerAngles_test.cpp, from scipy.spatial.transform.

Made once with Debian's python3, numpy and scipy:
    /usr/bin/python3 euler_reference.py > euler_reference.txt
For each of the 24 order codes and each angle triple of a fixed grid (random
triples and the gimbal-lock cases of the second angle) one line:
    code a b c gimbal R00 R01 R02 R10 R11 R12 R20 R21 R22 qx qy qz qw e1 e2 e3
R is scipy's rotation matrix (row r, column c, acting on column vectors), q
its quaternion (scalar last), e scipy's own angles back from the matrix
(as_euler, second angle in 0..pi for repeated orders, -pi/2..pi/2 otherwise;
only compared away from gimbal lock). gimbal is 1 for the triples whose
second angle is a singular one.

The order codes name the axes that the three angles turn about and whether
the axes are static (scipy's extrinsic, lower case) or rotating (intrinsic,
upper case): code 21 is from_euler('XYZ'), code 3 from_euler('XYX').
The tests read this file and compare with a tolerance; they do not run it.
"""
import warnings

import numpy as np
from scipy.spatial.transform import Rotation

# code: (axes of the first, second and third angle, rotating frame)
ORDERS = {
    0: ("xyz", False), 1: ("zyx", True), 2: ("xyx", False), 3: ("xyx", True),
    4: ("xzy", False), 5: ("yzx", True), 6: ("xzx", False), 7: ("xzx", True),
    8: ("yzx", False), 9: ("xzy", True), 10: ("yzy", False), 11: ("yzy", True),
    12: ("yxz", False), 13: ("zxy", True), 14: ("yxy", False), 15: ("yxy", True),
    16: ("zxy", False), 17: ("yxz", True), 18: ("zxz", False), 19: ("zxz", True),
    20: ("zyx", False), 21: ("xyz", True), 22: ("zyz", False), 23: ("zyz", True),
}

rng = np.random.default_rng(20261217)
regular = [tuple(rng.uniform(-3.0, 3.0, 3)) for _ in range(10)]
regular += [(0.3, 0.2, -0.4), (-2.0, 1.2, 2.5), (0.0, 0.0, 0.0)]

print("# code a b c gimbal R(row-major 9) q(x y z w) scipy-angles(3)")
for code in range(24):
    axes, rotating = ORDERS[code]
    seq = axes.upper() if rotating else axes
    repeated = axes[0] == axes[2]
    # The second angle of a repeated order runs in 0..pi (1.1 and -1.1 cover
    # both signs), otherwise in -pi/2..pi/2.
    triples = [(a, b if not repeated else abs(b), c) for a, b, c in regular]
    triples += [(a, -b, c) for a, b, c in regular[:3]] if repeated else []
    singular = [0.0, np.pi] if repeated else [np.pi / 2, -np.pi / 2]
    gimbal = [(0.3, s, 0.2) for s in singular] + [(-1.1, s, 2.2) for s in singular] + [(0.0, singular[0], 0.0)]
    for triple, is_gimbal in [(t, 0) for t in triples] + [(t, 1) for t in gimbal]:
        singular_now = abs(np.sin(triple[1])) < 1e-9 if repeated else abs(np.cos(triple[1])) < 1e-9
        is_gimbal = 1 if singular_now else is_gimbal
        r = Rotation.from_euler(seq, triple)
        m = r.as_matrix()
        q = r.as_quat()
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            e = r.as_euler(seq)
        fields = [str(code)] + ["%.17g" % v for v in triple] + [str(is_gimbal)]
        fields += ["%.17g" % v for v in m.reshape(-1)] + ["%.17g" % v for v in q] + ["%.17g" % v for v in e]
        print(" ".join(fields))
