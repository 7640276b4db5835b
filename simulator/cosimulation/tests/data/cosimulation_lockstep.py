"""A lock-step co-simulation of a first-order lag against its closed form.

The plant runs x' = k x + u (the test gives the input its weight 1), y = x,
from x(0) = 1. The master sets k = -1 and holds u constant over each step,
so the exact answer after a step of length h from x0 is
x0 e^(k h) + (u / -k) (1 - e^(k h)); numpy computes it for the whole run.
Two runs: steps of constant length ending on the finish time 1, then a
second run from the start with steps of varying length ending on a finish
time that lies between the integration grid's points, and a third run
that starts before 0 and steps through negative times (an output time of 0
being the call's own signal, the steps pass it over). Each step answers
the time asked for, result 0 until the last, which reaches the finish and
answers 1. Then single steps, one integration step each. Prints nothing
and exits 0 when all is well.

Arguments: port.
"""
import sys
import xmlrpc.client

import numpy as np

server = xmlrpc.client.ServerProxy("http://127.0.0.1:%s/" % sys.argv[1])
q = server.quorvex
problems = []
K = -1.0
TOLERANCE = 1e-8  # RK4 with step 0.01 is within 1e-10 of the exact lag


def check(condition, what):
    if not condition:
        problems.append(what)


def exact(times, inputs, start=0.0):
    """The lag's value after each step, u held over the step that it starts."""
    steps = np.diff(np.concatenate(([start], times)))
    decay = np.exp(K * steps)
    x, values = 1.0, []
    for d, u in zip(decay, inputs):
        x = x * d + (u / -K) * (1.0 - d)
        values.append(x)
    return np.array(values)


def run(label, finish, times, inputs, start=0.0):
    check(q.start({"startTime": start, "finishTime": finish}) is True, "%s: start" % label)
    reached, results, outputs = [], [], []
    for t, u in zip(times, inputs):
        answer = q.step({"singleStep": False, "outputTime": float(t),
                         "inputs": [{"name": "u", "size": [1], "value": [float(u)]}], "events": []})
        reached.append(answer["time"])
        results.append(answer["result"])
        outputs.append({entry["name"]: entry["value"][0] for entry in answer["outputs"]}["y"])
    reached, outputs = np.array(reached), np.array(outputs)
    check(len(results) == len(times), "%s: %d steps answered of %d" % (label, len(results), len(times)))
    check(np.allclose(reached, times, rtol=0.0, atol=1e-12), "%s: times reached %r" % (label, list(reached)))
    check(reached[-1] == finish, "%s: the last step ends at %r, not on the finish %r" % (label, reached[-1], finish))
    check(results == [0] * (len(times) - 1) + [1], "%s: results %r" % (label, results))
    error = np.max(np.abs(outputs - exact(np.array(times), np.array(inputs), start)))
    check(error <= TOLERANCE, "%s: largest error %.3g against the closed form" % (label, error))
    check(q.getStatus() == {"status": 3}, "%s: status after the last step %r" % (label, q.getStatus()))
    # A further step finds the run finished, at the finish time.
    again = q.step({"singleStep": False, "outputTime": finish, "inputs": [], "events": []})
    check(again["result"] == 1 and again["time"] == finish, "%s: a step after the finish %r" % (label, again))
    check(q.stop() is True, "%s: stop" % label)


check(q.initialize() is True, "initialize")
check(q.load({"properties": [{"key": "name", "value": "models/plant.vmx"}]}) is True, "load")
check(q.setParameters({"parameters": [{"name": "plant.k", "size": [1], "value": [K]}]}) is True, "setParameters")

constant = np.linspace(0.1, 1.0, 10)
run("constant steps", 1.0, constant, 0.5 + 0.4 * np.sin(constant * 7.0))
varying = np.array([0.013, 0.05, 0.137, 0.2, 0.2501, 0.31, 0.377, 0.4, 0.45, 0.5, 0.55])
run("varying steps", 0.55, varying, np.linspace(2.0, -1.0, len(varying)))
negative = np.array([-0.9, -0.75, -0.5, -0.313, -0.1, 0.05, 0.2, 0.35])
run("negative times", 0.35, negative, np.linspace(-1.0, 1.5, len(negative)), start=-1.0)

# Single steps take one integration step each (0.01); the first one begins
# the run at its start.
check(q.start({"startTime": 0.0, "finishTime": 1.0}) is True, "single steps: start")
answers = [q.step({"singleStep": True, "outputTime": 1.0,
                   "inputs": [{"name": "u", "size": [1], "value": [0.5]}], "events": []}) for _ in range(4)]
times = np.array([answer["time"] for answer in answers])
check(np.allclose(times, [0.0, 0.01, 0.02, 0.03], rtol=0.0, atol=1e-12), "single steps: times %r" % list(times))
check([answer["result"] for answer in answers] == [0] * 4, "single steps: results %r" % answers)
y = {entry["name"]: entry["value"][0] for entry in answers[-1]["outputs"]}["y"]
check(abs(y - exact(np.array([0.03]), np.array([0.5]))[0]) <= TOLERANCE, "single steps: y %r" % y)
check(q.stop() is True, "single steps: stop")
check(q.terminate() is True, "terminate")

for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
