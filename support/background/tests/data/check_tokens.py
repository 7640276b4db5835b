#!/usr/bin/env python3
"""Parses a token file with Python's XML parser and prints its elements'
names, to show that any XML reader takes it."""
import sys
import xml.etree.ElementTree as ET

root = ET.parse(sys.argv[1]).getroot()
print(root.tag, len(list(root.iter())))
