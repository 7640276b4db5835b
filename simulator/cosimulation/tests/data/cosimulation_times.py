"""Start and finish times a master sends that are no finite numbers: each
start is refused with a fault that names the time, the model's run times stay
as they were, and a start with sound times then runs the plant on its closed
form y = e^(k t) (k = -0.5). Prints nothing and exits 0 when all is well.

Arguments: port.
"""
import math
import sys
import xmlrpc.client

server = xmlrpc.client.ServerProxy("http://127.0.0.1:%s/" % sys.argv[1])
q = server.quorvex
problems = []


def check(condition, what):
    if not condition:
        problems.append(what)


def fault_of(call, *args):
    try:
        call(*args)
    except xmlrpc.client.Fault as fault:
        return fault.faultCode, fault.faultString
    return None


def run_times():
    settings = {entry["key"]: entry["value"] for entry in q.querySettings([])}
    return settings.get("model.simulator.starttime"), settings.get("model.simulator.finishtime")


check(q.initialize() is True, "initialize")
check(q.load({"properties": [{"key": "name", "value": "models/plant.vmx"}]}) is True, "load")
check(run_times() == ("0", "1"), "the run times at first: %r" % (run_times(),))
refused = [
    (math.nan, 1.0, "The start time nan is not a finite number."),
    (-math.inf, 1.0, "The start time -inf is not a finite number."),
    (0.0, math.nan, "The finish time nan is not a finite number."),
    (0.0, math.inf, "The finish time inf is not a finite number."),
    (math.nan, math.nan, "The start time nan is not a finite number."),
]
for start, finish, text in refused:
    answer = fault_of(q.start, {"startTime": start, "finishTime": finish})
    check(answer == (1000, text), "start %r, finish %r: %r" % (start, finish, answer))
    check(run_times() == ("0", "1"), "the run times after start %r, finish %r: %r" % (start, finish, run_times()))
    check(q.getStatus() == {"status": 0}, "the status after start %r, finish %r: %r" % (start, finish, q.getStatus()))
check(q.start({"startTime": 0.0, "finishTime": 2.0}) is True, "start")
answer = q.step({"singleStep": False, "outputTime": 0.5, "inputs": [], "events": []})
y = {entry["name"]: entry["value"][0] for entry in answer["outputs"]}["y"]
check(answer["result"] == 0 and answer["time"] == 0.5, "the step: %r" % (answer,))
check(abs(y - math.exp(-0.25)) <= 1e-9, "y at 0.5: %r" % (y,))
check(q.stop() is True, "stop")
check(q.terminate() is True, "terminate")

for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
