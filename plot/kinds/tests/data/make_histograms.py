#!/usr/bin/python3
"""Writes the values and bar counts of the histogram tests
(histograms.txt) with Debian's python3-numpy.

  - linear: 500 values drawn from numpy.random.default_rng(7).normal(2, 3),
    counted with numpy.histogram(values, bins=20) (equal bars over the data
    range, the last bar closed, so the maximum falls into it);
  - log: 400 values 10 ** uniform(-2, 3) and a few values that are not
    positive (0, -1, -5); the positive ones counted with
    numpy.histogram(numpy.log10(values), bins=12), that is bars equal in
    decades over the positive data range;
  - on_edges: quantised values, many of them on the bars' edges (a value
    on an edge belongs to the bar that starts there), each set with its
    number of bars and a flag for a logarithmic axis, counted the same
    way. Rows "on_edges_values bars logarithmic values" and
    "on_edges_counts counts".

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

on_edges = [
    (10, 0, 5 + 1e-3 * np.arange(31) / 3.0),   # every third value on an edge
    (7, 0, 5 + 1e-3 * np.arange(22) / 3.0),
    (10, 0, 0.1 + np.arange(11) * 0.22),        # one value on each edge
    (20, 0, np.arange(-1.3, 1.75, 0.1)),
    (6, 1, 10 ** (np.arange(13) / 4.0)),        # quarter decades
]


def row(name, values, fmt):
    return name + " " + " ".join(fmt % v for v in values)


with open("histograms.txt", "w") as out:
    out.write(row("linear_values", linear, "%.17g") + "\n")
    out.write(row("linear_counts", linear_counts, "%d") + "\n")
    out.write(row("log_values", log, "%.17g") + "\n")
    out.write(row("log_counts", log_counts, "%d") + "\n")
    for bars, logarithmic, values in on_edges:
        counted = np.log10(values) if logarithmic else values
        counts, _ = np.histogram(counted, bins=bars)
        out.write(row("on_edges_values %d %d" % (bars, logarithmic), values, "%.17g") + "\n")
        out.write(row("on_edges_counts", counts, "%d") + "\n")
