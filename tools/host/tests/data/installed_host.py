#!/usr/bin/env python3
"""A copy installed with `cmake --install` into a temporary prefix holds every
deliverable of the README's table in its bin folder and serves the
oscillator's model file: the whole story runs against it."""

import os
import re
import subprocess
import sys
import tempfile


def deliverables(readme):
    """The installed names of the README's Deliverables table: a shared
    library as NAME.so, a program or module as its name."""
    names = []
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    table = text.split("## Deliverables", 1)[1].split("\n## ", 1)[0]
    for line in table.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 3 or cells[0] in ("Name", "") or set(cells[0]) <= set("-"):
            continue
        for name in re.findall(r"`([^`]+)`", cells[0]):
            names.append(name + ".so" if cells[1].startswith("shared librar") else name)
    return names


cmake, build, story, model, readme = sys.argv[1:6]
with tempfile.TemporaryDirectory() as prefix:
    subprocess.run([cmake, "--install", build, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
    host = os.path.join(prefix, "bin", "veltra-host")
    needed = [os.path.join(prefix, "bin", name) for name in deliverables(readme) + ["PKG_ADD"]]
    missing = [path for path in needed + [os.path.join(prefix, "share", "veltra-host", "config.xml")]
               if not os.path.exists(path)]
    if len(needed) < 30 or missing:
        print("%d deliverables; not installed: %s" % (len(needed) - 1, ", ".join(missing)))
        sys.exit(1)
    # The installed programs start and find their libraries beside them.
    gyx = os.path.join(os.path.dirname(readme), "examples", "multibody", "double_pendulum.gyx")
    for command, status in ((["Gyrant", "/Check", gyx], 0), (["Mesharo"], 0), (["Zandor", "-h"], 0),
                            (["Hollin", "-h"], 0), (["veltra-host", "--help"], 0)):
        started = subprocess.run([os.path.join(prefix, "bin", command[0])] + command[1:], capture_output=True,
                                 text=True, timeout=120, env=dict(os.environ, VELTRA_DISPLAY="headless"))
        if started.returncode != status:
            print("installed %s ended with %d, not %d: %s" % (" ".join(command), started.returncode, status,
                                                               started.stderr[-500:]))
            sys.exit(1)
    # The installed copy, with the model file copied beside nothing of the build.
    copied = os.path.join(prefix, "oscillator.vmx")
    with open(model, "rb") as source, open(copied, "wb") as target:
        target.write(source.read())
    done = subprocess.run([sys.executable, story, "--check", "--host", host, "--model", copied,
                           "--output", os.path.join(prefix, "out")], timeout=600)
    sys.exit(done.returncode)
