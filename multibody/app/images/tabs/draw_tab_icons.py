#!/usr/bin/env python3
"""Draws the two 16 x 16 tab icons of the workspace bar.

275.png is the model page's icon (two linked blocks), 274.png the library
page's (three books on a shelf); both RGBA, written beside this script, and
blended by the bar over its background colour by their alpha. Run it again
after changing a drawing:
    python3 draw_tab_icons.py
"""

import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
OUTLINE = (50, 50, 60, 255)


def model_icon():
    image = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    # The link between the two blocks, then the blocks over it.
    draw.line([(5, 5), (10, 10)], fill=(90, 90, 110, 255), width=2)
    draw.rectangle([1, 1, 7, 7], fill=(150, 120, 80, 255), outline=OUTLINE)
    draw.rectangle([8, 8, 14, 14], fill=(70, 110, 190, 255), outline=OUTLINE)
    draw.point([(3, 3), (10, 10)], fill=(255, 255, 255, 200))
    return image


def library_icon():
    image = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    books = [((1, 3, 4, 13), (190, 60, 50, 255)), ((5, 2, 8, 13), (60, 140, 70, 255)),
             ((9, 4, 12, 13), (60, 90, 180, 255))]
    for (x0, y0, x1, y1), color in books:
        draw.rectangle([x0, y0, x1, y1], fill=color, outline=OUTLINE)
        draw.line([(x0 + 1, y0 + 2), (x1 - 1, y0 + 2)], fill=(240, 230, 200, 255))
    # A book leaning on the others, and the shelf.
    draw.polygon([(13, 5), (15, 6), (15, 13), (13, 13)], fill=(210, 170, 60, 255), outline=OUTLINE)
    draw.line([(0, 14), (15, 14)], fill=(120, 90, 60, 255), width=2)
    return image


def main():
    model_icon().save(os.path.join(HERE, "275.png"))
    library_icon().save(os.path.join(HERE, "274.png"))


if __name__ == "__main__":
    main()
