#!/usr/bin/python3
"""Reference matrices of GLBasicObjectTransform_test.cpp, from numpy.

Made once with Debian's python3 and numpy:
    /usr/bin/python3 tree_reference.py > tree_reference.txt
The tree (position, Bryant angles a b c, scale, parent):
    R  root   (0.5, -1, 2)      (0.1, 0.2, 0.3)
    A  R      (1, 2, 3)         (0.4, -0.5, 0.6)
    B  A      (-2, 0.5, 1)      (-0.7, 0.8, 0.9)
    C  R      (3, -1, 0.25)     (1.0, 0.0, -1.2)
    D  B      (0.3, 0.2, 0.1)   (0.2, 0.2, 0.2)   scale (2, 3, 0.5)
A local transformation is T * Rx(a) Ry(b) Rz(c) * S (rotation about the
rotating axes x, y, z; columns scaled by S). A world matrix is the product of
the local ones from the root down.
Each line: a name and the 16 numbers of a 4x4 matrix in OpenGL column order
(row r, column c at index 4c + r):
    world_X            the world matrix of X
    rel_X_Y            X's matrix relative to Y: inverse(world Y) * world X
    moved_D_local      D's local matrix (without its scale) after D moves
                       under C keeping its world place
    cycle_B_local      B's local matrix after A moves under its child B
                       (B first goes under R keeping its place)
    cycle_A_local      A's local matrix after that move
The tests read this file and compare with a tolerance; they do not run it.
"""
import numpy as np

from bryant_rotations import rx, ry, rz


def local(position, angles, scale=(1, 1, 1)):
    m = np.eye(4)
    m[:3, :3] = rx(angles[0]) @ ry(angles[1]) @ rz(angles[2]) @ np.diag(scale)
    m[:3, 3] = position
    return m


TREE = {
    "R": (None, (0.5, -1, 2), (0.1, 0.2, 0.3), (1, 1, 1)),
    "A": ("R", (1, 2, 3), (0.4, -0.5, 0.6), (1, 1, 1)),
    "B": ("A", (-2, 0.5, 1), (-0.7, 0.8, 0.9), (1, 1, 1)),
    "C": ("R", (3, -1, 0.25), (1.0, 0.0, -1.2), (1, 1, 1)),
    "D": ("B", (0.3, 0.2, 0.1), (0.2, 0.2, 0.2), (2, 3, 0.5)),
}


def local_of(name, with_scale=True):
    parent, position, angles, scale = TREE[name]
    return local(position, angles, scale if with_scale else (1, 1, 1))


def world(name, with_scale=True):
    parent = TREE[name][0]
    own = local_of(name, with_scale)
    return own if parent is None else world(parent) @ own


def emit(name, m):
    numbers = m.T.reshape(16)
    print(name, " ".join("%.17g" % v for v in numbers))


for name in TREE:
    emit("world_" + name, world(name))
for x, y in (("D", "C"), ("B", "A"), ("A", "B"), ("C", "B"), ("R", "A")):
    emit("rel_%s_%s" % (x, y), np.linalg.inv(world(y)) @ world(x))
emit("moved_D_local", np.linalg.inv(world("C")) @ world("D", with_scale=False))
b_world = world("B")
emit("cycle_B_local", np.linalg.inv(world("R")) @ b_world)
emit("cycle_A_local", np.linalg.inv(b_world) @ world("A"))
