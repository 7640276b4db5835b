#!/usr/bin/python3
"""Reference values for the B-spline network tests, computed with scipy.

Run with Debian's python3 (python3-scipy, python3-numpy) from this folder:

    /usr/bin/python3 make_network_cases.py

It writes

  basis_cases.txt    for each (regions, order, x): every basis function of
                     the input at x, from scipy.interpolate.BSpline on the
                     same knots ("case" lines, then one "basis" line);
  product_cases.txt  two inputs: the non-zero products of the two inputs'
                     basis vectors with their weight indices;
  learning_cases.txt networks stepped through sequences of (time, error,
                     major, inputs), evaluated and trained by the three
                     learning rules as written below with scipy's basis
                     values; the weights after the last step.

Knots of an input with regions (splines_j, lower_j, upper_j) and order k:
k knots lower - (k - 1 - j) * h_1, then lower_j + q * h_j region by region,
then k - 1 knots upper + q * h_m. The basis function b of order k is
scipy's basis element on knots t[b] ... t[b + k] (degree k - 1), 0 outside
its support.
"""

import math

import numpy as np
from scipy.interpolate import BSpline


def knots(regions, k):
    lower = regions[0][1]
    upper = regions[-1][2]
    h1 = (regions[0][2] - regions[0][1]) / regions[0][0]
    hm = (regions[-1][2] - regions[-1][1]) / regions[-1][0]
    t = [lower - (k - 1 - j) * h1 for j in range(k)]
    for splines, lo, up in regions:
        h = (up - lo) / splines
        t += [lo + q * h for q in range(1, splines + 1)]
    t += [upper + q * hm for q in range(1, k)]
    return np.array(t)


def basis_vector(regions, k, x):
    """Every basis function of the input at x (right-open supports)."""
    t = knots(regions, k)
    count = len(t) - k
    values = np.zeros(count)
    for b in range(count):
        element = t[b:b + k + 1]
        if element[0] == element[-1]:
            continue
        # Right-open support: scipy's elements are 0 at their last knot.
        if not (element[0] <= x < element[-1]):
            continue
        v = BSpline.basis_element(element, extrapolate=False)(x)
        values[b] = 0.0 if math.isnan(v) else float(v)
    return values


def regions_of(lower, pairs):
    regions = []
    previous = lower
    for splines, upper in pairs:
        regions.append((splines, previous, upper))
        previous = upper
    return regions


BASIS_CASES = [
    # (lower, [(splines, upper) ...], order, x)
    (0.0, [(10, 100.0)], 2, 25.0),
    (0.0, [(10, 100.0)], 2, 30.0),
    (0.0, [(10, 100.0)], 2, 0.0),
    (0.0, [(10, 100.0)], 2, 99.5),
    (0.0, [(10, 100.0)], 1, 25.0),
    (0.0, [(10, 100.0)], 1, 30.0),
    (0.0, [(10, 100.0)], 1, 95.0),
    (0.0, [(10, 100.0)], 3, 25.0),
    (0.0, [(10, 100.0)], 3, 3.7),
    (0.0, [(10, 100.0)], 3, 70.0),
    (0.0, [(10, 100.0)], 4, 25.0),
    (0.0, [(10, 100.0)], 4, 0.001),
    (0.0, [(10, 100.0)], 4, 99.999),
    (0.0, [(10, 100.0)], 4, 50.0),
    (-1.0, [(2, 1.0), (3, 4.0), (1, 4.5)], 1, 0.3),
    (-1.0, [(2, 1.0), (3, 4.0), (1, 4.5)], 2, 1.0),
    (-1.0, [(2, 1.0), (3, 4.0), (1, 4.5)], 2, 4.2),
    (-1.0, [(2, 1.0), (3, 4.0), (1, 4.5)], 3, 0.7),
    (-1.0, [(2, 1.0), (3, 4.0), (1, 4.5)], 3, 4.0),
    (-1.0, [(2, 1.0), (3, 4.0), (1, 4.5)], 4, 2.25),
    (-1.0, [(2, 1.0), (3, 4.0), (1, 4.5)], 4, -0.95),
    (-1.0, [(2, 1.0), (3, 4.0), (1, 4.5)], 4, 4.4),
    # A region of zero width: coincident knots.
    (0.0, [(2, 10.0), (1, 10.0), (2, 20.0)], 2, 10.0),
    (0.0, [(2, 10.0), (1, 10.0), (2, 20.0)], 3, 9.0),
    (0.0, [(2, 10.0), (1, 10.0), (2, 20.0)], 3, 12.5),
    (0.0, [(2, 10.0), (1, 10.0), (2, 20.0)], 4, 10.0),
]


def write_basis_cases(path):
    with open(path, "w") as out:
        out.write("# lower, region count, (splines upper) pairs, order, x; then every basis value\n")
        for lower, pairs, k, x in BASIS_CASES:
            values = basis_vector(regions_of(lower, pairs), k, x)
            flat = " ".join("%d %.17g" % (s, u) for s, u in pairs)
            out.write("case %.17g %d %s %d %.17g\n" % (lower, len(pairs), flat, k, x))
            out.write("basis %d %s\n" % (len(values), " ".join("%.17g" % v for v in values)))


PRODUCT_CASES = [
    # two inputs of 3 and 5 splines at order 2 (24 weights), points inside
    ((0.0, [(3, 3.0)]), (0.0, [(5, 10.0)]), 2, (0.5, 0.5)),
    ((0.0, [(3, 3.0)]), (0.0, [(5, 10.0)]), 2, (1.25, 7.3)),
    ((0.0, [(3, 3.0)]), (0.0, [(5, 10.0)]), 2, (2.999, 9.999)),
    ((0.0, [(3, 3.0)]), (0.0, [(5, 10.0)]), 3, (1.6, 4.1)),
]


def write_product_cases(path):
    with open(path, "w") as out:
        out.write("# two inputs (lower splines upper each), order, x1 x2; then (index product) pairs\n")
        for (lo1, p1), (lo2, p2), k, (x1, x2) in PRODUCT_CASES:
            b1 = basis_vector(regions_of(lo1, p1), k, x1)
            b2 = basis_vector(regions_of(lo2, p2), k, x2)
            stride = len(b1)
            pairs = []
            for j2, v2 in enumerate(b2):
                for j1, v1 in enumerate(b1):
                    if v1 * v2 != 0.0:
                        pairs.append((j1 + j2 * stride, v1 * v2))
            out.write("case %.17g %d %.17g %.17g %d %.17g %d %.17g %.17g\n"
                      % (lo1, p1[0][0], p1[0][1], lo2, p2[0][0], p2[0][1], k, x1, x2))
            out.write("products %d %d %s\n" % (len(b1) * len(b2), len(pairs),
                                             " ".join("%d %.17g" % p for p in pairs)))


class Network:
    """The network and its three learning rules, as the behaviour is stated."""

    def __init__(self, inputs, k, rate, online, regularization, width):
        self.inputs = inputs  # [(lower, pairs)]
        self.k = k
        self.rate = rate
        self.online = online
        self.regularization = regularization
        sizes = [len(basis_vector(regions_of(lo, p), k, lo)) for lo, p in inputs]
        self.sizes = sizes
        self.weights = np.zeros(int(np.prod(sizes)))
        self.first = True
        self.learning = []  # (index, v) of the previous major step
        self.accumulators = [[-1, 0, 0.0, 0.0] for _ in range(k ** len(inputs))]
        self.windows = dict(A=0.0, B=0.0, W=width, T0=0.0, T1=width, C=0.0, D=0.0)
        self.elements = []  # [index, current, next, correction, activation]

    def active(self, xs):
        """The active combinations at xs: (weight index, product)."""
        per_input = []
        for (lo, pairs), x in zip(self.inputs, xs):
            up = pairs[-1][1]
            if x >= up:
                x = np.nextafter(up, -np.inf)
            values = basis_vector(regions_of(lo, pairs), self.k, x)
            t = knots(regions_of(lo, pairs), self.k)
            if x < lo:
                a = self.k - 1
            else:
                a = int(np.searchsorted(t, x, side="right")) - self.k
            per_input.append([(a + g, values[a + g] if 0 <= a + g < len(values) else 0.0)
                              for g in range(self.k)])
        combos = [(0, 1.0)]
        stride = 1
        for i, entries in enumerate(per_input):
            combos = [(j + b * stride, p * v) for b, v in entries for j, p in combos]
            stride *= self.sizes[i]
        # input 1's digit the lowest: reorder so that it varies fastest
        return combos

    def step(self, t, e, major, xs):
        current = self.active(xs)
        if self.first or major != 1:
            self.first = False
        elif self.online == 1:
            for j, v in self.learning:
                self.weights[j] += self.rate * e * v
        elif self.regularization == 1:
            self.regularized(t, e)
        else:
            self.after_leaving(e)
        y = sum(self.weights[j] * v for j, v in current)
        if major == 1:
            self.learning = current
        return y

    def after_leaving(self, e):
        flags = [1] * len(self.learning)
        for acc in self.accumulators:
            acc[1] = 0
        for n, (j, v) in enumerate(self.learning):
            for acc in self.accumulators:
                if acc[0] == j:
                    acc[2] += v * e
                    acc[3] += v
                    acc[1] = 1
                    flags[n] = 0
                    break
        for acc in self.accumulators:
            if acc[1]:
                continue
            if acc[3] > 0.01:
                self.weights[acc[0]] += self.rate * acc[2] / acc[3]
            n = flags.index(1)
            j, v = self.learning[n]
            acc[:] = [j, 1, v * e, v]
            flags[n] = 0

    def merge(self, g, f):
        for j, v in self.learning:
            for el in self.elements:
                if el[0] == j:
                    el[1] += g * v
                    el[2] += f * v
                    el[4] += v
                    break
            else:
                self.elements.append([j, g * v, f * v, 0.0, v])

    def regularized(self, t, e):
        s = self.windows
        if t <= s["T1"]:
            f = (t - s["T0"]) / s["W"]
            s["B"] += e * f
            s["A"] += e * (1 - f)
            s["C"] += 1 - f
            s["D"] += f
            self.merge(1 - f, f)
            return
        average = s["A"] / s["C"] if s["C"] != 0 else 0.0
        for el in list(reversed(self.elements)):
            el[3] += average * el[1]
            if el[2] != 0:
                el[1] = el[2]
                el[2] = 0.0
            else:
                if el[4] != 0:
                    self.weights[el[0]] += self.rate * el[3] / el[4]
                self.elements.remove(el)
        s["T0"] = s["T1"]
        h = (t - s["T0"]) / s["W"]
        s["T1"] = s["T0"] + s["W"]
        s["A"] = e * (1 - h) + s["B"]
        s["C"] = s["D"] + (1 - h)
        s["D"] = h
        s["B"] = e * h
        self.merge(1 - h, h)


ONE_INPUT = [(0.0, [(10, 100.0)])]
FOUR_UNITS = [(0.0, [(4, 4.0)])]
THREE_INPUTS = [(0.0, [(4, 2.0), (2, 3.0)]), (-1.0, [(5, 1.0)]), (0.0, [(6, 6.0)])]


def three_inputs_path(i):
    """Slow drifts with a jump at step 30 and the second input below its range at 40 to 44."""
    x1 = 0.05 * i + 0.1 if i < 30 else 2.9 - 0.04 * (i - 30)
    x2 = -1.5 if 40 <= i < 45 else 0.9 * math.sin(0.2 * i)
    x3 = (0.37 * i) % 6.0
    return [x1, x2, x3]

LEARNING_CASES = [
    # name, inputs, order, rate, online, regularisation, width, steps (t, e, major, xs)
    ("online_at_25", ONE_INPUT, 2, 0.1, 1, 0, 0.0,
     [(0.0, 0.0, 1, [25.0]), (0.1, 1.0, 1, [25.0])]),
    ("online_first_and_minor_steps_learn_nothing", ONE_INPUT, 2, 0.1, 1, 0, 0.0,
     [(0.0, 5.0, 1, [25.0]), (0.1, 5.0, 0, [25.0]), (0.2, 5.0, 0, [35.0])]),
    ("online_sequence", ONE_INPUT, 2, 0.3, 1, 0, 0.0,
     [(0.1 * i, math.sin(i), 1 if i % 3 else 0, [7.0 * i + 1.5]) for i in range(14)]),
    ("after_leaving_twice_the_rate", ONE_INPUT, 2, 0.1, 0, 0, 0.0,
     [(0.0, 0.0, 1, [25.0]), (0.1, 1.0, 1, [25.0]), (0.2, 2.0, 1, [25.0]), (0.3, 3.0, 1, [75.0]),
      (0.4, 0.0, 1, [75.0])]),
    ("after_leaving_drops_an_activation_of_one_hundredth", FOUR_UNITS, 2, 0.1, 0, 0, 0.0,
     [(0.0, 0.0, 1, [0.01]), (0.1, 1.0, 1, [3.5]), (0.2, 0.0, 1, [3.5])]),
    ("after_leaving_sequence", ONE_INPUT, 2, 0.2, 0, 0, 0.0,
     [(0.1 * i, math.cos(i), 1, [4.0 * i + 0.5]) for i in range(20)]),
    ("regularized_windows", ONE_INPUT, 2, 0.1, 0, 1, 1.0,
     [(0.0, 0.0, 1, [25.0]), (0.25, 1.0, 1, [25.0]), (0.75, 2.0, 1, [55.0]), (2.7, 0.5, 1, [55.0])]),
    ("regularized_two_window_correction", ONE_INPUT, 2, 0.1, 0, 1, 1.0,
     [(0.0, 0.0, 1, [25.0]), (0.25, 1.0, 1, [85.0]), (0.5, 2.0, 1, [85.0]), (1.25, -1.0, 1, [85.0]),
      (1.5, 4.0, 1, [85.0]), (2.5, 3.0, 1, [85.0])]),
    ("regularized_sequence", ONE_INPUT, 3, 0.25, 0, 1, 0.5,
     [(0.15 * i, math.sin(0.7 * i), 1, [5.0 * i + 2.0]) for i in range(25)]),
    ("online_overrides_regularization", ONE_INPUT, 2, 0.3, 1, 1, 1.0,
     [(0.1 * i, math.sin(i), 1 if i % 3 else 0, [7.0 * i + 1.5]) for i in range(14)]),
    ("two_inputs_online", [(0.0, [(3, 3.0)]), (0.0, [(5, 10.0)])], 2, 0.5, 1, 0, 0.0,
     [(0.1 * i, 1.0 - 0.1 * i, 1, [0.2 * i + 0.1, 0.45 * i + 0.3]) for i in range(15)]),
    # 27 combinations active at once, moving slowly, jumping and leaving the
    # range below: many weights enter and leave the rules' lists together.
    ("three_inputs_after_leaving", THREE_INPUTS, 3, 0.4, 0, 0, 0.0,
     [(0.1 * i, math.sin(0.9 * i), 0 if i % 7 == 3 else 1, three_inputs_path(i)) for i in range(60)]),
    ("three_inputs_regularized", THREE_INPUTS, 3, 0.4, 0, 1, 0.35,
     [(0.1 * i, math.sin(0.9 * i), 0 if i % 7 == 3 else 1, three_inputs_path(i)) for i in range(60)]),
]


def write_learning_cases(path):
    with open(path, "w") as out:
        out.write("# name; net n k rate online regularization width, per input: regions lower (splines upper)...;\n")
        out.write("# steps count, lines t e major x...; outputs of every step; weights count w...\n")
        for name, inputs, k, rate, online, reg, width, steps in LEARNING_CASES:
            net = Network(inputs, k, rate, online, reg, width)
            outputs = [net.step(t, e, major, xs) for t, e, major, xs in steps]
            spec = " ".join("%d %.17g %s" % (len(p), lo, " ".join("%d %.17g" % q for q in p)) for lo, p in inputs)
            out.write("case %s\n" % name)
            out.write("net %d %d %.17g %d %d %.17g %s\n" % (len(inputs), k, rate, online, reg, width, spec))
            out.write("steps %d\n" % len(steps))
            for t, e, major, xs in steps:
                out.write("%.17g %.17g %d %s\n" % (t, e, major, " ".join("%.17g" % x for x in xs)))
            out.write("outputs %s\n" % " ".join("%.17g" % y for y in outputs))
            out.write("weights %d %s\n" % (len(net.weights), " ".join("%.17g" % w for w in net.weights)))


if __name__ == "__main__":
    write_basis_cases("basis_cases.txt")
    write_product_cases("product_cases.txt")
    write_learning_cases("learning_cases.txt")
