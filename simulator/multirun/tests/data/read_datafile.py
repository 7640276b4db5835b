#!/usr/bin/python3
"""Reads a data file of the multiple-run results table with numpy, as a
tab-separated table.

Usage: read_datafile.py FILE
Prints the number of rows and columns, then every value (row by row), one a
line, with 17 significant digits.
"""
import sys

import numpy as np

data = np.loadtxt(sys.argv[1], delimiter="\t", ndmin=2)
print(data.shape[0], data.shape[1])
for value in data.ravel():
    print("%.17g" % value)
