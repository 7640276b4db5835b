#!/usr/bin/python3
# Reads the CSV that veltra-ostrel-embed wrote with Python's csv module and
# compares it with the samples of its newest run (run 1) times their display
# factors: t, "x,y" (unit m, factor 2, header x_y{m}), v and w.
# Usage: check_csv.py FILE. Prints PASS and ends with 0, or says what differs.
import csv
import math
import sys

with open(sys.argv[1], newline='', encoding='utf-8') as f:
    rows = list(csv.reader(f))
if not rows or rows[0] != ['t', 'x_y{m}', 'v', 'w']:
    sys.exit('header: %r' % (rows[0] if rows else None))
if len(rows) != 101:
    sys.exit('%d rows of values, not 100' % (len(rows) - 1))
for i, row in enumerate(rows[1:]):
    t = 0.01 * i
    want = [t, 2 * (math.sin(3 * t) + 1), math.cos(2 * t) - 1, t * t]
    got = [float(value) for value in row]
    if any(abs(a - b) > 1e-12 * max(1, abs(b)) for a, b in zip(got, want)) or len(got) != 4:
        sys.exit('row %d: %r, not %r' % (i, got, want))
with open(sys.argv[1], 'rb') as f:
    if b'\r\n' not in f.read():
        sys.exit('lines do not end in CR LF')
print('PASS')
