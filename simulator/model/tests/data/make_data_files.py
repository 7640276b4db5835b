#!/usr/bin/python3
"""Writes the data files that the data-file reader's tests import, with the
tools users make them with (numpy.savetxt, Python's csv module, struct), and
expected.txt beside them: for each file the column names and the values as
numpy and csv read them back, bit for bit (a NaN as "nan"), or the defect a
file that must be refused is refused with.

Run from anywhere: /usr/bin/python3 make_data_files.py (writes into datafiles/;
the MAT-files' headers hold the time they were made, so they change each run)."""
import csv
import io
import math
import os
import struct

import numpy as np

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "datafiles")

SPECIAL = [math.nan, math.inf, -math.inf, -0.0, 5e-324, 2.225073858507201e-308,
           2.2250738585072014e-308, 1e308, 1.7976931348623157e308, -1.7976931348623157e308,
           0.1, 1.0 / 3.0, 123456789012345678.0, -1e-300, 0.0]


def bits(value):
    if math.isnan(value):
        return "nan"
    return "%016x" % struct.unpack("<Q", struct.pack("<d", value))[0]


def table(rows, columns):
    """A table of the special values and ordinary ones, rows x columns."""
    values = np.empty((rows, columns))
    for r in range(rows):
        for c in range(columns):
            k = r * columns + c
            values[r, c] = SPECIAL[k % len(SPECIAL)] if k % 2 == 0 else math.sin(k) * 10.0 ** (k % 7 - 3)
    return values


cases = []


def save(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
    return data


def expect(name, names, columns):
    cases.append((name, names, columns, None))


def refuse(name, defect):
    cases.append((name, None, None, defect))


def same(a, b):
    return all(bits(x) == bits(y) for x, y in zip(a, b)) and len(a) == len(b)


def savetxt(name, values, check_delimiter=None, **options):
    out = io.BytesIO()
    np.savetxt(out, values, **options)
    data = save(name, out.getvalue())
    # numpy reads its own file back to the values written.
    back = np.loadtxt(io.StringIO(data.decode("utf-8"), newline=None), delimiter=check_delimiter,
                      skiprows=1 if options.get("header") else 0, ndmin=2)
    assert back.shape == values.shape and all(same(back[:, c], values[:, c]) for c in range(values.shape[1])), name
    return data


os.makedirs(HERE, exist_ok=True)

values = table(6, 3)
savetxt("savetxt_comma.csv", values, ",", delimiter=",", header="time,x,y", comments="")
expect("savetxt_comma.csv", ["time", "x", "y"], values.T.tolist())

savetxt("savetxt_semicolon_crlf.csv", values, ";", delimiter=";", header="time;x;y", comments="",
        newline="\r\n", fmt="%.17g")
expect("savetxt_semicolon_crlf.csv", ["time", "x", "y"], values.T.tolist())

savetxt("savetxt_tab.txt", values, "\t", delimiter="\t", header="time\tx\ty", comments="", fmt="%.17g")
expect("savetxt_tab.txt", ["time", "x", "y"], values.T.tolist())

data = savetxt("savetxt_space_no_last_newline.txt", values, None, delimiter=" ", header="time x y",
               comments="")
save("savetxt_space_no_last_newline.txt", data.rstrip(b"\n"))
expect("savetxt_space_no_last_newline.txt", ["time", "x", "y"], values.T.tolist())

# Old Mac line ends: a lone CR ends each line.
savetxt("savetxt_cr_only.csv", values, ",", delimiter=",", header="time,x,y", comments="", newline="\r")
expect("savetxt_cr_only.csv", ["time", "x", "y"], values.T.tolist())

one = table(1, 4)
savetxt("savetxt_one_row.csv", one, ",", delimiter=",", header="a,b,c,d", comments="")
expect("savetxt_one_row.csv", ["a", "b", "c", "d"], one.T.tolist())

save("header_only.csv", b"a,b,c\r\n")
expect("header_only.csv", ["a", "b", "c"], [[], [], []])

# numpy's default header is a comment line, "# " before the names: its "#"
# is one more name than the records hold numbers, and the file is refused.
savetxt("savetxt_comment_header.csv", values, ",", delimiter=",", header="time,x,y")
refuse("savetxt_comment_header.csv", "line 2 holds fewer than 4 numbers")

# Python's csv module: names quoted, one of them with a comma, non-ASCII
# names, a name with a unit, values as repr writes them.
names = ["Temperatur_\u00e4", "a,b", "\u00b5x{\u00b5m}", "\u6e29\u5ea6"]
out = io.StringIO(newline="")
writer = csv.writer(out, quoting=csv.QUOTE_ALL, lineterminator="\r\n")
writer.writerow(names)
quoted = table(5, 4)
for row in quoted:
    out.write(",".join(repr(float(v)) for v in row) + "\r\n")
data = save("csv_quoted_unicode.csv", out.getvalue().encode("utf-8"))
rows = list(csv.reader(io.StringIO(data.decode("utf-8"), newline="")))
assert rows[0] == names
assert all(same([float(v) for v in row], list(quoted[i])) for i, row in enumerate(rows[1:]))
expect("csv_quoted_unicode.csv", ["Temperatur_\u00e4", "a,b", "\u00b5x", "\u6e29\u5ea6"], quoted.T.tolist())

# csv.QUOTE_ALL quotes the values as well as the names ("0.5","1"): the
# quotes belong to the form, and the values read as csv reads them.
out = io.StringIO(newline="")
writer = csv.writer(out, quoting=csv.QUOTE_ALL, lineterminator="\r\n")
writer.writerow(["time", "x{m}", "y"])
quote_all = table(5, 3)
for row in quote_all:
    writer.writerow([repr(float(v)) for v in row])
data = save("csv_quote_all.csv", out.getvalue().encode("utf-8"))
rows = list(csv.reader(io.StringIO(data.decode("utf-8"), newline="")))
assert data.count(b'"') == 2 * 3 * 6
assert all(same([float(v) for v in row], list(quote_all[i])) for i, row in enumerate(rows[1:]))
expect("csv_quote_all.csv", ["time", "x", "y"], quote_all.T.tolist())

# A spreadsheet's CSV in UTF-8 begins with a byte order mark.
out = io.StringIO(newline="")
writer = csv.writer(out, lineterminator="\r\n")
writer.writerow(["time", "x"])
bom = table(4, 2)
for row in bom:
    writer.writerow([repr(float(v)) for v in row])
data = save("csv_bom.csv", out.getvalue().encode("utf-8-sig"))
rows = list(csv.reader(io.StringIO(data.decode("utf-8-sig"), newline="")))
assert rows[0] == ["time", "x"]
expect("csv_bom.csv", ["time", "x"], bom.T.tolist())

# The same mark before a file of the text form.
text = table(3, 2)
body = "t\r\n2\r\n\"time\"\r\n\"x\"\r\n" + "".join("%r\t%r\r\n" % (float(a), float(b)) for a, b in text)
save("text_form_bom.n", body.encode("utf-8-sig"))
expect("text_form_bom.n", ["time", "x"], text.T.tolist())

# A spreadsheet's plain CSV is in the Windows code page 1252, as are the
# plot points' files: names that are no UTF-8 are read in that code page.
out = io.StringIO(newline="")
writer = csv.writer(out, delimiter=";", lineterminator="\r\n")
writer.writerow(["Temperatur_\u00e4", "\u00b5x", "\u20acost"])
ansi = table(3, 3)
for row in ansi:
    writer.writerow([repr(float(v)) for v in row])
data = save("csv_cp1252.csv", out.getvalue().encode("cp1252"))
assert next(csv.reader(io.StringIO(data.decode("cp1252"), newline=""), delimiter=";"))[0] == "Temperatur_\u00e4"
expect("csv_cp1252.csv", ["Temperatur_\u00e4", "\u00b5x", "\u20acost"], ansi.T.tolist())
save("text_form_cp1252.n", body.replace('"x"', '"\u00e4x"').encode("cp1252"))
expect("text_form_cp1252.n", ["time", "\u00e4x"], text.T.tolist())

# csv.writer's CR LF through a stream that turns each LF into CR LF again (a
# file opened in text mode without newline="" on Windows) ends lines in
# CR CR LF: one line end, for the column-name and the text form alike.
out = io.StringIO(newline="")
writer = csv.writer(out, lineterminator="\r\n")
writer.writerow(["time", "x"])
doubled = table(4, 2)
for row in doubled:
    writer.writerow([repr(float(v)) for v in row])
data = save("csv_text_mode_crcrlf.csv", out.getvalue().replace("\n", "\r\n").encode("utf-8"))
assert list(csv.reader(io.StringIO(data.decode("utf-8"), newline=None)))[0] == ["time", "x"]
expect("csv_text_mode_crcrlf.csv", ["time", "x"], doubled.T.tolist())
save("text_form_crcrlf.n", body.replace("\r\n", "\r\r\n").encode("utf-8"))
expect("text_form_crcrlf.n", ["time", "x"], text.T.tolist())

# The binary form, packed by struct: NaN payloads and signed zeros are kept
# bit for bit; a record cut short at the end is dropped.
raw = [struct.unpack("<d", struct.pack("<Q", q))[0] for q in
       (0x7ff8000000000123, 0xfff8000000000000, 0x7ff4000000000001, 0x8000000000000000, 1,
        0x800fffffffffffff, 0x7ff0000000000000, 0xfff0000000000000, 0x7fefffffffffffff)]
binary = np.array(raw + [0.5, -2.5, 3.0]).reshape(4, 3)
names = ["time", "\u00e4x", "y z"]
header = b"b" + struct.pack("<i", 3) + b"".join(b'"' + n.encode("utf-8") + b'"' for n in names)
save("binary_form.bin", header + binary.astype("<f8").tobytes() + b"\x00\x01\x02")
back = np.fromfile(os.path.join(HERE, "binary_form.bin"), dtype="<f8", offset=len(header),
                   count=binary.size).reshape(4, 3)
assert back.tobytes() == binary.tobytes()
cases.append(("binary_form.bin", names, binary.T.tolist(), "bits"))

# MAT-files are no data files: scipy's of both versions, with a struct, a
# cell array, compressed, and UTF-16 text are refused, not read as names.
import scipy.io

mat = {"x": np.arange(5.0), "y": np.array([[1.0, 2.0], [3.0, 4.0]]), "e": np.zeros((0, 0)),
       "z": np.array([1 + 2j]), "i": np.arange(3, dtype=np.int32), "a" * 63: np.ones(2)}
scipy.io.savemat(os.path.join(HERE, "savemat_v4.mat"), mat, format="4")
refuse("savemat_v4.mat", "the file is no text: line 1 holds a zero byte")
scipy.io.savemat(os.path.join(HERE, "savemat_v5.mat"), dict(mat, b=np.array([True, False])))
refuse("savemat_v5.mat", "the file is no text: line 1 holds a zero byte")
scipy.io.savemat(os.path.join(HERE, "savemat_v5_compressed.mat"), mat, do_compression=True)
refuse("savemat_v5_compressed.mat", "the file is no text: line 1 holds a zero byte")
scipy.io.savemat(os.path.join(HERE, "savemat_struct.mat"), {"s": {"a": 1.0, "b": np.arange(3.0)}})
refuse("savemat_struct.mat", "the file is no text: line 1 holds a zero byte")
cell = np.empty((2,), dtype=object)
cell[0] = np.arange(2.0)
cell[1] = "text"
scipy.io.savemat(os.path.join(HERE, "savemat_cell.mat"), {"c": cell})
refuse("savemat_cell.mat", "the file is no text: line 1 holds a zero byte")
for name in ("savemat_v4.mat", "savemat_v5.mat", "savemat_struct.mat", "savemat_cell.mat"):
    assert scipy.io.loadmat(os.path.join(HERE, name)) is not None
save("utf16.txt", "time\tx\r\n0\t1\r\n".encode("utf-16"))
refuse("utf16.txt", "the file is no text: line 1 holds a zero byte")

with open(os.path.join(HERE, "expected.txt"), "w", encoding="utf-8", newline="\n") as f:
    f.write("# Made by make_data_files.py: the names and the values of each file, as\n")
    f.write("# numpy, csv and struct read them; values as the hex digits of their bits.\n")
    for name, names, columns, how in cases:
        f.write("@@ %s\n" % name)
        if names is None:
            f.write("defect\t%s\n" % how)
            continue
        f.write("names\t%s\n" % "\t".join(names))
        for column in columns:
            f.write("column\t%s\n" % " ".join(bits(v) if how != "bits" or not math.isnan(v) else
                                             "%016x" % struct.unpack("<Q", struct.pack("<d", v))[0]
                                             for v in column))
