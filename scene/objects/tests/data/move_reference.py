#!/usr/bin/python3
"""Reference places of GLBasicObjectMove_test.cpp, from numpy.

Made once with Debian's python3 and numpy:
    /usr/bin/python3 move_reference.py > move_reference.txt
The tree (position, Bryant angles a b c, parent):
    R  root   (0.5, -1, 2)        (0.1, 0.2, 0.3)
    A  R      (1, 2, 3)           (0.4, -0.5, 0.6)
    B  A      (0.25, -0.5, 0.75)  (-0.3, 0.2, 0.1)
    C  R      (1, 2, 10)          (0.2, -0.1, 0.3)   the camera
The camera is orthographic along its z axis (the grid plane is xy, k = 2)
with planes -1..1 over a viewport 100 pixels wide: one pixel is 0.02 long
and positions snap onto multiples of 0.1; angles turn by pi/360 per pixel
and snap onto multiples of pi/360. Rotation matrices are Rx(a) Ry(b) Rz(c).
Each case drags B. Each line: the case's name, the frame mode, B's locks
among x y z p(itch) w (yaw) r(oll) ("-" for none; A has none), the axis
constraint, the buttons (L left, R right, "-" none), snap, dx, dy, the roll
mode, whether the drag was taken (1 or 0), B's local position and rotation
(9 numbers, column by column), then A's the same way.
The tests read this file and compare with a tolerance; they do not run it.
"""
import numpy as np

from bryant_rotations import rx, ry, rz

PIXEL = 0.02
SNAP = 0.1
TURN = 0.008726646259971648  # radians per pixel, also the angle snap step


def bryant(r):
    return rx(r[0]) @ ry(r[1]) @ rz(r[2])


def bryant_angles(m):
    b = np.arcsin(np.clip(m[0, 2], -1, 1))
    a = np.arctan2(-m[1, 2], m[2, 2])
    c = np.arctan2(-m[0, 1], m[0, 0])
    return np.array([a, b, c])


def about_axis(degrees, axis):
    """The rotation by degrees about the axis (right-handed)."""
    axis = np.asarray(axis, dtype=float)
    axis = axis / np.linalg.norm(axis)
    t = np.radians(degrees)
    k = np.array([[0, -axis[2], axis[1]], [axis[2], 0, -axis[0]], [-axis[1], axis[0], 0]])
    return np.eye(3) + np.sin(t) * k + (1 - np.cos(t)) * (k @ k)


def snap(v, step):
    return np.round(np.asarray(v) / step) * step


class Tree:
    PARENT = {"R": None, "A": "R", "B": "A", "C": "R"}

    def __init__(self):
        self.pos = {
            "R": np.array([0.5, -1, 2.0]),
            "A": np.array([1, 2, 3.0]),
            "B": np.array([0.25, -0.5, 0.75]),
            "C": np.array([1, 2, 10.0]),
        }
        self.rot = {
            "R": bryant((0.1, 0.2, 0.3)),
            "A": bryant((0.4, -0.5, 0.6)),
            "B": bryant((-0.3, 0.2, 0.1)),
            "C": bryant((0.2, -0.1, 0.3)),
        }

    def local(self, name):
        m = np.eye(4)
        m[:3, :3] = self.rot[name]
        m[:3, 3] = self.pos[name]
        return m

    def world(self, name):
        m = np.eye(4)
        while name:
            m = self.local(name) @ m
            name = self.PARENT[name]
        return m

    def relative(self, name, reference):
        if reference is None:
            return self.world(name)
        return np.linalg.inv(self.world(reference)) @ self.world(name)

    def set_relative(self, name, reference, m):
        parent = self.PARENT[name]
        if reference == parent:
            local = m
        elif reference == name:
            local = self.local(name) @ m
        else:
            local = np.linalg.inv(self.relative(parent, reference)) @ m
        self.pos[name] = local[:3, 3].copy()
        self.rot[name] = local[:3, :3].copy()


def place(p, o):
    m = np.eye(4)
    m[:3, :3] = o
    m[:3, 3] = p
    return m


def camera_move(tree, name, lock, buttons, dx, dy, roll, rotate_only):
    m = tree.relative(name, "C")
    turning = buttons == "R" or (rotate_only and "L" in buttons)
    if turning:
        inverse = np.linalg.inv(m)
        origin = inverse @ np.array([0, 0, 0, 1.0])
        axes = [(inverse @ np.array(p))[:3] - origin[:3] for p in ([1, 0, 0, 1.0], [0, 1, 0, 1.0], [0, 0, 1, 1.0])]
        turn = np.eye(4)
        if roll == 1:
            turn[:3, :3] = about_axis((dx + dy) / 2, axes[2])
        else:
            turn[:3, :3] = about_axis(-dy / 2, axes[0]) @ about_axis(dx / 2, axes[1])
        tree.set_relative(name, "C", m @ turn)
    elif "L" in buttons:
        m[0, 3] -= dx * PIXEL
        m[1, 3] -= dy * PIXEL
        tree.set_relative(name, "C", m)


def drag(tree, name, mode, locks, axis, buttons, snapping, dx, dy, roll, dragged=None, parent_locks=""):
    lock = [c in locks for c in "xyzpwr"]
    if 0 <= axis <= 2:
        for i in range(3):
            if i != axis:
                lock[i] = lock[3 + i] = True
    rotate_only = False
    if all(lock[:3]):
        if all(lock[3:]):
            parent = Tree.PARENT[name]
            if parent is None:
                return 1
            return drag(tree, parent, mode, parent_locks, axis, buttons, snapping, dx, dy, roll, dragged or name)
        rotate_only = True
    if lock[3] and lock[4] and not lock[5]:
        roll = 1
    if mode == 3:
        t_free, r_free = not any(lock[:3]), not any(lock[3:])
        t_all, r_all = all(lock[:3]), all(lock[3:])
        if not ((t_free and (r_free or r_all)) or (t_all and r_free)):
            return 0
        turning = buttons == "R" or (rotate_only and "L" in buttons)
        if r_all and turning:
            return 1
        camera_move(tree, name, lock, buttons, dx, dy, roll, rotate_only)
        return 1
    if mode not in (0, 1, 2):
        return 0
    reference = {0: "R", 1: Tree.PARENT[name], 2: name}[mode]
    m = tree.relative(name, reference)
    p, o = m[:3, 3].copy(), m[:3, :3].copy()
    rotates = all(lock[:3]) or buttons == "R"
    if not rotates and "L" not in buttons:
        return 0
    if rotates:
        free = [not lock[3] and roll == 0, not lock[4] and roll == 0, not lock[5]]
        if 0 <= axis <= 2:
            free = [f and i == axis for i, f in enumerate(free)]
        elif all(free):
            free = [True, False, False]
        if not any(free):
            return 0
        turn = bryant((-dy * TURN if free[0] else 0, -dx * TURN if free[1] else 0,
                       -(dx + dy) * TURN if free[2] else 0))
        o = turn @ o
        if snapping:
            o = bryant(snap(bryant_angles(o), TURN))
        tree.set_relative(name, reference, place(p, o))
        return 1
    free_axes = [i for i in range(3) if not lock[i]]
    chosen = -1
    if len(free_axes) == 1:
        if axis != -1 and axis != free_axes[0]:
            return 0
        chosen = free_axes[0]
    elif axis != -1:
        if axis not in (0, 1, 2):
            return 0
        if not lock[axis]:
            chosen = axis
    if chosen >= 0:
        value = tree.pos[name][chosen] + PIXEL * (dx + dy)
        if snapping:
            value = snap(value, SNAP)
        tree.pos[name][chosen] = value
        return 1
    assert roll == 1, "free moves across the grid plane are tested on their own"
    s = dx if abs(dx) >= abs(dy) else dy
    k = 2
    for i in range(3):
        if not lock[i]:
            p[i] -= PIXEL * o[i, k] * s
    if snapping:
        p = snap(p, SNAP)
    before = tree.pos[name].copy()
    tree.set_relative(name, reference, place(p, o))
    for i in range(3):
        if lock[i]:
            tree.pos[name][i] = before[i]
    return 1


# name, mode, locks, axis, buttons, snap, dx, dy, roll mode
CASES = [
    ("axis_y", 1, "", 1, "L", 0, 3, 4, 0),
    ("axis_y_snapped", 1, "", 1, "L", 1, 3, 4, 0),
    ("locks_x_z", 0, "xz", -1, "L", 0, -2, 7, 0),
    ("locks_y_z_snapped", 2, "yz", -1, "L", 1, 10, 3, 0),
    ("locks_x_y_axis_z", 1, "xy", 2, "LR", 0, -5, -1, 0),
    ("axis_x_on_locked_x_turns", 1, "xy", 0, "L", 0, 2, -6, 0),
    ("axis_beyond_z", 1, "", 5, "L", 0, 1, 1, 0),
    ("locked_z_axis_x", 1, "yz", 2, "L", 0, 1, 1, 0),
    ("depth", 1, "", -1, "L", 0, 5, -2, 1),
    ("depth_snapped", 1, "", -1, "L", 1, 5, -2, 1),
    ("depth_by_locked_pitch_yaw", 1, "pw", -1, "L", 0, -1, -6, 0),
    ("depth_root_frame_x_locked", 0, "x", -1, "L", 0, 4, 1, 1),
    ("depth_own_frame", 2, "", -1, "L", 0, 0, 5, 1),
    ("turn_x", 1, "", -1, "R", 0, 7, -9, 0),
    ("turn_x_snapped", 1, "", -1, "R", 1, 7, -9, 0),
    ("turn_axis_z", 1, "", 2, "R", 0, 3, 4, 0),
    ("turn_root_frame_pitch_locked", 0, "p", -1, "R", 0, 6, -2, 0),
    ("turn_own_frame", 2, "", -1, "R", 0, 0, 12, 0),
    ("turn_translations_locked", 1, "xyz", -1, "L", 0, 4, 4, 0),
    ("turn_roll_only", 1, "pw", -1, "R", 0, 2, 5, 0),
    ("turn_all_rotations_locked", 1, "pwr", -1, "R", 0, 2, 5, 0),
    ("pass_on_axis", 1, "xyzpwr", 1, "L", 0, 2, 3, 0),
    ("pass_on_depth", 1, "xyzpwr", -1, "L", 0, 5, 0, 1),
    ("camera_move", 3, "", -1, "L", 0, 5, -3, 0),
    ("camera_turn", 3, "", -1, "R", 0, 8, 6, 0),
    ("camera_turn_view_axis", 3, "", -1, "R", 0, 8, 6, 1),
    ("camera_translations_locked", 3, "xyz", -1, "L", 0, 3, -4, 0),
    ("camera_mixed_locks", 3, "x", -1, "L", 0, 3, -4, 0),
    ("camera_rotations_locked_turn", 3, "pwr", -1, "R", 0, 3, -4, 0),
    ("camera_rotations_locked_move", 3, "pwr", -1, "L", 0, 3, -4, 0),
    ("no_button", 1, "", -1, "", 0, 3, 4, 0),
    ("mode_beyond_camera", 4, "", -1, "L", 0, 3, 4, 0),
]


def numbers(tree, name):
    return list(tree.pos[name]) + list(tree.rot[name].T.reshape(9))


def main():
    for name, mode, locks, axis, buttons, snapping, dx, dy, roll in CASES:
        tree = Tree()
        taken = drag(tree, "B", mode, locks, axis, buttons, snapping, dx, dy, roll)
        inputs = [mode, locks or "-", axis, buttons or "-", snapping, dx, dy, roll, taken]
        fields = [name] + [str(v) for v in inputs] + ["%.17g" % v for v in numbers(tree, "B") + numbers(tree, "A")]
        print(" ".join(fields))


if __name__ == "__main__":
    main()
