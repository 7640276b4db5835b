#!/usr/bin/python3
"""Writes the values and bar counts of the histogram tests
(histograms.txt) with Debian's python3-numpy.

  - linear: 500 values drawn from numpy.random.default_rng(7).normal(2, 3),
    counted with numpy.histogram(values, bins=20) (equal bars over the data
    range, the last bar closed, so the maximum falls into it);
  - log: 400 values 10 ** uniform(-2, 3) and a few values that are not
    positive (0, -1, -5); the positive ones counted with
    numpy.histogram(numpy.log10(values), bins=12), that is bars equal in
    decades over the positive data range.

Rows: a name and its numbers ("linear_values", "linear_counts",
"log_values", "log_counts"). Run it again with
/usr/bin/python3 make_histograms.py.
"""
import numpy as np

rng = np.random.default_rng(7)
linear = rng.normal(2, 3, 500)
linear_counts, _ = np.histogram(linear, bins=20)

log = 10 ** rng.uniform(-2, 3, 400)
log = np.concatenate([log[:100], [0.0, -1.0], log[100:300], [-5.0], log[300:]])
positive = log[log > 0]
log_counts, _ = np.histogram(np.log10(positive), bins=12)


def row(name, values, fmt):
    return name + " " + " ".join(fmt % v for v in values)


with open("histograms.txt", "w") as out:
    out.write(row("linear_values", linear, "%.17g") + "\n")
    out.write(row("linear_counts", linear_counts, "%d") + "\n")
    out.write(row("log_values", log, "%.17g") + "\n")
    out.write(row("log_counts", log_counts, "%d") + "\n")
