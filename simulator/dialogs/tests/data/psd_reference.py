#!/usr/bin/env python3
"""Reference spectra for the spectral-density tests (PSDSpectra_test.cpp).

Each case names its input noises (a flat band, a normal distribution or a
spectrum file), the transfer of each (a transfer function, numerator and
denominator highest power first) and the frequency range in decades that
the dialog's grid spans. The script forms the input spectra on the grid,
the responses |H| at the linear system's frequencies, the output spectra
PSD |H|^2, their cumulative power (trapezoidal) and amplitude spectra and
the sigmas, and writes them to psd_reference.txt beside it.

    psd_reference.py            write psd_reference.txt
    psd_reference.py --check    compare with the stored file (1e-9 relative)

Either exits with 77 when numpy or scipy is missing.

It uses numpy's interpolation, scipy's cumulative_trapezoid and
scipy.signal.freqresp.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
STORED = os.path.join(HERE, "psd_reference.txt")
SPECTRUM_FILE = os.path.join(HERE, "psd_file_spectrum.csv")
# The same spectrum with a band of zeros from 3 Hz to 10 Hz.
ZERO_BAND_FILE = os.path.join(HERE, "psd_file_zero_band.csv")

WN = 2 * math.pi * 10.0
SECOND_ORDER = ([WN * WN], [1.0, 2 * 0.3 * WN, WN * WN])
UNIT = ([1.0], [1.0])

# name, inputs (kind, settings, transfer), lo, hi
CASES = [
    ("flat_unit", [("flat", (1.0, 10.0, 2.0), UNIT)], -3.0, 5.0),
    ("two_inputs", [("flat", (1.0, 10.0, 2.0), UNIT), ("flat", (5.0, 50.0, 1.0), SECOND_ORDER)], -3.0, 5.0),
    ("file_second_order", [("file", SPECTRUM_FILE, SECOND_ORDER)], -1.0, 3.0),
    ("file_zero_band", [("file", ZERO_BAND_FILE, SECOND_ORDER)], -1.0, 3.0),
    ("normal_second_order", [("normal", (10.0, 3.0), SECOND_ORDER)], -1.0, 3.0),
]

SAMPLES = 7  # points of each curve written, spread over it


def grid_count(lo, hi):
    n = math.trunc((hi - lo) * 1000 + 1)
    return 1000 if n <= 1000 else n


def read_spectrum(path):
    xs, ys = [], []
    with open(path) as f:
        for line in f:
            parts = [p for p in line.replace(";", ",").split(",") if p.strip()]
            if len(parts) >= 2:
                xs.append(float(parts[0]))
                ys.append(float(parts[1]))
    return xs, ys


class Numeric:
    """The same through numpy and scipy."""

    def __init__(self):
        import numpy
        import scipy
        import scipy.integrate
        import scipy.signal

        self.np = numpy
        self.scipy_version = scipy.__version__
        self.integrate = scipy.integrate
        self.signal = scipy.signal

    def loglog(self, freqs, xs, ys):
        np = self.np
        f = np.asarray(freqs)
        xs, ys = np.asarray(xs), np.asarray(ys)
        with np.errstate(divide="ignore", invalid="ignore"):
            v = 10 ** np.interp(np.log10(f), np.log10(xs), np.log10(ys))
        # Between a row of 0 and its neighbours the straight line in log-log
        # coordinates is the power law y0^(1-a) y1^a (0^0 = 1).
        for k in np.nonzero(~np.isfinite(v))[0]:
            i = max(1, int(np.searchsorted(xs, f[k], side="left")))
            if i < len(xs):
                a = (math.log10(f[k]) - math.log10(xs[i - 1])) / (math.log10(xs[i]) - math.log10(xs[i - 1]))
                v[k] = ys[i - 1] ** (1 - a) * ys[i] ** a
        v[(f < xs[0]) | (f > xs[-1])] = 0.0
        return list(v)

    def cumtrapz(self, y, x):
        return list(self.integrate.cumulative_trapezoid(y, x, initial=0.0))

    def amplitude(self, transfer, freqs):
        w = 2 * math.pi * self.np.asarray(freqs)
        _, h = self.signal.freqresp((transfer[0], transfer[1]), w)
        return list(abs(h))


def input_psd_at(z, fs, ps, interp_inside):
    """The input PSD at the linear system's frequencies: linear inside the
    input grid, a line through the two end points outside it (below it a
    negative value becomes the first point's)."""
    out = []
    n = len(fs)
    inside = interp_inside(z, fs, ps)
    for k, x in enumerate(z):
        if x <= fs[0]:
            v = ps[0] + (x - fs[0]) * (ps[1] - ps[0]) / (fs[1] - fs[0])
            out.append(ps[0] if v < 0 else v)
        elif x > fs[-1]:
            out.append(ps[n - 2] + (x - fs[n - 2]) * (ps[n - 1] - ps[n - 2]) / (fs[n - 1] - fs[n - 2]))
        else:
            out.append(inside[k])
    return out


def compute(backend, case):
    name, inputs, lo, hi = case
    n = grid_count(lo, hi)
    system_grid = [10 ** (lo + k * (hi - lo) / (n - 1)) for k in range(n)]
    np = backend.np

    def inside(z, fs, ps):
        return list(np.interp(np.asarray(z), np.asarray(fs), np.asarray(ps)))

    result = {"name": name, "lo": lo, "hi": hi, "count": n, "inputs": []}
    sums = None
    for kind, settings, transfer in inputs:
        if kind == "file":
            fs = system_grid[:]
            xs, ys = read_spectrum(settings)
            ps = backend.loglog(fs, xs, ys)
        else:
            ls = [lo + (hi - lo) * i / n for i in range(n)]
            fs = [10 ** l for l in ls]
            if kind == "flat":
                a, b, value = settings
                ps = [value if a <= f <= b else 0.0 for f in fs]
            else:
                mean, variance = settings
                mu, sigma = math.log10(mean), math.log10(variance)
                ps = [(math.exp(-((l - mu) ** 2) / (2 * sigma * sigma)) / math.sqrt(2 * math.pi * sigma * sigma)) ** 2
                      for l in ls]
        amplitude = backend.amplitude(transfer, system_grid)
        psd = input_psd_at(system_grid, fs, ps, inside)
        s = [p * a * a for p, a in zip(psd, amplitude)]
        v = backend.cumtrapz(s, system_grid)
        u = [math.sqrt(x) for x in v]
        r = backend.cumtrapz(ps, fs)
        result["inputs"].append({"S": s, "U": u, "V": v, "R": r, "input_sigma": math.sqrt(r[-1]),
                                 "output_sigma": math.sqrt(v[-1])})
        if sums is None:
            sums = [list(s), list(u), list(v)]
        else:
            for total, part in zip(sums, (s, u, v)):
                for k in range(n):
                    total[k] += part[k]
    # The cumulative amplitude of all inputs is the root of their summed
    # cumulative power, not the sum of their amplitudes.
    sums[1] = [math.sqrt(x) for x in sums[2]]
    result["sums"] = sums
    result["total_sigma"] = math.sqrt(sums[2][-1])
    result["grid"] = system_grid
    return result


def sample_indexes(n):
    return sorted({round(i * (n - 1) / (SAMPLES - 1)) for i in range(SAMPLES)} | {n // 3 + 1})


def lines_of(result):
    out = ["case %s" % result["name"], "range %.17g %.17g %d" % (result["lo"], result["hi"], result["count"])]
    out.append("input_sigmas " + " ".join("%.17g" % i["input_sigma"] for i in result["inputs"]))
    out.append("output_sigmas " + " ".join("%.17g" % i["output_sigma"] for i in result["inputs"]) +
               " %.17g" % result["total_sigma"])
    n = result["count"]
    for k in sample_indexes(n):
        values = [result["grid"][k]] + [result["sums"][c][k] for c in range(3)]
        for i in result["inputs"]:
            values += [i["S"][k], i["V"][k]]
        out.append("sample %d " % k + " ".join("%.17g" % v for v in values))
    out.append("end")
    return out


def main():
    check = "--check" in sys.argv[1:]
    try:
        backend = Numeric()
    except ImportError:
        print("numpy or scipy is missing")
        return 77
    lines = ["# Written by psd_reference.py (numpy %s, scipy %s)." % (backend.np.__version__, backend.scipy_version)]
    for case in CASES:
        lines += lines_of(compute(backend, case))
    if not check:
        with open(STORED + ".tmp", "w") as f:
            f.write("\n".join(lines) + "\n")
        os.replace(STORED + ".tmp", STORED)
        return 0
    with open(STORED) as f:
        stored = [l.rstrip("\n") for l in f if not l.startswith("#")]
    fresh = [l for l in lines if not l.startswith("#")]
    if len(stored) != len(fresh):
        print("line counts differ: %d stored, %d computed" % (len(stored), len(fresh)))
        return 1
    bad = 0
    for a, b in zip(stored, fresh):
        ta, tb = a.split(), b.split()
        if ta[0] != tb[0] or len(ta) != len(tb):
            print("differs: %r / %r" % (a, b))
            bad += 1
            continue
        for x, y in zip(ta[1:], tb[1:]):
            try:
                fx, fy = float(x), float(y)
            except ValueError:
                if x != y:
                    bad += 1
                continue
            if abs(fx - fy) > 1e-9 * max(abs(fx), abs(fy)) + 1e-300:
                print("%s: %r stored, %r computed" % (ta[0], x, y))
                bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
