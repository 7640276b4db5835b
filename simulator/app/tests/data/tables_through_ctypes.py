"""The named constants and the units of a working folder that holds the
fixture files, read back through the exports of a copy of the library in a
folder without the table shipped beside it (which the library would read
first), as a C host reads their records. Python parses the same files on its
own."""
import ctypes
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "host", "tests", "data"))
from host_environment import private_folders  # noqa: E402

built_library, data = sys.argv[1], sys.argv[2]
folder = private_folders("veltra-tables-")

# The library and the libraries of its folder that it needs, copied to a
# folder of their own: no table of units lies beside the copy.
built_folder = os.path.dirname(os.path.abspath(built_library))
copy_folder = os.path.join(folder, "lib")
os.makedirs(copy_folder)
needed = [os.path.abspath(built_library)]
for line in subprocess.run(["ldd", built_library], capture_output=True, text=True, check=True).stdout.splitlines():
    parts = line.split("=>")
    if len(parts) == 2 and parts[1].split() and os.path.dirname(parts[1].split()[0]) == built_folder:
        needed.append(parts[1].split()[0])
for path in needed:
    shutil.copy(path, copy_folder)
library_path = os.path.join(copy_folder, os.path.basename(built_library))
assert not os.path.exists(os.path.join(copy_folder, "QuantitiesAndUnits.ini"))

work = os.path.join(folder, "work")
os.makedirs(work)
shutil.copy(os.path.join(data, "Constants.ini"), work)
shutil.copy(os.path.join(data, "working_folder", "QuantitiesAndUnits.ini"), work)
os.chdir(work)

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
expected = expected_constants(os.path.join(work, "Constants.ini"))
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
                ("factor", ctypes.c_double), ("prefixAllowed", ctypes.c_int), ("offset", ctypes.c_double)]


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
                      1 if keys["prefixAllowed"].upper() == "TRUE" else 0, float(keys.get("offset", "0"))))
    return units


get_unit = library.GetNthUnit
get_unit.restype = ctypes.POINTER(UnitRecord)
get_unit.argtypes = [ctypes.c_int, ctypes.c_int]
units = expected_units(os.path.join(work, "QuantitiesAndUnits.ini"))
assert [u[1] for u in units] == ["fur", "ftn", "smoot"], "the working folder's table"
for n, (name, symbol, quantity, factor, prefix, offset) in enumerate(units):
    record = get_unit(index, n)
    assert record, n
    got = record.contents
    assert (got.name, got.symbol, got.quantity, got.prefixAllowed) == (name, symbol, quantity, prefix), (n, name)
    assert abs(got.factor - factor) <= 1e-12 * max(1.0, abs(factor)), (name, got.factor, factor)
    assert abs(got.offset - offset) <= 1e-12 * max(1.0, abs(offset)), (name, got.offset, offset)
assert not get_unit(index, len(units)), "past the end"

library.ClearModel.argtypes = [ctypes.c_int]
library.ClearModel(index)
os.chdir("/")
shutil.rmtree(folder, ignore_errors=True)
print("ok")
