#!/usr/bin/env python3
"""Reads a data file of a model run, text ("t" header, tab-separated records)
or binary ("b" header, little-endian doubles), with Python's csv and struct
modules, and prints the column names on one line and each record on a line
of its own, values separated by commas and written with repr."""
import csv
import io
import struct
import sys

with open(sys.argv[1], "rb") as f:
    data = f.read()

if data[:1] == b"t":
    text = io.StringIO(data.decode("utf-8"), newline="")
    rows = list(csv.reader(text, delimiter="\t"))
    count = int(rows[1][0])
    names = [row[0] for row in rows[2:2 + count]]
    records = [[float(v) for v in row] for row in rows[2 + count:] if row]
elif data[:1] == b"b":
    (count,) = struct.unpack_from("<i", data, 1)
    at = 5
    names = []
    for _ in range(count):
        end = data.index(b'"', at + 1)
        names.append(data[at + 1:end].decode("utf-8"))
        at = end + 1
    size = 8 * count
    records = [list(struct.unpack_from("<%dd" % count, data, at + i * size))
               for i in range((len(data) - at) // size)]
else:
    sys.exit("no header")

print(",".join(names))
for record in records:
    print(",".join(repr(v) for v in record))
