#!/usr/bin/env python3
"""Drives a freshly loaded Wendrix.so through ctypes, as a host does.

Usage: wendrix_through_ctypes.py PATH_TO_Wendrix.so
Every Get export answers before any Set (the first call makes the
description), the heading is empty until set and comes back byte for byte,
the default type, implementation and icon texts are the golden ones, CloseEditor twice is
harmless and the next Get gives the default texts again. The wizard runs
without a UI driver, so it is cancelled (IDCANCEL, 2) as soon as it is idle.
"""
import ctypes
import atexit
import os
import shutil
import sys
import tempfile

home = tempfile.mkdtemp(prefix="wendrix-ctypes-")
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
lib.ShowEditor.restype = ctypes.c_int
lib.CloseEditor.restype = None
lib.RegisterReadyMessage.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_size_t, ctypes.c_ssize_t]
lib.RegisterReadyMessage.restype = None

def default_texts():
    """The default description's texts (generated/default_texts.txt)."""
    texts, name = {}, None
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "generated", "default_texts.txt")
    with open(path, "rb") as f:
        for line in f.read().split(b"\n")[:-1]:
            if line.startswith(b"@@ "):
                name = line[3:].decode()
                texts[name] = b""
            else:
                texts[name] += line + b"\n"
    return texts


DEFAULTS = default_texts()

failures = []


def check(what, got, want):
    if got != want:
        failures.append("%s: got %r, want %r" % (what, got, want))


# A fresh library: the first export called makes the description.
first = lib.GetTarskHeadingText()
check("first heading", first, b"")
for name in GETS:
    check(name + " is a text", getattr(lib, name)() is not None, True)
check("default implementation", lib.GetTarskImplementationText(), DEFAULTS["implementation"])
check("default type", lib.GetTarskTypeText(), DEFAULTS["type"])
check("default icon", lib.GetTarskIconText(), DEFAULTS["icon"])

heading = "Hubbewegung \u00e4\u00f6\u00fc \u20ac \U0001F680".encode("utf-8")
lib.SetTarskHeadingText(heading)
check("non-ASCII heading", lib.GetTarskHeadingText(), heading)
lib.SetTarskHeadingText(None)
check("null heading", lib.GetTarskHeadingText(), b"")

lib.SetTarskImplementationText(b"/*\nStroke\t2.5\nProfileType\tSine\nDescriptionEnd\n*/\n")
implementation = lib.GetTarskImplementationText()
check("block read at Set", b"\nStroke\t2.5\n" in implementation and b"\nProfileType\tSine\n" in implementation, True)

lib.RegisterReadyMessage(None, 0xC000, 1, 2)
lib.SetTarskTypeText(b" real stop_time = 7.25;\n")
check("wizard cancelled without a driver", lib.ShowEditor(), 2)
check("stop time read back", b"\nStopTime\t7.25\n" in lib.GetTarskImplementationText(), True)

lib.CloseEditor()
lib.CloseEditor()
check("after closing", lib.GetTarskImplementationText(), DEFAULTS["implementation"])
check("heading after closing", lib.GetTarskHeadingText(), b"")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")
