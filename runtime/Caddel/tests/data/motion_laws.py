#!/usr/bin/env python3
"""Tabulates p, v and a of the motion laws with numpy, as the reference for
the library's tests. Run from this folder: python3 motion_laws.py > motion_laws.csv

Each law is written here from its defining formulas; the partial cubic law
is built by integrating its piecewise-linear acceleration with numpy's
polynomials rather than from closed-form phase values."""
import numpy as np
from numpy.polynomial import Polynomial as P

pi = np.pi


def cases(u, table, last):
    """First case whose test holds, in order; `last` otherwise (NaN too)."""
    for test, f in table:
        if test(u):
            return f(u)
    return last(u)


END = lambda u: (1.0, 0.0, 0.0)
REST = lambda u: (0.0, 0.0, 0.0)


def flat(u):
    return (0.0, 0.0, 0.0)


def ramp(u):
    return (min(max(u, 0.0), 1.0) if u == u else u, 1.0, 0.0)


def trapezoidal(u):
    return cases(u, [(lambda u: u == 0, REST),
                     (lambda u: u <= 0.5, lambda u: (2 * u**2, 4 * u, 4.0)),
                     (lambda u: u < 1, lambda u: (4 * u - 2 * u**2 - 1, 4 * (1 - u), -4.0))], END)


def partial_trapezoidal(u, cv):
    A = 4 / (1 - cv**2)
    u1, u2 = (1 - cv) / 2, (1 + cv) / 2
    return cases(u, [(lambda u: u == 0, REST),
                     (lambda u: u <= u1, lambda u: (A * u**2 / 2, A * u, A)),
                     (lambda u: u <= u2, lambda u: (A * ((1 - cv)**2 / 8 + (1 - cv) / 2 * (u - u1)), A * (1 - cv) / 2, 0.0)),
                     (lambda u: u < 1, lambda u: (A * (u - u**2 / 2 - cv**2 / 4 - 0.25), A * (1 - u), -A))], END)


def cubic(u):
    return cases(u, [(lambda u: u == 0, REST),
                     (lambda u: u <= 0.25, lambda u: (16 * u**3 / 3, 16 * u**2, 32 * u)),
                     (lambda u: u <= 0.75, lambda u: (1 / 6 - 2 * u + 8 * u**2 - 16 * u**3 / 3, 16 * u - 2 - 16 * u**2, 16 - 32 * u)),
                     (lambda u: u <= 1, lambda u: (16 * u - 13 / 3 - 16 * u**2 + 16 * u**3 / 3, 16 - 32 * u + 16 * u**2, 32 * u - 32))], END)


def partial_cubic(u, cv, ca):
    t = 0.25 - ca / 2 - cv / 4
    A = 8 / (1 + 2 * ca + 2 * ca * cv - cv**2)
    J = A / t
    b = [0, t, t + ca, 2 * t + ca, 2 * t + ca + cv, 3 * t + ca + cv, 3 * t + 2 * ca + cv]
    # Acceleration polynomials in u for each phase.
    acc = [P([0, J]), P([A]), P([A + J * b[2], -J]), P([0.0]), P([J * b[4], -J]), P([-A]), P([-A - J * b[6], J])]
    vel, pos = [], []
    v0 = p0 = 0.0
    for k in range(7):
        vk = acc[k].integ(lbnd=b[k], k=v0)
        pk = vk.integ(lbnd=b[k], k=p0)
        vel.append(vk)
        pos.append(pk)
        if k < 6:
            v0, p0 = vk(b[k + 1]), pk(b[k + 1])
    if u == 0:
        return (0.0, 0.0, 0.0)
    for k in range(6):
        if u <= b[k + 1]:
            return (pos[k](u), vel[k](u), acc[k](u))
    if u < 1:
        return (pos[6](u), vel[6](u), acc[6](u))
    return (1.0, 0.0, 0.0)


def polynomial345(u):
    return cases(u, [(lambda u: u == 0, REST),
                     (lambda u: u < 1, lambda u: (10 * u**3 - 15 * u**4 + 6 * u**5, 30 * u**2 - 60 * u**3 + 30 * u**4, 60 * u - 180 * u**2 + 120 * u**3))], END)


def polynomial13579(u, bb, bm):
    a1 = (1260 - bb - 8 * bm) / 768
    a3 = bm / 6
    a5 = (bb - 8 * bm - 252) / 8
    a7 = (-2 * bb + 8 * bm + 360) / 3
    a9 = (3 * bb - 8 * bm - 420) / 3
    p = P([0.5, a1, 0, a3, 0, a5, 0, a7, 0, a9])
    return cases(u, [(lambda u: u <= 0, REST),
                     (lambda u: u < 1, lambda u: (p(u - 0.5), p.deriv()(u - 0.5), p.deriv(2)(u - 0.5)))], END)


def crank_rod(u, r, l):
    phi = pi * u
    s, c = np.sin(phi), np.cos(phi)
    k = l / r
    w = np.sqrt(k**2 - s**2)
    return ((1 - c + w - k) / 2, pi / 2 * (s - s * c / w), pi**2 / 2 * (c - (1 - 2 * s**2) / w - s**2 * c**2 / w**3))


def geneva(u):
    def inside(u):
        phi = u * pi / 2 - pi / 4
        s, c = np.sin(phi), np.cos(phi)
        r2 = np.sqrt(2)
        return (2 / pi * np.arctan(s / (r2 - c)) + 0.5, (r2 * c - 1) / (3 - 2 * r2 * c), -(pi * r2 / 2) * s / (9 - 12 * r2 * c + 8 * c**2))
    return cases(u, [(lambda u: u <= 0, REST), (lambda u: u < 1, inside)], END)


def sine(u):
    return ((1 - np.cos(pi * u)) / 2, pi / 2 * np.sin(pi * u), pi**2 / 2 * np.cos(pi * u))


def cycloidal(u):
    if u == 0:
        return (0.0, 0.0, 0.0)
    return (u - np.sin(2 * pi * u) / (2 * pi), 1 - np.cos(2 * pi * u), 2 * pi * np.sin(2 * pi * u))


def standard_modified_sine(u):
    K = 4 * pi**2 / (4 + pi)
    return cases(u, [
        (lambda u: u < 1 / 8, lambda u: (K / (4 * pi) * (u - np.sin(4 * pi * u) / (4 * pi)), K / (4 * pi) * (1 - np.cos(4 * pi * u)), K * np.sin(4 * pi * u))),
        (lambda u: u < 7 / 8, lambda u: (K * (u / (4 * pi) + 1 / (2 * pi**2) - 9 / (16 * pi**2) * np.cos(4 * pi / 3 * (u - 1 / 8))),
                                         K / (4 * pi) * (1 + 3 * np.sin(4 * pi / 3 * (u - 1 / 8))), K * np.cos(4 * pi / 3 * (u - 1 / 8)))),
        (lambda u: u < 1, lambda u: (K * (0.006332573978 * np.cos(4 * pi * u - 10.99557429) + u / (4 * pi) + 0.101321183),
                                     K / (4 * pi) * (1 - np.sin(4 * pi * (u - 7 / 8))), -K * np.cos(4 * pi * (u - 7 / 8))))], END)


def modified_trapezoidal(u):
    K = 8 * pi / (2 + pi)
    return cases(u, [
        (lambda u: u < 1 / 8, lambda u: (K * (u - np.sin(4 * pi * u) / (4 * pi)) / (4 * pi), K * (1 - np.cos(4 * pi * u)) / (4 * pi), K * np.sin(4 * pi * u))),
        (lambda u: u < 3 / 8, lambda u: (K * (u**2 / 2 - 0.04542252 * u + 0.001479926023), K * (u + (1 / pi - 0.5) / 4), K)),
        (lambda u: u < 5 / 8, lambda u: (K * (0.329577471 * u - 0.0625 - 0.006332573978 * np.cos(4 * pi * u - 4.71238898)),
                                         K * (np.sin(4 * pi * (u - 3 / 8)) / (4 * pi) + 0.25 + 1 / (4 * pi)), K * np.cos(4 * pi * (u - 3 / 8)))),
        (lambda u: u < 7 / 8, lambda u: (K * (-u**2 / 2 + 0.954577471 * u - 0.25147992), K * ((7 + 2 / pi) / 8 - u), -K)),
        (lambda u: u < 1, lambda u: (K * (0.006332573978 * np.cos(4 * pi * u - 10.99557429) + 0.079577471 * u + 0.125),
                                     K * (1 - np.sin(4 * pi * (u - 7 / 8))) / (4 * pi), -K * np.cos(4 * pi * (u - 7 / 8))))], END)


def modified_sine_cv(u):
    A = 18 * pi / (3 + pi)
    w = 6 * pi
    first = lambda u: (A / w * (u - np.sin(w * u) / w), A / w * (1 - np.cos(w * u)), A * np.sin(w * u))
    return cases(u, [
        (lambda u: u < 1 / 12, first),
        (lambda u: u < 1 / 4, lambda u: (A / 2 * (u**2 / 2 - np.cos(w * u - pi / 2) / w**2) + A * u / w - A * u / 24 + A / 576 - A / (72 * pi**2),
                                         A / 2 * (u + np.sin(w * u - pi / 2) / w) + A / w - A / 24, A / 2 * (1 + np.cos(w * u - pi / 2)))),
        (lambda u: u < 3 / 4, lambda u: (A * u / w + A * u / 12 - A / 72, A / w + A / 12, 0.0)),
        (lambda u: u < 11 / 12, lambda u: (-A / 2 * (np.cos(w * u - 9 * pi / 2) / w**2 + u**2 / 2) + A * u / w + 11 * A * u / 24 + A / (72 * pi**2) - 89 * A / 576,
                                           A / 2 * (np.sin(w * u - 9 * pi / 2) / w - u) + A / w + 11 * A / 24, -A / 2 * (1 - np.cos(w * u - 9 * pi / 2))))],
        lambda u: (first(u)[0] + A / 18, first(u)[1], first(u)[2]))


def general_modified_sine_cv(u, al, n):
    B = 2 * al / pi
    m = n / al
    A = pi**2 / (2 * al * (4 * al * m * (m - 2) + pi * m * (1 - 2 * al * (m - 1))))
    def c2(u):
        th = (u - al) / (B * (m - 1))
        return (A * B * (u - (m - 1)**2 * B * np.cos(th) + B * m * (m - 2)), A * B * (1 + (m - 1) * np.sin(th)), A * np.cos(th))
    def c4(u):
        th = (u - (1 - al)) / (B * (m - 1))
        return (A * B * ((m - 1)**2 * B * np.cos(th) + u + 2 * m * al * ((m - 2) / pi + 1 - m) + (m - 1)), A * B * (1 - (m - 1) * np.sin(th)), -A * np.cos(th))
    def c5(u):
        th = (u - 1) / B
        return (A * B * (u - B * np.sin(th) + 2 * B * m * (m - 2) + (1 - 2 * m * al) * (m - 1)), A * B * (1 - np.cos(th)), A * np.sin(th))
    return cases(u, [
        (lambda u: u < al, lambda u: (A * B * (u - B * np.sin(u / B)), A * B * (1 - np.cos(u / B)), A * np.sin(u / B))),
        (lambda u: u < m * al, c2),
        (lambda u: u < 1 - m * al, lambda u: (A * B * m * (u + al * (1 + 2 * (m - 2) / pi - m)), A * B * m, 0.0)),
        (lambda u: u < 1 - al, c4)], c5)


LAWS = [
    ("ProfileFlat", flat, [()]),
    ("ProfileRamp", ramp, [()]),
    ("ProfileSine", sine, [()]),
    ("ProfileCubic", cubic, [()]),
    ("ProfilePartialCubic", partial_cubic, [(0.0, 0.0), (0.2, 0.1), (0.4, 0.25), (0.0, 0.45)]),
    ("ProfileCycloidal", cycloidal, [()]),
    ("ProfileStandardModifiedSine", standard_modified_sine, [()]),
    ("ProfileModifiedSineWithConstantVelocity", modified_sine_cv, [()]),
    ("ProfileGeneralModifiedSineWithConstantVelocity", general_modified_sine_cv, [(0.1, 0.2), (0.125, 0.125), (0.5, 0.5), (0.05, 0.4)]),
    ("ProfilePolynomial345", polynomial345, [()]),
    ("ProfilePolynomial13579", polynomial13579, [(0.0, 0.0), (100.0, -50.0), (-200.0, 30.0)]),
    ("ProfileCrankRod", crank_rod, [(1.0, 3.0), (1.0, 1.5), (2.0, 10.0)]),
    ("ProfileGenevaMechanism", geneva, [()]),
    ("ProfileModifiedTrapezoidal", modified_trapezoidal, [()]),
    ("ProfilePartialTrapezoidal", partial_trapezoidal, [(0.0,), (0.3,), (0.6,)]),
    ("ProfileTrapezoidal", trapezoidal, [()]),
]

U = sorted(set(list(np.linspace(0, 1, 41)) + [-0.1, 1.5, 1 / 12, 11 / 12, 0.001, 0.999, 0.3, 0.7, 2.0]))

print("law,parameters,u,p,v,a")
for name, law, parameter_sets in LAWS:
    for params in parameter_sets:
        for u in U:
            p, v, a = (float(x) for x in law(u, *params))
            print(f"{name},{' '.join(repr(float(x)) for x in params)},{u!r},{p!r},{v!r},{a!r}")
