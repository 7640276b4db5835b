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
from make_ferrow_texts import column, description, implementation_text, port, type_text  # noqa: E402

CASES = {
    # time unticked; x made a variable named position\x; extrapolation on.
    "unticked_time": description(file="@DIR@/tx.csv", end=2.0, extrapolate=1, columns=[
        column("time", "timeData", used=0), column("x", "position\\x", variable=1)]),
    # Through the additional code dialog: the Variables text "a" (stored with
    # its line feed, which the section writes before its end comment), two
    # ports added, the second named q and made an input.
    "additional": description(file="@DIR@/tx.csv", end=2.0, variables="a\n", ports=[
        port("newPort"), port("q", is_input=1)], columns=[column("time", "timeData"), column("x", "x")]),
}

with open("editor_texts.txt", "w", newline="\n") as out:
    for name, d in CASES.items():
        out.write("@@ %s.type\n%s" % (name, type_text(d)))
        out.write("@@ %s.implementation\n%s" % (name, implementation_text(d)))
