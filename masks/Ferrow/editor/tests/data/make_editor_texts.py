#!/usr/bin/python3
"""Golden texts of the editor's cases, composed from the texts' formats by
the description's golden-text script (its type_text and implementation_text).

Run from this folder:  /usr/bin/python3 make_editor_texts.py

It writes editor_texts.txt, sections "@@ <case>.<text>". The data file lies
in the test's temporary folder, written "@DIR@".
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "description", "tests",
                                "data"))
from make_ferrow_texts import column, description, implementation_text, type_text  # noqa: E402

CASES = {
    # time unticked; x made a variable named position\x; extrapolation on.
    "unticked_time": description(file="@DIR@/tx.csv", end=2.0, extrapolate=1, columns=[
        column("time", "timeData", used=0), column("x", "position\\x", variable=1)]),
}

with open("editor_texts.txt", "w", newline="\n") as out:
    for name, d in CASES.items():
        out.write("@@ %s.type\n%s" % (name, type_text(d)))
        out.write("@@ %s.implementation\n%s" % (name, implementation_text(d)))
