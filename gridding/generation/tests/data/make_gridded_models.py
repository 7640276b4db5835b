#!/usr/bin/env python3
"""Writes the golden gridded models (*.vm) beside this script.

Each case names a model description (a .txt file here), the number of cells,
the connections (first port, second port, by name), the meta parameters and
the relations text. The text follows the file's rules step by step: the
header, the ports section (second ports, first ports, free ports), the
parameters, the cells at (200, 100 + 70 i) with the description after its
first line, the plug lines, the cell-to-cell, input and output connections
with their arrows, the relations once per cell with the placeholders
CellName, NrCells and Index replaced, and "implementation_end;" without a
line end. It is written as UTF-8, every line end as CR LF.

Run: python3 make_gridded_models.py (the C++ tests compare against the files).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

CASES = [
    # name, description, base name, model name, cells, connections, parameters, relations
    ("rod_5", "rod.txt", "RodChain", "Rod", 5, [("y", "u")], [], ""),
    ("rod_1", "rod.txt", "RodOne", "Rod", 1, [("y", "u")], [], ""),
    ("rod_free", "rod.txt", "RodFree", "Rod", 3, [], [], ""),
    ("rod_relations", "rod.txt", "RodRelations", "Rod", 5, [("y", "u")], [],
     "%CellName%.m = %Index% / (%NrCells% - 1);"),
    ("beam_grid", "beam.txt", "BeamGrid", "Beam", 4, [("q", "p"), ("a", "b")],
     [("k", "2.5"), ("length", "0.1")],
     "%CellName%.k = k * (%Index% + 1) / %NrCells%;\r\n"
     "%CellName%.label = '%Unknown%';\r\n"
     "// 100% sure: %Index%\r\n"
     "%%\r\n"
     "%\r\n"
     "%Index%%NrCells%Index%\r\n"),
    ("lone", "lone.txt", "LoneGrid", "Lone", 2, [], [], "x = 50%;"),
]

DOMAINS = {"mechanical", "translation", "rotation", "pneumatic", "thermal", "electric", "hydraulic",
           "magnetic", "pseudothermal", "pseudothermalh", "pseudohydraulic", "pseudopneumatic"}
RESTRICTIONS = {"outin", "inout", "port_restriction", "one_across_out", "one_in", "one_out", "one_across_in",
                "max_one_across_out", "max_one_across_in", "equal", "not_equal", "none"}


def read_int(text):
    """The integer "%d" reads at the start of text and the rest, or None."""
    i = 0
    while i < len(text) and text[i] in " \t\n\v\f\r":
        i += 1
    j = i
    if j < len(text) and text[j] in "+-":
        j += 1
    k = j
    while k < len(text) and text[k].isdigit():
        k += 1
    if k == j:
        return None
    return int(text[i:k]), text[k:]


def new_port():
    return {"rows": 1, "columns": 1, "name": "", "quantity": "", "unit": "", "orientation": 0, "kind": 4,
            "type": 0}


def apply_token(port, token):
    types = {"real": 0, "integer": 1, "boolean": 2, "string": 3}
    if token in types:
        port["type"] = types[token]
    elif token in ("signal", "power"):
        port["kind"] = 0 if token == "signal" else 1
    elif token in ("in", "out"):
        port["orientation"] = 0 if token == "in" else 1
    elif token in ("duplicatable", "knot", "symmetric") or token in DOMAINS or token in RESTRICTIONS:
        pass
    elif token in ("psi", "ipm"):
        port["kind"] = 2
    elif token == "delta":
        port["kind"] = 3
    elif token.startswith("["):
        first = read_int(token[1:])
        if first is None:
            return
        second = read_int(first[1][1:]) if first[1].startswith(",") else None
        port["rows"], port["columns"] = (first[0], second[0]) if second else (first[0], 1)
    elif token.startswith("{"):
        inside = token[1:]
        if inside == "" or inside.startswith("}"):
            return
        if "," in inside:
            quantity, unit = inside.split(",", 1)
            port["quantity"], port["unit"] = quantity, unit.split("}", 1)[0]
        else:
            port["unit"] = inside.split("}", 1)[0]
    else:
        port["name"] = token


def parse_ports(text):
    p = text.find("ports")
    if p < 0:
        return []
    s = text.find("submodels")
    if 0 <= s < p:
        return []
    declarations, current = [], ""
    for c in text[p + 6:]:
        if c not in "\r\n":
            current += c
        if c not in "\r\n;":
            continue
        current = current.lstrip("\t\r\n ")
        if current in ("end;", "restrictions", "parameters"):
            break
        if current:
            declarations.append(current)
            current = ""
    ports = []
    for declaration in declarations:
        tokens, token = [], ""
        for c in declaration:
            if c in " \t;":
                token = token.lstrip("\t\r\n ")
                if token:
                    tokens.append(token)
                token = ""
            else:
                token += c
        if len(tokens) >= 2:
            port = new_port()
            for t in tokens:
                apply_token(port, t)
            ports.append(port)
    return ports


def declaration(port):
    text = "\t" + {1: "integer ", 2: "boolean ", 3: "string "}.get(port["type"], "")
    text += "power " if port["kind"] != 0 else "signal "
    text += "out " if port["orientation"] == 1 else "in "
    text += port["name"]
    if port["rows"] * port["columns"] > 1:
        text += " [%d,%d]" % (port["rows"], port["columns"])
    if port["quantity"]:
        text += " {%s,%s}" % (port["quantity"], port["unit"])
    elif port["unit"]:
        text += " {%s}" % port["unit"]
    return text + ";"


def arrow(left, middle, right):
    return ("<" if left else "") + ("=" if middle["kind"] != 0 else "-") + (">" if right else "")


def substitute(text, values):
    a = text.find("%")
    if a < 0:
        return text
    b = text.find("%", a + 1)
    if b < 0:
        return text
    key = text[a + 1:b]
    if key in values:
        return substitute(text.replace("%" + key + "%", values[key]), values)
    return text[:b] + substitute(text[b:], values)


def cell_body(text):
    for i, c in enumerate(text):
        if c in "\r\n":
            i += 1
            if i < len(text) and text[i] in "\r\n":
                i += 1
            return text[i:]
    return text


def gridded_model(description, base, model, n, connections, parameters, relations):
    ports = parse_ports(description)
    by_name = {}
    for port in ports:
        by_name.setdefault(port["name"], port)
    pairs = [(by_name[a], by_name[b]) for a, b in connections]
    used = [id(p) for pair in pairs for p in pair]
    free = [p for p in ports if id(p) not in used]
    out = ["%s 0 0\n" % base, "type %s\n" % base]
    if pairs:
        out.append("ports\n")
        out += ["%s\n" % declaration(second) for first, second in pairs]
        out += ["%s\n" % declaration(first) for first, second in pairs]
        out += ["%s\n" % declaration(port) for port in free]
    if parameters:
        out.append("parameters\n")
        out += ["\treal %s = %s;\n" % row for row in parameters]
    out += ["\tend;\n", "\timplementation bg\n", "\tsubmodels\n"]
    body = cell_body(description)
    for i in range(n):
        out += ["%s_%d %d %d\n" % (model, i, 200, 100 + 70 * i), body]
    out += ["\tplug %s %d %d;\n" % (second["name"], 100, 100 + 20 * j) for j, (first, second) in enumerate(pairs)]
    out += ["\tplug %s %d %d;\n" % (first["name"], 400, 70 * n + 30 + 20 * j)
            for j, (first, second) in enumerate(pairs)]
    out += ["\tplug %s %d %d;\n" % (port["name"], 300, 105 + 20 * k) for k, port in enumerate(free)]
    out += ["\tend;\n", "\tconnections\n"]
    for i in range(n - 1):
        for first, second in pairs:
            out.append("\t%s_%d\\%s %s %s_%d\\%s;\n" % (
                model, i, first["name"], arrow(first["orientation"] == 0, first, second["orientation"] == 0),
                model, i + 1, second["name"]))
    for first, second in pairs:
        out.append("\t%s %s %s_%d\\%s;\n" % (
            second["name"], arrow(second["orientation"] == 1, second, second["orientation"] == 0), model, 0,
            second["name"]))
    for first, second in pairs:
        out.append("\t%s_%d\\%s %s %s;\n" % (
            model, n - 1, first["name"], arrow(first["orientation"] == 0, first, first["orientation"] == 1),
            first["name"]))
    out.append("\tend;\n")
    if relations:
        out.append("parameterrelations\n")
        for i in range(n):
            values = {"CellName": "%s_%d" % (model, i), "NrCells": "%d" % n, "Index": "%d" % i}
            out.append("%s\n" % substitute(relations, values))
        out.append("\tparameterrelations_end;\n")
    out.append("implementation_end;")
    return "".join(out)


def main():
    sys.setrecursionlimit(100000)
    for name, source, base, model, n, connections, parameters, relations in CASES:
        with open(os.path.join(HERE, source), encoding="utf-8", newline="") as f:
            description = f.read()
        text = gridded_model(description, base, model, n, connections, parameters, relations)
        # Every line end, those of the description and relations included, as CR LF.
        text = text.replace("\r\n", "\n").replace("\r", "\n")
        with open(os.path.join(HERE, name + ".vm"), "w", encoding="utf-8", newline="\r\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
