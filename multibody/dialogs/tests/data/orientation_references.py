#!/usr/bin/python3
"""Reference values of the orientation dialog's test: random rotations in the
five representations, computed with Debian's scipy.

Run with /usr/bin/python3 (python3-scipy); it writes orientation_references.txt
beside itself. Each line holds one rotation as 25 numbers:

  Bryant angles a b c    intrinsic X, Y, Z (scipy "XYZ"), radians
  Euler angles a b c     intrinsic X, Y, X (scipy "XYX"), radians
  Euler parameters x y z w
                         the scene's convention: its matrix is the transpose
                         of the usual one of the quaternion (w; x, y, z), so
                         these are the quaternion of the inverse rotation,
                         with w >= 0
  matrix                 the nine elements column by column: (1,1) (2,1)
                         (3,1) (1,2) ... (3,3)
  direction, up          the third and the second column
"""
import os

import numpy as np
from scipy.spatial.transform import Rotation

COUNT = 8
SEED = 24211

rotations = Rotation.random(COUNT, random_state=SEED)
here = os.path.dirname(os.path.abspath(__file__))
lines = []
for r in rotations:
    m = r.as_matrix()
    bryant = r.as_euler("XYZ")
    euler = r.as_euler("XYX")
    q = r.inv().as_quat()  # x, y, z, w
    if q[3] < 0:
        q = -q
    columns = [m[row, col] for col in range(3) for row in range(3)]
    direction = list(m[:, 2])
    up = list(m[:, 1])
    numbers = list(bryant) + list(euler) + list(q) + columns + direction + up
    lines.append(" ".join(repr(float(v)) for v in numbers))
with open(os.path.join(here, "orientation_references.txt"), "w", encoding="ascii") as out:
    out.write("# bryant(3) euler(3) parameters(4) matrix(9, by columns) direction(3) up(3); "
              "made by orientation_references.py\n")
    out.write("\n".join(lines) + "\n")
