"""A host of Python's own reads and writes a model's properties through the
library's exports, copies them between two models, and reads the XML form of
an experiment with Python's XML parser; a fresh model loads the experiment
back.

usage: model_settings.py <path of Dravik.so>
"""
import ctypes
import os
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "host", "tests", "data"))
from host_environment import bind as bind_exports, private_folders  # noqa: E402

FAILURES = []
WARNINGS = "processing\\warnings"


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAILED: " + what)


def bind(library):
    wide, number = ctypes.c_wchar_p, ctypes.c_int
    signatures = {
        "CreateModel": (number, [wide]),
        "SetSimulatorAndPlotManager": (number, [number, number, number]),
        "GetModelSettingsInt": (number, [wide, wide, number]),
        "SetModelSettingsInt": (None, [wide, wide, number, number]),
        "GetModelSettingsString": (wide, [wide, wide, number]),
        "SetModelSettingsString": (None, [wide, wide, wide, number]),
        "CopyModelPropertySettings": (None, [number, number]),
        "WriteExperiment": (number, [number, wide]),
        "LoadExperiment": (number, [number, wide]),
    }
    return bind_exports(library, signatures)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    folder = private_folders("model_settings_")
    api = bind(ctypes.CDLL(sys.argv[1]))

    def new_model(name):
        index = api["CreateModel"](name)
        assert index >= 0, index
        api["SetSimulatorAndPlotManager"](index, -1, -1)
        return index

    model = new_model("first")
    get_int = lambda section, entry, index=model: api["GetModelSettingsInt"](section, entry, index)  # noqa: E731
    get_text = lambda section, entry, index=model: api["GetModelSettingsString"](section, entry, index)  # noqa: E731

    # (section, entry) -> integer and text of a fresh model.
    for section, entry, integer, text in (
            (WARNINGS, "inputUnused", 2, ""),
            (WARNINGS, "debug_variableNotSet", 2, None),
            ("tools\\linearization", "tolerance", -1, "0.0"),
            ("tools\\linearization", "noSuchEntry", -1, None),
            ("noSuchSection", "tolerance", -1, None),
            ("VazOviProps", "ClearVarsAtStart", 0, ""),
            ("tools\\code generation", "generateCode", -1, "standAlone")):
        check(get_int(section, entry) == integer, "%s/%s gives %d (%d)" % (section, entry, integer,
                                                                          get_int(section, entry)))
        check(get_text(section, entry) == text, "%s/%s gives the text %r (%r)" % (section, entry, text,
                                                                                  get_text(section, entry)))

    api["SetModelSettingsInt"]("processing", "showresult", 0, model)
    check(get_int("processing", "showresult") == 1, "showresult stays 1")
    api["SetModelSettingsString"]("VazOviProps", "ClearVarsAtStart", "x2", model)
    check(get_int("VazOviProps", "ClearVarsAtStart") == 0, "\"x2\" is ignored")
    api["SetModelSettingsString"]("VazOviProps", "ClearVarsAtStart", "2x", model)
    check(get_int("VazOviProps", "ClearVarsAtStart") == 2, "\"2x\" stores 2")
    check(get_int("VazOviProps", "ClearVarsAtStart", 4711) == -1, "an invalid model index gives -1")
    check(get_text("VazOviProps", "ClearVarsAtStart", 4711) is None, "and no text")

    # A copy into a second model, a text with "&" and a quote included.
    target = "A & \"B\""
    api["SetModelSettingsString"]("CCodeDialog", "TargetName", target, model)
    second = new_model("second")
    api["CopyModelPropertySettings"](model, second)
    check(get_text("CCodeDialog", "TargetName", second) == target, "the copied text (%r)"
          % get_text("CCodeDialog", "TargetName", second))
    check(get_int("VazOviProps", "ClearVarsAtStart", second) == 2, "the copied integer")

    # Five values that differ from their defaults; the experiment's XML form.
    third = new_model("third")
    api["SetModelSettingsInt"](WARNINGS, "inputUnused", 0, third)
    api["SetModelSettingsInt"](WARNINGS, "debug_variableNotSet", 0, third)
    api["SetModelSettingsInt"]("VazOviProps", "ClearVarsAtStart", 1, third)
    api["SetModelSettingsString"]("CCodeDialog", "TargetName", target, third)
    api["SetModelSettingsString"]("tools\\linearization", "tolerance", "1e-9", third)
    path = os.path.join(folder, "settings.vmx")
    check(api["WriteExperiment"](third, path) == 1, "the experiment is written")
    expected = [("VazOviProps", "ClearVarsAtStart", "1"), ("tools\\linearization", "tolerance", "1e-9"),
                ("CCodeDialog", "TargetName", target), (WARNINGS, "inputUnused", "0"),
                (WARNINGS, "debug_variableNotSet", "0")]
    try:
        root = ElementTree.parse(path).getroot()
    except (ElementTree.ParseError, OSError) as error:
        root = None
        check(False, "the experiment parses (%s)" % error)
    if root is not None:
        found = root.findall(".//ModelProperties")
        check(len(found) == 1, "one ModelProperties element (%d)" % len(found))
        if found:
            lines = [(p.get("section"), p.get("entry"), p.get("value")) for p in found[0]]
            check(lines == expected, "exactly the five values in table order (%r)" % lines)
            check(all(sorted(p.attrib) == ["entry", "section", "value"] for p in found[0]),
                  "three attributes each")

    fresh = new_model("fresh")
    check(api["LoadExperiment"](fresh, path) == 1, "a fresh model loads the experiment")
    for section, entry, value in expected:
        if section in ("CCodeDialog", "tools\\linearization"):
            check(get_text(section, entry, fresh) == value, "%s read back (%r)" % (entry, get_text(section, entry,
                                                                                                 fresh)))
        else:
            check(get_int(section, entry, fresh) == int(value), "%s read back (%d)" % (entry, get_int(section, entry,
                                                                                                    fresh)))
    check(get_int(WARNINGS, "portUnused", fresh) == 2, "a value the file does not hold keeps its default")

    if FAILURES:
        print("%d check(s) failed" % len(FAILURES))
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
