#!/usr/bin/env python3
"""Saves of veltra-host that fail part way, as a script meets them: the disk
fills while a file is written (the host's file-size limit is lowered, so a
write past it fails), and the host is killed in the middle of a save (the
same limit with its signal left to end the program). Each of the host's
writers (the CSV log, the plot picture, the saved model) must answer a fault
or false, leave the file that was there whole and leave no temporary file
beside it; a killed save leaves the old file whole and a later host saves
over it. Saves that succeed keep the mode of the file they replace.

    script_saves.py VELTRA_HOST OUTPUT_DIR
"""

import os
import resource
import shutil
import signal
import subprocess
import sys
import xmlrpc.client

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "examples", "scripting"))
from oscillator_story import proxy  # noqa: E402

OSCILLATOR = os.path.join(ROOT, "examples", "oscillator", "oscillator.vmx")
OLD = b"the file as it was before the save\n"
# Smaller than each file the writers make, larger than what the host writes
# for itself meanwhile.
LIMIT = 1000


class Host:
    """A veltra-host serving the oscillator, with a plot of x over time
    drawn after a run, so that every writer has something to write."""

    def __init__(self, program, output, keep_signal=False):
        def prepare():
            resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
            if not keep_signal:
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)

        self.process = subprocess.Popen([program, "--port", "0", "--output", output, OSCILLATOR],
                                        stdout=subprocess.PIPE, text=True, preexec_fn=prepare)
        line = self.process.stdout.readline().strip()
        if not line.startswith("serving "):
            self.process.kill()
            raise RuntimeError("veltra-host did not start: %r" % line)
        self.q = proxy(line.split(" ", 1)[1]).qorm
        self.q.simulator.setLogVariables({"variables": ["time", "mass.x"]})
        self.q.simulator.run({"continueSimulation": False})
        self.window = self.q.plot.addPlotWindow({"windowName": "x"})
        plot = self.q.plot.addPlotToWindow({"windowID": self.window, "plotName": "x"})
        self.q.plot.addCurveToPlot({"windowID": self.window, "plotID": plot, "xVariablePath": "time",
                                    "yVariablePath": "mass.x", "zVariablePath": ""})
        # The plot is drawn once before any limit: its first drawing starts
        # the drawing threads, whose runtime may write a small file of its own
        # (a file-size limit set later is meant for the saves alone).
        self.q.plot.savePlotAsBitmap({"fileName": "drawn.png", "windowID": self.window, "plotID": -1,
                                      "width": 40, "height": 30})
        os.remove(os.path.join(output, "drawn.png"))

    def limit_file_size(self, limit):
        resource.prlimit(self.process.pid, resource.RLIMIT_FSIZE, (limit, resource.RLIM_INFINITY))

    def writers(self):
        """(file name, the call that writes it) of each writer."""
        q = self.q
        return [
            ("log.csv", lambda: q.simulator.writeLogToCsv({"name": "log.csv", "variables": ["time", "mass.x"],
                                                           "overwrite": True})),
            ("plot.png", lambda: q.plot.savePlotAsBitmap({"fileName": "plot.png", "windowID": self.window,
                                                          "plotID": -1, "width": 400, "height": 300})),
            ("model.vmx", lambda: q.saveModel({"name": "model.vmx"})),
        ]

    def close(self):
        if self.process.poll() is None:
            try:
                self.q.close()
                self.process.wait(timeout=60)
            except (OSError, xmlrpc.client.Error, subprocess.TimeoutExpired):
                self.process.kill()
                self.process.wait()
        self.process.stdout.close()


def answer_of(call):
    try:
        return "answer", call()
    except xmlrpc.client.Fault as fault:
        return "fault", fault.faultString
    except (OSError, xmlrpc.client.ProtocolError) as error:
        return "no answer", str(error)


def fresh_folder(output):
    shutil.rmtree(output, ignore_errors=True)
    os.makedirs(output)
    for name in ("log.csv", "plot.png", "model.vmx"):
        with open(os.path.join(output, name), "wb") as f:
            f.write(OLD)
        os.chmod(os.path.join(output, name), 0o600)


def contents(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    program, output = sys.argv[1], os.path.abspath(sys.argv[2])
    failures = []

    def check(ok, what):
        print(("ok " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    # The disk fills during each save.
    fresh_folder(output)
    host = Host(program, output)
    try:
        host.limit_file_size(LIMIT)
        for name, call in host.writers():
            kind, said = answer_of(call)
            check(kind == "fault" or (kind, said) == ("answer", False),
                  "a %s cut short is answered with a fault or false: %s %r" % (name, kind, said))
            check(contents(os.path.join(output, name)) == OLD, "a %s cut short leaves the old file whole" % name)
        check(sorted(os.listdir(output)) == ["log.csv", "model.vmx", "plot.png"],
              "saves cut short leave nothing beside the files: %r" % sorted(os.listdir(output)))
        # The disk has room again: the same saves succeed and each file keeps
        # the mode of the one it replaced.
        host.limit_file_size(resource.RLIM_INFINITY)
        for name, call in host.writers():
            kind, said = answer_of(call)
            check(kind == "answer" and said is True, "a %s saved with room answers true: %s %r" % (name, kind, said))
            path = os.path.join(output, name)
            check(contents(path) != OLD, "the %s saved with room is the new one" % name)
            mode = os.stat(path).st_mode & 0o777
            check(mode == 0o600, "the %s saved over a private one stays private: %o" % (name, mode))
        check(sorted(os.listdir(output)) == ["log.csv", "model.vmx", "plot.png"],
              "saves that succeed leave nothing beside the files: %r" % sorted(os.listdir(output)))
    finally:
        host.close()

    # The host is killed in the middle of each save: the old file stays
    # whole, with a temporary file beside it at most, and a host started
    # anew saves over it.
    for index in range(3):
        fresh_folder(output)
        host = Host(program, output, keep_signal=True)
        name, call = host.writers()[index]
        try:
            host.limit_file_size(LIMIT)
            kind, said = answer_of(call)
            host.process.wait(timeout=60)
            check(host.process.returncode == -signal.SIGXFSZ,
                  "the host is killed in the middle of saving %s: status %r" % (name, host.process.returncode))
        finally:
            host.close()
        check(contents(os.path.join(output, name)) == OLD, "a %s whose save was killed is whole" % name)
        left = [n for n in os.listdir(output) if n not in ("log.csv", "model.vmx", "plot.png")]
        check(len(left) <= 1 and all(n.startswith(name) for n in left),
              "a killed save of %s leaves a temporary file beside it at most: %r" % (name, left))
        host = Host(program, output)
        try:
            kind, said = answer_of(host.writers()[index][1])
            check(kind == "answer" and said is True,
                  "a %s is saved again after a killed save: %s %r" % (name, kind, said))
            check(contents(os.path.join(output, name)) != OLD, "the %s saved again is the new one" % name)
        finally:
            host.close()

    print("%d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
