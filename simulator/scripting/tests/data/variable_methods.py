# Reads and writes the fixture model's variables through the scripting
# server (argument: its HTTP port). Every failed check is written as a line
# starting with "FAIL"; the last line is "done".
import sys
import xmlrpc.client

from scripting_checks import check, fault, finish

proxy = xmlrpc.client.ServerProxy("http://127.0.0.1:%s/RPC2" % sys.argv[1])


def get(variables=None, kinds=None, filters=None):
    parameters = {}
    if variables is not None:
        parameters["variables"] = variables
    if kinds is not None:
        parameters["filters"] = [{"key": "kind", "value": kind} for kind in kinds]
    if filters is not None:
        parameters["filters"] = filters
    return proxy.qorm.model.getVariables(parameters)


def names(entries):
    return [entry["name"] for entry in entries]


def properties(entry):
    return [(p["key"], p["value"]) for p in entry["properties"]]


def by_name(entries):
    return {entry["name"]: entry for entry in entries}


# The model's own "time" comes first; it has stored plot data too.
everything = ["time", "x", "K", "n", "flag", "big", "plant.gain", "plant.offset", "plant.title", "plant.x0", "plant.s", "c"]
check(names(get()) == everything, "all %r" % names(get()))
check(get(filters=[{"key": "unit", "value": "m"}]) == [], "a unit filter only")
check(names(get(kinds=["variable"])) == ["time", "x", "K", "n", "flag", "big", "plant.s"], "variables %r" % names(get(kinds=["variable"])))
kinds = [
    (["state"], ["plant.s"]),
    (["independentState"], ["plant.s"]),
    (["rate"], []),
    (["initialValue"], ["plant.x0"]),
    (["parameter"], ["plant.gain", "plant.offset", "plant.title"]),
    (["constant", "initialValue"], ["plant.x0", "c"]),
    (["Parameter"], []),
    (["plot"], ["time", "x"]),
]
for chosen, expected in kinds:
    check(names(get(kinds=chosen)) == expected, "kind %r: %r" % (chosen, names(get(kinds=chosen))))

# Names: a submodel, an element, a name twice.
check(names(get(["plant"])) == ["plant.gain", "plant.offset", "plant.title", "plant.x0", "plant.s"], "submodel")
check(names(get(["plant.gain"])) == ["plant.gain"], "a dotted name")
element = get(["K[1,2]"])
check(element == [{"name": "K[1,2]", "size": [1], "values": [2.0],
                   "properties": [{"key": "variable", "value": "true"}, {"key": "arithmetictype", "value": "real"},
                                  {"key": "quantity", "value": ""}, {"key": "unit", "value": ""},
                                  {"key": "unitSymbol", "value": ""},
                                  {"key": "description", "value": "gain matrix"}]}], "K[1,2] %r" % element)
check(fault(proxy.qorm.model.getVariables, {"variables": ["K[9,9]"]}) ==
      (1000, 'Cannot find variable with name "K[9,9]"'), "K[9,9]")
check(fault(proxy.qorm.model.getVariables, {"variables": ["nothing"]}) ==
      (1000, 'Cannot find variable with name "nothing"'), "an unknown name")
check(names(get(["x", "x"])) == ["x", "x"], "a name twice")
check(fault(proxy.qorm.model.getVariables, {"variables": ["a\x01b"]}) ==
      (1000, 'Cannot find variable with name "a\ufffdb"'), "a control character in the fault text")

# Values and properties.
entries = by_name(get())
check(entries["K"]["size"] == [2, 3] and entries["K"]["values"] == [1.0, 2.0, 3.0, 4.0, 5.0, 6.0], "K %r" % entries["K"])
check(entries["plant.offset"]["size"] == [3, 2], "offset size")
check(entries["x"]["size"] == [1] and entries["x"]["values"] == [1.5], "x")
check(properties(entries["x"]) == [("variable", "true"), ("plot", "true"), ("arithmetictype", "real"), ("quantity", ""),
                                   ("unit", ""), ("unitSymbol", "")], "x's properties %r" % properties(entries["x"]))
check(entries["big"]["values"] == ["inf"], "an infinity %r" % entries["big"]["values"])
check(entries["n"]["values"] == [3] and ("arithmetictype", "integer") in properties(entries["n"]), "an integer")
check(entries["flag"]["values"] == [1] and type(entries["flag"]["values"][0]) is int, "a boolean as an int")
check(("arithmetictype", "boolean") in properties(entries["flag"]), "a boolean's type")
check(entries["plant.title"]["values"] == ["start"], "a text")
gain = entries["plant.gain"]
check(abs(gain["values"][0] - 2.0) < 1e-12, "gain in millimetres %r" % gain["values"])
check(properties(gain) == [("parameter", "true"), ("arithmetictype", "real"), ("quantity", "length"),
                           ("unit", "millimeter"), ("unitSymbol", "mm")], "gain's properties %r" % properties(gain))
check(properties(entries["plant.s"])[:2] == [("variable", "true"), ("independentState", "true")], "a state's kinds")
check(properties(entries["plant.x0"])[:1] == [("initialValue", "true")], "an initial value's kind")

# Writing.
setter = proxy.qorm.model.setVariables
check(setter([{"name": "plant\\gain", "size": [1], "value": [2.5]}]) is True, "set gain")
check(abs(by_name(get(["plant.gain"]))["plant.gain"]["values"][0] - 2.5) < 1e-12, "gain read back")
check(setter([{"name": "plant\\title", "size": [1], "value": ["Grüße"]}]) is True, "set a text")
check(by_name(get(["plant.title"]))["plant.title"]["values"] == ["Grüße"], "the text read back")
check(fault(setter, [{"name": "plant\\s", "size": [1], "value": [1.0]}]) ==
      (1000, "Parameter could not be found: plant\\s"), "a state is no parameter")
check(fault(setter, [{"name": "plant\\x0", "size": [1], "value": [0.75]},
                     {"name": "plant\\offset", "size": [2, 3], "value": [1.0] * 6}]) ==
      (1000, "Parameter value could not be set for parameter: plant\\offset"), "a 2 x 3 size for 3 x 2")
check(by_name(get(["plant.x0"]))["plant.x0"]["values"] == [0.75], "the element before stays written")
check(by_name(get(["plant.offset"]))["plant.offset"]["values"] == [0.0] * 6, "the refused one unchanged")
refused = fault(setter, [{"name": "plant\\gain", "value": [1.0]}])
check(refused == (1000, "No size information found"), "no size %r" % (refused,))
check(setter([]) is True, "an empty array")
# An int is a number in the display unit like a double: 500 and 500.0 mm
# are both 0.5 m.
check(setter([{"name": "plant\\gain", "size": [1], "value": [500.0]}]) is True, "set gain as a double")
check(by_name(get(["plant.gain"]))["plant.gain"]["values"] == [500.0], "the double read back")
check(setter([{"name": "plant\\gain", "size": [1], "value": [500]}]) is True, "set gain as an int")
check(by_name(get(["plant.gain"]))["plant.gain"]["values"] == [500.0], "the int read back in millimetres")

# A matrix holding infinities beside finite values is answered whole, every
# value as its text, also in the answer for the whole model.
mixed = [1.5, float("inf"), 0.1, float("-inf"), 5.0, 6.0]
check(setter([{"name": "plant\\offset", "size": [3, 2], "value": mixed}]) is True, "set infinities")
for answer in (get(), get(["plant.offset"])):
    offset = by_name(answer)["plant.offset"]["values"]
    check(all(type(v) is str for v in offset) and [float(v) for v in offset] == mixed, "mixed values %r" % offset)
check(by_name(get())["K"]["values"] == [1.0, 2.0, 3.0, 4.0, 5.0, 6.0], "a finite matrix as doubles")
check(setter([{"name": "plant\\offset", "size": [3, 2], "value": [0.0] * 6}]) is True, "offset back to zeros")

finish()
