#!/usr/bin/env python3
"""The reference run of the plot benchmark: matplotlib's Agg back end draws
the benchmark's signal (the same two sines and the same noise sequence of
the platform's rand, seed 1) as one line into an 800 x 600 PNG.

    python3 plot_matplotlib.py <samples> <png file> <result file>

Writes the best time in seconds of three drawings (figure, line, PNG file)
into the result file. Needs Debian's python3-matplotlib and python3-numpy.
"""
import sys
import time

import numpy as np
import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def platform_rand(count, seed=1):
    """The platform's rand: state = state * 214013 + 2531011 (mod 2^32),
    value = bits 16-30 of the new state."""
    out = np.empty(count, dtype=np.float64)
    state = seed
    for i in range(count):
        state = (state * 214013 + 2531011) & 0xFFFFFFFF
        out[i] = (state >> 16) & 0x7FFF
    return out


def main():
    samples, png, result = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    i = np.arange(samples, dtype=np.float64)
    noise = (platform_rand(samples) / 32767.0 - 0.5) * 0.4
    y = np.sin(2 * np.pi * i / 250.0) + 0.5 * np.sin(2 * np.pi * i / 9.0) + noise
    t = i * 0.001
    best = float("inf")
    for _ in range(3):
        start = time.perf_counter()
        figure = plt.figure(figsize=(8, 6), dpi=100)
        axes = figure.add_subplot(1, 1, 1)
        axes.plot(t, y, linewidth=1.0, antialiased=False)
        axes.set_title("Benchmark")
        axes.set_xlabel("time")
        figure.savefig(png, dpi=100)
        plt.close(figure)
        best = min(best, time.perf_counter() - start)
    with open(result, "w") as out:
        out.write("%.9f\n" % best)


if __name__ == "__main__":
    main()
