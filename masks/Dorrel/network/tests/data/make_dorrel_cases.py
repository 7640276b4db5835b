#!/usr/bin/python3
"""Reference values for the perceptron tests, computed with numpy.

Run with Debian's python3 (python3-numpy) from this folder:

    /usr/bin/python3 make_dorrel_cases.py

It writes dorrel_cases.txt: for each case the network's settings, its initial
weights (the generator below: state = state * 214013 + 2531011 modulo 2^32,
r = bits 16 ... 30 of the state, reseeded with 0 for every network; a weight
is (1 - 2 r / 32767) * fill scale, hidden rows first, thresholds last), then
a sequence of calls (x, second block, major) each learning on a major step
before it evaluates, the outputs of every call and the weights at the end.
"""

import numpy as np


class Generator:
    def __init__(self, seed=0):
        self.state = seed

    def next(self):
        self.state = (self.state * 214013 + 2531011) % (1 << 32)
        return (self.state >> 16) & 32767


class Network:
    def __init__(self, n, h, m, activation, output, rate, momentum, fill, c1, c2, error_given):
        self.n, self.h, self.m = n, h, m
        self.activation, self.output = activation, output
        self.rate, self.momentum, self.c1, self.c2 = rate, momentum, c1, c2
        self.error_given = error_given
        g = Generator(0)
        self.W = np.array([[(1 - 2.0 * g.next() / 32767) * fill for _ in range(n + 1)] for _ in range(h)])
        self.V = np.array([[(1 - 2.0 * g.next() / 32767) * fill for _ in range(h + 1)] for _ in range(m)])
        self.W_prev = np.zeros_like(self.W)
        self.V_prev = np.zeros_like(self.V)
        self.previous_inputs = np.zeros(n)
        self.v = np.zeros(h)
        self.y = np.zeros(m)

    def act(self, v):
        if self.activation == 0:
            return 1 / (1 + np.exp(-v))
        return self.c2 * np.tanh(self.c1 * v)

    def evaluate(self, x):
        x = np.asarray(x, dtype=float)
        self.v = np.array([sum(self.W[i, j] * x[j] for j in range(self.n)) - self.W[i, self.n]
                           for i in range(self.h)])
        H = [self.act(self.v[i]) for i in range(self.h)]
        sums = np.array([sum(H[i] * self.V[k, i] for i in range(self.h)) - self.V[k, self.h]
                         for k in range(self.m)])
        self.y = sums if self.output == 0 else np.array([self.act(s) for s in sums])

    def learn(self, x, second):
        if self.error_given == 1:
            self.train(x, second)
            return
        self.evaluate(x)
        self.train(x, [second[k] - self.y[k] for k in range(self.m)])

    def train(self, x, e):
        c1, c2 = self.c1, self.c2
        y = self.y
        if self.output == 0:
            d_out = [e[k] for k in range(self.m)]
        elif self.activation == 0:
            d_out = [e[k] * y[k] * (1 - y[k]) for k in range(self.m)]
        else:
            d_out = [e[k] * c1 * (y[k] + c2) * (1 - (y[k] + c2) / (2 * c2)) for k in range(self.m)]
        H = [self.act(self.v[i]) for i in range(self.h)]
        d_hidden = []
        for i in range(self.h):
            s = sum(d_out[k] * self.V[k, i] for k in range(self.m))
            if self.activation == 0:
                d_hidden.append((1 - H[i]) * H[i] * s)
            else:
                d_hidden.append(c1 * (c2 + H[i]) * (1 - (c2 + H[i]) / (2 * c2)) * s)
        eta, alpha = self.rate, self.momentum
        V_new = np.zeros_like(self.V)
        for k in range(self.m):
            for i in range(self.h + 1):
                W, P = self.V[k, i], self.V_prev[k, i]
                step = eta * d_out[k] * H[i] if i < self.h else -eta * d_out[k]
                V_new[k, i] = W + step + alpha * (W - P)
        W_new = np.zeros_like(self.W)
        for i in range(self.h):
            for j in range(self.n + 1):
                W, P = self.W[i, j], self.W_prev[i, j]
                step = eta * d_hidden[i] * self.previous_inputs[j] if j < self.n else -eta * d_hidden[i]
                W_new[i, j] = W + step + alpha * (W - P)
        self.V_prev, self.V = self.V, V_new
        self.W_prev, self.W = self.W, W_new
        self.previous_inputs = np.array(x[:self.n], dtype=float)
        self.output_deltas = d_out

    def weights(self):
        return list(self.W.flatten()) + list(self.V.flatten())


def sequence(n, m, count, seed):
    """Calls with inputs and second blocks from a fixed pseudo-random walk."""
    rng = np.random.default_rng(seed)
    calls = []
    for c in range(count):
        x = list(np.round(rng.uniform(-1.5, 1.5, n), 6))
        second = list(np.round(rng.uniform(-1, 1, m), 6))
        major = 0 if c % 4 == 3 else 1
        calls.append((x, second, major))
    return calls


CASES = [
    # name, n, h, m, activation, output, rate, momentum, fill, c1, c2, error given, calls
    ("init_2_3_1_fill_1", 2, 3, 1, 0, 0, 0.1, 0.0, 1.0, 1.0, 1.0, 1, []),
    ("init_3_4_2_fill_1", 3, 4, 2, 0, 0, 0.1, 0.0, 1.0, 1.0, 1.0, 1, []),
    ("init_2_3_1_fill_0", 2, 3, 1, 0, 0, 0.1, 0.0, 0.0, 1.0, 1.0, 1, [([0.3, -0.2], [0.0], 0)]),
    ("init_3_4_2_fill_0", 3, 4, 2, 0, 1, 0.1, 0.0, 0.0, 1.0, 1.0, 1, [([0.3, -0.2, 1.0], [0.0, 0.0], 0)]),
    ("unipolar_linear_error_2_3_1", 2, 3, 1, 0, 0, 0.2, 0.5, 1.0, 1.0, 1.0, 1, sequence(2, 1, 12, 1)),
    ("unipolar_nonlinear_target_2_3_1", 2, 3, 1, 0, 1, 0.3, 0.2, 0.8, 1.0, 1.0, 0, sequence(2, 1, 12, 2)),
    ("bipolar_linear_target_3_4_2", 3, 4, 2, 1, 0, 0.05, 0.3, 1.0, 0.7, 1.5, 0, sequence(3, 2, 12, 3)),
    ("bipolar_nonlinear_error_3_4_2", 3, 4, 2, 1, 1, 0.1, 0.9, 0.5, 1.3, 0.8, 1, sequence(3, 2, 12, 4)),
    ("momentum_on_the_first_step_3_4_2", 3, 4, 2, 0, 0, 0.0, 0.5, 1.0, 1.0, 1.0, 1,
     [([0.1, 0.2, 0.3], [0.0, 0.0], 1)]),
]


def write_cases(path):
    with open(path, "w") as out:
        out.write("# case name; settings n h m activation output rate momentum fill c1 c2 errorGiven;\n")
        out.write("# initial weights; calls count, lines major x... second...; outputs per call; weights\n")
        for name, n, h, m, act, output, rate, alpha, fill, c1, c2, given, calls in CASES:
            net = Network(n, h, m, act, output, rate, alpha, fill, c1, c2, given)
            out.write("case %s\n" % name)
            out.write("settings %d %d %d %d %d %.17g %.17g %.17g %.17g %.17g %d\n"
                      % (n, h, m, act, output, rate, alpha, fill, c1, c2, given))
            out.write("initial %s\n" % " ".join("%.17g" % w for w in net.weights()))
            out.write("calls %d\n" % len(calls))
            outputs = []
            for x, second, major in calls:
                out.write("%d %s %s\n" % (major, " ".join("%.17g" % v for v in x),
                                          " ".join("%.17g" % v for v in second)))
                if major == 1:
                    net.learn(x, second)
                net.evaluate(x)
                outputs.extend(net.y)
            out.write("outputs %s\n" % " ".join("%.17g" % y for y in outputs))
            out.write("weights %s\n" % " ".join("%.17g" % w for w in net.weights()))


if __name__ == "__main__":
    write_cases("dorrel_cases.txt")
