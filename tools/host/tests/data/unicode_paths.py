#!/usr/bin/env python3
"""The oscillator's story with the model file and the output folder in a
folder whose name holds spaces and letters beyond ASCII, run in the C locale
and in each of the decimal-comma and Turkish locales that the machine has:
every run passes its checks, and the files it writes are the same bytes in
every locale; then a model run from, and written to, a folder named with
Latin-1 bytes.

    unicode_paths.py HOST STORY MODEL WORK
"""

import os
import shutil
import subprocess
import sys
import xmlrpc.client

host, story, model, work = sys.argv[1:5]
installed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().split()
locales = ["C"] + [name for name in ("de_DE.UTF-8", "tr_TR.UTF-8")
                   if name.lower().replace("utf-8", "utf8") in installed]
folder = os.path.join(work, "Messung \u00fcber \u00d6l")
shutil.rmtree(work, ignore_errors=True)
os.makedirs(folder)
copied = os.path.join(folder, "oscillator.vmx")
shutil.copyfile(model, copied)

written = {}
for name in locales:
    output = os.path.join(folder, "Ausgabe %s \u00e4" % name)
    env = dict(os.environ, LC_ALL=name, LANG=name)
    done = subprocess.run([sys.executable, story, "--check", "--host", host, "--model", copied, "--output", output],
                          env=env, capture_output=True, text=True, timeout=600)
    if done.returncode != 0:
        print("the story under %s ended with %d:\n%s%s" % (name, done.returncode, done.stdout[-2000:],
                                                           done.stderr[-2000:]))
        sys.exit(1)
    written[name] = {f: open(os.path.join(output, f), "rb").read() for f in sorted(os.listdir(output))}
    saved = written[name].get("oscillator_saved.vmx", b"")
    titles = set(saved.split(b"<PlotTitle>")[1:])
    # Plots titled after the file take the saved file's name without its
    # extension, never that of the temporary file it was written to.
    if not any(t.startswith(b"oscillator_saved</PlotTitle>") for t in titles) or \
            any(t.startswith(b"oscillator_saved.") for t in titles):
        print("under %s the saved model's plot titles are %r" % (name, sorted(t.split(b"<")[0] for t in titles)))
        sys.exit(1)


def latin1_folder():
    """The model and the output in a folder named with Latin-1 bytes (no
    UTF-8): the host loads the model of its command line, writes the log's
    CSV file and the saved model into that output folder, and its getModels
    names the model. Script texts are UTF-8, so the names sent are relative."""
    folder = os.path.join(os.fsencode(work), b"bytes-\xe9t\xe9")
    os.makedirs(folder)
    model_file = os.path.join(folder, b"oscillator-\xe9.vmx")
    shutil.copyfile(model, model_file)
    output = os.path.join(folder, b"sortie \xe0")
    host_process = subprocess.Popen([os.fsencode(host), b"--port", b"0", b"--output", output, model_file],
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        line = host_process.stdout.readline().decode().strip()
        if not line.startswith("serving "):
            host_process.wait(timeout=60)
            return "the host did not start (status %s): %r" % (host_process.returncode,
                                                              host_process.stderr.read()[-500:])
        s = xmlrpc.client.ServerProxy(line.split(" ", 1)[1])
        names = [m["name"] for m in s.qorm.getModels()]
        if len(names) != 1 or not names[0].startswith("oscillator-") or not names[0].endswith(".vmx"):
            return "getModels lists %r" % names
        s.qorm.simulator.setLogVariables({"variables": ["time", "mass.x"]})
        if s.qorm.simulator.run({"continueSimulation": False})["result"] != 1:
            return "the run does not answer 1"
        s.qorm.simulator.writeLogToCsv({"name": "log.csv", "variables": ["time", "mass.x"], "overwrite": True})
        if not s.qorm.saveModel({"name": "saved.vmx"}):
            return "saveModel answers false"
        s.qorm.close()
        host_process.wait(timeout=60)
    finally:
        if host_process.poll() is None:
            host_process.kill()
            host_process.wait()
    found = sorted(os.listdir(output)) if os.path.isdir(output) else []
    if b"log.csv" not in found or b"saved.vmx" not in found:
        return "the output folder holds %r; the work folder %r" % (found, sorted(os.listdir(folder)))
    with open(os.path.join(output, b"log.csv"), "rb") as f:
        rows = f.read().splitlines()
    if len(rows) < 101:
        return "log.csv has %d lines" % len(rows)
    return None


fault = latin1_folder()
if fault:
    print("in the Latin-1 folder: " + fault)
    sys.exit(1)

failed = 0
for name in locales[1:]:
    if sorted(written[name]) != sorted(written["C"]):
        print("under %s the host wrote %s, under C %s" % (name, sorted(written[name]), sorted(written["C"])))
        failed += 1
        continue
    for f in written["C"]:
        if written[name][f] != written["C"][f]:
            print("%s differs between C and %s" % (f, name))
            failed += 1
print("locales %s: %d files each, %d differences" % (", ".join(locales), len(written["C"]), failed))
sys.exit(1 if failed or not written["C"] else 0)
