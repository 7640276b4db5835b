#!/usr/bin/env python3
"""Reads a cell-gridding settings file with Python's own XML parser and
prints what it holds as one JSON object: the file name, the number of cells,
the parameter rows, the connections and the relations text, so a test can
check the file is well-formed XML that gives the written values back."""
import json
import sys
import xml.etree.ElementTree as ET

root = ET.parse(sys.argv[1]).getroot()
# The writer ends the CDATA section with a line break before the end tag;
# that layout is not part of the relations.
relations = root.findtext("ParameterRelations", "")
if relations.endswith("\n"):
    relations = relations[:-1]
settings = {
    "root": root.tag,
    "children": [child.tag for child in root],
    "FileName": root.findtext("FileName", ""),
    "NrCells": root.findtext("NrCells", ""),
    "parameters": [[p.findtext("Name", ""), p.findtext("Value", "")]
                   for p in root.findall("MetaParameters/Parameter")],
    "connections": [[c.findtext("Port1Name", ""), c.findtext("Port2Name", "")]
                    for c in root.findall("PortConnections/PortConnection")],
    "relations": relations,
}
print(json.dumps(settings, sort_keys=True))
