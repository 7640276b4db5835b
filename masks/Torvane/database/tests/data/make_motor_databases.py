#!/usr/bin/env python3
"""Writes the motor database fixtures beside this script.

Each file is written by Python's csv module with quoting off (no field holds
a comma or a quote), one list of fields per line. Where a fixture shows a
field that holds a comma, the field is given as the two fields the comma
makes. Run it from anywhere: python3 make_motor_databases.py
"""
import csv
import os

HERE = os.path.dirname(os.path.abspath(__file__))

HEADERS = [
    ["Name", "Keyname", "Type", "Info", "R_25", "omega_nom"],
    ["", "", "", "", "ohm", "rpm"],
    ["", "", "", "", "", "v_nom"],
    ["", "", "", "", "", "m/s"],
    ["Motor name", "Key of the motor", "Motor type", "Comment", "Terminal resistance at 25 degC", "Nominal speed"],
]


def write(name, rows, terminator="\n", encoding="utf-8"):
    with open(os.path.join(HERE, name), "w", newline="", encoding=encoding) as f:
        writer = csv.writer(f, quoting=csv.QUOTE_NONE, lineterminator=terminator)
        for row in rows:
            writer.writerow(row)


write("empty.csv", [])
write("headers_only.csv", HEADERS)
write("last_field.csv", HEADERS + [
    ["Demo A", "DEMO_A", "1", "first", "0.405 [0:]", ""],  # ends with a comma
    ["Demo B", "DEMO_B", "2", "", "1.2"],                  # lacks only its last field
])
write("wrong_counts.csv", HEADERS + [
    ["Good", "G1", "1", "ok", "1", "100"],
    ["Short", "S1", "1", "x"],                        # two fields too few
    ["Long", "L1", "1", "x", "1", "100", "extra"],    # one field too many
    ["Comma", "C1", "1", "a", " b", "1", "100"],      # the Info "a, b"
    ["Good too", "G2", "2", "", "2", "200"],
])
write("blank_first_line.csv", [[]] + HEADERS + [
    ["Shifted A", "SA", "1", "", "1", "100"],
    ["Shifted B", "SB", "1", "", "1", "100"],
])
write("blank_lines.csv", HEADERS + [
    ["Spaced A", "PA", "1", "", "1", "100"],
    [],
    ["Spaced B", "PB", "1", "", "1", "100"],
    [],
    [],
], terminator="\r\n")
write("capitals.CSE", HEADERS + [["Plain", "P1", "1", "text in capitals", "1", "100"]])
write("keys.csv", HEADERS + [["Second", "Motor2", "1", "", "1", "100"]])
write("same_key.csv", HEADERS + [
    ["First", "DUP", "1", "", "1", "100"],
    ["Second", "DUP", "2", "", "2", "200"],
])
write("cp1252.csv", HEADERS + [["Motor f\u00fcr \u00d6l", "OEL", "1", "Drehmoment \u00b5", "1", "100"]],
      encoding="cp1252")
# As the library writes a database: UTF-8, CR LF, numbers as "%.14lg" with
# their ranges, a last header entry in every row.
write("roundtrip.csv", HEADERS + [
    ["Servo \u00c4", "SERVO_A", "1", "first example", "0.405 [0:]", "750"],
    ["Demo B", "DEMO_B", "2", "", "1.2", "900 [0:950]"],
    ["Linear C", "LIN_C", "5", "m\u00fc", "0.5 [0.1:0.9]", "2 [:10]"],
], terminator="\r\n")


# The enciphered form of roundtrip.csv under the built-in key, as
# docs/torvane.md describes it.
def encipher(text, key):
    mask = (1 << 64) - 1

    def fnv32(h, data):
        for x in data:
            h = ((h ^ x) * 16777619) & 0xFFFFFFFF
        return h

    check = fnv32(fnv32(fnv32(2166136261, key), b"\0"), text)
    state = 14695981039346656037
    for x in key:
        state = ((state ^ x) * 1099511628211) & mask
    state = state or 0x9E3779B97F4A7C15
    out = bytearray()
    for x in text:
        state ^= state >> 12
        state ^= (state << 25) & mask
        state ^= state >> 27
        out.append(x ^ (((state * 0x2545F4914F6CDD1D) & mask) >> 56))
    return b"VMDB-CSE1\n" + check.to_bytes(4, "little") + bytes(out)


with open(os.path.join(HERE, "roundtrip.csv"), "rb") as f:
    plain = f.read()
with open(os.path.join(HERE, "roundtrip.cse"), "wb") as f:
    f.write(encipher(plain, "Veltra Servo Motor Editor".encode()))
