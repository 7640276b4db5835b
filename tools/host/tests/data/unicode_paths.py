#!/usr/bin/env python3
"""The oscillator's story with the model file and the output folder in a
folder whose name holds spaces and letters beyond ASCII, run in the C locale
and in each of the decimal-comma and Turkish locales that the machine has:
every run passes its checks, and the files it writes are the same bytes in
every locale.

    unicode_paths.py HOST STORY MODEL WORK
"""

import os
import shutil
import subprocess
import sys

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
    # Plots titled after the file take the saved file's name, never that of
    # the temporary file it was written to.
    if not any(t.startswith(b"oscillator_saved.vmx</PlotTitle>") for t in titles) or \
            any(t.startswith(b"oscillator_saved.vmx.") for t in titles):
        print("under %s the saved model's plot titles are %r" % (name, sorted(t.split(b"<")[0] for t in titles)))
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
