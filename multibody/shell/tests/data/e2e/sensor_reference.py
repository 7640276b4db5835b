#!/usr/bin/python3
"""Reference numbers of the sensor ports' end-to-end test, from the
mechanism's kinematics written by hand (not from the generator).

The arm's block stands at (0.2, -0.1, 0.4), turned by the Bryant angles
(0.3, 0.5, -0.2) (x, then y, then z about the turned axes), and turns about
its own x axis by the joint angle q. The sensors' point lies on the arm at
(0.3, -0.2, -0.8), turned by (0.5, 0.1, -0.3). At each sample state (q, v)
the twist (angular velocity; velocity) is written in the four coordinates a
port offers: the point's frame (the point's velocity), the world's (the
velocity of the body's point at the world's origin), the world's axes at the
point (the point's velocity), the body's frame (the velocity of the body's
origin); then the point's pose, row by row.

Run: /usr/bin/python3 sensor_reference.py > sensor_reference.csv
Lines: "sensor_twist q v point.. world.. at_point.. body..", "sensor_pose q v H..".
"""

import numpy as np


def bryant(a, b, c):
    return rot(0, a) @ rot(1, b) @ rot(2, c)


def rot(axis, angle):
    c, s = np.cos(angle), np.sin(angle)
    m = np.eye(3)
    i, j = [(1, 2), (0, 2), (0, 1)][axis]
    m[i, i], m[i, j], m[j, i], m[j, j] = c, -s, s, c
    if axis == 1:
        m[i, j], m[j, i] = s, -s
    return m


ARM_R, ARM_P = bryant(0.3, 0.5, -0.2), np.array([0.2, -0.1, 0.4])
POINT_R, POINT_P = bryant(0.5, 0.1, -0.3), np.array([0.3, -0.2, -0.8])
STATES = [(0.4, 0.0), (1.1, -0.7), (-2.0, 1.5), (0.3, 2.5)]


def number(x):
    return repr(float(x))


def main():
    print("# made by sensor_reference.py: the sensors' twists and pose by hand")
    for q, v in STATES:
        R = ARM_R @ rot(0, q)           # the arm's turn
        p = ARM_P                       # its origin stays on the joint
        w = ARM_R @ np.array([1.0, 0, 0]) * v   # the angular velocity, world
        Rt, pt = R @ POINT_R, p + R @ POINT_P
        dpt = np.cross(w, pt - p)       # the point's velocity
        twists = [np.concatenate([Rt.T @ w, Rt.T @ dpt]), np.concatenate([w, dpt - np.cross(w, pt)]),
                  np.concatenate([w, dpt]), np.concatenate([R.T @ w, np.zeros(3)])]
        print(" ".join(["sensor_twist", number(q), number(v)] + [number(x) for t in twists for x in t]))
        H = np.eye(4)
        H[:3, :3], H[:3, 3] = Rt, pt
        print(" ".join(["sensor_pose", number(q), number(v)] + [number(x) for x in H.flatten()]))


main()
