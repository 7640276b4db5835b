#!/usr/bin/python3
"""An independent transcription of the BFGS search, for comparison with ours.

Run from this folder: ./bfgs_transcription.py > bfgs_rosenbrock.txt
Each line "evaluation x0 x1 f" is one evaluation in the order the search
makes them: the point and its value. Rosenbrock's function from (-1.2, 1),
scale 4 in both coordinates, tolerance 1e-5, largest step fraction 0.1, no
iteration limit; the last line is "result", the search's result, the best
point and its value.

The search: the scaled central-difference gradient, the BFGS update of a
Hessian approximation B (started as the identity, updated when the scaled
step s and the gradient change y are both non-zero, refused when sT B s or
yT s is 0), the direction -B^-1 g (the inverse by the LU decomposition of
the library's matrix inversion, so that rounding agrees; the negative
gradient when B is singular), a bracketing by doubling steps between the
smallest and the largest step, a parabolic step through the three bracket
points, and the end when the parabola lands higher than the current point
(at the lower of that point and the bracket's lowest) or when the scaled
step is below h.
"""
import math

evaluations = []


def rosenbrock(x):
    return 100.0 * (x[1] - x[0] * x[0]) * (x[1] - x[0] * x[0]) + (1.0 - x[0]) * (1.0 - x[0])


def evaluate(x):
    f = rosenbrock(x)
    evaluations.append((x[0], x[1], f))
    return f


def norm(v):
    return math.sqrt(sum(a * a for a in v))


def along(x, t, d):
    return [x[i] + t * d[i] for i in range(len(x))]


def gradient(x, scale, h):
    g = [0.0] * len(x)
    for i in range(len(x)):
        delta = scale[i] * h
        minus = list(x)
        minus[i] = x[i] - delta
        f1 = evaluate(minus)
        plus = list(x)
        plus[i] = x[i] + delta
        f2 = evaluate(plus)
        g[i] = (f2 - f1) / (2.0 * delta)
    return g


def bracket(x0, d, f0, min_step, initial_step, max_step):
    def clamp(s):
        return max(min(s, max_step), min_step)

    tA = tB = tC = 0.0
    pA = pB = pC = list(x0)
    fA = fB = fC = f0
    step = clamp(initial_step)
    tC = step
    pC = along(x0, step, d)
    fC = evaluate(pC)
    if fC > fA:
        if step == min_step:
            return (tA, tB, 0.0, pA, pB, list(x0), fA, fB, f0)
        step = min_step
        tC = step
        pC = along(x0, step, d)
        fC = evaluate(pC)
        if fC > fA:
            return (tA, tB, 0.0, pA, pB, list(x0), fA, fB, f0)
    tB, pB, fB = tC, pC, fC
    step = clamp(2.0 * step)
    tC = tB + step
    pC = along(pB, step, d)
    fC = evaluate(pC)
    while fB > fC:
        step = clamp(2.0 * step)
        tA, pA, fA = tB, pB, fB
        tB, pB, fB = tC, pC, fC
        tC = tC + step
        pC = along(pB, step, d)
        fC = evaluate(pC)
    return (tA, tB, tC, pA, pB, pC, fA, fB, fC)


def parabolic_step(tA, tB, tC, pA, pB, fA, fB, fC, d):
    den = (tA * tA - tC * tC) * (tB - tC) - (tB * tB - tC * tC) * (tA - tC)
    if den == 0.0:
        return list(pB), fB
    a = ((tB - tC) * (fA - fC) - (fB - fC) * (tA - tC)) / den
    if a == 0.0:
        return list(pB), fB
    b = (fA - fC - a * (tA * tA - tC * tC)) / (tA - tC)
    vertex = -b / (2.0 * a)
    x_new = along(pA, vertex - tA, d)
    return x_new, evaluate(x_new)


def invert(m):
    """The inverse by an LU decomposition with partial pivoting (the pivots
    on the diagonal of L, U with a unit diagonal), column by column from the
    unit vectors; None when the determinant is 0."""
    n = len(m)
    a = [list(row) for row in m]
    permutation = list(range(n))
    det = 1.0
    for r in range(n):
        p, best = r, abs(a[r][r])
        for q in range(r + 1, n):
            if abs(a[q][r]) > best:
                p, best = q, abs(a[q][r])
        sign = 1.0
        if p > r:
            a[r], a[p] = a[p], a[r]
            permutation[r], permutation[p] = permutation[p], permutation[r]
            sign = -1.0
        det = det * (sign * a[r][r])
        if det == 0.0:
            return None
        pivot = a[r][r]
        for k in range(r + 1, n):
            a[r][k] /= pivot
        for j in range(r + 1, n):
            f = a[j][r]
            if f == 0.0:
                continue
            for k in range(r + 1, n):
                a[j][k] -= a[r][k] * f
    inverse = [[0.0] * n for _ in range(n)]
    for i in range(n):
        x = [1.0 if permutation[j] == i else 0.0 for j in range(n)]
        for k in range(n):
            s = x[k]
            for l in range(k):
                s -= a[k][l] * x[l]
            x[k] = s / a[k][k]
        for k in range(n - 1, -1, -1):
            s = x[k]
            for l in range(k + 1, n):
                s -= a[k][l] * x[l]
            x[k] = s
        for j in range(n):
            inverse[j][i] = x[j]
    return inverse


def bfgs(x, scale, tolerance, max_step_fraction):
    n = len(x)
    h = max_step_fraction * tolerance
    step = h
    f = evaluate(x)
    x_best, f_best = list(x), f
    x_prev = list(x)
    g = [0.0] * n
    B = [[1.0 if i == j else 0.0 for j in range(n)] for i in range(n)]
    while True:
        g_prev = g
        g = [gi * scale[i] for i, gi in enumerate(gradient(x, scale, h))]
        s = [(x[i] - x_prev[i]) / scale[i] for i in range(n)]
        y = [g[i] - g_prev[i] for i in range(n)]
        if norm(s) != 0.0 and norm(y) != 0.0:
            Bs = [sum(B[i][j] * s[j] for j in range(n)) for i in range(n)]
            sBs = sum(s[i] * Bs[i] for i in range(n))
            if sBs == 0.0:
                return 0, x_best, f_best
            ys = sum(y[i] * s[i] for i in range(n))
            if ys == 0.0:
                return 0, x_best, f_best
            for i in range(n):
                for j in range(n):
                    B[i][j] = B[i][j] + y[i] * y[j] / ys - Bs[i] * Bs[j] / sBs
        inverse = invert(B)
        if inverse is None:
            d = [-gi for gi in g]
        else:
            d = [-sum(inverse[i][j] * g[j] for j in range(n)) for i in range(n)]
        length = norm(d)
        if length == 0.0:
            return 1, x_best, f_best
        d = [di / length for di in d]
        step = max(min(step, max_step_fraction), h)
        d = [d[i] * scale[i] for i in range(n)]
        unit = norm(d)
        max_step = max_step_fraction * unit
        min_step = tolerance * max_step
        initial_step = step * unit
        d = [di / unit for di in d]
        tA, tB, tC, pA, pB, pC, fA, fB, fC = bracket(x, d, f, min_step, initial_step, max_step)
        x_best, f_best = parabolic_step(tA, tB, tC, pA, pB, fA, fB, fC, d)
        if f_best > f:
            if fB < f:
                return 1, list(pB), fB
            return 1, list(x), f
        moved = norm([(x_best[i] - x[i]) / scale[i] for i in range(n)])
        if h > moved:
            return 1, x_best, f_best
        step = 0.5 * moved
        x_prev = list(x)
        x = list(x_best)
        f = f_best


result, best, value = bfgs([-1.2, 1.0], [4.0, 4.0], 1e-5, 0.1)
for x0, x1, f in evaluations:
    print("evaluation %.17g %.17g %.17g" % (x0, x1, f))
print("result %d %.17g %.17g %.17g" % (result, best[0], best[1], value))
