#!/usr/bin/python3
"""Data files of the column reader's cases, written with Python's csv module.

Run from this folder:  /usr/bin/python3 make_data_files.py

It writes the files under files/; DataFileHeader_test.cpp names what each
must give (column names, model names, end time).
"""
import csv
import os

os.makedirs("files", exist_ok=True)


def write_csv(name, rows, **options):
    with open(os.path.join("files", name), "w", newline="") as f:
        csv.writer(f, lineterminator=options.pop("lineterminator", "\n"), **options).writerows(rows)


def write_text(name, text):
    with open(os.path.join("files", name), "w", newline="") as f:
        f.write(text)


rows = [[t, 0.5 * t, 1.0] for t in range(11)]
write_csv("time_pos_vel.csv", [["time", "pos", "vel"]] + rows)
write_csv("no_heading.csv", [[0, 1, 2], [1, 3, 4], [2.5, 5, 6]], delimiter=";")
write_csv("blanks.dat", [[0, 10, 20], [0.5, 11, 21], [7.25, 12, 22]], delimiter=" ")
write_csv("quoted.csv", [["p [m]", "v{m/s}"], [0, 1], [4, 2]], quoting=csv.QUOTE_NONNUMERIC, lineterminator="\r\n")
write_csv("quoted_separator.csv", [["a;b", "c"], [0, 1]], delimiter=";", quoting=csv.QUOTE_ALL)
write_csv("names.csv", [["2x", "a-b.c", "u\\w/z", "f(x)"], [0, 1, 2, 3], [3, 4, 5, 6], []])
write_text("typed.n", 't\n2\n"time"\ny\n0 1\n5 2\n')
write_text("typed_binary.n", 'b2\nt\n"q r"\n0 1\n8 2\n\n')
write_text("typed_unclosed.n", 't\n2\n"time\ny\n0 1\n')
write_text("typed_short.n", 't\n3\na\nb\n')
write_text("title.dat", "Measured run\n0 1 2\n1 4 5\n2 6 7\n")
write_text("title_only.dat", "Measured run\nno numbers here\n")
write_text("changed.csv", "time,x,extra\n0,1,2\n4,5,6\n")
write_text("no_line_end.csv", "time,x\n0,1\n9.5,2")
write_text("empty.csv", "")
