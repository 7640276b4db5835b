#!/usr/bin/env python3
"""Drives the mask exports of BSpline.so through ctypes, as the host does,
and sets up a network from a generated text's initInputs through BSplineInit.

Usage: bspline_through_ctypes.py PATH_TO_BSpline.so
"""
import ctypes
import re
import sys

lib = ctypes.CDLL(sys.argv[1])
for name in ("GetTarskIconText", "GetTarskTypeText", "GetTarskImplementationText"):
    getattr(lib, name).restype = ctypes.c_char_p
    getattr(lib, name).argtypes = []
for name in ("SetTarskTypeText", "SetTarskImplementationText"):
    getattr(lib, name).argtypes = [ctypes.c_char_p]
model = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(ctypes.c_double), ctypes.c_int,
                         ctypes.POINTER(ctypes.c_double), ctypes.c_int, ctypes.c_int)
init = model(("BSplineInit", lib))
read = model(("BSplineRead", lib))

failures = []


def check(what, got, expected):
    if got != expected:
        failures.append("%s: %r, expected %r" % (what, got, expected))


def text(name):
    return getattr(lib, name)().decode("utf-8")


def initial_elements(implementation):
    body = re.search(r"\tinitInputs = \[(.*?)\];\n", implementation, re.S).group(1)
    return [e.strip() for e in body.split(";")]


def parameters(implementation):
    values = {}
    for kind, name, value in re.findall(r"\t(real|integer|boolean|string)\s+(\w+) = (.*?);\n", implementation):
        values[name] = value
    return values


for absent in ("SetTarskIconText", "GetTarskHeadingText", "SetTarskHeadingText", "GetTarskFullText",
               "SetModelFilename"):
    check("no export " + absent, hasattr(lib, absent), False)

# A fresh library: one input named Input1.
check("type text", text("GetTarskTypeText"),
      "type BSplineNetwork\n ports\nsignal in error;\nsignal in Input1;\nsignal out output;\nend;\n")
implementation = text("GetTarskImplementationText")
check("initInputs size", "\treal hidden initInputs[13];\n" in implementation, True)
check("readInputs size", "\treal hidden readInputs[4];\n" in implementation, True)
elements = initial_elements(implementation)
check("initInputs", elements, ["1", "network_order", "learning_rate", "online_learning", "regularization",
                               "regularization_width", "load_weights", "save_weights", "1", "0", "10", "100",
                               "bsplinename"])
p = parameters(implementation)
check("parameters", (p["learning_rate"], p["network_order"], p["online_learning"], p["regularization"]),
      ("0.1", "1", "true", "false"))
check("library named", "dll('%s.dll', 'BSplineRead', readInputs)" % "BSpline" in implementation, True)
check("bars", "color 668459 fill 16757698;" in text("GetTarskIconText"), True)

# The returned text is the library's until the next text-returning call.
first = lib.GetTarskTypeText()
lib.GetTarskIconText()
check("texts regenerate", text("GetTarskTypeText").startswith("type BSplineNetwork"), True)

# A generated text handed back regenerates unchanged.
lib.SetTarskImplementationText(implementation.encode("utf-8"))
check("round trip", text("GetTarskImplementationText"), implementation)


def block(order=1, select=0, discrete=0, inputs=(("A", 0, 10, 100),), name="Net\u00e9"):
    lines = ["/*", 'NetworkName\t"%s"' % name, "NetworkOrder\t%d" % order, "Discrete\t%d" % discrete,
             "InputSelectLearn\t%d" % select, "InputNumber\t%d" % len(inputs)]
    for n, lower, splines, upper in inputs:
        lines += ['InputName\t"%s"' % n, "RegionNumber\t1", "Lower\t%g" % lower, "Upper\t%g" % upper,
                  "NumberOfSplines\t%d" % splines, "RegionEnd", "InputEnd"]
    return ("\n".join(lines + ["NetworkEnd", "*/"]) + "\n").encode("utf-8")


# Input select learn with inputs A and B.
lib.SetTarskImplementationText(block(select=1, inputs=(("A", 0, 10, 100), ("B", -1, 4, 1))))
check("select type", text("GetTarskTypeText"),
      "type BSplineNetwork\n ports\nsignal in error;\nsignal in A;\nsignal in B;\n"
      "signal in learnSelectInput;\nsignal out output;\nend;\n")
implementation = text("GetTarskImplementationText")
check("select readInputs", "\treal hidden readInputs[6];\n" in implementation, True)
check("select list end", "\t\t\t\t\tB;\n\t\t\t\t\tlearnSelectInput];\n" in implementation, True)
check("select call", "\tdummy = dll('BSpline.dll', 'BSplineSetInputSelectsUpdate', bsplineId);" in implementation,
      True)
check("UTF-8 name", "\tstring bsplinename = 'Net\u00e9';\n" in implementation, True)

# Discrete or not.
lib.SetTarskImplementationText(block(discrete=1))
check("discrete", "\tdelayed_error = previous(error, 0.0);\n" in text("GetTarskImplementationText"), True)
lib.SetTarskImplementationText(block(discrete=0))
check("continuous", "\tdelayed_error = dly(error, 0.0);\n" in text("GetTarskImplementationText"), True)

# The icons by order.
for order, mark in ((1, "color 668459 fill 16757698;"), (2, "color 13762483 fill 11796418;"),
                    (3, "    spline ")):
    lib.SetTarskImplementationText(block(order=order))
    check("icon of order %d" % order, mark in text("GetTarskIconText"), True)

# No inputs: the list is closed.
lib.SetTarskImplementationText(block(inputs=()))
check("closed list", "\t\t\t\t\tdelayed_error];\n" in text("GetTarskImplementationText"), True)

# The initInputs of a generated text set up a network that evaluates.
lib.SetTarskImplementationText(block(order=2, inputs=(("x", 0, 10, 100), ("y", -5, 4, 5))))
implementation = text("GetTarskImplementationText")
p = parameters(implementation)
values = []
for e in initial_elements(implementation):
    value = p.get(e, e)
    if e == "bsplinename":
        value = "0"
    values.append(1.0 if value == "true" else 0.0 if value == "false" else float(value))
check("vector", values[:8], [2, 2, 0.1, 1, 0, 0, 0, 0])
vector = (ctypes.c_double * len(values))(*values)
out = (ctypes.c_double * 1)(-7)
lib.Initialize()
check("BSplineInit", init(vector, len(values), out, 1, 1), 0)
check("network id", out[0], 0.0)
inputs = (ctypes.c_double * 5)(0, 0.0, 0.0, 50.0, 1.0)
out[0] = -7
check("BSplineRead", read(inputs, 5, out, 1, 0), 0)
check("untrained output", out[0], 0.0)
lib.Terminate()

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("all checks passed")
