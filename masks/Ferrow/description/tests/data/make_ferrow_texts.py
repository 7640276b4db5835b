#!/usr/bin/python3
"""Golden texts of the data-from-file element, composed from the texts' formats.

Run from this folder:  /usr/bin/python3 make_ferrow_texts.py

It writes generated.txt: for each description below its type text and its
implementation text, each a section "@@ <description>.<text>" as
testing_support::ReadTextSections reads them.
"""
import re

KINDS = {0: "signal", 1: "power psi", 2: "power"}
TYPES = {0: " real", 1: " integer", 2: " boolean", 3: " string"}
CAUSALITY = {1: "causality fixed out ", 2: "causality fixed in ", 3: "causality preferred out ",
             4: "causality preferred in "}


def g15(x):
    return "%.15g" % x


def port(name, kind=0, type_=0, causality=0, is_input=0, rows=1, columns=1, quantity="", unit=""):
    return dict(name=name, kind=kind, type=type_, causality=causality, is_input=is_input, rows=rows,
                columns=columns, quantity=quantity, unit=unit)


def declaration(p):
    text = KINDS.get(p["kind"], "")
    if p["kind"] == 0:
        text += TYPES.get(p["type"], "")
    text += " in " if p["is_input"] == 1 else " out "
    text += p["name"]
    if p["rows"] * p["columns"] > 1:
        text += " [%d]" % p["rows"] if p["columns"] == 1 else " [%d,%d]" % (p["rows"], p["columns"])
    quantity, unit = p["quantity"].strip(), p["unit"].strip()
    if quantity or unit:
        text += "{" + (quantity + "," if quantity else "") + unit + "}"
    return text + ";"


def type_text(d):
    outputs = [c for c in d["columns"] if c["used"] and not c["variable"]]
    text = "type Ferrow\n"
    if d["ports"] or outputs:
        text += " ports\n"
        for c in outputs:
            text += " signal out %s;\n" % c["model"]
        for p in d["ports"]:
            text += declaration(p) + "\n"
        restricted = [p for p in d["ports"] if p["causality"] in CAUSALITY]
        if restricted:
            text += "  restrictions\n"
            for p in restricted:
                text += "    " + CAUSALITY[p["causality"]] + p["name"] + ";\n"
    return text + "end;\n"


def section(name, text, tail):
    return "\n// ADDITIONAL %s\n\t%s\n// END ADDITIONAL %s%s" % (name, text, name, tail) if text else ""


def implementation_text(d):
    text = "parameters\n\tstring fileName = '%s';\n" % d["file"]
    text += section("PARAMETERS", d["parameters"], "\n\n")
    variables = [c for c in d["columns"] if c["used"] and c["variable"]]
    if variables:
        text += "variables\n" + "".join("\treal %s;\n" % c["model"] for c in variables)
    elif d["variables"] and not re.match(r"\s*variables(?![A-Za-z0-9_])", d["variables"]):
        # The additional declarations open the section themselves.
        text += "variables\n"
    text += section("VARIABLES", d["variables"], "\n\n")
    if d["initial"]:
        text += "\n// ADDITIONAL INITIAL CODE\ninitialequations\n%s// END ADDITIONAL INITIAL CODE\n" % d["initial"]
    text += "equations\n\n"
    for i, c in enumerate(d["columns"]):
        if c["used"]:
            text += "\t%s = data(fileName, %d);\n" % (c["model"], i)
    if d["end"] > 0:
        text += "\tif( time >= %s) then\n" % g15(d["end"])
        if d["extrapolate"] == 1:
            text += "\t\twarning('End Of File Reached reading datafile \"%s\" beyond t=%s');\n\tend;\n" % (
                d["file"], g15(d["end"]))
        else:
            text += "\t\tstopsimulation('End Of File Reached reading datafile \"%s\" at t=%s');\n\tend;\n" % (
                d["file"], g15(d["end"]))
    text += section("NORMAL CODE", d["code"], "\n")
    if d["final"]:
        text += "\n// ADDITIONAL FINAL CODE\nfinalequations\n%s\n// END ADDITIONAL FINAL CODE\n" % d["final"]
    return text


def column(name, model, used=1, variable=0):
    return dict(name=name, model=model, used=used, variable=variable)


def description(**fields):
    d = dict(file="", extrapolate=0, end=-1.0, parameters="", variables="", initial="", code="", final="",
             ports=[], columns=[])
    d.update(fields)
    return d


# The same cases, by name, as FerrowTexts_test.cpp builds them.
CASES = {
    "empty": description(),
    "example": description(file="C:\\d.csv", end=10.0, columns=[
        column("time", "timeData"), column("x", "x", variable=1), column("y", "y")]),
    "unused_middle": description(file="/data/run.csv", columns=[
        column("a", "a", variable=1), column("b", "b", used=0), column("c", "c", variable=1)]),
    "end_minus_one": description(file="m.dat", end=-1.0, columns=[column("u", "u")]),
    "end_zero": description(file="m.dat", end=0.0, extrapolate=1, columns=[column("u", "u")]),
    "extrapolate": description(file="sub/m.n", end=2.5e-7, extrapolate=1, columns=[
        column("time", "timeData", variable=1), column("v", "v")]),
    "ports_only": description(ports=[port("u", type_=1, is_input=1, rows=2, columns=3),
                                     port("p", kind=1, causality=1), port("q", kind=2, causality=4, is_input=1)]),
    "causality_zero": description(ports=[port("w", kind=2, rows=4), port("s", type_=3, is_input=1)],
                                  columns=[column("y", "y")]),
    "brace": description(ports=[port("f", quantity="a"), port("g", kind=1, quantity="Force", unit="N",
                                                            causality=3)]),
    "sections": description(file="run.csv", end=3.0, parameters="real k = 2;", variables="real z;\n\treal w;",
                            initial="z = 0;", code="w = k * x;", final="z = w;",
                            ports=[port("extra", causality=2, is_input=1)],
                            columns=[column("x", "x", variable=1), column("dataVar[1]", "dataVar_1", used=0),
                                     column("y", "y")]),
}

if __name__ == "__main__":
    with open("generated.txt", "w", newline="\n") as out:
        for name, d in CASES.items():
            out.write("@@ %s.type\n%s" % (name, type_text(d)))
            out.write("@@ %s.implementation\n%s" % (name, implementation_text(d)))
