#!/usr/bin/env python3
"""A script's session with veltra-host: the damped oscillator of
examples/oscillator, driven over XML-RPC with Python's standard library only.

It starts veltra-host on a free port with the oscillator's model file, sets
the damper to 0.8, runs the model, prints the logged rows beside the closed
form and the path of the saved plot picture, and closes the host.

    oscillator_story.py [--host PATH] [--model FILE] [--output DIR] [--check]

--check also checks every step (the model list, the values read back, the
run's result, the log against the closed form and the CSV file, the plot
pictures, a saved and reopened model, the linearisation and the host's end)
and ends with the line "N checks passed, M failed"; the exit status is 1
when any failed.
"""

import argparse
import csv
import math
import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree
import xmlrpc.client
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

K = 4.0   # spring\k of the model file
C = 0.8   # damper\c as this script sets it


def closed_form(t, k=K, c=C):
    """x(t) of x'' = -k x - c x', x(0) = 1, x'(0) = 0 (underdamped)."""
    wd = math.sqrt(k - c * c / 4.0)
    return math.exp(-c * t / 2.0) * (math.cos(wd * t) + c / (2.0 * wd) * math.sin(wd * t))


class Checks:
    def __init__(self, enabled):
        self.enabled = enabled
        self.passed = 0
        self.failed = 0

    def __call__(self, ok, what):
        if not self.enabled:
            return ok
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print("FAILED: " + what)
        return ok


def read_png(path):
    """The width, height and RGB rows of an 8-bit PNG (colour types 2 and 6)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        length, name = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if name == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            if depth != 8 or kind not in (2, 6):
                raise ValueError("unexpected PNG format")
        elif name == b"IDAT":
            idat += body
        elif name == b"IEND":
            break
    step = 3 if kind == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind_of_filter = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            if kind_of_filter == 1:
                line[i] = (line[i] + a) & 255
            elif kind_of_filter == 2:
                line[i] = (line[i] + b) & 255
            elif kind_of_filter == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind_of_filter == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * step:x * step + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def curve_extent(path):
    """The picture's size and the width and height of its curve: the largest
    connected set of coloured pixels (axes, grid and text are grey; the
    legend's mark stands apart)."""
    width, height, rows = read_png(path)
    coloured = set()
    for y, row in enumerate(rows):
        for x, (r, g, b) in enumerate(row):
            if max(r, g, b) - min(r, g, b) > 80:
                coloured.add((x, y))
    best = (0, 0, 0)
    seen = set()
    for start in coloured:
        if start in seen:
            continue
        seen.add(start)
        stack, xs, ys = [start], [], []
        while stack:
            x, y = stack.pop()
            xs.append(x)
            ys.append(y)
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    n = (x + dx, y + dy)
                    if n in coloured and n not in seen:
                        seen.add(n)
                        stack.append(n)
        if len(xs) > best[0]:
            best = (len(xs), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)
    return width, height, best[1], best[2]


def plot_titles(path):
    """The titles of the plots a saved model file holds, in file order."""
    root = xml.etree.ElementTree.parse(path).getroot()
    return [element.text or "" for element in root.iter("PlotTitle")]


def proxy(url):
    return xmlrpc.client.ServerProxy(url, allow_none=False)


def find_host(given):
    if given:
        return given
    for candidate in (os.path.join(ROOT, "build", "bin", "veltra-host"),):
        if os.access(candidate, os.X_OK):
            return candidate
    return "veltra-host"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", help="the veltra-host program (default: build/bin/veltra-host)")
    parser.add_argument("--model", default=os.path.join(ROOT, "examples", "oscillator", "oscillator.vmx"))
    parser.add_argument("--output", help="the host's output folder (default: a new temporary folder)")
    parser.add_argument("--check", action="store_true", help="check every step and count the checks")
    args = parser.parse_args()
    check = Checks(args.check)
    output = os.path.abspath(args.output or tempfile.mkdtemp(prefix="oscillator-story-"))

    host = subprocess.Popen([find_host(args.host), "--port", "0", "--output", output, args.model],
                            stdout=subprocess.PIPE, text=True)
    line = host.stdout.readline().strip()
    if not line.startswith("serving "):
        host.wait(timeout=30)
        print("veltra-host did not start (exit status %s)" % host.returncode)
        return 1
    url = line.split(" ", 1)[1]
    print(line)
    try:
        return story(proxy(url), url, host, output, check, args.check)
    finally:
        if host.poll() is None:
            host.kill()
            host.wait()


def story(s, url, host, output, check, checking):

    models = s.qorm.getModels()
    check(len(models) == 1 and models[0]["name"] == "oscillator.vmx", "getModels lists the model: %r" % models)
    active = s.qorm.getActiveModel()
    check(active["name"] == "oscillator.vmx" and active["identifier"] == models[0]["identifier"],
          "getActiveModel names the model: %r" % active)

    s.qorm.model.setVariables([{"name": "damper.c", "size": [1], "value": [C], "properties": []}])
    damper = s.qorm.model.getVariables({"variables": ["damper.c"], "filters": []})
    check(damper and damper[0]["values"] == [C], "damper.c reads back as %g: %r" % (C, damper))

    # A plot made before the run; a fresh plot has no curves.
    before_window = s.qorm.plot.addPlotWindow({"windowName": "before the run"})
    before_plot = s.qorm.plot.addPlotToWindow({"windowID": before_window, "plotName": "x before"})
    fresh_window = s.qorm.plot.addPlotWindow({"windowName": "fresh"})
    fresh_plot = s.qorm.plot.addPlotToWindow({"windowID": fresh_window, "plotName": "fresh"})
    fresh_curves = s.qorm.plot.getCurvesFromPlot({"windowID": fresh_window, "plotID": fresh_plot})
    check(fresh_curves == [], "a fresh plot's curves are []: %r" % fresh_curves)
    s.qorm.plot.addCurveToPlot({"windowID": before_window, "plotID": before_plot, "xVariablePath": "time",
                                "yVariablePath": "mass.x", "zVariablePath": ""})

    s.qorm.simulator.setLogVariables({"variables": ["time", "mass.x"]})
    run = s.qorm.simulator.run({"continueSimulation": False})
    check(run["result"] == 1, "run answers 1: %r" % run)

    logged = {entry["name"]: entry["values"] for entry in s.qorm.simulator.getLogValues({"variables": []})}
    times, xs = logged.get("time", []), logged.get("mass.x", [])
    check(len(times) == len(xs) == 101 and abs(times[0]) < 1e-12 and abs(times[-1] - 10.0) < 1e-9,
          "the log holds 0 .. 10 s at 0.1 s: %d points" % len(times))
    worst = max((abs(x - closed_form(t)) for t, x in zip(times, xs)), default=float("inf"))
    check(worst < 1e-6, "|x - closed form| < 1e-6 at the logged times: %g" % worst)
    print("%8s %20s %20s" % ("t", "x", "closed form"))
    for t, x in list(zip(times, xs))[::10]:
        print("%8.2f %20.12f %20.12f" % (t, x, closed_form(t)))

    s.qorm.simulator.writeLogToCsv({"name": "oscillator.csv", "variables": ["time", "mass.x"], "overwrite": True})
    rows = []
    with open(os.path.join(output, "oscillator.csv"), newline="") as f:
        for row in csv.reader(f):
            try:
                rows.append([float(v) for v in row])
            except ValueError:
                continue  # the header
    check(len(rows) == len(times) and all(abs(r[0] - t) <= 1e-12 * max(1.0, abs(t)) and
                                          abs(r[1] - x) <= 1e-12 * max(1.0, abs(x))
                                          for r, t, x in zip(rows, times, xs)),
          "the CSV file equals the log: %d rows" % len(rows))

    # A plot made after the run shows the logged values too.
    after_window = s.qorm.plot.addPlotWindow({"windowName": "after the run"})
    after_plot = s.qorm.plot.addPlotToWindow({"windowID": after_window, "plotName": "x after"})
    s.qorm.plot.addCurveToPlot({"windowID": after_window, "plotID": after_plot, "xVariablePath": "time",
                                "yVariablePath": "mass.x", "zVariablePath": ""})
    for name, window, plot in (("before.png", before_window, before_plot), ("after.png", after_window, after_plot)):
        saved = proxy(url).qorm.plot.savePlotAsBitmap(
            {"fileName": name, "windowID": window, "plotID": plot, "height": 300, "width": 400, "dpi": 96})
        path = os.path.join(output, name)
        check(saved and os.path.exists(path), "the plot is saved as " + path)
        if os.path.exists(path):
            width, height, covered_x, covered_y = curve_extent(path)
            check(covered_x >= 0.75 * width and covered_y >= 0.5 * height,
                  "%s shows the curve over 3/4 of its width and 1/2 of its height: %d x %d of %d x %d"
                  % (name, covered_x, covered_y, width, height))
        print("plot picture: " + path)

    # The model saved with its experiment, then opened again. The plots made
    # without a title (each new plot window's first plot) take the name of
    # the file without its extension, and the next save's name after it;
    # titled plots keep their titles.
    check(s.qorm.saveModel({"name": "oscillator_copy.vmx"}), "saveModel answers true")
    check(s.qorm.saveModel({"name": "oscillator_saved.vmx"}), "saveModel answers true")
    for name in ("oscillator_copy", "oscillator_saved"):
        titles = plot_titles(os.path.join(output, name + ".vmx"))
        check(titles.count(name) == 3 and titles.count("x before") == 1 and titles.count("fresh") == 1
              and titles.count("x after") == 1
              and len(titles) == 6, "the plots of %s.vmx are titled %r" % (name, titles))
    reopened = s.qorm.openModel({"name": os.path.join(output, "oscillator_saved.vmx"), "newinstance": True})
    damper = s.qorm.model.getVariables({"variables": ["damper.c"], "filters": []})
    check(damper and damper[0]["values"] == [C], "the reopened model has damper.c %g: %r" % (C, damper))
    s.qorm.simulator.setLogVariables({"variables": ["time", "mass.x"]})
    s.qorm.simulator.run({"continueSimulation": False})
    again = {e["name"]: e["values"] for e in s.qorm.simulator.getLogValues({"variables": []})}
    check(again.get("mass.x") == xs, "the reopened model (identifier %d) runs to the same x" % reopened["identifier"])
    # Its plot windows come back with it: the plot of x after the run shows
    # the new run in a picture again.
    windows = {w["windowName"]: w["windowID"] for w in s.qorm.plot.getPlotWindows()}
    after_window = windows.get("after the run", -1)
    plots = {p["plotName"]: p["plotID"] for p in s.qorm.plot.getPlotsFromWindow({"windowID": after_window})}
    check("x after" in plots, "the reopened model has the plot window after the run: %r, %r" % (windows, plots))
    path = os.path.join(output, "reopened.png")
    saved = "x after" in plots and proxy(url).qorm.plot.savePlotAsBitmap(
        {"fileName": "reopened.png", "windowID": after_window, "plotID": plots["x after"], "height": 300,
         "width": 400, "dpi": 96})
    check(saved and os.path.exists(path), "the reopened model's plot is saved as " + path)
    if os.path.exists(path):
        width, height, covered_x, covered_y = curve_extent(path)
        check(covered_x >= 0.75 * width and covered_y >= 0.5 * height,
              "reopened.png shows the curve over 3/4 of its width and 1/2 of its height: %d x %d of %d x %d"
              % (covered_x, covered_y, width, height))

    linear = s.qorm.model.linearizeModel({"u": ["force.u"], "y": ["mass.x"]})
    expected = {"A": [0.0, 1.0, -K, -C], "B": [0.0, 1.0], "C": [1.0, 0.0], "D": [0.0]}
    for key, values in expected.items():
        got = linear.get(key, [])
        check(len(got) == len(values) and all(abs(a - b) < 1e-5 for a, b in zip(got, values)),
              "linearizeModel's %s is %r: %r" % (key, values, got))

    check(s.qorm.close() is True, "qorm.close answers true")
    try:
        status = host.wait(timeout=60)
    except subprocess.TimeoutExpired:
        host.kill()
        status = None
    check(status == 0, "the host ends with status 0: %r" % status)

    if checking:
        print("%d checks passed, %d failed" % (check.passed, check.failed))
        return 1 if check.failed else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
