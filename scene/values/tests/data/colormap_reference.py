#!/usr/bin/python3
"""Reference tables of the 17 built-in colour maps for GLColorMap_test.cpp.

Made once with Debian's python3 and numpy:
    /usr/bin/python3 colormap_reference.py > colormap_reference.txt
Each map is built here from its colour stops with numpy (linear interpolation
between stops, channel by channel, in float64, truncated toward zero; the
colour of the last stop fills the rest), the Flag map from its four-colour
pattern and the Pink map from the Gray and Temperature tables by
sqrt((2 g + h) / 3) with channels scaled to 0..1, times 256, truncated.
One line per type: "<type> <name>" and the 256 entries as integers with red in
bits 0-7, green in 8-15 and blue in 16-23. The tests read this file and
compare entry by entry; they do not run it.
"""
import numpy as np


def from_stops(stops):
    """stops: list of (position, (r, g, b)) in increasing position order."""
    table = np.zeros((256, 3), dtype=np.int64)
    table[0] = stops[0][1]
    prev = 0
    for position, colour in stops:
        n = position - prev
        if n > 0:
            start = table[prev].astype(np.float64)
            end = np.array(colour, dtype=np.float64)
            j = np.arange(1, n, dtype=np.float64)
            t = j / float(n)
            inner = (end[None, :] - start[None, :]) * t[:, None] + start[None, :]
            table[prev + 1:position] = np.trunc(inner).astype(np.int64)
            table[position] = colour
        prev = position
    table[prev + 1:] = table[prev]
    return table


def entries(table):
    t = table.astype(np.int64) & 0xFF
    return t[:, 0] | (t[:, 1] << 8) | (t[:, 2] << 16)


maps = {}
maps[0] = ("Hsv", from_stops([(0, (255, 0, 0)), (42, (255, 255, 0)), (85, (0, 255, 0)), (127, (0, 255, 255)),
                              (169, (0, 0, 255)), (213, (255, 0, 255)), (255, (255, 0, 0))]))
maps[1] = ("Temperature", from_stops([(0, (0, 0, 0)), (95, (255, 0, 0)), (191, (255, 255, 0)),
                                      (255, (255, 255, 255))]))
maps[2] = ("Gray", from_stops([(0, (0, 0, 0)), (255, (255, 255, 255))]))
maps[3] = ("Skeleton", from_stops([(0, (0, 0, 0)), (91, (81, 81, 113)), (195, (162, 193, 194)),
                                   (255, (255, 255, 255))]))
maps[4] = ("Copper", from_stops([(0, (0, 0, 0)), (192, (255, 161, 102)), (255, (255, 199, 126))]))

gray = maps[2][1].astype(np.float64) * 0.00390625
hot = maps[1][1].astype(np.float64) * 0.00390625
maps[5] = ("Pink", np.trunc(np.sqrt((gray + gray + hot) / 3.0) * 256.0).astype(np.int64) & 0xFF)

flag = np.array([(255, 0, 0), (255, 255, 255), (0, 0, 255), (0, 0, 0)], dtype=np.int64)
maps[6] = ("Flag", flag[np.arange(256) % 4])

vga = [(255, 255, 255), (191, 191, 191), (255, 0, 0), (255, 255, 0), (0, 255, 0), (0, 255, 255), (0, 0, 255),
       (255, 0, 255), (0, 0, 0), (127, 127, 127), (127, 0, 0), (127, 127, 0), (0, 127, 0), (0, 127, 127),
       (0, 0, 127), (127, 0, 127)]
maps[7] = ("VGA", from_stops([s for k, c in enumerate(vga) for s in ((16 * k, c), (16 * k + 15, c))]))
maps[8] = ("Height2", from_stops([(0, (0, 0, 191)), (31, (0, 0, 255)), (95, (0, 255, 255)), (159, (255, 255, 0)),
                                  (223, (255, 0, 0)), (255, (127, 0, 0))]))
cycle = [(255, 0, 0), (255, 127, 0), (255, 255, 0), (0, 255, 0), (0, 0, 255), (170, 0, 255)]
prism_positions = [0] + [16 * k - 1 for k in range(1, 17)]
maps[9] = ("Prism", from_stops([(p, cycle[k % 6]) for k, p in enumerate(prism_positions)]))
maps[10] = ("Cool", from_stops([(0, (0, 255, 255)), (255, (255, 0, 255))]))
maps[11] = ("Autumn", from_stops([(0, (255, 0, 0)), (255, (255, 255, 0))]))
maps[12] = ("Spring", from_stops([(0, (255, 0, 255)), (255, (255, 255, 0))]))
maps[13] = ("Winter", from_stops([(0, (0, 0, 255)), (255, (0, 255, 127))]))
maps[14] = ("Summer", from_stops([(0, (0, 127, 102)), (255, (255, 255, 102))]))
maps[15] = ("Height1", from_stops([(0, (0, 0, 0)), (85, (0, 0, 255)), (102, (0, 51, 255)), (170, (0, 255, 255)),
                                   (171, (0, 102, 51)), (187, (0, 102, 51)), (188, (71, 178, 71)),
                                   (204, (71, 178, 71)), (205, (255, 255, 255)), (221, (255, 255, 255)),
                                   (222, (178, 174, 71)), (238, (178, 174, 71)), (239, (102, 42, 0))]))
maps[16] = ("Rainbow", from_stops([(0, (255, 0, 0)), (51, (255, 127, 0)), (102, (255, 255, 0)),
                                   (153, (0, 255, 0)), (204, (0, 0, 255)), (255, (170, 0, 255))]))

for number in sorted(maps):
    name, table = maps[number]
    print(number, name, " ".join(str(int(e)) for e in entries(table)))
