#!/usr/bin/env python3
"""veltra-host's answers to bad input: each case's exit status and the text
its message must hold; --help prints the usage."""

import os
import socket
import subprocess
import sys
import tempfile

host = sys.argv[1]
examples = sys.argv[2]
oscillator = os.path.join(examples, "oscillator", "oscillator.vmx")
failures = 0


def run(arguments, cwd):
    done = subprocess.run([host] + arguments, cwd=cwd, capture_output=True, text=True, timeout=120)
    return done.returncode, done.stdout, done.stderr


def expect(name, arguments, status, text, cwd, stream="stderr"):
    global failures
    code, out, err = run(arguments, cwd)
    said = err if stream == "stderr" else out
    if code != status or text not in said:
        failures += 1
        print("FAILED %s: status %d (wanted %d), %s %r (wanted %r)" % (name, code, status, stream, said, text))
    else:
        print("ok %s" % name)


with tempfile.TemporaryDirectory() as folder:
    not_xml = os.path.join(folder, "notxml.vmx")
    with open(not_xml, "w") as f:
        f.write("this is no XML <")
    refused = os.path.join(folder, "refused.vmx")
    with open(oscillator) as f:
        text = f.read()
    with open(refused, "w") as f:
        f.write(text.replace("add U2 U0 U1", "add U2 U0 Q9"))
    a_file = os.path.join(folder, "file")
    with open(a_file, "w") as f:
        f.write("x")
    missing = os.path.join(folder, "missing.vmx")

    expect("help", ["--help"], 0, "usage: veltra-host [--port N] [--output DIR] [model.vmx ...]", folder, "stdout")
    expect("unknown option", ["--frobnicate"], 2, "unknown option --frobnicate", folder)
    expect("port without a value", ["--port"], 2, "--port needs a value", folder)
    expect("port that is no number", ["--port", "12ab"], 2, "--port needs a port number", folder)
    expect("port out of range", ["--port", "70000"], 2, "--port needs a port number", folder)
    expect("unwritable output folder", ["--port", "0", "--output", os.path.join(a_file, "out")], 2,
           "the output folder " + os.path.join(a_file, "out") + " cannot be written", folder)
    expect("missing model file", ["--port", "0", missing], 1, missing + ": the file does not exist", folder)
    expect("model file that is no XML", ["--port", "0", not_xml], 1, not_xml + ": not an XML file", folder)
    expect("refused instruction", ["--port", "0", refused], 1,
           refused + ": DynamicBlock, line 4: Operand \"Q9\"", folder)
    # A port that another program listens on.
    taken = socket.socket()
    taken.bind(("127.0.0.1", 0))
    taken.listen(1)
    port = taken.getsockname()[1]
    expect("port in use", ["--port", str(port), oscillator], 2, "cannot serve HTTP on port %d" % port, folder)
    taken.close()
    # The default output folder is made in the working folder.
    if not os.path.isdir(os.path.join(folder, "veltra-output")):
        failures += 1
        print("FAILED: no veltra-output folder in the working folder")

print("%d failed" % failures)
sys.exit(1 if failures else 0)
