#!/usr/bin/env python3
"""Drives a freshly loaded Lumbrel.so through ctypes, as a host does.

Usage: lumbrel_through_ctypes.py PATH_TO_Lumbrel.so
A fresh library generates the default profile's texts; the golden type and
implementation texts of a few profiles (golden/, made by make_golden_texts.py)
handed in come back byte for byte; the icon is 505 characters in 18 lines;
the heading is empty in both directions; a null text is the empty text; a
UTF-8 name comes back as it went in. The wizard runs without a UI driver, so
it is cancelled as soon as it is idle and the texts stay.
"""
import atexit
import ctypes
import os
import shutil
import sys
import tempfile

home = tempfile.mkdtemp(prefix="lumbrel-ctypes-")
atexit.register(shutil.rmtree, home, True)
os.environ["VELTRA_HOME"] = home
os.environ["XDG_RUNTIME_DIR"] = home

lib = ctypes.CDLL(sys.argv[1])
GETS = ("GetTarskTypeText", "GetTarskImplementationText", "GetTarskHeadingText", "GetTarskIconText")
SETS = ("SetTarskTypeText", "SetTarskImplementationText", "SetTarskHeadingText")
for name in GETS:
    getattr(lib, name).restype = ctypes.c_char_p
    getattr(lib, name).argtypes = []
for name in SETS:
    getattr(lib, name).restype = None
    getattr(lib, name).argtypes = [ctypes.c_char_p]
lib.ShowEditor.restype = None
lib.CloseEditor.restype = None

GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden")
failures = []


def check(what, got, want):
    if got != want:
        failures.append("%s: got %r, want %r" % (what, got, want))


def golden(name):
    with open(os.path.join(GOLDEN, name), "rb") as f:
        return f.read()


# The default profile: five regions, all three outputs, once.
type_text = lib.GetTarskTypeText()
check("default type", type_text,
      b"type 'Wendrix'\n ports\n\tsignal real out position;\n\tsignal real out velocity;\n"
      b"\tsignal real out acceleration;\nend;\n")
implementation = lib.GetTarskImplementationText()
check("default heading lines", implementation.startswith(b"// Veltra User Editor\n// Lumbrel.dll\nparameters\n"), True)
check("default period", b"\treal hidden period = 7;\t" in implementation, True)
check("default cases", implementation.count(b"dllOutput = dll('Caddel.dll', '"), 5)

for profile in ("every_law", "external_input", "time_events_with_on_off", "one_parameterised_law_twice"):
    lib.SetTarskTypeText(golden(profile + ".type"))
    lib.SetTarskImplementationText(golden(profile + ".impl"))
    check(profile + " type", lib.GetTarskTypeText(), golden(profile + ".type"))
    check(profile + " implementation", lib.GetTarskImplementationText(), golden(profile + ".impl"))

icon = lib.GetTarskIconText()
check("icon length", len(icon), 505)
check("icon lines", icon.count(b"\n"), 17)
check("icon start", icon.startswith(b"icon bg bottom\n figures\n"), True)

lib.SetTarskHeadingText(b"anything")
check("heading", lib.GetTarskHeadingText(), b"")

name = "h\u00f6he".encode("utf-8")
lib.SetTarskTypeText(b"\tsignal real in " + name + b";\n")
check("UTF-8 name", b"\tsignal real in " + name + b";\n" in lib.GetTarskTypeText(), True)

lib.SetTarskTypeText(None)
lib.SetTarskImplementationText(None)
check("null texts", lib.GetTarskTypeText(), b"type 'Wendrix'\n ports\n\tsignal real out position;\nend;\n")

before = lib.GetTarskImplementationText()
lib.ShowEditor()
lib.CloseEditor()
check("a cancelled wizard keeps the texts", lib.GetTarskImplementationText(), before)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")
