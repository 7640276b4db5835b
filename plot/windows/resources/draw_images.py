#!/usr/bin/env python3
"""Draws the plot windows' built-in images and writes the document naming them.

Run from this folder: python3 draw_images.py. It writes the PNG files into
16/, 24/ and 32/, the document PlotWindows.xrc (each image's name and its
resource number) and PlotWindowImages.cmake (plot_window_resources, which
embeds both into a target). Only the standard library is used.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# The images in resource-number order: (pixel size, name).
VIDEO_24 = ["Video-play.png", "Video-to begin.png", "3DAnimation.png", "Camera.png", "Loop3DAnimation.png",
            "Video-fast rewind.png", "Video-fastforward.png", "Video-multiple run.png", "Video-pauze.png",
            "Video-step-back.png", "Video-step-forward.png", "Video-stop.png", "Video-to end.png"]
VIDEO_32 = ["3DAnimation.png", "Camera.png", "Loop3DAnimation.png", "Video-fast rewind.png",
            "Video-fastforward.png", "Video-multiple run.png", "Video-pauze.png", "Video-play.png",
            "Video-step-back.png", "Video-step-forward.png", "Video-stop.png", "Video-to begin.png",
            "Video-to end.png"]
SMALL_16 = ["Plot.png", "Window.png", "3Dplot.png", "PlotCurve.png", "Copy.png", "Numerical values.png",
            "Plot properties.png", "Print.png", "Simulation-play.png", "Simulation-stop.png",
            "Simulation-to begin.png", "Zoom.png", "Camera16.png", "Video-fast rewind16.png",
            "Video-fastforward16.png", "Video-multiple run16.png", "Video-pauze16.png", "Video-play16.png",
            "Video-step-back16.png", "Video-step-forward16.png", "Video-stop16.png", "Video-to begin16.png",
            "Video-to end16.png"]
IMAGES = [(24, n) for n in VIDEO_24] + [(32, n) for n in VIDEO_32] + [(16, n) for n in SMALL_16]

DARK = (40, 60, 90, 255)
BLUE = (30, 100, 200, 255)
GREEN = (30, 150, 60, 255)
RED = (200, 40, 40, 255)
GREY = (120, 120, 120, 255)
WHITE = (255, 255, 255, 255)
PAPER = (250, 250, 240, 255)


class Canvas:
    """RGBA pixels; shapes are given in units of the image's size (0 to 1)."""

    def __init__(self, size):
        self.size = size
        self.pixels = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def _fill(self, inside, colour):
        n = self.size
        for y in range(n):
            for x in range(n):
                if inside((x + 0.5) / n, (y + 0.5) / n):
                    self.pixels[y][x] = colour

    def polygon(self, points, colour):
        def inside(px, py):
            result = False
            j = len(points) - 1
            for i in range(len(points)):
                (xi, yi), (xj, yj) = points[i], points[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    result = not result
                j = i
            return result
        self._fill(inside, colour)

    def rect(self, left, top, right, bottom, colour):
        self.polygon([(left, top), (right, top), (right, bottom), (left, bottom)], colour)

    def frame(self, left, top, right, bottom, width, colour):
        self.rect(left, top, right, top + width, colour)
        self.rect(left, bottom - width, right, bottom, colour)
        self.rect(left, top, left + width, bottom, colour)
        self.rect(right - width, top, right, bottom, colour)

    def disc(self, cx, cy, r, colour):
        self._fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def ring(self, cx, cy, r, width, colour):
        self._fill(lambda x, y: (r - width) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def line(self, x0, y0, x1, y1, width, colour):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], colour)

    def png(self):
        raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in self.pixels)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + \
            chunk(b"IEND", b"")


def right_triangle(c, left, colour):
    c.polygon([(left, 0.2), (left + 0.45, 0.5), (left, 0.8)], colour)


def left_triangle(c, right, colour):
    c.polygon([(right, 0.2), (right - 0.45, 0.5), (right, 0.8)], colour)


def draw(c, name):
    base = name.replace("16.png", ".png")
    if base == "Video-play.png" or base == "Simulation-play.png":
        right_triangle(c, 0.28, GREEN if base.startswith("Simulation") else BLUE)
    elif base == "Video-stop.png" or base == "Simulation-stop.png":
        c.rect(0.22, 0.22, 0.78, 0.78, RED if base.startswith("Simulation") else BLUE)
    elif base == "Video-pauze.png":
        c.rect(0.25, 0.2, 0.42, 0.8, BLUE)
        c.rect(0.58, 0.2, 0.75, 0.8, BLUE)
    elif base == "Video-to begin.png" or base == "Simulation-to begin.png":
        c.rect(0.18, 0.2, 0.3, 0.8, DARK)
        left_triangle(c, 0.8, GREEN if base.startswith("Simulation") else BLUE)
    elif base == "Video-to end.png":
        right_triangle(c, 0.2, BLUE)
        c.rect(0.7, 0.2, 0.82, 0.8, DARK)
    elif base == "Video-step-back.png":
        c.rect(0.7, 0.25, 0.8, 0.75, DARK)
        left_triangle(c, 0.65, BLUE)
    elif base == "Video-step-forward.png":
        c.rect(0.2, 0.25, 0.3, 0.75, DARK)
        right_triangle(c, 0.35, BLUE)
    elif base == "Video-fast rewind.png":
        left_triangle(c, 0.55, BLUE)
        left_triangle(c, 0.9, BLUE)
    elif base == "Video-fastforward.png":
        right_triangle(c, 0.1, BLUE)
        right_triangle(c, 0.45, BLUE)
    elif base == "Video-multiple run.png":
        for top in (0.15, 0.42, 0.69):
            c.polygon([(0.3, top), (0.75, top + 0.08), (0.3, top + 0.16)], BLUE)
        c.rect(0.15, 0.15, 0.22, 0.85, DARK)
    elif base == "3DAnimation.png" or base == "3Dplot.png":
        c.polygon([(0.2, 0.35), (0.5, 0.2), (0.8, 0.35), (0.5, 0.5)], (120, 170, 230, 255))
        c.polygon([(0.2, 0.35), (0.5, 0.5), (0.5, 0.85), (0.2, 0.7)], BLUE)
        c.polygon([(0.5, 0.5), (0.8, 0.35), (0.8, 0.7), (0.5, 0.85)], DARK)
    elif base == "Loop3DAnimation.png":
        c.ring(0.5, 0.5, 0.36, 0.1, BLUE)
        c.polygon([(0.62, 0.05), (0.9, 0.2), (0.62, 0.35)], BLUE)
    elif base == "Camera.png":
        c.rect(0.12, 0.3, 0.88, 0.8, DARK)
        c.rect(0.3, 0.2, 0.5, 0.3, DARK)
        c.disc(0.5, 0.55, 0.17, WHITE)
        c.disc(0.5, 0.55, 0.1, BLUE)
    elif base == "Plot.png":
        c.rect(0.1, 0.1, 0.9, 0.9, WHITE)
        c.rect(0.15, 0.15, 0.22, 0.85, DARK)
        c.rect(0.15, 0.78, 0.85, 0.85, DARK)
        c.line(0.25, 0.7, 0.5, 0.35, 0.08, BLUE)
        c.line(0.5, 0.35, 0.82, 0.55, 0.08, BLUE)
    elif base == "Window.png":
        c.rect(0.08, 0.12, 0.92, 0.88, WHITE)
        c.frame(0.08, 0.12, 0.92, 0.88, 0.08, DARK)
        c.rect(0.08, 0.12, 0.92, 0.3, BLUE)
    elif base == "PlotCurve.png":
        for i in range(8):
            x0, x1 = 0.1 + i * 0.1, 0.2 + i * 0.1
            c.line(x0, 0.5 - 0.3 * math.sin(i * 0.8), x1, 0.5 - 0.3 * math.sin((i + 1) * 0.8), 0.09, RED)
    elif base == "Copy.png":
        c.rect(0.1, 0.1, 0.6, 0.7, PAPER)
        c.frame(0.1, 0.1, 0.6, 0.7, 0.07, GREY)
        c.rect(0.4, 0.3, 0.9, 0.9, PAPER)
        c.frame(0.4, 0.3, 0.9, 0.9, 0.07, DARK)
    elif base == "Numerical values.png":
        c.rect(0.1, 0.1, 0.9, 0.9, WHITE)
        for i in range(4):
            c.rect(0.1, 0.1 + i * 0.25, 0.9, 0.15 + i * 0.25, GREY)
        c.rect(0.45, 0.1, 0.5, 0.9, GREY)
        c.frame(0.1, 0.1, 0.9, 0.9, 0.06, DARK)
    elif base == "Plot properties.png":
        c.rect(0.1, 0.1, 0.22, 0.85, DARK)
        c.rect(0.1, 0.78, 0.85, 0.9, DARK)
        c.ring(0.62, 0.4, 0.25, 0.1, GREY)
        c.disc(0.62, 0.4, 0.07, GREY)
    elif base == "Print.png":
        c.rect(0.25, 0.1, 0.75, 0.4, PAPER)
        c.frame(0.25, 0.1, 0.75, 0.4, 0.06, GREY)
        c.rect(0.1, 0.4, 0.9, 0.75, DARK)
        c.rect(0.25, 0.65, 0.75, 0.9, PAPER)
    elif base == "Zoom.png":
        c.ring(0.42, 0.42, 0.3, 0.1, DARK)
        c.line(0.62, 0.62, 0.9, 0.9, 0.14, DARK)
    else:
        raise SystemExit("no drawing for " + name)


def file_of(size, name):
    return os.path.join(str(size), name.replace(" ", "_"))


def main():
    for size, name in IMAGES:
        canvas = Canvas(size)
        draw(canvas, name)
        path = os.path.join(HERE, file_of(size, name))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(canvas.png())
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<resource version="2.3.0.1">']
    for number, (size, name) in enumerate(IMAGES, 1):
        lines.append('  <object class="wxBitmap" name="%s">%d</object>' % (name, number))
    lines.append("</resource>")
    with open(os.path.join(HERE, "PlotWindows.xrc"), "w", newline="\n") as out:
        out.write("\n".join(lines) + "\n")
    cmake = ["# Written by draw_images.py: embeds the plot windows' images (named by their",
             "# numbers) and the document naming them into a program or shared library.",
             'set(PLOT_WINDOW_RESOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}")',
             "function(plot_window_resources target)",
             '  set(dir "${PLOT_WINDOW_RESOURCE_DIR}")',
             "  veltra_embed_resources(${target} TYPE XRC_RESOURCE",
             "    FILES"]
    cmake += ['      "${dir}/%s"' % file_of(size, name) for size, name in IMAGES]
    cmake += ['      "${dir}/PlotWindows.xrc"',
              "    NAMES " + " ".join(str(n) for n in range(1, len(IMAGES) + 1)) + " Simulator.xrc)",
              "endfunction()"]
    with open(os.path.join(HERE, "PlotWindowImages.cmake"), "w", newline="\n") as out:
        out.write("\n".join(cmake) + "\n")

if __name__ == "__main__":
    main()
