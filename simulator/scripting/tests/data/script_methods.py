"""A script that calls the settings, memory, code-generation and plot methods
over HTTP against a model with two plot windows (a graph plot in the first,
a Bode plot in the second) and checks the answers. Prints what went wrong
and exits 1, else prints nothing.

Arguments: port, the ids of the graph plot and of the Bode plot.
"""
import sys
import xmlrpc.client

port, graph, bode = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
q = xmlrpc.client.ServerProxy("http://127.0.0.1:%s/" % port).qorm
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


settings = q.querySettings({"keys": ["model.simulator.starttime"]})
check(len(settings) == 1 and settings[0]["key"] == "model.simulator.starttime" and settings[0]["type"] == "double" and
      settings[0]["properties"] == [{"key": "lowerbound", "value": "0.0"}], "querySettings %r" % settings)
check(len(q.querySettings({"keys": []})) > 5, "every setting")
check(q.setSettings({"settings": [{"key": "model.simulator.starttime", "value": "0.125"}]}) is True, "setSettings")
check(float(q.querySettings({"keys": ["model.simulator.starttime"]})[0]["value"]) == 0.125, "the setting changed")
check(fault_of(q.setSettings, {"settings": [{"key": "model.starttime", "value": "1"}]}) ==
      (1000, "Internal error: Could not set setting: 1"), "a key without its group")

memory = q.util.getMemoryUsage()
check(memory["success"] is True and memory["WorkingSetMemory"] > 0 and
      memory["PeakWorkingSetMemory"] >= memory["WorkingSetMemory"] and memory["AvailablePhysicalMemory"] > 0,
      "memory %r" % memory)
check(q.util.setWindowSize({"left": 1, "top": 2, "right": 3, "bottom": 4}) is True, "setWindowSize")
check(q.model.setImplementations([]) is True, "setImplementations")
check(q.model.changeImplementations({"implementations": [{"name": "plant.motor", "implementation": "real"}],
                                     "processModel": False}) is True, "changeImplementations")

check(fault_of(q.simulator.getCCodeTargets) == (1000, "Error: Unable to read targets from file"), "no targets file")
check(fault_of(q.simulator.generateCCode, {"targetName": "none", "submodelName": "", "outputDirectory": "code",
                                           "templateDirectory": ""}) ==
      (1000, "Internal error: cannot read targets.ini file."), "a generation without targets")
check(fault_of(q.simulator.generateMatlabCode, {"targetName": "none", "submodelName": "", "outputDirectory": "../x",
                                                "templateDirectory": ""}) ==
      (1000, "The name lies outside the scripting output folder"), "an output folder outside")

windows = q.plot.getPlotWindows()
check([w["windowID"] for w in windows] == [1, 2] and not any(w["isHidden"] for w in windows), "windows %r" % windows)
check([p["plotID"] for p in q.plot.getPlotsFromWindow({"windowID": 2})] == [bode], "the second window's plots")
curve = {"windowID": 1, "plotID": graph, "xVariablePath": "t", "yVariablePath": "y", "zVariablePath": ""}
check(q.plot.addCurveToPlot(curve) == 0, "the first curve")
check(q.plot.addCurveToPlot(curve) == 1, "the second curve")
curves = q.plot.getCurvesFromPlot({"windowID": 1, "plotID": graph})
check([c["curveID"] for c in curves] == [0, 1] and curves[0]["zPath"] == "Not supported" and
      curves[0]["xPath"] == "t" and curves[0]["yPath"] == "y", "curves %r" % curves)
check(fault_of(q.plot.getCurvesFromPlot, {"windowID": 2, "plotID": bode}) ==
      (1000, "Internal Error: Could not convert plot to graphPlot."), "curves of the Bode plot")
check(q.plot.hideCurve({"windowID": 1, "plotID": graph, "curveID": 1, "isHidden": True}) is True, "hideCurve")
check(q.plot.getCurvesFromPlot({"windowID": 1, "plotID": graph})[1]["isHidden"] is True, "the hidden curve")
check(q.plot.removeCurveFromPlot({"windowID": 1, "plotID": graph, "curveID": 0}) is True, "removeCurveFromPlot")
added = q.plot.addPlotToWindow({"windowID": 2, "plotName": "Speeds"})
plots = q.plot.getPlotsFromWindow({"windowID": 2})
check([p["plotID"] for p in plots] == [bode, added] and plots[1]["plotName"] == "Speeds", "the new plot %r" % plots)
check(q.plot.hidePlot({"windowID": 2, "plotID": bode, "isHidden": True}) is True, "hidePlot")
check(q.plot.getPlotsFromWindow({"windowID": 2})[0]["isHidden"] is True, "the hidden plot")
check(q.plot.removePlotFromWindow({"windowID": 2, "plotID": bode}) is True, "removePlotFromWindow")
check(q.plot.removePlotFromWindow({"windowID": 2, "plotID": added}) is True, "the last plot stays")
check([p["plotID"] for p in q.plot.getPlotsFromWindow({"windowID": 2})] == [added], "one plot left")
check(q.plot.hidePlotWindow({"windowID": 2, "isHidden": True}) is True, "hidePlotWindow")
check(q.plot.removePlotWindow({"windowID": 1}) is True, "window 1 stays")
check([w["windowID"] for w in q.plot.getPlotWindows()] == [1, 2], "both windows stay")
check(fault_of(q.plot.savePlotAsBitmap, {"fileName": "../x.png", "windowID": 1, "plotID": -1}) ==
      (1000, "The name lies outside the scripting output folder"), "a picture outside")
check(fault_of(q.plot.savePlotAsBitmap, {"fileName": "x.svg", "windowID": 1, "plotID": -1})[1].startswith(
      "Internal Error: Entered a file format that is not supported."), "a picture format")

for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
