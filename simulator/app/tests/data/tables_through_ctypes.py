"""The named constants of a working folder that holds the fixture file, and
the units of the table shipped beside the library, read back through the
library's exports as a C host reads their records. Python parses the same
files on its own."""
import ctypes
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "host", "tests", "data"))
from host_environment import private_folders  # noqa: E402

library_path, data = sys.argv[1], sys.argv[2]
folder = private_folders("veltra-tables-")
shutil.copy(os.path.join(data, "Constants.ini"), folder)
os.chdir(folder)

library = ctypes.CDLL(library_path)
library.CreateModel.restype = ctypes.c_int
library.CreateModel.argtypes = [ctypes.c_wchar_p]
index = library.CreateModel("tables")
assert index >= 0, index


class ConstRecord(ctypes.Structure):
    _fields_ = [("name", ctypes.c_wchar_p), ("value", ctypes.c_double), ("unit", ctypes.c_wchar_p),
                ("description", ctypes.c_wchar_p)]


def expected_constants(path):
    """The [Constants] lines as the file format has them: name = number {unit} description."""
    section, found = None, []
    number = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?")
    for raw in open(path, encoding="utf-8"):
        line = raw.strip()
        if not line or line.startswith(";"):
            continue
        if line.startswith("["):
            section = line[1:line.index("]")].strip()
            continue
        if section != "Constants" or "=" not in line:
            continue
        name, rest = line.split("=", 1)
        rest = rest.strip()
        match = number.match(rest)
        value = float(match.group(0)) if match else 0.0
        rest = rest[match.end():] if match else rest
        unit = ""
        if "{" in rest and "}" in rest:
            unit = rest[rest.index("{") + 1:rest.index("}")]
            rest = rest[rest.index("}") + 1:]
        found.append((name.strip(), value, unit, rest.strip()))
    return found


get_const = library.GetNthConst
get_const.restype = ctypes.POINTER(ConstRecord)
get_const.argtypes = [ctypes.c_int, ctypes.c_int]
expected = expected_constants(os.path.join(folder, "Constants.ini"))
assert expected, "the fixture has constants"
for n, (name, value, unit, description) in enumerate(expected):
    record = get_const(index, n)
    assert record, n
    got = record.contents
    assert got.name == name, (n, got.name, name)
    assert abs(got.value - value) <= 1e-12 * max(1.0, abs(value)), (name, got.value, value)
    assert got.unit == unit, (name, got.unit, unit)
    assert got.description == description, (name, got.description, description)
assert not get_const(index, len(expected)), "past the end"
assert not get_const(-1, 0), "no such model"



class UnitRecord(ctypes.Structure):
    _fields_ = [("name", ctypes.c_wchar_p), ("symbol", ctypes.c_wchar_p), ("quantity", ctypes.c_wchar_p),
                ("factor", ctypes.c_double), ("prefixAllowed", ctypes.c_int)]


def expected_units(path):
    """The [Units] list, each unit with the keys of its own section."""
    sections, section = {}, None
    for raw in open(path, encoding="utf-8"):
        line = raw.rstrip("\r\n")
        if not line.strip() or line.startswith(";"):
            continue
        if line.startswith("["):
            section = line[1:line.index("]")]
            sections[section] = []
        elif section is not None:
            sections[section].append(line)
    units = []
    for name in sections.get("Units", []):
        keys = dict(entry.split("=", 1) for entry in sections[name] if "=" in entry)
        units.append((name, keys["symbol"], keys["quantity"], float(keys["multiplication"]),
                      1 if keys["prefixAllowed"].upper() == "TRUE" else 0))
    return units


get_unit = library.GetNthUnit
get_unit.restype = ctypes.POINTER(UnitRecord)
get_unit.argtypes = [ctypes.c_int, ctypes.c_int]
units = expected_units(os.path.join(os.path.dirname(os.path.abspath(library_path)), "QuantitiesAndUnits.ini"))
assert any(u[1] == "mV" for u in units), "the shipped table has millivolts"
for n, (name, symbol, quantity, factor, prefix) in enumerate(units):
    record = get_unit(index, n)
    assert record, n
    got = record.contents
    assert (got.name, got.symbol, got.quantity, got.prefixAllowed) == (name, symbol, quantity, prefix), (n, name)
    assert abs(got.factor - factor) <= 1e-12 * max(1.0, abs(factor)), (name, got.factor, factor)
assert not get_unit(index, len(units)), "past the end"

library.ClearModel.argtypes = [ctypes.c_int]
library.ClearModel(index)
os.chdir("/")
shutil.rmtree(folder, ignore_errors=True)
print("ok")
