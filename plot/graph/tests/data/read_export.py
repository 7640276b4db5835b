#!/usr/bin/python3
# Reads a logged data export file with Python's csv module and prints its
# header fields on the first line and every value row as numbers, one row a
# line, fields separated by blanks (repr of the float), for the export test.
import csv
import sys

with open(sys.argv[1], newline='', encoding='cp1252') as f:
    rows = list(csv.reader(f))
print(' '.join(rows[0]))
for row in rows[1:]:
    print(' '.join(repr(float(v)) for v in row))
