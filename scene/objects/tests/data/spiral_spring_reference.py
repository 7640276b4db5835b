#!/usr/bin/python3
"""Reference numbers of the spiral, square and spring tests, from numpy.

Made once with Debian's python3 and numpy:
    /usr/bin/python3 spiral_spring_reference.py > spiral_spring_reference.txt
The tests read the text file and compare with a tolerance; they do not run
this script. Everything is written here from the shapes' definitions, not
from the C++ code.

Helix tube ("spiral_<case>"): "count_spiral_<case> N", then per triangle in
build order "tri_spiral_<case>" with corners 0, 1, 2 and their normals (18
numbers). Ring i at angle 2 pi T i / S, centre (R cos, R sin, H i / S); radial
unit u, second axis w = (s sin, -s cos, 1) / sqrt(s^2 + 1) with
s = H / (2 pi T); point j at phi = 2 pi j / P + pi / 4: n = cos phi u +
sin phi w, position centre + r n, minus H / 2 in z when centred. Quads
a = (i+1, j), b = (i+1, j+1), c = (i, j+1), d = (i, j) give (a, b, c) and
(c, d, a); caps over the last ring (L[P-1], L[P-1-m], L[P-2-m]) and the first
(F[0], F[m], F[m+1]).

Square waves ("wave_<case>_<k>"): the grid of a square (BuildParallelogram
order), each corner lifted by sum of A cos(f) / sz, f = kx x + ky y - omega t,
kx = sx 2 pi / Lx (0 for Lx <= 0), the normal from the last wave:
h = kx sin f, g = ky sin f, (h / sqrt(h^2+1), g / sqrt(g^2+1), 1 / sqrt(h^2+1)).
Per triangle one row of 12 numbers: the three corners' z, then their normals.

Spring centre lines ("spring_end" is the end frame seen from the start frame
as 16 numbers, OpenGL column order; "spring_path_<type>" one point per row):
type 0 straight, type 1 the cubic curve with v = (2/3) sin(acos(c) / 2),
P1 = v R^T t, P2 = t - v R t, type 2 the screw motion exp(s log T) computed
with scipy's matrix exponential and logarithm of the 4x4 matrix. The frames
of the cubic curve ("spring_frame_1": tangent, normal, binormal, origin per
row) follow the parallel-transport rule; "spring_coil_1" are the same frames
wound into the coil, "spring_coil_radius" and "spring_pitch_degrees" its
radius and pitch angle, and "spring_default" the radius and pitch angle
(degrees) of the default spring from (0, 0, 0) to (0, 0, 1).
"""
import numpy as np
from scipy.linalg import expm, logm


def spiral(T, R, r, H, S, P, centred, closed):
    z_offset = H / 2 if centred == 1 else 0.0
    if H == 0 and T == 1.0:
        closed = 0
    if 4 * S * P > 1000000:
        S, P = int(10 * T), 16
    s = H / (2 * np.pi * T)
    k = np.sqrt(s * s + 1)
    pos = np.zeros((S + 1, P, 3))
    nor = np.zeros((S + 1, P, 3))
    for i in range(S + 1):
        th = 2 * np.pi * T * i / S
        c = np.array([R * np.cos(th), R * np.sin(th), H * i / S])
        ln = np.hypot(c[0], c[1])
        u = np.array([c[0] / ln, c[1] / ln, 0.0]) if ln > 0 else np.zeros(3)
        w = np.array([s * np.sin(th) / k, -s * np.cos(th) / k, 1 / k])
        for j in range(P):
            phi = 2 * np.pi * j / P + np.pi / 4
            n = np.cos(phi) * u + np.sin(phi) * w
            nor[i, j] = n
            pos[i, j] = c + r * n
            pos[i, j, 2] -= z_offset
    out = []

    def tri(a, b, c):
        out.append(np.concatenate([pos[a], pos[b], pos[c], nor[a], nor[b], nor[c]]))

    for i in range(S):
        for j in range(P):
            jn = (j + 1) % P
            a, b, c, d = (i + 1, j), (i + 1, jn), (i, jn), (i, j)
            tri(a, b, c)
            tri(c, d, a)
    if closed == 1 and P > 2:
        for m in range(1, P - 1):
            tri((S, P - 1), (S, P - 1 - m), (S, P - 2 - m))
        for m in range(1, P - 1):
            tri((0, 0), (0, m), (0, m + 1))
    return out


SPIRALS = [
    ("torus_24_12", (1.0, 0.5, 0.15, 0.0, 24, 12, 1, 0)),
    ("turns2_20_8", (2.0, 0.5, 0.05, 1.0, 20, 8, 0, 1)),
    ("centred_7_5", (1.5, 1.0, 0.2, 2.0, 7, 5, 1, 1)),
    ("axis_4_4", (1.0, 0.0, 0.1, 1.0, 4, 4, 0, 1)),
    ("fallback", (3.0, 0.5, 0.05, 1.0, 600, 500, 0, 0)),
    ("downward_6_3", (0.75, 0.4, 0.1, -0.5, 6, 3, 1, 1)),
]


def grid(X, Y, corner, n):
    o = np.array([0.0, 0.0, 0.0]) if corner else np.array([-X / 2, -Y / 2, 0.0])
    a, b = np.array([X / n, 0, 0]), np.array([0, Y / n, 0])
    tris = []
    for j in range(n):
        for i in range(n):
            q = o + i * a + j * b
            tris.append([q, q + a, q + a + b])
            tris.append([q, q + a + b, q + b])
    return tris


def waves(X, Y, corner, n, scale, wave_list, t):
    sx, sy, sz = scale
    ks = []
    for omega, amp, lx, ly in wave_list:
        kx = sx * 2 * np.pi / lx if lx > 0 else 0.0
        ky = sy * 2 * np.pi / ly if ly > 0 else 0.0
        ks.append((kx, ky, omega, amp))
    rows = []
    for corners in grid(X, Y, corner, n):
        zs, ns = [], []
        for p in corners:
            z, nrm = 0.0, np.array([0.0, 0.0, 1.0])
            for kx, ky, omega, amp in ks:
                f = kx * p[0] + ky * p[1] - omega * t
                z += amp * np.cos(f) / sz
                h, g = kx * np.sin(f), ky * np.sin(f)
                nrm = np.array([h / np.sqrt(h * h + 1), g / np.sqrt(g * g + 1), 1 / np.sqrt(h * h + 1)])
            zs.append(z)
            ns.append(nrm)
        rows.append(np.concatenate([zs, np.concatenate(ns)]))
    return rows


TWO_PI_10 = 0.6283185307179586
WAVES = [
    ("one_unit", (1.0, 1.0, 1, 4, (1, 1, 1), [(TWO_PI_10, 1.0, 10.0, 10.0)], [0.0, 2.5, 7.0])),
    ("two_scaled", (2.0, 1.0, 0, 3, (1.5, 2.0, 0.5),
                    [(TWO_PI_10, 0.3, 1.5, 4.0), (1.7, 0.1, 0.8, 0.0)], [0.0, 1.3, 7.0])),
    ("off_y", (3.0, 2.0, 1, 2, (1, 1, 2), [(2.0, 0.5, 0.0, 1.25)], [0.4])),
]


def rotation(axis, angle):
    axis = np.asarray(axis, float) / np.linalg.norm(axis)
    K = np.array([[0, -axis[2], axis[1]], [axis[2], 0, -axis[0]], [-axis[1], axis[0], 0]])
    return np.eye(3) + np.sin(angle) * K + (1 - np.cos(angle)) * K @ K


def unit(v):
    n = np.linalg.norm(v)
    return v / n if n > 0 else v


def centre_line(kind, H, N):
    R, t = H[:3, :3], H[:3, 3]
    s = np.arange(N) / (N - 1)
    if kind == 0:
        return np.outer(s, t)
    if kind == 1:
        c = np.clip((np.trace(R) - 1) / 2, -1, 1)
        v = 2.0 / 3.0 * np.sin(np.arccos(c) / 2)
        p1, p2 = v * R.T @ t, t - v * R @ t
        return (np.outer(3 * s * (1 - s) ** 2, p1) + np.outer(3 * s ** 2 * (1 - s), p2)
                + np.outer(s ** 3, t))
    xi = np.real(logm(H))
    pts = [expm(si * xi)[:3, 3] for si in s[:-1]]
    pts.append(t)
    return np.array(pts)


def frames(points):
    N = len(points)
    g = [None] * (N + 1)
    for i in range(1, N):
        g[i] = points[i] - points[i - 1]
    g[0], g[N] = g[1], g[N - 1]
    g = [unit(x) for x in g]
    m = [unit(np.cross(g[0], [0, 0, -1]))]
    if np.linalg.norm(m[0]) == 0:
        m[0] = unit(np.cross(g[0], [0, 1, 0]))
    for i in range(1, N + 1):
        m.append(unit(m[i - 1] - g[i] * np.dot(m[i - 1], g[i])))
    out = []
    for i in range(N):
        tan = unit((g[i] + g[i + 1]) / 2)
        F = np.eye(4)
        F[:3, 0], F[:3, 1], F[:3, 2], F[:3, 3] = tan, m[i], np.cross(tan, m[i]), points[i]
        out.append(F)
    return out


def coil(F, kind, turns, d, e):
    N = len(F)
    if kind == 0:
        L = np.linalg.norm(F[-1][:3, 3] - F[0][:3, 3])
    else:
        L = sum(np.linalg.norm(F[i][:3, 3] - F[i - 1][:3, 3]) for i in range(1, N))
    r = e
    if L >= 2 * turns * d:
        f = 2 * turns * (d + np.pi * e)
        r = 0.0 if L > f else (f - L) / (2 * np.pi * turns)
    q = 2 * np.pi * turns / N
    h = np.arctan2(2 * np.pi * turns * r, L)
    out = []
    for i in range(N):
        phi = i * q
        A = np.eye(4)
        A[1:3, 1:3] = [[np.cos(phi), -np.sin(phi)], [np.sin(phi), np.cos(phi)]]
        A[1, 3], A[2, 3] = r * np.cos(phi), r * np.sin(phi)
        B = np.eye(4)
        B[0, 0], B[2, 0], B[0, 2], B[2, 2] = np.cos(h), np.sin(h), -np.sin(h), np.cos(h)
        out.append(F[i] @ A @ B)
    return out, r, h


def frame_row(F):
    return np.concatenate([F[:3, 0], F[:3, 1], F[:3, 2], F[:3, 3]])


def main():
    for name, args in SPIRALS:
        tris = spiral(*args)
        print("count_spiral_%s %d" % (name, len(tris)))
        if name == "fallback":
            tris = tris[:40]
        for t in tris:
            print("tri_spiral_%s %s" % (name, " ".join("%.17g" % v for v in t)))
    for name, (X, Y, corner, n, scale, wave_list, times) in WAVES:
        for k, t in enumerate(times):
            print("time_wave_%s_%d %.17g" % (name, k, t))
            for row in waves(X, Y, corner, n, scale, wave_list, t):
                print("wave_%s_%d %s" % (name, k, " ".join("%.17g" % v for v in row)))
    # The end frame in the start frame: turned by 1.1 about (1, 2, 3) and
    # moved by (0.3, -0.2, 1.5).
    H = np.eye(4)
    H[:3, :3] = rotation([1, 2, 3], 1.1)
    H[:3, 3] = [0.3, -0.2, 1.5]
    print("spring_end %s" % " ".join("%.17g" % v for v in H.T.reshape(16)))
    N = 11
    for kind in (0, 1, 2):
        for p in centre_line(kind, H, N):
            print("spring_path_%d %s" % (kind, " ".join("%.17g" % v for v in p)))
    F = frames(centre_line(1, H, N))
    for f in F:
        print("spring_frame_1 %s" % " ".join("%.17g" % v for v in frame_row(f)))
    wound, r, h = coil(F, 1, 5, 0.05, 0.5)
    for f in wound:
        print("spring_coil_1 %s" % " ".join("%.17g" % v for v in frame_row(f)))
    print("spring_coil_radius %.17g" % r)
    print("spring_pitch_degrees %.17g" % np.degrees(h))
    D = np.eye(4)
    D[2, 3] = 1.0
    _, r0, h0 = coil(frames(centre_line(1, D, 101)), 1, 5, 0.05, 0.5)
    print("spring_default %.17g %.17g" % (r0, np.degrees(h0)))


if __name__ == "__main__":
    main()
