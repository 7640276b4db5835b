#!/usr/bin/python3
"""Reads a data file of the MATLAB export as MATLAB's load does, with numpy.

Usage: read_matlab_data.py FILE
Prints the number of rows and columns, then every value (row by row), one a
line, with 17 significant digits.
"""
import sys

import numpy as np

data = np.atleast_2d(np.loadtxt(sys.argv[1]))
print(data.shape[0], data.shape[1])
for value in data.ravel():
    print("%.17g" % value)
