#!/usr/bin/env python3
"""Makes the reference pictures of the SVG fixtures beside this script.

Each reference is the fixture rendered by rsvg-convert (Debian's librsvg2-bin)
at 72 dots per inch, at the size the test asks of the renderer: the own size,
or a width and height given apart (each dimension scaled on its own). The PNG
holds straight (not premultiplied) colours. Run once, from anywhere:
    python3 make_references.py
"""
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))

# (fixture, reference, width and height or None for the own size)
REFERENCES = [
    ("shapes.svg", "shapes.png", None),
    ("shapes.svg", "shapes_50x30.png", (50, 30)),
    ("translucent.svg", "translucent.png", None),
    ("translucent.svg", "translucent_32x24.png", (32, 24)),
    ("viewbox.svg", "viewbox.png", None),
    ("viewbox.svg", "viewbox_80x60.png", (80, 60)),
    ("strip.svg", "strip_120x3.png", (120, 3)),
    # 20 x 10 mm: the own size 57 x 28 (56.69 x 28.35 rounded) and twice it.
    ("millimetres.svg", "millimetres.png", (57, 28)),
    ("millimetres.svg", "millimetres_114x56.png", (114, 56)),
]

for svg, png, size in REFERENCES:
    command = ["rsvg-convert", "--dpi-x", "72", "--dpi-y", "72", "--format", "png"]
    if size:
        command += ["--width", str(size[0]), "--height", str(size[1])]
    command += ["--output", os.path.join(HERE, png), os.path.join(HERE, svg)]
    subprocess.run(command, check=True)
    print(png)
