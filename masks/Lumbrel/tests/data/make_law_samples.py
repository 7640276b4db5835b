#!/usr/bin/python3
"""Reference samples and maxima of the region laws, with numpy.

Run from this folder: python3 make_law_samples.py > law_samples.txt

Every law is written here from its defining piecewise formulas for the
normalised position f, velocity f' and acceleration f'' over u in [0, 1).
For each case (a law with its parameters) the output holds:

  <case> t y v a          1000 samples of a region from 0.5 s to 2.5 s and
                          from level 1 to -2, on u = k / 1000
  <case>_maxima vmax amax jmax j0 jmid amax_signed jmax_signed
                          max |f'|, max |f''|, max |f'''| by dense sampling,
                          the jerk just after the start and at the middle,
                          and the signed largest f'' and f'''

Lines are a name followed by numbers separated by blanks."""
import numpy as np

pi = np.pi
sqrt2 = np.sqrt(2.0)


def piecewise(u, pieces, otherwise):
    """First piece whose condition holds, in order, elementwise."""
    conds = [c(u) for c, _ in pieces]
    taken = np.zeros_like(u, dtype=bool)
    f = np.zeros_like(u)
    df = np.zeros_like(u)
    d2f = np.zeros_like(u)
    for cond, (_, law) in zip(conds + [np.ones_like(u, dtype=bool)], pieces + [(None, otherwise)]):
        m = cond & ~taken
        if m.any():
            a, b, c = law(u[m])
            f[m], df[m], d2f[m] = a, b, c
        taken |= m
    return f, df, d2f


def zero(u):
    return np.zeros_like(u), np.zeros_like(u), np.zeros_like(u)


def ramp(u):
    return u.copy(), np.ones_like(u), np.zeros_like(u)


def sine(u):
    return 0.5 - np.cos(pi * u) / 2, (pi / 2) * np.sin(pi * u), (pi**2 / 2) * np.cos(pi * u)


def cycloidal(u):
    return piecewise(u, [(lambda u: u == 0, zero)],
                     lambda u: (u - np.sin(2 * pi * u) / (2 * pi), 1 - np.cos(2 * pi * u), 2 * pi * np.sin(2 * pi * u)))


def cubic(u):
    return piecewise(u, [
        (lambda u: u == 0, zero),
        (lambda u: u <= 0.25, lambda u: (u * u**2 * 16 / 3, 16 * u**2, 32 * u)),
        (lambda u: u <= 0.75, lambda u: (1 / 6 - 2 * u + 8 * u**2 - 16 * u**3 / 3, 16 * u - 2 - 16 * u**2, 16 - 32 * u)),
    ], lambda u: (16 * u - 13 / 3 - 16 * u**2 + 16 * u**3 / 3, 16 - 32 * u + 16 * u**2, 32 * u - 32))


def polynomial345(u):
    return piecewise(u, [(lambda u: u == 0, zero)],
                     lambda u: (10 * u**3 - 15 * u**4 + 6 * u**5, 30 * u**2 - 60 * u**3 + 30 * u**4,
                                60 * u - 180 * u**2 + 120 * u**3))


def trapezoidal(u):
    return piecewise(u, [
        (lambda u: u == 0, zero),
        (lambda u: u <= 0.5, lambda u: (2 * u**2, 4 * u, 4 + 0 * u)),
    ], lambda u: (4 * u - 2 * u**2 - 1, 4 * (1 - u), -4 + 0 * u))


def geneva(u):
    def law(u):
        th = (pi / 2) * u - pi / 4
        c, s = np.cos(th), np.sin(th)
        return ((2 / pi) * np.arctan(s / (sqrt2 - c)) + 0.5, (sqrt2 * c - 1) / (3 - 2 * sqrt2 * c),
                -(pi / sqrt2) * s / (9 - 12 * sqrt2 * c + 8 * c**2))
    return piecewise(u, [(lambda u: u <= 0, zero)], law)


def polynomial13579(bb, bm):
    c1 = (1260 - (bb + 8 * bm)) / 768
    c3 = bm / 6
    c5 = (bb - 8 * bm - 252) / 8
    c7 = (-2 * bb + 8 * bm + 360) / 3
    c9 = (3 * bb - 8 * bm - 420) / 3

    def law(u):
        v = u - 0.5
        return (0.5 + c1 * v + c3 * v**3 + c5 * v**5 + c7 * v**7 + c9 * v**9,
                c1 + 3 * c3 * v**2 + 5 * c5 * v**4 + 7 * c7 * v**6 + 9 * c9 * v**8,
                6 * c3 * v + 20 * c5 * v**3 + 42 * c7 * v**5 + 72 * c9 * v**7)
    return lambda u: piecewise(u, [(lambda u: u <= 0, zero)], law)


def partial_trapezoidal(cv):
    A = 4 / (1 - cv**2) if cv < 1 else 0.0

    def middle(u):
        return (A * ((1 - 2 * cv + cv**2) / 8 + ((1 - cv) / 2) * (u - 0.5 + cv / 2)), A * (1 - cv) / 2 + 0 * u,
                0 * u)
    return lambda u: piecewise(u, [
        (lambda u: u == 0, zero),
        (lambda u: u <= (1 - cv) / 2, lambda u: (A * u**2 / 2, A * u, A + 0 * u)),
        (lambda u: u <= (1 + cv) / 2, middle),
    ], lambda u: (A * (u - u**2 / 2 - cv**2 / 4 - 0.25), A * (1 - u), -A + 0 * u))


def standard_modified_sine(u):
    C = 4 * pi**2 / (pi + 4)

    def middle(u):
        th = (4 * pi / 3) * (u - 1 / 8)
        return (C * (u / (4 * pi) - (9 / (16 * pi**2)) * np.cos(th) + 1 / (2 * pi**2)),
                C * (1 + 3 * np.sin(th)) / (4 * pi), C * np.cos(th))
    return piecewise(u, [
        (lambda u: u < 1 / 8, lambda u: (0.4399008464884426 * (u - np.sin(4 * pi * u) / (4 * pi)),
                                         C * (1 - np.cos(4 * pi * u)) / (4 * pi), C * np.sin(4 * pi * u))),
        (lambda u: u < 7 / 8, middle),
    ], lambda u: (C * (u / (4 * pi) + 0.006332573978 * np.cos(4 * pi * u - 10.99557429) + 0.101321183),
                  C * (1 - np.sin(4 * pi * (u - 7 / 8))) / (4 * pi), -C * np.cos(4 * pi * (u - 7 / 8))))


def modified_sine_constant_velocity(u):
    C = 18 * pi / (pi + 3)
    K = C / (6 * pi)
    H = C / 2

    def second(u):
        ph = 6 * pi * u - pi / 2
        return (H * (u**2 / 2 - np.cos(ph) / (36 * pi**2)) + C * u / (6 * pi) - C * u / 24 + C / 576 - C / (72 * pi**2),
                H * (u + np.sin(ph) / (6 * pi)) + K - C / 24, H * (1 + np.cos(ph)))

    def fourth(u):
        ps = 6 * pi * u - 9 * pi / 2
        return (-H * (np.cos(ps) / (36 * pi**2) + u**2 / 2) + C * u / (6 * pi) + 11 * C * u / 24 + C / (72 * pi**2)
                - 89 * C / 576, H * (np.sin(ps) / (6 * pi) - u) + K + 11 * C / 24, -H * (1 - np.cos(ps)))
    return piecewise(u, [
        (lambda u: u < 1 / 12, lambda u: (K * (u - np.sin(6 * pi * u) / (6 * pi)), K * (1 - np.cos(6 * pi * u)),
                                          C * np.sin(6 * pi * u))),
        (lambda u: u < 1 / 4, second),
        (lambda u: u < 3 / 4, lambda u: (C * u / (6 * pi) + C * u / 12 - C / 72, 1.2557636781522392 + 0 * u, 0 * u)),
        (lambda u: u < 11 / 12, fourth),
    ], lambda u: (C / 18 + K * (u - np.sin(6 * pi * u) / (6 * pi)), K * (1 - np.cos(6 * pi * u)), C * np.sin(6 * pi * u)))


def general_modified_sine(alpha, n):
    b = n / alpha
    p = 2 * alpha / pi
    C = pi**2 / (2 * alpha * (4 * alpha * b * (b - 2) + pi * b * (1 - 2 * alpha * (b - 1))))
    K = C * p
    w = p * (b - 1)
    E = (b - 1)**2 * p

    def second(u):
        th = (u - alpha) / w
        return K * (u - E * np.cos(th) + (b - 2) * b * p), K * (1 + (b - 1) * np.sin(th)), C * np.cos(th)

    def fourth(u):
        th = (u - (1 - alpha)) / w
        return (K * (E * np.cos(th) + u + 2 * alpha * b * ((b - 2) / pi + 1 - b) + b - 1),
                K * (1 - (b - 1) * np.sin(th)), -C * np.cos(th))

    def last(u):
        th = (u - 1) / p
        return (K * (u - p * np.sin(th) + 2 * p * b * (b - 2) + (1 - 2 * alpha * b) * (b - 1)), K * (1 - np.cos(th)),
                C * np.sin(th))
    return lambda u: piecewise(u, [
        (lambda u: u < alpha, lambda u: (K * (u - p * np.sin(u / p)), K * (1 - np.cos(u / p)), C * np.sin(u / p))),
        (lambda u: u < b * alpha, second),
        (lambda u: u < 1 - b * alpha, lambda u: (b * K * (u + alpha * (2 * (b - 2) / pi + 1 - b)), b * K + 0 * u, 0 * u)),
        (lambda u: u < 1 - alpha, fourth),
    ], last)


def modified_trapezoidal(u):
    C = 8 * pi / (pi + 2)
    return piecewise(u, [
        (lambda u: u < 1 / 8, lambda u: (C * (u - np.sin(4 * pi * u) / (4 * pi)) / (4 * pi),
                                         C * (1 - np.cos(4 * pi * u)) / (4 * pi), C * np.sin(4 * pi * u))),
        (lambda u: u < 3 / 8, lambda u: (C * (u**2 / 2 - 0.04542252 * u + 0.001479926023),
                                         C * (u - 0.04542252845405233), C + 0 * u)),
        (lambda u: u < 5 / 8, lambda u: (C * (-0.006332573978 * np.cos(4 * pi * u - 4.71238898) + 0.329577471 * u - 0.0625),
                                         C * (np.sin(4 * pi * (u - 3 / 8)) / (4 * pi) + 1 / 4 + 1 / (4 * pi)),
                                         C * np.cos(4 * pi * (u - 3 / 8)))),
        (lambda u: u < 7 / 8, lambda u: (C * (-u**2 / 2 + 0.954577471 * u - 0.25147992), C * (0.9545774715459476 - u),
                                         -C + 0 * u)),
    ], lambda u: (C * (0.006332573978 * np.cos(4 * pi * u - 10.99557429) + 0.079577471 * u + 0.125),
                  C * (1 - np.sin(4 * pi * (u - 7 / 8))) / (4 * pi), -C * np.cos(4 * pi * (u - 7 / 8))))


def partial_cubic(cv, ca):
    T = (0.25 - ca / 2) - cv / 4
    C = 8 / ((1 + 2 * ca + 2 * ca * cv) - cv**2)
    b1, b2, b3 = T, T + ca, ca + 2 * T
    b4, b5, b6 = ca + 2 * T + cv, ca + 3 * T + cv, 2 * ca + 3 * T + cv
    s = cv + ca + 2 * T
    q = 3 * T + ca + cv
    r = 2 * ca + cv + 4 * T

    def scaled(a, v, p):
        return p * C / T, v * C / T, a * C / T

    def ph1(u):
        return scaled(u, u**2 / 2, u**3 / 6)

    def ph2(u):
        return scaled(T + 0 * u, T * (u - T / 2), T**3 / 6 - (u / 2) * (T**2 - T * u))

    def ph3(u):
        return scaled(ca + 2 * T - u, (ca + 2 * T) * u - T * ca - (ca**2 + u**2) / 2 - T**2,
                      ((T + ca)**3 + T**3 - u**3) / 6 - (T * ca + ca**2 / 2 + T**2) * u + ((ca + 2 * T) / 2) * u**2)

    def ph4(u):
        return scaled(0 * u, (ca + T) * T + 0 * u, ((2 * T + ca) / 2) * (T**2 - (2 * T + ca) * T) + (ca * T + T**2) * u)

    def ph5(u):
        return scaled(s - u, (ca + T) * T + s * (u - s / 2) - u**2 / 2,
                      s**3 / 6 - T**3 - 1.5 * T**2 * ca - (T / 2) * ca**2 + (ca * T + T**2 - s**2 / 2) * u + (s / 2) * u**2
                      - u**3 / 6)

    def ph6(u):
        return scaled(-T + 0 * u, T**2 / 2 + (2 * ca + 3 * T + cv - u) * T,
                      2 * q * T**2 - q**2 * T + q * T * cv - (7 / 6) * T**3 - (T / 2) * cv**2 - 1.5 * cv * T**2
                      + (T**2 / 2 + (2 * ca + 3 * T + cv) * T) * u - (T / 2) * u**2)

    def ph7(u):
        return scaled(u - cv - 2 * ca - 4 * T, r - r * u + u**2 / 2 - 0.5,
                      1 / 3 - cv / 2 - ca - (15 / 8) * T + (ca * T / 4) * (cv + 1) - (T / 8) * cv**2 + (r - 0.5) * u
                      - (r / 2) * u**2 + u**3 / 6)
    return lambda u: piecewise(u, [
        (lambda u: u == 0, zero),
        (lambda u: u <= b1, ph1), (lambda u: u <= b2, ph2), (lambda u: u <= b3, ph3),
        (lambda u: u <= b4, ph4), (lambda u: u <= b5, ph5), (lambda u: u <= b6, ph6),
    ], ph7)


CASES = [
    ("ProfileRamp", ramp),
    ("ProfileTrapezoidal", trapezoidal),
    ("ProfilePartialTrapezoidal", partial_trapezoidal(0.2)),
    ("ProfilePartialTrapezoidal_0.5", partial_trapezoidal(0.5)),
    ("ProfileGenevaMechanism", geneva),
    ("ProfileSine", sine),
    ("ProfileCubic", cubic),
    ("ProfilePartialCubic", partial_cubic(0.2, 0.2)),
    ("ProfilePartialCubic_0.3_0.1", partial_cubic(0.3, 0.1)),
    ("ProfileCycloidal", cycloidal),
    ("ProfileStandardModifiedSine", standard_modified_sine),
    ("ProfileModifiedTrapezoidal", modified_trapezoidal),
    ("ProfileModifiedSineWithConstantVelocity", modified_sine_constant_velocity),
    ("ProfileGeneralModifiedSineWithConstantVelocity", general_modified_sine(0.1, 0.3)),
    ("ProfileGeneralModifiedSineWithConstantVelocity_0.15_0.25", general_modified_sine(0.15, 0.25)),
    ("ProfilePolynomial345", polynomial345),
    ("ProfilePolynomial13579", polynomial13579(0.0, 0.0)),
    ("ProfilePolynomial13579_60_-30", polynomial13579(60.0, -30.0)),
]

T0, T1, Y0, Y1 = 0.5, 2.5, 1.0, -2.0


def main():
    k = np.arange(1000, dtype=float)
    u = k / 1000.0
    D, S = T1 - T0, Y1 - Y0
    h = 1e-6
    hs = 1e-9  # the jerk after the start: one-sided, so a shorter step
    dense = np.linspace(h, 1 - h, 2_000_001)
    for name, law in CASES:
        f, df, d2f = law(u)
        for row in zip(u * D + T0, f * S + Y0, df * S / D, d2f * S / (D * D)):
            print(name, " ".join(repr(float(x)) for x in row))
        _, dfd, d2fd = law(dense)
        jerk = np.gradient(d2fd, dense)
        a_mid = law(np.array([0.5 - h, 0.5 + h]))[2]
        a_start = law(np.array([hs, 2 * hs]))[2]
        print(name + "_maxima", " ".join(repr(float(x)) for x in (
            np.max(np.abs(dfd)), np.max(np.abs(d2fd)), np.max(np.abs(jerk)),
            (a_start[1] - a_start[0]) / hs, (a_mid[1] - a_mid[0]) / (2 * h),
            np.max(d2fd), np.max(jerk))))


if __name__ == "__main__":
    main()
