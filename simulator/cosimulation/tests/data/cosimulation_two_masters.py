"""Two masters on one server, and a master that drops its connection in the
middle of a step. The server runs one method at a time, so both masters'
steps to the same time end there whichever runs first; a step whose client
has gone still runs to its time, and the next master finds the run there,
on the closed form y = e^(k t) of the plant (k = -0.001). Prints nothing and
exits 0 when all is well.

Arguments: port.
"""
import math
import socket
import sys
import threading
import xmlrpc.client

port = int(sys.argv[1])
URL = "http://127.0.0.1:%d/" % port
K = -0.001
problems = []


def check(condition, what):
    if not condition:
        problems.append(what)


def step_call(output_time):
    return {"singleStep": False, "outputTime": output_time,
            "inputs": [{"name": "u", "size": [1], "value": [0.25]}], "events": []}


def check_step(who, answer, output_time):
    if not isinstance(answer, dict):
        check(False, "%s: the step to %g answered %r" % (who, output_time, answer))
        return
    y = {entry["name"]: entry["value"][0] for entry in answer["outputs"]}["y"]
    check(answer["result"] == 0 and answer["time"] == output_time, "%s: the step to %g: %r" % (who, output_time, answer))
    check(abs(y - math.exp(K * output_time)) <= 1e-9, "%s: y at %g: %r" % (who, output_time, y))


first = xmlrpc.client.ServerProxy(URL).quorvex
check(first.initialize() is True, "initialize")
check(first.load({"properties": [{"key": "name", "value": "models/plant.vmx"}]}) is True, "load")
check(first.setParameters({"parameters": [{"name": "plant.k", "size": [1], "value": [K]}]}) is True, "setParameters")
check(first.start({"startTime": 0.0, "finishTime": 100000.0}) is True, "start")
check_step("first", first.step(step_call(1.0)), 1.0)

# Both masters step to the same time at once, each on its own connection.
answers = {}


def master(name):
    proxy = xmlrpc.client.ServerProxy(URL).quorvex
    try:
        answers[name] = proxy.step(step_call(500.0))
        answers[name + " status"] = proxy.getStatus()
    except Exception as error:  # a fault or a refused connection
        answers[name] = repr(error)


threads = [threading.Thread(target=master, args=(name,)) for name in ("first", "second")]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
for name in ("first", "second"):
    check_step(name, answers.get(name), 500.0)
    check(answers.get(name + " status") == {"status": 2}, "%s: status %r" % (name, answers.get(name + " status")))

# A master sends a step and goes before the answer comes.
body = xmlrpc.client.dumps((step_call(1000.0),), "quorvex.step").encode()
dropped = socket.create_connection(("127.0.0.1", port))
dropped.sendall(b"POST /RPC2 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\nContent-Length: %d\r\n\r\n"
                % len(body) + body)
dropped.close()
# Whether this step or the dropped one runs first, the run ends at 1000.
later = xmlrpc.client.ServerProxy(URL).quorvex
check_step("after the drop", later.step(step_call(1000.0)), 1000.0)
check_step("after the drop", later.step(step_call(1000.5)), 1000.5)
check(later.stop() is True, "stop")
check(later.terminate() is True, "terminate")

for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
