#!/usr/bin/env python3
"""A script's calls against veltra-host that went wrong once, and the
answers they get: each case is a call and the text its fault must hold, or a
test of its answer, on the oscillator's model file (x'' = u - k x - c x',
k 4, c 0.4, from x = 1 at rest).

    script_faults.py VELTRA_HOST OUTPUT_DIR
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


LOOP_MODEL = """<?xml version="1.0" encoding="UTF-8"?>
<Document><Model><CompiledModel><Variables>
<IndependentStates><Variable><Name>x</Name></Variable><Variable><Name>w</Name></Variable></IndependentStates>
<IndependentRates><Variable><Name>dx</Name></Variable><Variable><Name>dw</Name></Variable></IndependentRates>
<AlgebraicLoopInputs><Variable><Name>z</Name></Variable></AlgebraicLoopInputs>
<AlgebraicLoopOutputs><Variable><Name>zo</Name></Variable></AlgebraicLoopOutputs>
<Initials><Variable><Name>x_initial</Name><Value>1</Value></Variable>
<Variable><Name>w_initial</Name><Value>0</Value></Variable><Variable><Name>z_initial</Name><Value>0</Value></Variable>
</Initials>
<Parameters><Variable><Name>u</Name><Value>0</Value></Variable><Variable><Name>half</Name><Value>0.5</Value></Variable>
</Parameters>
</Variables><ContinuousSystem><DynamicBlock>
mul U0 P1 A0
add a0 U0 P0
sub R0 A0 s0
sub R1 s0 s1
</DynamicBlock></ContinuousSystem></CompiledModel></Model></Document>
"""


MISSING_TABLE_MODEL = """<?xml version="1.0" encoding="UTF-8"?>
<Document><Model><CompiledModel><Variables>
<IndependentStates><Variable><Name>x</Name></Variable></IndependentStates>
<IndependentRates><Variable><Name>dx</Name></Variable></IndependentRates>
<Initials><Variable><Name>x_initial</Name><Value>1</Value></Variable></Initials>
</Variables><ContinuousSystem><DynamicBlock>
tab R0 "nosuch.txt" s0
</DynamicBlock></ContinuousSystem></CompiledModel></Model></Document>
"""


def fault_of(call):
    try:
        return None, call()
    except xmlrpc.client.Fault as fault:
        return fault.faultString, None


def close_to(values, wanted, tolerance=1e-5):
    return len(values) == len(wanted) and all(abs(a - b) <= tolerance for a, b in zip(values, wanted))


def linear_system(A, B, C, D):
    """A test of a linearisation's answer: its four matrices, row by row."""
    wanted = {"A": A, "B": B, "C": C, "D": D}
    return lambda answer: all(close_to(answer.get(key, []), values) for key, values in wanted.items())


def main():
    output = os.path.abspath(sys.argv[2])
    os.makedirs(output, exist_ok=True)
    # A link in the output folder to a folder beside it.
    outside = output + "-outside"
    os.makedirs(outside, exist_ok=True)
    link = os.path.join(output, "outside")
    if not os.path.islink(link):
        os.symlink(outside, link)
    not_xml = os.path.join(output, "notxml.vmx")
    with open(not_xml, "w") as f:
        f.write("this is no XML <")
    host = subprocess.Popen([sys.argv[1], "--port", "0", "--output", output, OSCILLATOR], stdout=subprocess.PIPE,
                            text=True)
    failures = 0
    try:
        line = host.stdout.readline().strip()
        if not line.startswith("serving "):
            print("FAIL: veltra-host did not start: %r" % line)
            return 1
        q = proxy(line.split(" ", 1)[1]).qorm
        def run_with(key, value, step=False, start=False):
            """A run (a single step, a start and whether the model then
            runs) under one changed setting, which is put back after."""
            before = q.querySettings({"keys": [key]})[0]["value"]
            q.setSettings({"settings": [{"key": key, "value": value}]})
            try:
                if start:
                    return q.simulator.start(), q.simulator.isSimulating()
                return q.simulator.singleStep() if step else q.simulator.run({"continueSimulation": False})
            finally:
                q.setSettings({"settings": [{"key": key, "value": before}]})

        def windows_after_replace():
            """The host's window count before a second model's plot windows
            are made and after that model is replaced; the replacement is
            closed again after."""
            def count():
                return q.util.getMemoryUsage()["USERObjects"]
            q.openModel({"name": OSCILLATOR, "newinstance": True})
            before = count()
            for name in ("one", "two"):
                q.plot.addPlotWindow({"windowName": name})
            q.openModel({"name": OSCILLATOR, "newinstance": False})
            after = count()
            q.closeModel({"closewindow": True})
            return before, after

        def saved_as(name):
            """The answer of a save of the active model under the name, and
            the files of the output folder that the save made."""
            before = set(os.listdir(output))
            for old in [entry for entry in before if entry.startswith("a&")]:
                os.remove(os.path.join(output, old))
                before.discard(old)
            answer = q.saveModel({"name": name})
            return answer, sorted(set(os.listdir(output)) - before)

        def linearised_loop_model():
            """The linearisation of a model with an algebraic loop, which is
            closed again after: x' = z - x, w' = x - w, and the loop z = z / 2
            + u, so z = 2 u."""
            name = os.path.join(output, "loop.vmx")
            with open(name, "w") as f:
                f.write(LOOP_MODEL)
            q.openModel({"name": name, "newinstance": True})
            try:
                return q.model.linearizeModel({"u": ["u"], "y": ["x", "w"]})
            finally:
                q.closeModel({"closewindow": True})

        def started_without_its_table():
            """A start of a model whose data file is not there, and whether
            the model then runs; the model is closed again after."""
            name = os.path.join(output, "missing_table.vmx")
            with open(name, "w") as f:
                f.write(MISSING_TABLE_MODEL)
            q.openModel({"name": name, "newinstance": True})
            try:
                return q.simulator.start(), q.simulator.isSimulating()
            finally:
                q.closeModel({"closewindow": True})

        def writing_to(where, step=False):
            """A run (or a single step) of a copy of the oscillator whose
            experiment writes time to the data file `where` in the output
            folder, which is closed again after."""
            text = oscillator_text.replace(
                "</ExpData>", "<ExportData><DoWrite>true</DoWrite><WriteFilename><![CDATA[%s]]></WriteFilename>"
                "<ExportVariables><ExportVariable><VariableName>time</VariableName></ExportVariable>"
                "</ExportVariables></ExportData></ExpData>" % os.path.join(output, where), 1)
            name = os.path.join(output, "writing.vmx")
            with open(name, "w") as f:
                f.write(text)
            q.openModel({"name": name, "newinstance": True})
            try:
                return q.simulator.singleStep() if step else q.simulator.run({"continueSimulation": False})
            finally:
                q.closeModel({"closewindow": True})

        # A data file that cannot be made (its folder is a file) or put in
        # place (a folder has its name).
        with open(os.path.join(output, "notafolder"), "w") as f:
            f.write("a file")
        os.makedirs(os.path.join(output, "afolder.txt", "inside"), exist_ok=True)

        def stopped_at_once(rounds=200):
            """Runs of a second oscillator started and stopped at once: each
            stop finds its run, which a single step then goes on from (a step
            is refused while a run goes on). The rounds whose step was
            refused; the model is closed again after."""
            q.openModel({"name": OSCILLATOR, "newinstance": True})
            q.setSettings({"settings": [{"key": "model.simulator.finishtime", "value": "1e9"}]})
            refused = []
            try:
                for i in range(rounds):
                    q.simulator.start()
                    q.simulator.stop()
                    said, _ = fault_of(lambda: q.simulator.singleStep())
                    if said is not None:
                        refused.append(i)
                        while q.simulator.isSimulating():
                            q.simulator.stop()
            finally:
                q.closeModel({"closewindow": True})
            return refused

        with open(OSCILLATOR) as f:
            oscillator_text = f.read()

        def settings_of(edits):
            """Every setting but the names of a copy of the oscillator's file
            with the edits (from, to) made in its experiment and its output
            interval set to 0.25, opened as a model of its own, which is
            closed again after."""
            text = oscillator_text.replace("<OutputAfterEach>0.1<", "<OutputAfterEach>0.25<")
            for old, new in edits:
                if old not in text:
                    raise ValueError("%r is not in the file" % old)
                text = text.replace(old, new, 1)
            name = os.path.join(output, "edited.vmx")
            with open(name, "w") as f:
                f.write(text)
            q.openModel({"name": name, "newinstance": True})
            try:
                return {entry["key"]: entry["value"] for entry in q.querySettings({"keys": []})
                        if not entry["key"].startswith("model.simulator.model")}
            finally:
                q.closeModel({"closewindow": True})

        def resumed_with_finish(finish):
            """A run of a second oscillator started, stopped, given the finish
            time and asked to run on; the model is closed again after."""
            q.openModel({"name": OSCILLATOR, "newinstance": True})
            q.setSettings({"settings": [{"key": "model.simulator.finishtime", "value": "1e9"}]})
            try:
                q.simulator.start()
                q.simulator.stop()
                q.setSettings({"settings": [{"key": "model.simulator.finishtime", "value": finish}]})
                return q.simulator.run({"continueSimulation": True})
            finally:
                q.closeModel({"closewindow": True})

        def exit_block_after(runs):
            """The value an exit block writes (1000 past the time it runs at)
            after each run of a copy of the oscillator with the finish time 2,
            each a run or a single step of it; the model is closed again
            after."""
            text = oscillator_text.replace("<FinishTime>10<", "<FinishTime>2<", 1)
            text = text.replace("    </Parameters>", "    </Parameters>\n    <Variables><Variable><Name>ended</Name>"
                                "<Value>0</Value></Variable></Variables>", 1)
            text = text.replace("</DynamicBlock>", "</DynamicBlock>\n    <ExitBlock>\ntim U3\nadd V4 U3 1000\n"
                                "</ExitBlock>", 1)
            name = os.path.join(output, "exiting.vmx")
            with open(name, "w") as f:
                f.write(text)
            q.openModel({"name": name, "newinstance": True})
            try:
                ended = []
                for run in runs:
                    run()
                    ended.append(q.model.getVariables({"variables": ["ended"]})[0]["values"][0])
                return ended
            finally:
                q.closeModel({"closewindow": True})

        def read_as(edits, equivalent):
            """The settings of the edited file and of its equivalent."""
            return settings_of(edits), settings_of(equivalent)

        def alike(answer):
            """Both files give the same settings, the edited output interval
            among them."""
            return answer[0] == answer[1] and answer[0].get("model.simulator.outputaftereach") == "0.25"

        step = ("<StepSize>0.01</StepSize>", "<StepSize></StepSize>")
        rk8 = ("<SelectedIntegrationMethod>", "<IntegrationMethod><Name>RungeKutta8</Name>"
               "<AbsoluteTolerance>x1e-3</AbsoluteTolerance><RelativeTolerance>1e-09</RelativeTolerance>"
               "</IntegrationMethod><SelectedIntegrationMethod>")
        rk8_without_absolute = (rk8[0], rk8[1].replace("<AbsoluteTolerance>x1e-3</AbsoluteTolerance>", ""))

        # (what, the call, a text its fault holds or a test of its answer)
        cases = [
            # A value of the experiment that does not read keeps the value it
            # had (as if its element were missing; the log names it), and the
            # rest of the file loads.
            ("a finish time that is no number", lambda: read_as([("<FinishTime>10<", "<FinishTime>abc<")],
                                                                 [("<FinishTime>10</FinishTime>", "")]), alike),
            ("an empty step size", lambda: read_as([step], [(step[0], "")]), alike),
            ("a tolerance that is no number", lambda: read_as([rk8], [rk8_without_absolute]),
             lambda answer: alike(answer) and
             answer[0].get("model.simulator.integrationmethod.RungeKutta8.relativetolerance") == "1e-09"),
            # A number followed by other text reads as the number; a flag is
            # on for "true" only.
            ("a finish time followed by text", lambda: read_as([("<FinishTime>10<", "<FinishTime>5x<")],
                                                               [("<FinishTime>10<", "<FinishTime>5<")]),
             lambda answer: alike(answer) and answer[0].get("model.simulator.finishtime") == "5"),
            ("a flag other than true",
             lambda: read_as([("<UseOutputAfterEach>true<", "<UseOutputAfterEach>yes<")],
                             [("<UseOutputAfterEach>true<", "<UseOutputAfterEach>false<")]),
             lambda answer: answer[0] == answer[1] and answer[0].get("model.simulator.outputaftereach") == "0"),
            ("a model file that is no XML", lambda: q.openModel({"name": not_xml, "newinstance": True}),
             "Cannot load model: " + not_xml + ": not an XML file"),
            ("a model saved above the output folder", lambda: q.saveModel({"name": "../escape.vmx"}),
             "Cannot save model: The name ../escape.vmx lies outside the output folder " + output),
            ("a model saved under an absolute name elsewhere", lambda: q.saveModel({"name": "/tmp/escape.vmx"}),
             "Cannot save model: The name /tmp/escape.vmx lies outside the output folder"),
            ("a model saved under a name longer than a file name may be",
             lambda: q.saveModel({"name": "x" * 300 + ".vmx"}), "cannot be used: File name too long"),
            # The library sends "&", "<" and ">" of a name as character
            # references: the file has the name the script gave.
            ("a model saved under a name holding &, < and >",
             lambda: saved_as("a&b <c>.vmx"), lambda answer: answer == (True, ["a&b <c>.vmx"])),
            ("a model saved through a link out of the output folder",
             lambda: q.saveModel({"name": "outside/escape.vmx"}),
             "Cannot save model: The name outside/escape.vmx lies outside the output folder"),
            # Requests the host cannot serve say why.
            ("a query of the submodel implementations", lambda: q.model.queryImplementations(),
             "Internal error: Internal query implementations did not succeed. Choosing submodel implementations "
             "(qorm.QueryImplementations) needs the graphical editor"),
            ("a submodel implementation chosen",
             lambda: q.model.setImplementations([{"name": "mass", "implementation": "default"}]),
             "did not succeed: Choosing submodel implementations (qorm.SetImplementation) needs the graphical editor"),
            ("a submodel implementation changed", lambda: q.model.changeImplementations(
                {"implementations": [{"name": "mass", "implementation": "default"}], "processModel": False}),
             "did not succeed: Choosing submodel implementations (qorm.SetImplementation) needs the graphical editor"),
            # A model loaded in the active one's place takes its plot windows
            # with it: the host's windows are as many as before they were made.
            ("the plot windows of a model loaded over", lambda: windows_after_replace(),
             lambda answer: answer[0] == answer[1]),
            # Every input gives a column of B and D, every output a row of C
            # and D; at the start dv/dk is -x = -1.
            ("a linearisation with two inputs and two outputs",
             lambda: q.model.linearizeModel({"u": ["force.u", "spring.k"], "y": ["mass.x", "mass.v"]}),
             linear_system([0, 1, -4, -0.4], [0, 0, 1, -1], [1, 0, 0, 1], [0, 0, 0, 0])),
            ("a linearisation with one input and two outputs",
             lambda: q.model.linearizeModel({"u": ["force.u"], "y": ["mass.v", "mass.x"]}),
             linear_system([0, 1, -4, -0.4], [0, 1], [0, 1, 1, 0], [0, 0])),
            # Steps that are no numbers are not used: the default steps are.
            ("a linearisation with steps that are no numbers",
             lambda: q.model.linearizeModel({"u": ["force.u"], "y": ["mass.x"], "absError": float("nan"),
                                             "relError": float("inf")}),
             linear_system([0, 1, -4, -0.4], [0, 1], [1, 0], [0])),
            # A step of 0 where a state is 0 cannot be taken: the fault names it.
            ("a linearisation with an absolute step of 0",
             lambda: q.model.linearizeModel({"u": ["force.u"], "y": ["mass.x"], "absError": 0.0, "relError": 1e-6,
                                             "useAbsWhenNeeded": True}),
             "The model cannot be linearised: Linearisation: the perturbation step of state 1 is zero"),
            # The loop is eliminated: A is over the two states alone.
            ("a linearisation of a model with an algebraic loop", linearised_loop_model,
             linear_system([-1, 0, 1, -1], [2, 0], [1, 0, 0, 1], [0, 0])),
            ("a linearisation without outputs", lambda: q.model.linearizeModel({"u": ["force.u"], "y": []}),
             "The linearisation needs an input in u and an output in y"),
            ("a linearisation with an unknown second input",
             lambda: q.model.linearizeModel({"u": ["force.u", "nosuch"], "y": ["mass.x"]}),
             "The input nosuch is no variable of the model"),
            # A run that cannot start fails with the model's reason.
            ("a run with a finish time before its start", lambda: run_with("model.simulator.starttime", "20"),
             "Error running simulation: Initialization Error: Finish time should be larger than start time"),
            ("a run with an endless finish time", lambda: run_with("model.simulator.finishtime", "inf"),
             "Error running simulation: Initialization Error: Finish time should be larger than start time"),
            ("a run with a step size of 0",
             lambda: run_with("model.simulator.integrationmethod.RungeKutta4.stepsize", "0"),
             "Error running simulation: Integration method error: step size must be larger than 0"),
            ("a step with a finish time before its start",
             lambda: run_with("model.simulator.starttime", "20", step=True),
             "Error performing a single step simulation: Initialization Error: Finish time should be larger than "
             "start time"),
            ("a step with a step size of 0",
             lambda: run_with("model.simulator.integrationmethod.RungeKutta4.stepsize", "0", step=True),
             "Error performing a single step simulation: Integration method error: step size must be larger than 0"),
            # A start that cannot start a run answers false.
            ("a start with a finish time before its start",
             lambda: run_with("model.simulator.starttime", "20", start=True), lambda answer: answer == (False, False)),
            ("a start of a model whose data file is not there", started_without_its_table,
             lambda answer: answer == (False, False)),
            # A run whose records do not reach its data file has failed.
            ("a run whose data file cannot be made", lambda: writing_to("notafolder/data.txt"),
             "Error running simulation: Could not open write stream"),
            ("a step whose data file cannot be made", lambda: writing_to("notafolder/data.txt", step=True),
             "Error performing a single step simulation: Could not open write stream"),
            ("a run whose data file cannot be put in place", lambda: writing_to("afolder.txt"),
             "Error running simulation: Could not write the data file \"%s\"" % os.path.join(output, "afolder.txt")),
            ("a step whose data file cannot be put in place", lambda: writing_to("afolder.txt", step=True),
             "Error performing a single step simulation: Could not write the data file"),
            ("a run whose data file is written", lambda: writing_to("written.txt"),
             lambda answer: answer["result"] == 1 and answer["errors"] == [] and
             os.path.getsize(os.path.join(output, "written.txt")) > 0),
            ("runs stopped at once", stopped_at_once, lambda answer: answer == []),
            # A stopped run given a finish time that is no finite number
            # fails as a start does (it ran on without an end); one given a
            # finish time it has passed ends there.
            ("a stopped run resumed with a finish time that is no number", lambda: resumed_with_finish("nan"),
             "Error running simulation: Initialization Error: Finish time should be larger than start time"),
            ("a stopped run resumed with an endless finish time", lambda: resumed_with_finish("inf"),
             "Error running simulation: Initialization Error: Finish time should be larger than start time"),
            ("a stopped run resumed with a finish time it has passed", lambda: resumed_with_finish("1e-9"),
             lambda answer: answer["result"] == 1 and answer["errors"] == []),
            # A finished run ends: its exit block runs at the finish time
            # (it never ran; the next run began afresh without it), also
            # when a single step reaches the finish (the first step begins
            # the run at 0, the next one takes it to 1.5); a step before it
            # does not end the run.
            ("the exit blocks of runs that finished",
             lambda: exit_block_after([lambda: q.simulator.run({"continueSimulation": False})] * 2),
             lambda answer: answer == [1002.0, 1002.0]),
            ("the exit block of a run that a single step finished",
             lambda: exit_block_after([lambda: q.setSettings({"settings": [
                 {"key": "model.simulator.integrationmethod.RungeKutta4.stepsize", "value": "1.5"}]}),
                 q.simulator.singleStep, q.simulator.singleStep, q.simulator.singleStep]),
             lambda answer: answer[1:] == ["nan", "nan", 1002.0]),
            ("a step after the settings are put back", lambda: q.simulator.singleStep(),
             lambda answer: answer["result"] == 0 and answer["errors"] == []),
            ("a run after the settings are put back", lambda: q.simulator.run({"continueSimulation": False}),
             lambda answer: answer["result"] == 1 and answer["errors"] == []),
        ]
        for what, call, wanted in cases:
            said, answer = fault_of(call)
            if callable(wanted):
                good = said is None and wanted(answer)
            else:
                good = said is not None and wanted in said
            if not good:
                failures += 1
                print("FAIL %s: fault %r, answer %r (wanted %r)" % (what, said, answer, wanted))
            else:
                print("ok %s" % what)
        if os.path.exists(os.path.join(os.path.dirname(output), "escape.vmx")) or os.listdir(outside):
            failures += 1
            print("FAIL: a model was written outside the output folder")
        q.close()
        host.wait(timeout=60)
    finally:
        if host.poll() is None:
            host.kill()
            host.wait()
    print("%d failed" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
