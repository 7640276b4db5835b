#!/usr/bin/env python3
"""The bouncing ball over XML-RPC: veltra-host runs the worked ball file, and
the bounces in the logged values (where the velocity turns from falling to
rising) are the closed form's to 1e-6.

    ball_session.py VELTRA_HOST OUTPUT_DIR
"""

import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "examples", "scripting"))
from oscillator_story import proxy  # noqa: E402

HEIGHT, G, E, FINISH = 1.0, 9.81, 0.8, 3.0  # the worked file's values


def exact_bounces():
    times = []
    v = math.sqrt(2.0 * G * HEIGHT)
    t = math.sqrt(2.0 * HEIGHT / G)
    while t <= FINISH:
        times.append(t)
        v *= E
        t += 2.0 * v / G
    return times


def main():
    output = os.path.abspath(sys.argv[2])
    os.makedirs(output, exist_ok=True)
    model = os.path.join(ROOT, "examples", "bouncing_ball", "bouncing_ball.vmx")
    host = subprocess.Popen([sys.argv[1], "--port", "0", "--output", output, model], stdout=subprocess.PIPE, text=True)
    try:
        line = host.stdout.readline().strip()
        if not line.startswith("serving "):
            print("FAIL: veltra-host did not start: %r" % line)
            return 1
        s = proxy(line.split(" ", 1)[1])
        s.qorm.simulator.setLogVariables({"variables": ["time", "ball.x", "ball.v"]})
        run = s.qorm.simulator.run({"continueSimulation": False})
        logged = {e["name"]: e["values"] for e in s.qorm.simulator.getLogValues({"variables": []})}
        s.qorm.close()
        host.wait(timeout=60)
        times, velocities = logged.get("time", []), logged.get("ball.v", [])
        bounces = [times[i] for i in range(1, len(times)) if velocities[i - 1] < 0.0 < velocities[i]]
        exact = exact_bounces()
        print("run %r, %d points from %g to %g s" % (run, len(times), times[0] if times else -1, times[-1] if times else -1))
        worst = max((abs(b - x) for b, x in zip(bounces, exact)), default=float("inf"))
        print("%d bounces logged, %d in the closed form, worst difference %.3g s" % (len(bounces), len(exact), worst))
        if len(bounces) != len(exact) or worst > 1e-6 or not times:
            print("FAIL")
            return 1
        print("PASS")
        return 0
    finally:
        if host.poll() is None:
            host.kill()
            host.wait()


if __name__ == "__main__":
    sys.exit(main())
