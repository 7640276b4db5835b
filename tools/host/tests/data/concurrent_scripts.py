#!/usr/bin/env python3
"""Several scripts at once against one veltra-host: runs, steps and stops
that cross between clients, each case checked by what a script then reads
(the run state, the logged points) rather than by time.

    concurrent_scripts.py VELTRA_HOST OUTPUT_DIR
"""

import os
import subprocess
import sys
import xmlrpc.client

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "examples", "scripting"))
from oscillator_story import proxy  # noqa: E402

OSCILLATOR = os.path.join(ROOT, "examples", "oscillator", "oscillator.vmx")
FINISH = "model.simulator.finishtime"


def logged_times(s):
    return {e["name"]: e["values"] for e in s.qorm.simulator.getLogValues({"variables": []})}.get("time", [])


def wait_until_idle(s):
    while s.qorm.simulator.isSimulating():
        pass


def wait_for_run_over(s, finish):
    """Until a started run has logged its point at the finish time and no
    longer runs (a start answers before its run has begun, so the run state
    alone does not tell that it is over)."""
    while True:
        times = logged_times(s)
        if times and abs(times[-1] - finish) < 1e-9 and not s.qorm.simulator.isSimulating():
            return


def set_finish(s, value):
    s.qorm.setSettings({"settings": [{"key": FINISH, "value": str(value)}]})


def run_after_unwaited_start(s, other):
    """One script starts a run and does not wait for its end; another then
    runs the model: its run answers at its own end, not at the first's."""
    set_finish(s, 10)
    s.qorm.simulator.start()
    wait_for_run_over(s, 10)
    set_finish(other, 400)
    answer = other.qorm.simulator.run({"continueSimulation": False})
    running = other.qorm.simulator.isSimulating()
    times = logged_times(other)
    set_finish(s, 10)
    return (answer["result"] == 1 and not running and times and abs(times[-1] - 400.0) < 1e-9,
            "result %r, running after the answer %r, last point %r" % (answer["result"], running,
                                                                      times[-1] if times else None))


def steps_answered_after_their_step(s, other):
    """Single steps from two scripts in turn: each answer comes once its step
    is done, so the log holds one point more after every answer."""
    s.qorm.simulator.singleStep()
    first = len(logged_times(s))
    late = []
    for i in range(1, 201):
        (s if i % 2 else other).qorm.simulator.singleStep()
        points = len(logged_times(other if i % 2 else s))
        if points != first + i:
            late.append((i, points - first))
    return not late, "steps answered before the log had their point: %r" % late[:5]


def step_while_another_runs(s, other):
    """A step asked while another script's run goes on is refused with a
    fault that says why: no step is taken then. The run is stopped after."""
    set_finish(s, 1e9)
    s.qorm.simulator.start()
    try:
        other.qorm.simulator.singleStep()
        said = None
    except xmlrpc.client.Fault as fault:
        said = fault.faultString
    running = other.qorm.simulator.isSimulating()
    s.qorm.simulator.stop()
    wait_until_idle(s)
    set_finish(s, 10)
    return (said == "Error performing a single step simulation: the model took no step: its run goes on, or it was "
            "busy" and running,
            "fault %r, running meanwhile %r" % (said, running))


def step_right_after_another_run(s, other):
    """One script's short run ends, and another script steps the model as
    soon as it sees the run over: the step's answer waits for the step, not
    for the end of the run before it (which may come after the step was
    asked). Each round logs the run's 11 points and the step's one."""
    set_finish(s, 1)
    # A stopped run left by the cases before is ended first, then the model
    # runs from its start to 1 s.
    for i in range(2):
        s.qorm.simulator.run({"continueSimulation": False})
    odd = []
    for i in range(30):
        s.qorm.simulator.start()
        wait_for_run_over(other, 1)
        other.qorm.simulator.singleStep()
        points = len(logged_times(s))
        if i and points != last + 11:
            odd.append((i, points - last))
        last = points
    set_finish(s, 10)
    return not odd, "rounds with another number of new points: %r" % odd[:5]


def run_right_after_another_start(s, other):
    """One script starts a run and another asks for a run at once, while the
    first may still be on its way to the model: the second's answer comes
    once every run it met has ended, so nothing is logged after it."""
    set_finish(s, 300)
    late = []
    for i in range(40):
        s.qorm.simulator.start()
        other.qorm.simulator.run({"continueSimulation": True})
        running = other.qorm.simulator.isSimulating()
        answered = len(logged_times(s))
        wait_until_idle(s)
        if running or len(logged_times(s)) != answered:
            late.append((i, running, len(logged_times(s)) - answered))
    set_finish(s, 10)
    return not late, "rounds answered before a run ended (round, running, points after): %r" % late[:5]


CASES = [
    ("a run after another script's unwaited start", run_after_unwaited_start),
    ("single steps from two scripts", steps_answered_after_their_step),
    ("a step while another script's run goes on", step_while_another_runs),
    ("a step right after another script's run ended", step_right_after_another_run),
    ("a run asked right after another script's start", run_right_after_another_start),
]


def main():
    output = os.path.abspath(sys.argv[2])
    os.makedirs(output, exist_ok=True)
    host = subprocess.Popen([sys.argv[1], "--port", "0", "--output", output, OSCILLATOR], stdout=subprocess.PIPE,
                            text=True)
    failed = 0
    try:
        line = host.stdout.readline().strip()
        if not line.startswith("serving "):
            print("FAIL: veltra-host did not start: %r" % line)
            return 1
        url = line.split(" ", 1)[1]
        s, other = proxy(url), proxy(url)
        s.qorm.simulator.setLogVariables({"variables": ["time", "mass.x"]})
        for what, case in CASES:
            try:
                good, said = case(s, other)
            except (xmlrpc.client.Error, OSError) as error:
                good, said = False, repr(error)
            print("%s: %s (%s)" % ("ok" if good else "FAILED", what, said))
            failed += 0 if good else 1
        s.qorm.close()
        code = host.wait(timeout=120)
        if code != 0:
            print("FAILED: the host ended with status %d" % code)
            failed += 1
    finally:
        if host.poll() is None:
            host.kill()
            host.wait()
    print("%d cases, %d failed" % (len(CASES), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
