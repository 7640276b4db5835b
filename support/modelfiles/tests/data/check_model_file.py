#!/usr/bin/env python3
"""Checks a saved XML model file with Python's own parser.

Usage: check_model_file.py FILE EXPECTED_TEXT_FILE EXTRA_ELEMENT...
The file must parse; `Icons` must be the first child of `Document` with one
`Icon` whose hexadecimal text is a 32 x 32 PNG; `Model/Tarsk` must hold the
text of EXPECTED_TEXT_FILE (UTF-8, line feeds as stored); each named extra
element must still be there. Prints what is wrong and exits 1.
"""
import binascii
import struct
import sys
import xml.etree.ElementTree as ET


def main():
    path, expected_path, *extras = sys.argv[1:]
    root = ET.parse(path).getroot()
    problems = []
    if root.tag != "Document":
        problems.append("root is %s" % root.tag)
    if len(root) == 0 or root[0].tag != "Icons":
        problems.append("Icons is not the first child")
    icon = root.find("Icons/Icon")
    if icon is None:
        problems.append("no Icon")
    else:
        png = binascii.unhexlify("".join(icon.text.split()))
        if png[:8] != b"\x89PNG\r\n\x1a\n":
            problems.append("the icon is no PNG")
        else:
            width, height = struct.unpack(">II", png[16:24])
            if (width, height) != (32, 32):
                problems.append("the icon is %dx%d" % (width, height))
        if icon.get("format") != "png":
            problems.append("format is %s" % icon.get("format"))
    expected = open(expected_path, encoding="utf-8").read()
    tarsk = root.find("Model/Tarsk")
    text = "".join(tarsk.itertext()) if tarsk is not None else None
    if text is None or text.strip("\n") != expected:
        problems.append("Tarsk holds %r" % text)
    for extra in extras:
        if root.find(extra) is None:
            problems.append("%s is gone" % extra)
    for p in problems:
        print(p)
    sys.exit(1 if problems else 0)


main()
