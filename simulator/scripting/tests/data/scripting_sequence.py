# A script's session with the scripting server and the editor behind it:
# the version, opening models, the model list and the active model,
# processing, logging, runs and steps, monitoring during a run, clearing
# runs, the log as a CSV file, saving and closing.
#
# Arguments: the server's HTTP port, the folder of the model files, the
# scripting output folder and the simulator library's file version. The
# editor's test starts and stops a run on request: this script writes
# "start-run N" or "stop-run N" and reads the answer from its input. Every
# failed check is written as a line starting with "FAIL"; the last line is
# "done".
import csv
import math
import os
import sys
import time
import xmlrpc.client

from scripting_checks import check, fault, finish

port, models, store, version = sys.argv[1:5]
proxy = xmlrpc.client.ServerProxy("http://127.0.0.1:%s/RPC2" % port)
qorm = proxy.qorm
info_lengths = set()


def editor(request):
    print(request, flush=True)
    return sys.stdin.readline().strip()


def values(entries):
    return {entry["name"]: entry["values"] for entry in entries}


def check_report(report, result, what):
    check(sorted(report) == ["errors", "info", "result", "warnings"], what + ": members " + repr(sorted(report)))
    check(report["result"] == result, what + ": result %r" % report["result"])
    info = report["info"]
    keys = [entry["key"] for entry in info]
    seconds = float(info[0]["value"])
    expected = ["Total simulation time", "Number of Model Calculations", "Number of Output Points"]
    if seconds > 0.001:
        expected.append("Average Steps per Second")
    check(keys == expected, what + ": info %r after %r s" % (keys, seconds))
    check(all(int(entry["value"]) >= 0 for entry in info[1:]), what + ": counts %r" % info)
    info_lengths.add(len(info))


# The version.
check(qorm.getVersion() == {"name": "Veltra", "version": version, "interfaceVersion": "1.0.5.0"},
      "getVersion %r" % qorm.getVersion())

# No model yet.
check(qorm.getModels() == [], "no models")
check(qorm.getActiveModel() == {"identifier": 0, "name": ""}, "no active model %r" % qorm.getActiveModel())
check(fault(qorm.model.process) == (1000, "No active model present"), "process without a model")

# Opening models: a missing file asks the editor nothing; a name without
# extension is found with ".vmx"; identifiers are one-based.
missing = models + "/missing.vmx"
check(fault(qorm.openModel, {"name": missing, "newinstance": True}) ==
      (1000, "File not found: " + missing.replace("/", "\\")), "missing file")
plant = qorm.openModel({"name": models + "/plant", "newinstance": True})["identifier"]
check(plant >= 1, "plant identifier %r" % plant)
check(qorm.getActiveModel() == {"identifier": plant, "name": "plant.vmx"}, "active plant")
slow = qorm.openModel({"name": models + "/slow.vmx", "newinstance": True})["identifier"]
check(slow >= 1 and slow != plant, "slow identifier %r" % slow)
check(qorm.getModels() == [{"identifier": plant, "name": "plant.vmx"}, {"identifier": slow, "name": "slow.vmx"}],
      "models %r" % qorm.getModels())
check(qorm.getActiveModel()["identifier"] == slow, "the opened model is active")

# The active model.
check(qorm.setActiveModel({"identifier": plant}) is True, "set plant active")
check(fault(qorm.setActiveModel, {"identifier": 99}) == (1000, "Wrong identifier passed"), "unknown identifier")
check(qorm.getActiveModel() == {"identifier": plant, "name": "plant.vmx"}, "plant stays active")

# Processing: the editor's results, warnings and errors.
check(qorm.model.process() == {"results": [{"key": "Processed", "value": "plant.vmx"}],
                               "warnings": ["Unused parameter b"], "errors": ["Algebraic loop in block c"]},
      "process %r" % qorm.model.process())

# Logging: a scalar and a matrix, answered per element.
check(qorm.simulator.setLogVariables({"variables": ["y", "K"]}) is True, "log y and K")
refused = fault(qorm.simulator.setLogVariables, {"variables": ["nothing"]})
check(refused is not None and refused[0] == 1000 and "nothing" in refused[1], "unknown log variable %r" % (refused,))
# The log's own order: a matrix column by column.
elements = ["y", "K[1,1]", "K[2,1]", "K[1,2]", "K[2,2]"]
# Nothing recorded yet: the file holds the header line alone; named
# entries without values are refused.
check(qorm.simulator.writeLogToCsv({"name": "empty.csv", "variables": [], "overwrite": True}) is True, "empty log")
empty = os.path.join(store, "empty.csv")
check(os.path.exists(empty), "the empty log's file is written")
if os.path.exists(empty):
    with open(empty, newline="") as f:
        rows = list(csv.reader(f))
    check(rows == [elements], "empty log's rows %r" % rows)
check(fault(qorm.simulator.writeLogToCsv, {"name": "named.csv", "variables": ["y"], "overwrite": True}) ==
      (1000, "No registered log variables found."), "named entries without values")

# A run that stops at 0.02 (before its end): result 0, with the warnings the
# model logged, a repeated one once.
report = qorm.simulator.run({"continueSimulation": False})
check_report(report, 0, "stopped run")
check(report["warnings"] == ["Step size limited", "Output thinned"], "warnings %r" % report["warnings"])
check(report["errors"] == [], "errors %r" % report["errors"])
log = qorm.simulator.getLogValues({"variables": []})
check([entry["name"] for entry in log] == elements, "log names %r" % [entry["name"] for entry in log])
first = values(log)
check(first["y"][0] == 1.0 and abs(first["y"][-1] - math.exp(-0.5 * 0.02)) < 1e-9, "y %r" % first["y"])
check(first["K[1,1]"] == first["y"], "K[1,1] follows x")
# A matrix asked for by its name: row by row.
check([entry["name"] for entry in qorm.simulator.getLogValues({"variables": ["K"]})] ==
      ["K[1,1]", "K[1,2]", "K[2,1]", "K[2,2]"], "K's elements")
check(all(first[name] == [value] * len(first["y"]) for name, value in (("K[1,2]", 2.0), ("K[2,1]", 3.0), ("K[2,2]", 4.0))),
      "K's constant elements %r" % first)

# Going on: the values follow the old ones and the run reaches its end.
report = qorm.simulator.run({"continueSimulation": True})
check_report(report, 1, "continued run")
second = values(qorm.simulator.getLogValues({"variables": ["y"]}))["y"]
check(second[:len(first["y"])] == first["y"] and len(second) > len(first["y"]), "continued y %r" % second)
check(abs(second[-1] - math.exp(-0.5 * 0.05)) < 1e-9, "y at the end %r" % second[-1])

# Starting anew empties the log first.
report = qorm.simulator.run({"continueSimulation": False})
check_report(report, 1, "new run")
third = values(qorm.simulator.getLogValues({"variables": ["y", "K[2,1]"]}))
check(sorted(third) == ["K[2,1]", "y"], "requested names %r" % sorted(third))
check(third["y"][0] == 1.0 and len(third["y"]) <= len(second), "new y %r" % third["y"])
check(abs(third["y"][-1] - second[-1]) < 1e-12, "new run ends where the continued one did")

# The log as a CSV file in the output folder.
check(qorm.simulator.writeLogToCsv({"name": "log.csv", "variables": [], "overwrite": False}) is True, "write log")
path = os.path.join(store, "log.csv")
with open(path, newline="") as f:
    rows = list(csv.reader(f))
check(rows[0] == elements, "csv header %r" % rows[0])
columns = list(zip(*[[float(cell) for cell in row] for row in rows[1:]]))
# Fifteen significant digits.
check(len(columns) == 5 and len(columns[0]) == len(third["y"]) and
      all(math.isclose(a, b, rel_tol=1e-14) for a, b in zip(columns[0], third["y"])), "csv y column %r" % (columns[:1],))
check(list(columns[2]) == [3.0] * len(third["y"]), "csv K[2,1] column %r" % (columns[2:3],))
with open(path, "rb") as f:
    before = f.read()
refused = fault(qorm.simulator.writeLogToCsv, {"name": "log.csv", "variables": [], "overwrite": False})
check(refused is not None and "already exists" in refused[1], "existing file %r" % (refused,))
with open(path, "rb") as f:
    check(f.read() == before, "the existing file is unchanged")
check(qorm.simulator.writeLogToCsv({"name": "log.csv", "variables": ["y"], "overwrite": True}) is True, "overwrite")
with open(path, newline="") as f:
    check(next(csv.reader(f)) == ["y"], "overwritten file")
outside = os.path.join(os.path.dirname(os.path.abspath(store)), "outside.csv")
for name in ("../x.csv", outside):
    check(fault(qorm.simulator.writeLogToCsv, {"name": name, "variables": [], "overwrite": True}) ==
          (1000, "The name lies outside the scripting output folder"), "outside name " + name)
check(not os.path.exists(os.path.join(store, "..", "x.csv")) and not os.path.exists(outside), "nothing written outside")

# A single step answers the same report, its warnings emptied. From the
# finished run it begins a fresh one, whose first point is the step, and
# leaves it stopped after the step: result 0, as for a run not stopped by a
# request.
report = qorm.simulator.singleStep()
check_report(report, 0, "single step")
check(report["warnings"] == [] and report["errors"] == [], "step messages %r" % report)

# Clearing runs.
for clear in (0, 1, 2):
    check(qorm.simulator.clearRun({"clear": clear}) is True, "clearRun %d" % clear)
check(fault(qorm.simulator.clearRun, {"clear": 3}) == (1000, "Cannot clear result, or unknown option passed"),
      "clearRun 3")

# A longer run: four statistics.
check(qorm.setActiveModel({"identifier": slow}) is True, "set slow active")
report = qorm.simulator.run({"continueSimulation": False})
check_report(report, 1, "slow run")
check(len(report["info"]) == 4, "slow run info %r" % report["info"])
check(info_lengths == {3, 4}, "info lengths %r" % info_lengths)

# Monitoring while the editor's user runs a model.
endless = qorm.openModel({"name": models + "/endless.vmx", "newinstance": True})["identifier"]
check(qorm.simulator.setMonitorVariables({"variables": ["x"], "add": False}) is True, "monitor x")
check(editor("start-run %d" % endless) == "running", "the run started")
earlier = qorm.simulator.getMonitorValues({"variables": []})
check([entry["name"] for entry in earlier] == ["x"] and len(earlier[0]["values"]) == 1, "monitored %r" % earlier)
check(qorm.simulator.setMonitorVariables({"variables": ["y"], "add": True}) is True, "monitor y as well")
deadline = time.time() + 20
later = earlier
while later[0]["values"] == earlier[0]["values"] and time.time() < deadline:
    time.sleep(0.02)
    later = qorm.simulator.getMonitorValues({"variables": ["x", "y"]})
check([entry["name"] for entry in later] == ["x", "y"], "monitored names %r" % later)
check(later[0]["values"][0] < earlier[0]["values"][0], "x moves on during the run: %r %r" % (earlier, later))
check(qorm.simulator.clearRun({"clear": 0}) is True, "clearRun during the run")
check(editor("stop-run %d" % endless) == "stopped 1", "the run stopped")

# Replacing the active model, saving and closing: the last model of the
# editor becomes active.
replaced = qorm.openModel({"name": models + "/plant.vmx", "newinstance": False})["identifier"]
check(qorm.getModels() == [{"identifier": plant, "name": "plant.vmx"}, {"identifier": slow, "name": "slow.vmx"},
                           {"identifier": replaced, "name": "plant.vmx"}], "replaced %r" % qorm.getModels())
check(qorm.saveModel({"name": "out/saved.vmx"}) is True, "save")
check(qorm.closeModel({"closewindow": True}) is True, "close the model")
check(qorm.getActiveModel() == {"identifier": slow, "name": "slow.vmx"}, "after close %r" % qorm.getActiveModel())

# Closing: the editor's fault reaches the client.
refused = fault(qorm.close)
check(refused is not None and "A run is busy" in refused[1], "close %r" % (refused,))

finish()
