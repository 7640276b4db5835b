#!/usr/bin/python3
"""Writes the reference numbers of the FFT routine tests (fft_references.txt)
with Debian's python3-numpy.

  - For each length n: an input drawn from numpy.random.default_rng(n)
    (uniform in [-1, 1); lengths marked real have no imaginary part) and
    its transform numpy.fft.fft(x), the forward unscaled DFT. Rows
    "in_re n values", "in_im n values", "out_re n values", "out_im n
    values".
  - For each even length N: a real input and numpy.fft.rfft(x)[:N/2] / 2,
    the half-length recombination's result. Rows "real_in N values",
    "half_re N values", "half_im N values".
  - The one-sided windows of SLICOT's DK01MD, by its formulas, applied to
    ones: Hamming 0.54 + 0.46 cos(pi (i-1)/(N-1)), Hann
    0.5 (1 + cos(pi (i-1)/(N-1))), quadratic (1 - 2 b^2)(1 - b) for
    i <= (N-1)/2 + 1 and 2 (1 - b^3) after, b = (i-1)/(N-1). Rows
    "window kind N values" (kind 1 Hamming, 2 Hann, 3 quadratic).
  - The amplitude spectrum the FFT plot shows for the signal of its tests,
    0.7 + 1.5 sin(2 pi 5 k / 64), k = 0 .. 63, under each window: the
    window applied, the mean removed, |rfft|[1:33] * 2 / 64 with the
    Nyquist bin (the last) not doubled, as a one-sided amplitude spectrum
    has it. Rows "windowed_spectrum kind 32 values" (kind 0 no window).

Run it again with /usr/bin/python3 make_fft_references.py.
"""
import numpy as np

COMPLEX = [1, 2, 6, 16, 30, 32, 259, 330, 480, 525, 1001, 1024]
REAL = [7, 64]
HALF = [2, 30, 64]
WINDOWS = [2, 8, 9]


def fmt(values):
    return " ".join("%.17g" % v for v in values)


lines = []
for n in COMPLEX + REAL:
    rng = np.random.default_rng(n)
    re = rng.uniform(-1, 1, n)
    im = np.zeros(n) if n in REAL else rng.uniform(-1, 1, n)
    y = np.fft.fft(re + 1j * im)
    lines.append("in_re %d %s" % (n, fmt(re)))
    lines.append("in_im %d %s" % (n, fmt(im)))
    lines.append("out_re %d %s" % (n, fmt(y.real)))
    lines.append("out_im %d %s" % (n, fmt(y.imag)))

for n in HALF:
    x = np.random.default_rng(1000 + n).uniform(-1, 1, n)
    half = np.fft.rfft(x)[: n // 2] / 2
    lines.append("real_in %d %s" % (n, fmt(x)))
    lines.append("half_re %d %s" % (n, fmt(half.real)))
    lines.append("half_im %d %s" % (n, fmt(half.imag)))

for n in WINDOWS:
    i = np.arange(1, n + 1)
    b = (i - 1) / (n - 1)
    hamming = 0.54 + 0.46 * np.cos(np.pi * b)
    hann = 0.5 * (1 + np.cos(np.pi * b))
    quadratic = np.where(i <= (n - 1) // 2 + 1, (1 - 2 * b ** 2) * (1 - b), 2 * (1 - b ** 3))
    for kind, w in ((1, hamming), (2, hann), (3, quadratic)):
        lines.append("window %d %d %s" % (kind, n, fmt(w)))

k = np.arange(64)
signal = 0.7 + 1.5 * np.sin(2 * np.pi * 5 * k / 64)
b = k / 63
shapes = {0: np.ones(64), 1: 0.54 + 0.46 * np.cos(np.pi * b), 2: 0.5 * (1 + np.cos(np.pi * b)),
          3: np.where(k + 1 <= 63 // 2 + 1, (1 - 2 * b ** 2) * (1 - b), 2 * (1 - b ** 3))}
for kind, shape in shapes.items():
    x = signal * shape
    x = x - x.mean()
    spectrum = np.abs(np.fft.rfft(x))[1:33] * 2 / 64
    spectrum[-1] /= 2
    lines.append("windowed_spectrum %d %s" % (kind, fmt(spectrum)))

with open("fft_references.txt", "w") as out:
    out.write("\n".join(lines) + "\n")
