#!/usr/bin/env python3
"""A copy installed with `cmake --install` into a temporary prefix serves the
oscillator's model file: the whole story runs against it."""

import os
import subprocess
import sys
import tempfile

cmake, build, story, model = sys.argv[1:5]
with tempfile.TemporaryDirectory() as prefix:
    subprocess.run([cmake, "--install", build, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
    host = os.path.join(prefix, "bin", "veltra-host")
    for needed in (host, os.path.join(prefix, "share", "veltra-host", "config.xml"),
                   os.path.join(prefix, "bin", "Dravik.so"), os.path.join(prefix, "bin", "platform.so")):
        if not os.path.exists(needed):
            print("not installed: " + needed)
            sys.exit(1)
    # The installed copy, with the model file copied beside nothing of the build.
    copied = os.path.join(prefix, "oscillator.vmx")
    with open(model, "rb") as source, open(copied, "wb") as target:
        target.write(source.read())
    done = subprocess.run([sys.executable, story, "--check", "--host", host, "--model", copied,
                           "--output", os.path.join(prefix, "out")], timeout=600)
    sys.exit(done.returncode)
