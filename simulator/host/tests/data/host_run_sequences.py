#!/usr/bin/python3
"""Drives the simulator library through ctypes in the order a host calls it.

The damped oscillator x'' = -k x - c x', x(0) = 1, x'(0) = 0 is declared
through a model (states, rates and parameters by name), its equations pushed
as instructions, and its runs made with completion functions:

  start; stop mid-run and continue (resume); continue past the finish;
  clear during a run; two models at once; a start whose finish time is not
  after its start time.

Each run must call its completion function exactly once, answer the
expected success flag (SimulatorRunSucceeded) and, where it finished, give
the closed-form position within 1e-8.

  host_run_sequences.py <path of Dravik.so>
"""

import ctypes
import math
import os
import sys
import threading
import time

from host_environment import private_folders

TOLERANCE = 1e-8
WAIT_SECONDS = 60.0

# Run states of a model.
RUN_IDLE, RUN_RUNNING, RUN_STOPPED, RUN_FINISHED = 0, 1, 2, 3

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what, flush=True)


def exact_position(k, c, t):
    wd = math.sqrt(k - c * c / 4.0)
    return math.exp(-c * t / 2.0) * (math.cos(wd * t) + c / 2.0 / wd * math.sin(wd * t))


COMPLETION = ctypes.CFUNCTYPE(None)
DOUBLE_P = ctypes.POINTER(ctypes.c_double)


def bind(lib):
    def f(name, restype, *argtypes):
        fn = getattr(lib, name)
        fn.restype = restype
        fn.argtypes = list(argtypes)
        return fn

    i, d, w, p = ctypes.c_int, ctypes.c_double, ctypes.c_wchar_p, DOUBLE_P
    return {
        "CreateSimulator": f("CreateSimulator", i),
        "ClearSimulator": f("ClearSimulator", None, i),
        "ClearIntegrationMethodsWithSimulator": f("ClearIntegrationMethodsWithSimulator", None, i),
        "CreateRungeKutta4": f("CreateRungeKutta4", i, i),
        "SetIntegrationMethod": f("SetIntegrationMethod", None, i, i),
        "LoadRunSpecs": f("LoadRunSpecs", i, i, w),
        "GetInitialStates": f("GetInitialStates", p, i),
        "GetIndepStates": f("GetIndepStates", p, i),
        "GetIndepRates": f("GetIndepRates", p, i),
        "AddDynamicInstruction": f("AddDynamicInstruction", None, i, w, p, p, p, i),
        "GetSimulatorCurrentTime": f("GetSimulatorCurrentTime", d, i),
        "GetFinishTime": f("GetFinishTime", d, i),
        "SimulatorRunSucceeded": f("SimulatorRunSucceeded", i, i),
        "CreateModelWithSimulator": f("CreateModelWithSimulator", i, w, i),
        "ClearModel": f("ClearModel", None, i),
        "ModelAllocateStatesAndRates": f("ModelAllocateStatesAndRates", i, i, i, i, i, i),
        "AddVariable": f("AddVariable", p, i, w, ctypes.c_char, i, p, i, w, w),
        "StartSimulation": f("StartSimulation", None, i, COMPLETION),
        "ContinueSimulation": f("ContinueSimulation", None, i, COMPLETION),
        "StopSimulation": f("StopSimulation", i, i),
    }


class Oscillator:
    """A simulator and a model of the oscillator, as a host builds them."""

    def __init__(self, api, folder, name, k, c, finish, step, interval):
        self.api, self.k, self.c = api, k, c
        self.completions = 0
        self.event = threading.Event()
        self.lock = threading.Lock()
        # The library calls this on the model's thread.
        self.callback = COMPLETION(self._completed)
        self.sim = api["CreateSimulator"]()
        method = api["CreateRungeKutta4"](self.sim)
        api["SetIntegrationMethod"](self.sim, method)
        spec = os.path.join(folder, name + ".spc")
        with open(spec, "w", newline="") as out:
            # Method 2 (Runge-Kutta 4), the times, the step, an output point
            # every `interval`.
            out.write("a b c d e 2\r\nstart 0 finish %r\r\n#Tstep %r\r\n#Tcomint 1 %r\r\n" % (finish, step, interval))
        check(api["LoadRunSpecs"](self.sim, spec) == 1, name + ": run specification read")
        self.model = api["CreateModelWithSimulator"](name, self.sim)
        check(self.model >= 0, name + ": model created")
        check(api["ModelAllocateStatesAndRates"](self.model, 2, 0, 0, 0) == 1, name + ": states sized")
        declare = api["AddVariable"]
        # Host-owned values: kept alive with the object.
        self.values = (ctypes.c_double * 5)(k, c, 0.0, 0.0, 0.0)
        base = ctypes.addressof(self.values)
        k_p, c_p, kx, cv, total = (ctypes.cast(base + 8 * n, DOUBLE_P) for n in range(5))
        x = declare(self.model, "mass\\x", b"s", 0, None, 1, None, None)
        v = declare(self.model, "mass\\v", b"s", 0, None, 1, None, None)
        dx = declare(self.model, "mass\\dx", b"R", 0, None, 0, None, None)
        dv = declare(self.model, "mass\\dv", b"R", 0, None, 0, None, None)
        check(all(bool(p) for p in (x, v, dx, dv)), name + ": states and rates declared")
        check(bool(declare(self.model, "spring\\k", b"P", 0, k_p, 0, None, None)), name + ": k declared")
        check(bool(declare(self.model, "damper\\c", b"P", 0, c_p, 0, None, None)), name + ": c declared")
        push = api["AddDynamicInstruction"]
        push(self.sim, "mov", dx, v, None, 1)
        push(self.sim, "mul", kx, k_p, x, 2)
        push(self.sim, "mul", cv, c_p, v, 3)
        push(self.sim, "add", total, kx, cv, 4)
        push(self.sim, "inv", dv, total, None, 5)
        initial = api["GetInitialStates"](self.sim)
        initial[0], initial[1] = 1.0, 0.0
        self.x = x

    def _completed(self):
        with self.lock:
            self.completions += 1
        self.event.set()

    def time(self):
        return self.api["GetSimulatorCurrentTime"](self.sim)

    def error(self):
        return abs(self.x[0] - exact_position(self.k, self.c, self.time()))

    def succeeded(self):
        return self.api["SimulatorRunSucceeded"](self.sim)

    def request(self, name):
        self.event.clear()
        self.api[name](self.model, self.callback)

    def wait_end(self, what):
        """Waits for the run's completion; no second one follows."""
        if not self.event.wait(WAIT_SECONDS):
            check(False, what + ": the completion function was called")
            return
        time.sleep(0.2)
        with self.lock:
            check(self.completions == 1, what + ": one completion (%d)" % self.completions)
            self.completions = 0
        self.event.clear()

    def wait_time(self, t):
        end = time.monotonic() + WAIT_SECONDS
        while self.time() < t and time.monotonic() < end:
            time.sleep(0.001)

    def clear(self):
        if self.model >= 0:
            self.api["ClearModel"](self.model)
            self.model = -1
        if self.sim >= 0:
            self.api["ClearIntegrationMethodsWithSimulator"](self.sim)
            self.api["ClearSimulator"](self.sim)
            self.sim = -1


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    # The library's configuration and runtime folders are the test's own.
    folder = private_folders("host_run_sequences_")
    api = bind(ctypes.CDLL(sys.argv[1]))

    # Start, then continue past the finish by one run length.
    osc = Oscillator(api, folder, "plain", 4.0, 0.4, 10.0, 0.001, 0.1)
    osc.request("StartSimulation")
    osc.wait_end("start")
    check(osc.succeeded() == 1, "start: succeeded")
    check(abs(osc.time() - 10.0) < 1e-9, "start: at the finish (%r)" % osc.time())
    check(osc.error() < TOLERANCE, "start: closed form (%g)" % osc.error())
    osc.request("ContinueSimulation")
    osc.wait_end("continue")
    check(osc.succeeded() == 1, "continue: succeeded")
    check(abs(osc.time() - 20.0) < 1e-9, "continue: one run length further (%r)" % osc.time())
    check(osc.error() < TOLERANCE, "continue: closed form (%g)" % osc.error())
    check(api["GetFinishTime"](osc.sim) == 10.0, "continue: the finish time comes back")

    # Stop mid-run, resume to the finish (a stopped run continues where it
    # stopped).
    slow = Oscillator(api, folder, "slow", 4.0, 0.4, 10.0, 1e-5, 0.01)
    slow.request("StartSimulation")
    slow.wait_time(0.5)
    stopped = api["StopSimulation"](slow.model)
    check(stopped == 1, "stop: a run was stopped")
    slow.wait_end("stop")
    check(0.5 <= slow.time() < 10.0, "stop: mid-run (%r)" % slow.time())
    check(slow.error() < TOLERANCE, "stop: closed form where it stopped (%g)" % slow.error())
    slow.request("ContinueSimulation")
    slow.wait_end("resume")
    check(slow.succeeded() == 1, "resume: succeeded")
    # A fixed-step run ends on the first step point at or past its finish;
    # a million steps of 1e-5 sum to a little less than 10.
    check(10.0 - 1e-9 <= slow.time() < 10.0 + 1e-5, "resume: at the finish (%r)" % slow.time())
    check(slow.error() < TOLERANCE, "resume: closed form (%g)" % slow.error())

    # Clear during a run: the run ends once, before ClearModel returns.
    slow.request("StartSimulation")
    slow.wait_time(0.5)
    api["ClearModel"](slow.model)
    slow.model = -1
    with slow.lock:
        check(slow.completions == 1, "clear: one completion before ClearModel returned (%d)" % slow.completions)
    time.sleep(0.2)
    with slow.lock:
        check(slow.completions == 1, "clear: no further completion (%d)" % slow.completions)
    slow.clear()

    # Two models at once give the numbers of their own closed forms.
    first = Oscillator(api, folder, "first", 4.0, 0.4, 10.0, 0.001, 0.1)
    second = Oscillator(api, folder, "second", 9.0, 0.2, 10.0, 0.001, 0.1)
    first.request("StartSimulation")
    second.request("StartSimulation")
    for one, name in ((first, "first"), (second, "second")):
        one.wait_end(name)
        check(one.succeeded() == 1, name + ": succeeded")
        check(abs(one.time() - 10.0) < 1e-9, name + ": at the finish")
        check(one.error() < TOLERANCE, name + ": closed form (%g)" % one.error())
    first.clear()
    second.clear()

    # A finish time not after the start time: a failed end, once.
    bad = Oscillator(api, folder, "bad", 4.0, 0.4, 0.0, 0.001, 0.1)
    bad.request("StartSimulation")
    bad.wait_end("finish <= start")
    check(bad.succeeded() == 0, "finish <= start: not succeeded")
    check(bad.time() == 0.0, "finish <= start: no step taken")
    bad.clear()
    osc.clear()

    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("all run sequences passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
