#!/usr/bin/env python3
"""Plot windows made by a script, for doubling counts: veltra-host serving the
oscillator after a run; for W windows, each gets a plot window, a plot and a
curve (qorm.plot.addPlotWindow, addPlotToWindow, addCurveToPlot); then N
curves go to the last plot. Prints the seconds of each count, the last
call's seconds and the growth from the previous count (2 is linear in the
count, 4 quadratic).

    script_windows.py VELTRA_HOST [largest W] [largest N]   (default 80, 400)
"""

import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "examples", "scripting"))
from oscillator_story import proxy  # noqa: E402

OSCILLATOR = os.path.join(ROOT, "examples", "oscillator", "oscillator.vmx")


def session(program, windows, curves):
    with tempfile.TemporaryDirectory() as output:
        host = subprocess.Popen([program, "--port", "0", "--output", output, OSCILLATOR], stdout=subprocess.PIPE,
                                text=True)
        try:
            line = host.stdout.readline().strip()
            if not line.startswith("serving "):
                raise RuntimeError("veltra-host did not start: %r" % line)
            q = proxy(line.split(" ", 1)[1]).qorm
            q.simulator.setLogVariables({"variables": ["time", "mass.x"]})
            q.simulator.run({"continueSimulation": False})
            start = time.perf_counter()
            for w in range(windows):
                call = time.perf_counter()
                window = q.plot.addPlotWindow({"windowName": "window %d" % w})
                plot = q.plot.addPlotToWindow({"windowID": window, "plotName": "plot %d" % w})
                q.plot.addCurveToPlot({"windowID": window, "plotID": plot, "xVariablePath": "time",
                                       "yVariablePath": "mass.x", "zVariablePath": ""})
                last = time.perf_counter() - call
            made = time.perf_counter() - start, last
            start = time.perf_counter()
            last = 0.0
            for _ in range(curves):
                call = time.perf_counter()
                q.plot.addCurveToPlot({"windowID": window, "plotID": plot, "xVariablePath": "time",
                                       "yVariablePath": "mass.x", "zVariablePath": ""})
                last = time.perf_counter() - call
            q.close()
            host.wait(timeout=60)
            return made, (time.perf_counter() - start, last)
        finally:
            if host.poll() is None:
                host.kill()
                host.wait()


def main():
    program = sys.argv[1]
    largest_windows = int(sys.argv[2]) if len(sys.argv) > 2 else 80
    largest_curves = int(sys.argv[3]) if len(sys.argv) > 3 else 400
    print("%8s %10s %8s %7s" % ("windows", "seconds", "last", "growth"))
    previous = None
    w = 10
    while w <= largest_windows:
        (seconds, last), _ = session(program, w, 0)
        print("%8d %10.2f %8.3f %7s" % (w, seconds, last, "x%.1f" % (seconds / previous) if previous else ""))
        previous = seconds
        w *= 2
    print("%8s %10s %8s %7s" % ("curves", "seconds", "last", "growth"))
    previous = None
    n = 50
    while n <= largest_curves:
        _, (seconds, last) = session(program, 1, n)
        print("%8d %10.2f %8.3f %7s" % (n, seconds, last, "x%.1f" % (seconds / previous) if previous else ""))
        previous = seconds
        n *= 2


if __name__ == "__main__":
    main()
