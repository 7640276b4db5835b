#!/usr/bin/env python3
"""Lists the objects of a units file, read by the file's own section and key
rules, independently of the library's reader:

  D|key|name|superdomain value
  Q|name|alias|alias...
  U|name|quantity's first name|symbol|factor ("%.15g")

A section opens at a line whose first non-blank character is '['; its name is
the line with that '[' and the first ']' blanked, trimmed. Entries are the
trimmed lines that are neither empty nor begin with ';'. The first section of
a name counts. A key is the text before the first '=' exactly; the value the
rest without its leading white space. A unit without a section of its own
does not exist.

Usage: units_file_objects.py FILE
"""
import sys


def read_sections(path):
    with open(path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        text = data.decode("cp1252")
    sections = {}
    current = None
    for raw in text.split("\n"):
        line = raw.strip(" \t\r\n")
        if not line:
            continue
        if line.startswith("["):
            close = line.find("]")
            if close < 0:
                continue
            name = (" " + line[1:close] + " " + line[close + 1:]).strip(" \t\r\n")
            current = []
            sections.setdefault(name, current)
            continue
        if current is not None and not line.startswith(";"):
            current.append(line)
    return sections


def entries(section):
    for line in section or []:
        if "=" in line:
            key, value = line.split("=", 1)
            yield key, value.lstrip(" \t\r\n")


def main():
    sections = read_sections(sys.argv[1])
    out = []
    for key in sections.get("Domains", []):
        name, superdomain = key, ""
        for k, v in entries(sections.get(key)):
            if k == "name":
                name = v
            elif k == "superdomain":
                superdomain = v
        out.append("D|%s|%s|%s" % (key, name, superdomain))
    quantities = []
    for first in sections.get("Quantities", []):
        names = [first] + [v for k, v in entries(sections.get(first)) if k == "alias"]
        quantities.append(names)
        out.append("Q|" + "|".join(names))
    for name in sections.get("Units", []):
        if name not in sections:
            continue
        quantity, symbol, factor = "", "", 1.0
        for k, v in entries(sections[name]):
            if k == "quantity":
                for names in quantities:
                    if any(n.casefold() == v.casefold() for n in names):
                        quantity = names[0]
                        break
            elif k == "symbol":
                symbol = v
            elif k == "multiplication":
                try:
                    value = float(v.split()[0])
                except (ValueError, IndexError):
                    continue
                if value != 0.0:
                    factor = value
        out.append("U|%s|%s|%s|%s" % (name, quantity, symbol, "%.15g" % factor))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
