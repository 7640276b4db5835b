"""The units shipped beside the simulator library, read back through its
exports as a C host reads them, against the exact definitions of the SI:
every factor and offset is the double nearest to its defined value, every
quantity has one SI unit (factor 1, offset 0) whose symbol is the
quantity's SI symbol, and the conversions that the factors and offsets make
(SI value = value x factor + offset) give the defined values both ways."""
import ctypes
import os
import sys
import tempfile
from decimal import Decimal, getcontext
from fractions import Fraction

built_library = os.path.abspath(sys.argv[1])
shipped = os.path.join(os.path.dirname(os.path.abspath(built_library)), "QuantitiesAndUnits.ini")
assert os.path.isfile(shipped), shipped

getcontext().prec = 60
PI = Fraction(Decimal("3.14159265358979323846264338327950288419716939937510582097494"))

# Unit name: (quantity, symbol, factor, offset) from the definitions: the
# minute is 60 s, the hour 3600 s, the degree pi/180 rad, the bar 1e5 Pa,
# the kilometre per hour 1000 m / 3600 s, and 0 degC is 273.15 K.
EXACT = {
    "second": ("time", "s", 1, 0),
    "millisecond": ("time", "ms", Fraction(1, 1000), 0),
    "minute": ("time", "min", 60, 0),
    "hour": ("time", "h", 3600, 0),
    "meter": ("length", "m", 1, 0),
    "millimeter": ("length", "mm", Fraction(1, 1000), 0),
    "centimeter": ("length", "cm", Fraction(1, 100), 0),
    "kilometer": ("length", "km", 1000, 0),
    "volt": ("voltage", "V", 1, 0),
    "millivolt": ("voltage", "mV", Fraction(1, 1000), 0),
    "ampere": ("current", "A", 1, 0),
    "milliampere": ("current", "mA", Fraction(1, 1000), 0),
    "ohm": ("resistance", "Ohm", 1, 0),
    "newton": ("force", "N", 1, 0),
    "newton meter": ("torque", "N.m", 1, 0),
    "kilogram": ("mass", "kg", 1, 0),
    "gram": ("mass", "g", Fraction(1, 1000), 0),
    "radian": ("angle", "rad", 1, 0),
    "degree": ("angle", "deg", PI / 180, 0),
    "meter per second": ("velocity", "m/s", 1, 0),
    "kilometer per hour": ("velocity", "km/h", Fraction(1000, 3600), 0),
    "radian per second": ("angular velocity", "rad/s", 1, 0),
    "kelvin": ("temperature", "K", 1, 0),
    "degree Celsius": ("temperature", "degC", 1, Fraction(27315, 100)),
    "watt": ("power", "W", 1, 0),
    "joule": ("energy", "J", 1, 0),
    "pascal": ("pressure", "Pa", 1, 0),
    "bar": ("pressure", "bar", 100000, 0),
}


class UnitRecord(ctypes.Structure):
    _fields_ = [("name", ctypes.c_wchar_p), ("symbol", ctypes.c_wchar_p), ("quantity", ctypes.c_wchar_p),
                ("factor", ctypes.c_double), ("prefixAllowed", ctypes.c_int), ("offset", ctypes.c_double)]


class QuantityRecord(ctypes.Structure):
    _fields_ = [("nameCount", ctypes.c_int), ("names", ctypes.POINTER(ctypes.c_wchar_p)),
                ("varName", ctypes.c_wchar_p), ("domain", ctypes.c_wchar_p), ("siSymbol", ctypes.c_wchar_p)]


# A working folder without a table of its own: the library reads the one
# shipped beside it.
work = tempfile.mkdtemp(prefix="veltra-units-")
os.chdir(work)
library = ctypes.CDLL(built_library)
library.CreateModel.restype = ctypes.c_int
library.CreateModel.argtypes = [ctypes.c_wchar_p]
index = library.CreateModel("units")
assert index >= 0, index
library.GetNthUnit.restype = ctypes.POINTER(UnitRecord)
library.GetNthUnit.argtypes = [ctypes.c_int, ctypes.c_int]
library.GetNthQuantity.restype = ctypes.POINTER(QuantityRecord)
library.GetNthQuantity.argtypes = [ctypes.c_int, ctypes.c_int]

units = {}
n = 0
while True:
    record = library.GetNthUnit(index, n)
    if not record:
        break
    got = record.contents
    units[got.name] = (got.quantity, got.symbol, got.factor, got.offset)
    n += 1
quantities = {}
n = 0
while True:
    record = library.GetNthQuantity(index, n)
    if not record:
        break
    quantities[record.contents.names[0]] = record.contents.siSymbol
    n += 1

problems = []
if sorted(units) != sorted(EXACT):
    problems.append("units %s, expected %s" % (sorted(units), sorted(EXACT)))
for name, (quantity, symbol, factor, offset) in EXACT.items():
    if name not in units:
        continue
    got_quantity, got_symbol, got_factor, got_offset = units[name]
    if (got_quantity, got_symbol) != (quantity, symbol):
        problems.append("%s: %s {%s}, expected %s {%s}" % (name, got_quantity, got_symbol, quantity, symbol))
    # The nearest double to the defined value, bit for bit.
    if got_factor != float(Fraction(factor)):
        problems.append("%s: factor %r, the definition gives %r" % (name, got_factor, float(Fraction(factor))))
    if got_offset != float(Fraction(offset)):
        problems.append("%s: offset %r, the definition gives %r" % (name, got_offset, float(Fraction(offset))))

# Each quantity's SI unit: the first of its units with factor 1 and offset 0,
# whose symbol is the quantity's SI symbol.
for quantity, si_symbol in quantities.items():
    own = [(name, u) for name, u in units.items() if u[0] == quantity]
    base = [name for name, u in own if u[2] == 1.0 and u[3] == 0.0]
    if len(base) != 1:
        problems.append("%s: SI units %s" % (quantity, base))
    elif units[base[0]][1] != si_symbol:
        problems.append("%s: SI unit {%s}, SI symbol %s" % (quantity, units[base[0]][1], si_symbol))

# Known values through the shipped factors and offsets, both ways, within
# 1e-12 of the value (the conversion a display makes: shown = (SI - offset)
# / factor, stored = shown x factor + offset).
KNOWN = [("degree", 90, "radian", PI / 2), ("kilometer per hour", 36, "meter per second", 10),
         ("bar", Fraction(25, 10), "pascal", 250000), ("degree Celsius", Fraction(2685, 100), "kelvin", 300),
         ("degree Celsius", -27315 * Fraction(1, 100), "kelvin", 0), ("hour", Fraction(1, 4), "second", 900),
         ("millimeter", 254, "centimeter", Fraction(254, 10)), ("gram", 1500, "kilogram", Fraction(15, 10)),
         ("minute", 90, "hour", Fraction(15, 10))]
for from_name, value, to_name, expected in KNOWN:
    f_from, o_from = units[from_name][2], units[from_name][3]
    f_to, o_to = units[to_name][2], units[to_name][3]
    there = (float(value) * f_from + o_from - o_to) / f_to
    back = (there * f_to + o_to - o_from) / f_from
    for what, got, want in (("to", there, expected), ("back", back, value)):
        want = float(Fraction(want))
        if abs(got - want) > 1e-12 * max(1.0, abs(want)):
            problems.append("%s %s %s: %r, expected %r" % (from_name, what, to_name, got, want))

library.ClearModel.argtypes = [ctypes.c_int]
library.ClearModel(index)
os.chdir("/")
os.rmdir(work)
for problem in problems:
    print(problem)
assert not problems, "%d problems" % len(problems)
print("ok: %d units, %d quantities" % (len(units), len(quantities)))
