#!/usr/bin/python3
"""Checks that each XML file given is well-formed and prints the names of
the elements it holds, one a line, sorted, each once."""
import sys
import xml.etree.ElementTree as ET


def main(paths):
    names = set()
    for path in paths:
        try:
            root = ET.parse(path).getroot()
        except ET.ParseError as error:
            print(f"{path}: {error}", file=sys.stderr)
            return 1
        names.update(element.tag for element in root.iter())
    for name in sorted(names):
        print(name)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
