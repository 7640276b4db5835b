#!/usr/bin/env python3
"""A script's mistakes against veltra-host, and the answers it gets: each
case is a call with bad input and the text its fault must hold (or the
answer it must give), on the oscillator's model file.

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


def fault_of(call):
    try:
        return None, call()
    except xmlrpc.client.Fault as fault:
        return fault.faultString, None


def main():
    output = os.path.abspath(sys.argv[2])
    os.makedirs(output, exist_ok=True)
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
        # (what, the call, a text its fault holds)
        cases = [
            ("a model file that is no XML", lambda: q.openModel({"name": not_xml, "newinstance": True}),
             "Cannot load model: " + not_xml + ": not an XML file"),
            ("a model saved above the output folder", lambda: q.saveModel({"name": "../escape.vmx"}),
             "Cannot save model: The name ../escape.vmx lies outside the output folder " + output),
            ("a model saved under an absolute name elsewhere", lambda: q.saveModel({"name": "/tmp/escape.vmx"}),
             "Cannot save model: The name /tmp/escape.vmx lies outside the output folder"),
        ]
        for what, call, wanted in cases:
            said, answer = fault_of(call)
            if said is None or wanted not in said:
                failures += 1
                print("FAIL %s: fault %r, answer %r (wanted a fault with %r)" % (what, said, answer, wanted))
            else:
                print("ok %s" % what)
        if os.path.exists(os.path.join(os.path.dirname(output), "escape.vmx")):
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
