"""A co-simulation master: drives the plant model through the co-simulation
methods over HTTP and checks every answer. Prints nothing and exits 0 when
all is well; otherwise prints what went wrong.

Arguments: port, the server's store folder, the simulator's module version.
"""
import csv
import math
import os
import sys
import xmlrpc.client

port, store, module_version = sys.argv[1], sys.argv[2], sys.argv[3]
server = xmlrpc.client.ServerProxy("http://127.0.0.1:%s/" % port)
q = server.quorvex
problems = []


def check(condition, what):
    if not condition:
        problems.append(what)


def close(a, b, tolerance=1e-6):
    return abs(a - b) <= tolerance


def fault_of(call, *args):
    try:
        call(*args)
    except xmlrpc.client.Fault as fault:
        return fault.faultCode, fault.faultString
    return None


version = q.getVersion()
check(version == {"name": "Veltra", "version": module_version, "interfaceVersion": "3.0.3.0"}, "version %r" % version)
check(fault_of(q.step, {"singleStep": False, "outputTime": 0.1, "inputs": [], "events": []}) ==
      (1000, "Internal error: Simulation not yet initialized for Co-Simulation"), "step before initialize")
check(fault_of(q.saveRequired) is not None and fault_of(q.saveRequired)[0] == -20, "saveRequired %r" % (fault_of(q.saveRequired),))
check(q.initialize() is True, "initialize")
check(q.load({"properties": [{"key": "name", "value": "models/plant.vmx"}]}) is True, "load")

interface = q.queryInterface()
check(interface["sharedDesignParameters"] == [{"name": "plant.gain", "size": [1]}], "shared %r" % interface)
check(interface["inputs"] == [{"name": "u", "size": [1]}], "inputs %r" % interface)
check(interface["outputs"] == [{"name": "y", "size": [1]}, {"name": "w", "size": [1]}], "outputs %r" % interface)
check(interface["events"] == [{"name": "ev", "type": 1}], "events %r" % interface)
check(q.queryInterface() == interface, "a second interface query")

names = [entry["name"] for entry in q.queryVariables()]
check("x" in names and "u" in names and "y" in names and "plant.k" not in names, "variables %r" % names)
parameters = q.queryParameters()
check([entry["name"] for entry in parameters] == ["plant.k", "plant.gain"], "parameters %r" % parameters)
check(q.getParameters([]) == {"parameters": [{"name": "plant.k", "size": [1], "value": [-0.5]}]},
      "plain parameters %r" % q.getParameters([]))
check(q.getDesignParameters([]) == {"designParameters": [{"name": "plant.gain", "size": [1], "value": [2.0]}]},
      "design parameters")
check(q.setParameters({"parameters": [{"name": "plant.k", "size": [1], "value": [-1.0]}]}) is True, "setParameters")
check(q.getParameters(["plant.k"])["parameters"][0]["value"] == [-1.0], "the parameter was set")
check(fault_of(q.setParameters, {"parameters": [{"name": "plant.none", "size": [1], "value": [1.0]}]}) ==
      (1000, "Parameter could not be found: plant\\none"), "unknown parameter")
check(q.setSettings([{"key": "model.simulator.finishtime", "value": "0.5"}]) is True, "setSettings")
check(q.setLogVariables({"filePath": "cosim/log.csv", "variables": ["y", "u"], "overwrite": False}) is True,
      "setLogVariables")
log_path = os.path.join(store, "cosim", "log.csv")
check(os.path.exists(log_path) and os.path.getsize(log_path) == 0, "the log file exists and is empty")

check(fault_of(q.start, {"startTime": 0.5, "finishTime": 0.5}) ==
      (1000, "finish time should be bigger than start time"), "equal start and finish times")
check(q.start({"startTime": 0.0, "finishTime": 0.5}) is True, "start")


def step(output_time, u):
    return q.step({"singleStep": False, "outputTime": output_time,
                   "inputs": [{"name": "u", "size": [1], "value": [u]}], "events": []})


def outputs(answer):
    return {entry["name"]: entry["value"][0] for entry in answer["outputs"]}


for t in (0.1, 0.2):
    answer = step(t, 0.25)
    check(answer["result"] == 0 and close(answer["time"], t), "step to %g: %r" % (t, answer))
    values = outputs(answer)
    check(close(values["y"], math.exp(-answer["time"])) and close(values["w"], 0.5), "outputs at %g: %r" % (t, values))
    check(answer["events"] == [], "no event at %g" % t)

# The input rises above 0.5: the event halts the step where it begins.
answer = step(0.3, 1.0)
check(answer["result"] == 2 and answer["events"] == ["ev"], "the event: %r" % answer)
check(0.2 - 1e-9 <= answer["time"] < 0.3 and close(outputs(answer)["w"], 2.0), "the event's step %r" % answer)
answer = step(0.3, 0.0)
check(answer["result"] == 0 and close(answer["time"], 0.3) and answer["events"] == [], "after the event %r" % answer)

check(q.suspend() is True, "suspend")
check(fault_of(step, 0.4, 0.0) == (1000, "Simulation suspended, cannot take step now."), "step while suspended")
check(q.resume() is True, "resume")
answer = step(0.4, 0.0)
check(answer["result"] == 0 and close(answer["time"], 0.4), "after resume %r" % answer)
answer = step(0.8, 0.0)
check(answer["result"] == 1 and close(answer["time"], 0.5), "past the end %r" % answer)
check(close(outputs(answer)["y"], math.exp(-0.5)), "the end's output %r" % answer)
check(q.getStatus() == {"status": 3}, "finished status")

check(q.stop() is True, "stop")
with open(log_path, newline="") as handle:
    rows = list(csv.reader(handle))
check(rows and rows[0] == ["y", "u"], "the log's header %r" % rows[:1])
values = [(float(row[0]), float(row[1])) for row in rows[1:]]
check(len(values) > 10, "the log's rows %d" % len(values))
if values:
    check(close(values[0][0], 1.0) and close(values[-1][0], math.exp(-0.5)), "the logged y %r %r" % (values[0], values[-1]))
    check(any(close(u, 1.0) for _, u in values) and any(close(u, 0.25) for _, u in values), "the logged u")
check(q.terminate() is True, "terminate")

for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
