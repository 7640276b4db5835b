#!/usr/bin/python3
"""Reference law factors of the motion laws without shape parameters.

Run from this folder: python3 make_law_factors.py > law_factors.txt
(python3-sympy and python3-mpmath; 40 significant digits.)

Every law is written here from its velocity formula dfu over the normalised
rise u in [0, 1], piece by piece; the acceleration and the jerk are its
derivatives, taken symbolically. For each law the output line holds

  <code> <velocity> <acceleration> <jerk> <initial jerk> <crossover jerk>

the largest |dfu|, |d2fu| and |d3fu| over the rise, the jerk just after the
start and at the middle (u = 0.5). Each largest value is found by sampling
every piece densely and refining the best sample with a root finder on the
next derivative (or taking the piece's end when the best sample lies
there). A quantity whose next lower derivative jumps (at a breakpoint or at
the ends of the rise, where the motion rests before and after) is infinite
and written "inf"; the position is 1 for every law.

Further lines give the factors of the laws with parameters, for several
parameter sets each, in the same order after the parameters:

  13579 <BB> <BM> <velocity> <acceleration> <jerk> <initial jerk> <crossover jerk>
  gmsc <alpha> <n> <velocity> <acceleration> <jerk> <initial jerk> <crossover jerk>

The 1-3-5-7-9 polynomial is written from its end and middle jerks BB and BM;
the general modified sine with constant velocity from its acceleration (a
quarter sine up to alpha, a quarter cosine down to n, none up to 1 - n,
then the same mirrored and negated), its amplitude solved from a rise of 1.
"""
import mpmath as mp
import sympy as sp

mp.mp.dps = 40
u = sp.Symbol("u")
pi = sp.pi
R = sp.Rational


def geneva():
    c = sp.cos(u * pi / 2 - pi / 4)
    return [(0, 1, (sp.sqrt(2) * c - 1) / (3 - 2 * sp.sqrt(2) * c))]


def modsine():
    a = 4 * pi**2 / (4 + pi)
    return [(0, R(1, 8), a * (1 - sp.cos(4 * pi * u)) / (4 * pi)),
            (R(1, 8), R(7, 8), a * (3 * sp.sin(4 * pi * (u - R(1, 8)) / 3) + 1) / (4 * pi)),
            (R(7, 8), 1, a * (1 - sp.sin(4 * pi * (u - R(7, 8)))) / (4 * pi))]


def modtrapezoidal():
    a = 8 * pi / (2 + pi)
    return [(0, R(1, 8), a * (1 - sp.cos(4 * pi * u)) / (4 * pi)),
            (R(1, 8), R(3, 8), a * (u + (1 / pi - R(1, 2)) / 4)),
            (R(3, 8), R(5, 8), a * (sp.sin(4 * pi * (u - R(3, 8))) / (4 * pi) + (1 + 1 / pi) / 4)),
            (R(5, 8), R(7, 8), a * (-u + (7 + 2 / pi) / 8)),
            (R(7, 8), 1, a * ((-sp.sin(4 * pi * (u - R(7, 8))) + 1) / (4 * pi)))]


def modsine_constant_velocity():
    a = 18 * pi / (3 + pi)
    s = 6 * pi
    return [(0, R(1, 12), (a / s) * (1 - sp.cos(s * u))),
            (R(1, 12), R(1, 4), (a / 2) * (u + (1 / s) * sp.sin(s * u - pi / 2)) + a / s - a / 24),
            (R(1, 4), R(3, 4), a / s + a / 12 + 0 * u),
            (R(3, 4), R(11, 12), (a / 2) * ((1 / s) * sp.sin(s * u - pi * R(9, 2)) - u) + a / s + a * 11 / 24),
            (R(11, 12), 1, (a / s) * (1 - sp.cos(s * u)))]


LAWS = {
    0: [(0, 1, 1 + 0 * u)],
    1: [(0, R(1, 2), 4 * u), (R(1, 2), 1, 4 * (1 - u))],
    3: geneva(),
    4: [(0, 1, pi * sp.sin(pi * u) / 2)],
    5: [(0, R(1, 4), 16 * u**2), (R(1, 4), R(3, 4), -2 + 16 * u - 16 * u**2), (R(3, 4), 1, 16 - 32 * u + 16 * u**2)],
    7: [(0, 1, 1 - sp.cos(2 * pi * u))],
    8: modsine(),
    9: modtrapezoidal(),
    10: modsine_constant_velocity(),
    12: [(0, 1, 30 * u**2 - 60 * u**3 + 30 * u**4)],
}

SAMPLES = 4000


def fn(expr):
    return sp.lambdify(u, expr, "mpmath")


def largest(pieces, order):
    """max |d^order f| over the pieces (order 1 is the velocity dfu)."""
    best = mp.mpf(0)
    for lo, hi, v in pieces:
        g = fn(sp.diff(v, u, order - 1))
        dg = fn(sp.diff(v, u, order))
        lo, hi = mp.mpf(sp.N(lo, 50)), mp.mpf(sp.N(hi, 50))
        xs = [lo + (hi - lo) * k / SAMPLES for k in range(SAMPLES + 1)]
        values = [abs(g(x)) for x in xs]
        k = max(range(len(xs)), key=lambda i: values[i])
        candidate = values[k]
        if 0 < k < SAMPLES:
            try:
                x = mp.findroot(dg, (xs[k - 1], xs[k + 1]), solver="anderson")
                if lo <= x <= hi:
                    candidate = max(candidate, abs(g(x)))
            except (ValueError, ZeroDivisionError):
                pass
        best = max(best, candidate)
    return best


def value_at(pieces, order, x, side):
    """d^order f just right (side +1) or left (-1) of x; 0 outside the rise."""
    x = sp.nsimplify(x)
    for lo, hi, v in pieces:
        inside = lo <= x < hi if side > 0 else lo < x <= hi
        if inside:
            return mp.mpf(sp.N(sp.diff(v, u, order - 1).subs(u, x), 50))
    return mp.mpf(0)


def jumps(pieces, order):
    """Whether d^order f jumps anywhere, the rest before and after included."""
    points = sorted({p[0] for p in pieces} | {p[1] for p in pieces})
    return any(abs(value_at(pieces, order, x, 1) - value_at(pieces, order, x, -1)) > mp.mpf("1e-30")
               for x in points)


def text(x):
    return "1e300" if x is None else mp.nstr(x, 20, strip_zeros=False)


def factors(pieces):
    velocity = largest(pieces, 1)
    acceleration = None if jumps(pieces, 1) else largest(pieces, 2)
    jerk_infinite = jumps(pieces, 1) or jumps(pieces, 2)
    jerk = None if jerk_infinite else largest(pieces, 3)
    initial = None if abs(value_at(pieces, 2, 0, 1)) > mp.mpf("1e-30") or jumps(pieces, 1) else value_at(pieces, 3, 0, 1)
    middle_jump = abs(value_at(pieces, 2, R(1, 2), 1) - value_at(pieces, 2, R(1, 2), -1)) > mp.mpf("1e-30")
    crossover = None if middle_jump else value_at(pieces, 3, R(1, 2), 1)
    return [velocity, acceleration, jerk, initial, crossover]


def polynomial13579(bb, bm):
    a1 = (-bb - 8 * bm + 1260) / R(768)
    a3 = bm / R(6)
    a5 = (bb - 8 * bm - 252) / R(8)
    a7 = (-2 * bb + 8 * bm + 360) / R(3)
    a9 = (3 * bb - 8 * bm - 420) / R(3)
    t = u - R(1, 2)
    return [(0, 1, a1 + 3 * a3 * t**2 + 5 * a5 * t**4 + 7 * a7 * t**6 + 9 * a9 * t**8)]


def general_modified_sine(alpha, n):
    """The velocity pieces of the law with shape parameters alpha < n."""
    A = sp.Symbol("A")
    rising = n - alpha
    accelerations = [(0, alpha, A * sp.sin(pi * u / (2 * alpha))),
                     (alpha, n, A * sp.cos(pi * (u - alpha) / (2 * rising))),
                     (n, 1 - n, 0 * u),
                     (1 - n, 1 - alpha, -A * sp.sin(pi * (u - (1 - n)) / (2 * rising))),
                     (1 - alpha, 1, -A * sp.cos(pi * (u - (1 - alpha)) / (2 * alpha)))]
    pieces, start = [], sp.Integer(0)
    for lo, hi, acceleration in accelerations:
        velocity = start + sp.integrate(acceleration, (u, lo, u))
        pieces.append((lo, hi, velocity))
        start = velocity.subs(u, hi)
    stroke = sum(sp.integrate(v, (u, lo, hi)) for lo, hi, v in pieces)
    amplitude = sp.solve(sp.Eq(stroke, 1), A)[0]
    return [(lo, hi, sp.simplify(v.subs(A, amplitude))) for lo, hi, v in pieces]


def parameter_factors(pieces):
    """v, a, j, the jerk just after the start and at the middle."""
    return [largest(pieces, 1), largest(pieces, 2), largest(pieces, 3), value_at(pieces, 3, 0, 1),
            value_at(pieces, 3, R(1, 2), 1)]


def number(x):
    return mp.nstr(mp.mpf(sp.N(x, 30)), 20)


if __name__ == "__main__":
    for code, pieces in LAWS.items():
        print(code, " ".join(text(x) for x in factors(pieces)))
    for bb, bm in ((0, 0), (60, -30), (0, 20), (-12.5, 3), (30, 45), (120, 10)):
        pieces = polynomial13579(sp.nsimplify(bb), sp.nsimplify(bm))
        print("13579", bb, bm, " ".join(text(x) for x in parameter_factors(pieces)))
    for alpha, n in ((R(1, 10), R(3, 10)), (R(3, 20), R(1, 4)), (R(1, 10), R(1, 8)), (R(1, 5), R(2, 5)),
                     (R(1, 20), R(9, 20)), (R(1, 5), R(1, 4))):
        pieces = general_modified_sine(alpha, n)
        print("gmsc", number(alpha), number(n), " ".join(text(x) for x in parameter_factors(pieces)))
