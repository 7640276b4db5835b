#!/usr/bin/python3
"""The textured cube of GLMesh_test.cpp: its texture and the picture it should give.

Made once with Debian's python3, numpy and PIL:
    /usr/bin/python3 textured_cube_reference.py
writes tex_cosine.png (the texture) and mesh_textured_cube.png (the picture).

Texture: 64 x 64 texels; the texel in column i and row r (rows counted from
the picture's top, as the texture takes them: row 0 at coordinate 0) is
    red   = round(127.5 + 127.5 cos(2 pi (i + 0.5) / 64))
    green = round(127.5 + 127.5 sin(2 pi (r + 0.5) / 64))
    blue  = 96
so it repeats without a seam and linear filtering changes it very little.

Scene: a unit cube centred at the origin, seen through glOrtho(-1, 1, -1, 1,
-10, 10) in a 96 x 96 viewport after glRotated(25, 1, 0, 0) and
glRotated(-35, 0, 1, 0); unlit, white, the texture modulating it; planar
texture coordinates of the mesh's defaults: u = 0.5 - x, v = 0.5 - y of the
cube point. Background (0, 0, 0.4). For each pixel centre the nearest cube
point along the view direction is found and the texture sampled bilinearly
with repeat at (u, v).
The test compares with a tolerance; it does not run this script.
"""
import os

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
N = 64
SIZE = 96


def texture():
    i = np.arange(N)
    red = np.round(127.5 + 127.5 * np.cos(2 * np.pi * (i + 0.5) / N))
    green = np.round(127.5 + 127.5 * np.sin(2 * np.pi * (i + 0.5) / N))
    tex = np.zeros((N, N, 3))  # [row from the top, column]
    tex[:, :, 0] = red[np.newaxis, :]
    tex[:, :, 1] = green[:, np.newaxis]
    tex[:, :, 2] = 96
    return tex


def rotation(axis, degrees):
    a = np.radians(degrees)
    c, s = np.cos(a), np.sin(a)
    if axis == 'x':
        return np.array([[1, 0, 0], [0, c, -s], [0, s, c]])
    return np.array([[c, 0, s], [0, 1, 0], [-s, 0, c]])


def sample(tex, u, v):
    s = u * N - 0.5
    t = v * N - 0.5
    i0 = int(np.floor(s))
    j0 = int(np.floor(t))
    fs, ft = s - i0, t - j0
    result = np.zeros(3)
    for di, ws in ((0, 1 - fs), (1, fs)):
        for dj, wt in ((0, 1 - ft), (1, ft)):
            result += ws * wt * tex[(j0 + dj) % N, (i0 + di) % N]
    return result


def main():
    tex = texture()
    Image.fromarray(tex.astype(np.uint8), 'RGB').save(os.path.join(HERE, 'tex_cosine.png'))
    eye_from_cube = rotation('x', 25) @ rotation('y', -35)
    cube_from_eye = eye_from_cube.T
    picture = np.zeros((SIZE, SIZE, 3))
    picture[:, :] = (0, 0, round(0.4 * 255))
    direction = cube_from_eye @ np.array([0.0, 0.0, -1.0])
    for row in range(SIZE):
        for col in range(SIZE):
            ex = (col + 0.5) / SIZE * 2 - 1
            ey = 1 - (row + 0.5) / SIZE * 2
            origin = cube_from_eye @ np.array([ex, ey, 5.0])
            near, far = -np.inf, np.inf
            for k in range(3):
                if abs(direction[k]) < 1e-12:
                    if abs(origin[k]) > 0.5:
                        near, far = 1, 0
                    continue
                a = (-0.5 - origin[k]) / direction[k]
                b = (0.5 - origin[k]) / direction[k]
                near, far = max(near, min(a, b)), min(far, max(a, b))
            if near > far:
                continue
            p = origin + near * direction
            picture[row, col] = sample(tex, 0.5 - p[0], 0.5 - p[1])
    Image.fromarray(np.round(picture).astype(np.uint8), 'RGB').save(os.path.join(HERE, 'mesh_textured_cube.png'))


if __name__ == '__main__':
    main()
