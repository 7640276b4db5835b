#!/usr/bin/env python3
"""Memory of veltra-host loading a large model file: a file of n states
(x_i' = -k x_i, one mul instruction each in the DynamicBlock, a mov in each
of five more blocks, an experiment set unless --no-experiment is given) is
written, veltra-host loads it
under /usr/bin/time -v and is closed as soon as it serves. Prints, per n,
the seconds until it serves, the peak resident memory and the resident
memory once loaded, with the latter per model variable (n states, n rates
and their n initial values).

    model_file_memory.py [--no-experiment] VELTRA_HOST [n ...]   (default 100000)
"""

import os
import re
import subprocess
import sys
import tempfile
import time
import xmlrpc.client

BLOCKS = ["InitialBlock", "StaticBlock", "InputBlock", "OutputBlock", "ExitBlock"]


def write_model(path, n, experiment=True):
    with open(path, "w") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n<Document>\n <Model>\n  <CompiledModel>\n   <Variables>\n')
        out.write("    <IndependentStates>\n")
        for i in range(n):
            out.write("     <Variable><Name>body%d\\x</Name><Unit>m</Unit></Variable>\n" % i)
        out.write("    </IndependentStates>\n    <IndependentRates>\n")
        for i in range(n):
            out.write("     <Variable><Name>body%d\\dx</Name><Unit>m/s</Unit></Variable>\n" % i)
        out.write("    </IndependentRates>\n")
        out.write("    <Parameters><Variable><Name>k</Name><Value>0.5</Value></Variable></Parameters>\n")
        out.write("    <Variables><Variable><Name>out</Name></Variable></Variables>\n")
        out.write("   </Variables>\n   <ContinuousSystem>\n    <DynamicBlock>\n")
        for i in range(n):
            out.write("mul R%d P0 s%d\n" % (i, i))
        out.write("</DynamicBlock>\n")
        for block in BLOCKS:
            out.write("    <%s>\nmov V0 s0\n</%s>\n" % (block, block))
        out.write("   </ContinuousSystem>\n  </CompiledModel>\n </Model>\n")
        if not experiment:
            out.write("</Document>\n")
            return
        out.write(" <Experiments>\n  <DefaultExperiment>Experiment 1</DefaultExperiment>\n  <Experiment>\n"
                  "   <Name>Experiment 1</Name>\n   <ExpData><RunSpecs><SimulatorSettings><StartTime>0</StartTime>"
                  "<FinishTime>1</FinishTime></SimulatorSettings></RunSpecs></ExpData>\n  </Experiment>\n"
                  " </Experiments>\n</Document>\n")


def measure(program, path, output):
    start = time.time()
    timed = subprocess.Popen(["/usr/bin/time", "-v", program, "--port", "0", "--output", output, path],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    line = timed.stdout.readline()
    seconds = time.time() - start
    loaded = -1.0
    try:
        child = open("/proc/%d/task/%d/children" % (timed.pid, timed.pid)).read().split()[0]
        status = open("/proc/%s/status" % child).read()
        loaded = int(re.search(r"VmRSS:\s+(\d+)", status).group(1)) / 1024.0
    except (OSError, IndexError, AttributeError):
        pass
    address = re.search(r"http://\S+", line)
    if address:
        xmlrpc.client.ServerProxy(address.group(0)).qorm.close()
    _, err = timed.communicate()
    peak = re.search(r"Maximum resident set size \(kbytes\): (\d+)", err)
    if not address or not peak:
        sys.exit("veltra-host did not load %s:\n%s" % (path, err[-2000:]))
    return seconds, int(peak.group(1)) / 1024.0, loaded


def main():
    arguments = sys.argv[1:]
    experiment = "--no-experiment" not in arguments
    arguments = [a for a in arguments if a != "--no-experiment"]
    if not arguments:
        sys.exit(__doc__)
    program = arguments[0]
    counts = [int(a) for a in arguments[1:]] or [100000]
    print("%8s %10s %10s %12s %14s" % ("n", "load s", "peak MB", "loaded MB", "B / variable"))
    with tempfile.TemporaryDirectory() as folder:
        for n in counts:
            path = os.path.join(folder, "model%d.vmx" % n)
            write_model(path, n, experiment)
            seconds, peak, loaded = measure(program, path, folder)
            print("%8d %10.2f %10.1f %12.1f %14.0f" % (n, seconds, peak, loaded, loaded * 1048576.0 / (3 * n)))


if __name__ == "__main__":
    main()
