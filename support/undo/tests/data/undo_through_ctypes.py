#!/usr/bin/env python3
"""Drives the undo buffers of Support.so through ctypes, as the host does.

Usage: undo_through_ctypes.py PATH_TO_Support.so
GEUndoData is read in place with the documented layout: two wchar_t*
(offsets 0 and 8), two int32 (16 and 20), 24 bytes.
"""
import ctypes
import sys


class GEUndoData(ctypes.Structure):
    _fields_ = [("text1", ctypes.c_wchar_p), ("text2", ctypes.c_wchar_p),
                ("number1", ctypes.c_int32), ("number2", ctypes.c_int32)]


assert ctypes.sizeof(GEUndoData) == 24
assert GEUndoData.number1.offset == 16 and GEUndoData.number2.offset == 20

lib = ctypes.CDLL(sys.argv[1])
data_p = ctypes.POINTER(GEUndoData)
for name in ("GEUndo", "GEUndoLast", "GERedo"):
    getattr(lib, name).restype = data_p
    getattr(lib, name).argtypes = [ctypes.c_int]
lib.AddGEUndoEntry1.argtypes = [ctypes.c_int, data_p, ctypes.c_wchar_p]
lib.AddGEUndoEntry2.argtypes = [ctypes.c_int, ctypes.c_wchar_p, ctypes.c_wchar_p, ctypes.c_int, ctypes.c_int,
                                ctypes.c_wchar_p]


def text(p):
    return None if not p else p.contents.text1


def add(buffer, t, n1=0, n2=0):
    snapshot = GEUndoData(t, t + "-2", n1, n2)
    lib.AddGEUndoEntry1(buffer, ctypes.byref(snapshot), "label")


failures = []


def check(what, got, expected):
    if got != expected:
        failures.append("%s: %r, expected %r" % (what, got, expected))


b = lib.CreateGEUndoBuffer()
add(b, "A")
check("one entry can undo", lib.GECanUndo(b), 0)
check("one entry last", text(lib.GEUndoLast(b)), None)
add(b, "B", 7, -8)
add(b, "C")
u = lib.GEUndo(b)
check("undo", text(u), "B")
check("numbers", (u.contents.number1, u.contents.number2, u.contents.text2), (7, -8, "B-2"))
check("undo twice", text(lib.GEUndo(b)), "A")
check("undo past the first", text(lib.GEUndo(b)), None)
check("redo", text(lib.GERedo(b)), "B")
check("undo to A", text(lib.GEUndo(b)), "A")
lib.AddGEUndoEntry2(b, "D", "D-2", 1, 2, None)
check("redo after an add", text(lib.GERedo(b)), None)
check("undo after an add", text(lib.GEUndo(b)), "A")
lib.GEClearUndoBuffer(b)
check("undo after clearing", text(lib.GEUndo(b)), None)
add(b, "E")
check("last after one add", text(lib.GEUndoLast(b)), None)
lib.RemoveGEUndoBuffer(b)
check("the slot again", lib.CreateGEUndoBuffer(), b)
check("bad index", text(lib.GEUndo(-1)), None)
check("bad index can undo", lib.GECanUndo(1000), 0)
for f in failures:
    print(f)
sys.exit(1 if failures else 0)
