"""Two data files of the text form (the letter t, the column count, the
column names, then one record a line) as numpy reads them. Prints the
number of records of each, the largest difference of a value relative to
its size (- when the files differ in shape) and the shortest time from one
record of the first file to the next.

    compare_data_files.py STEPPED ONE_RUN
"""
import sys

import numpy as np


def records(path):
    with open(path) as f:
        lines = f.read().splitlines()
    return np.loadtxt(lines[2 + int(lines[1]):], ndmin=2)


stepped, one_run = records(sys.argv[1]), records(sys.argv[2])
if stepped.shape == one_run.shape:
    scale = np.maximum(np.abs(stepped), np.abs(one_run))
    scale[scale == 0.0] = 1.0
    difference = "%.3g" % np.max(np.abs(stepped - one_run) / scale)
else:
    difference = "-"
print(len(stepped), len(one_run), difference, "%.3g" % np.min(np.diff(stepped[:, 0])))
