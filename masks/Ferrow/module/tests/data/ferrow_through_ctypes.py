#!/usr/bin/env python3
"""Drives the exports of Ferrow.so through ctypes, as the host does.

Usage: ferrow_through_ctypes.py PATH_TO_Ferrow.so
"""
import csv
import ctypes
import os
import shutil
import sys
import tempfile

lib = ctypes.CDLL(sys.argv[1])
for name in ("GetTarskIconText", "GetTarskTypeText", "GetTarskImplementationText"):
    getattr(lib, name).restype = ctypes.c_char_p
    getattr(lib, name).argtypes = []
for name in ("SetTarskTypeText", "SetTarskImplementationText", "SetTarskIconText", "SetModelFilename"):
    getattr(lib, name).argtypes = [ctypes.c_char_p]
    getattr(lib, name).restype = None
lib.ShowEditor.restype = None
lib.CloseEditor.restype = None

failures = []


def check(what, got, expected):
    if got != expected:
        failures.append("%s: %r, expected %r" % (what, got, expected))


def text(name):
    return getattr(lib, name)().decode("utf-8")


for absent in ("GetTarskHeadingText", "SetTarskHeadingText", "GetTarskFullText", "PasteText"):
    check("no export " + absent, hasattr(lib, absent), False)
# Nor the simulator's, which the multibody code it shares would bring along
# if more of it than the ports were linked in.
for absent in ("CreateSimulator", "AddStateVariable", "CreateEulerMethod"):
    check("no simulator export " + absent, hasattr(lib, absent), False)

# A fresh library: the texts of an empty description.
check("fresh type text", text("GetTarskTypeText"), "type Ferrow\nend;\n")
check("fresh implementation text", text("GetTarskImplementationText"),
      "parameters\n\tstring fileName = '';\nequations\n\n")
icon = ("icon bg bottom\n  figures\n   rectangle 128 152 176 184 fill 16777215;\n"
        "   text 'filedata' 150.4 168 color -1;\n end;")
lib.SetTarskIconText("icône".encode("utf-8"))
check("icon text", text("GetTarskIconText"), icon)

# Names outside ASCII cross both ways as UTF-8: the editor reads the texts
# and the data file beside the model when it opens.
folder = tempfile.mkdtemp(prefix="ferrow ")
try:
    with open(os.path.join(folder, "données.csv"), "w", encoding="utf-8", newline="") as f:
        csv.writer(f, lineterminator="\n").writerows([["wärme", "größe"], [0, 1], [3, 2]])
    data = os.path.join(folder, "données.csv")
    type_text = "type Ferrow\n ports\n signal out größe;\nsignal real in Δu;\nend;\n"
    implementation = ("parameters\n\tstring fileName = '%s';\nvariables\n\treal wärme;\nequations\n\n"
                      "\twärme = data(fileName, 0);\n\tgröße = data(fileName, 1);\n" % data)
    lib.SetTarskTypeText(type_text.encode("utf-8"))
    lib.SetTarskImplementationText(implementation.encode("utf-8"))
    lib.SetModelFilename(os.path.join(folder, "modèle.vmx").encode("utf-8"))
    check("texts are stored only", text("GetTarskTypeText"), "type Ferrow\nend;\n")
    lib.ShowEditor()
    check("type text read back", text("GetTarskTypeText"), type_text)
    check("implementation text read back", text("GetTarskImplementationText"),
          implementation + ("\tif( time >= 3) then\n\t\tstopsimulation('End Of File Reached reading datafile "
                            "\"%s\" at t=3');\n\tend;\n" % data))
    lib.CloseEditor()
finally:
    shutil.rmtree(folder)

if failures:
    print("\n".join(failures))
    print("0 passed, %d failed" % len(failures))
    sys.exit(1)
print("1 passed, 0 failed")
