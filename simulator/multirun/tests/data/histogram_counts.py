#!/usr/bin/python3
"""The bar counts of a histogram of values: the range from the smallest to
the largest value cut into equal bars, the largest value in the last bar.

Usage: histogram_counts.py BARS LOW HIGH VALUE...
Counts the values whose run lies in the sub-range: the values come in pairs
(the varied variable's value of a run, then the run's result); a run is
counted when LOW <= its variable value <= HIGH. Prints the number of runs
counted, then the count of every bar, one a line.
"""
import sys

import numpy as np

bars = int(sys.argv[1])
low, high = float(sys.argv[2]), float(sys.argv[3])
pairs = np.array([float(v) for v in sys.argv[4:]]).reshape(-1, 2)
inside = pairs[(pairs[:, 0] >= low) & (pairs[:, 0] <= high), 1]
counts, _ = np.histogram(inside, bins=bars, range=(inside.min(), inside.max()))
print(len(inside))
for count in counts:
    print(int(count))
