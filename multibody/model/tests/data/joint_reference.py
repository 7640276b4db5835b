#!/usr/bin/env python3
"""Joint transformations and motion axes for the joint equation tests.

Made with Debian's python3-numpy and python3-scipy
(/usr/bin/python3 joint_reference.py). Lines of joint_reference.csv:

- "relh, type, axis, reversed, q, H (16, row by row)": the relative H matrix
  of a one-axis joint at the coordinate q: for type 0 the rotation
  Rotation.from_euler about the axis (0 x, 1 y, 2 z) by q, for type 1 the
  translation by q along the axis; a reversed joint moves by -q.
- "free, name, R (9, row by row), p (3)": an initial pose of a free joint,
  R = Rotation.from_euler("XYZ", angles) (turns about the rotating axes).
- "axes, type, axis, H (16), rows, columns, X (row by row)": the unit twists
  (rotation first) of the joint's free directions in absolute coordinates
  when its frame before the motion is H = [R p; 0 1]: type 0 about axis k
  (w = R e_k, v = p x w), type 1 along it (0, R e_k), type 3 the three
  rotations [R; skew(p) R], type 5 the adjoint [R 0; skew(p) R, R].
"""
import numpy as np
from scipy.spatial.transform import Rotation


def skew(v):
    return np.array([[0.0, -v[2], v[1]], [v[2], 0.0, -v[0]], [-v[1], v[0], 0.0]])


def homogeneous(r, p):
    h = np.eye(4)
    h[:3, :3] = r
    h[:3, 3] = p
    return h


def numbers(values):
    return ",".join(repr(float(v)) for v in np.asarray(values).flatten())


lines = []
for joint_type in (0, 1):
    for axis in range(3):
        for reversed_ in (0, 1):
            for q in (0.0, 0.7, -2.3):
                sign = -1.0 if reversed_ else 1.0
                if joint_type == 0:
                    h = homogeneous(Rotation.from_euler("xyz"[axis], sign * q).as_matrix(), np.zeros(3))
                else:
                    p = np.zeros(3)
                    p[axis] = sign * q
                    h = homogeneous(np.eye(3), p)
                lines.append(f"relh,{joint_type},{axis},{reversed_},{q!r}," + numbers(h))

poses = {
    "tilted": ([0.3, -0.4, 1.1], [0.25, -0.5, 1.5]),
    "steep": ([-2.0, 1.2, 0.6], [-1.0, 0.3, 0.2]),
}
for name, (angles, p) in poses.items():
    r = Rotation.from_euler("XYZ", angles).as_matrix()
    lines.append(f"free,{name}," + numbers(r) + "," + numbers(p))

frame_r = Rotation.from_euler("XYZ", [0.4, -0.9, 2.2]).as_matrix()
frame_p = np.array([0.7, -1.3, 0.45])
frame = homogeneous(frame_r, frame_p)
for axis in range(3):
    w = frame_r[:, axis]
    lines.append("axes,0,%d," % axis + numbers(frame) + ",6,1," + numbers(np.concatenate([w, np.cross(frame_p, w)])))
    lines.append("axes,1,%d," % axis + numbers(frame) + ",6,1," + numbers(np.concatenate([np.zeros(3), w])))
lines.append("axes,3,0," + numbers(frame) + ",6,3," + numbers(np.vstack([frame_r, skew(frame_p) @ frame_r])))
adjoint = np.zeros((6, 6))
adjoint[:3, :3] = frame_r
adjoint[3:, 3:] = frame_r
adjoint[3:, :3] = skew(frame_p) @ frame_r
lines.append("axes,5,0," + numbers(frame) + ",6,6," + numbers(adjoint))

with open("joint_reference.csv", "w") as out:
    out.write("\n".join(lines) + "\n")
