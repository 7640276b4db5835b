"""Values a master sends that are no finite numbers: a NaN or infinite
input, an output time that is not finite and a NaN or infinite parameter
are refused with a fault before the run is touched (an infinite input
ended the run as "Use of uninitialized variable"), and the run goes on
from where it was, on the closed form y = e^(k t) of the plant (k = -0.5).
Prints nothing and exits 0 when all is well.

Arguments: port.
"""
import math
import sys
import xmlrpc.client

server = xmlrpc.client.ServerProxy("http://127.0.0.1:%s/" % sys.argv[1])
q = server.quorvex
problems = []
K = -0.5


def check(condition, what):
    if not condition:
        problems.append(what)


def fault_of(call, *args):
    try:
        call(*args)
    except xmlrpc.client.Fault as fault:
        return fault.faultCode, fault.faultString
    return None


def step_call(output_time, u):
    return {"singleStep": False, "outputTime": output_time,
            "inputs": [{"name": "u", "size": [1], "value": [u]}], "events": []}


def step_answer(output_time):
    answer = q.step(step_call(output_time, 0.25))
    y = {entry["name"]: entry["value"][0] for entry in answer["outputs"]}["y"]
    check(answer["result"] == 0 and answer["time"] == output_time, "the step to %g: %r" % (output_time, answer))
    check(abs(y - math.exp(K * output_time)) <= 1e-9, "y at %g: %r" % (output_time, y))


check(q.initialize() is True, "initialize")
check(q.load({"properties": [{"key": "name", "value": "models/plant.vmx"}]}) is True, "load")
check(q.start({"startTime": 0.0, "finishTime": 1.0}) is True, "start")
step_answer(0.1)

refused = [
    ("a NaN input", step_call(0.2, math.nan), (1000, "Cannot read variable from xml: u")),
    ("an infinite input", step_call(0.2, math.inf), (1000, "Cannot read variable from xml: u")),
    ("a negative infinite input", step_call(0.2, -math.inf), (1000, "Cannot read variable from xml: u")),
    ("an infinite output time", step_call(math.inf, 0.25), (1000, "The output time inf is not a finite number.")),
    ("a negative infinite output time", step_call(-math.inf, 0.25),
     (1000, "The output time -inf is not a finite number.")),
    ("a NaN output time", step_call(math.nan, 0.25), (1000, "The output time nan is not a finite number.")),
]
for what, call, expected in refused:
    check(fault_of(q.step, call) == expected, "%s: %r" % (what, fault_of(q.step, call)))
    check(q.getStatus() == {"status": 2}, "the run after %s: %r" % (what, q.getStatus()))
# The refused input kept the value the input had.
check(q.getVariables(["u"])["variables"][0]["value"] == [0.25], "u after the refused input")
step_answer(0.2)

for value in (math.nan, -math.inf):
    check(fault_of(q.setParameters, {"parameters": [{"name": "plant.k", "size": [1], "value": [value]}]}) ==
          (1000, "Parameter value could not be set for parameter: plant.k"), "a parameter of %r" % value)
    check(q.getParameters(["plant.k"])["parameters"][0]["value"] == [K], "plant.k after %r" % value)
step_answer(0.3)
check(q.stop() is True, "stop")
check(q.terminate() is True, "terminate")

for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
