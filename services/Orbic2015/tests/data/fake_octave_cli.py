#!/usr/bin/python3
# A stand-in for octave-cli that speaks the bridge's engine protocol (see
# the library's engine_loop.m) and ends on purpose. Its folder
# ($FAKE_ENGINE_STATE) holds "starts" (one line per start) and "deaths" (how
# many more commands it dies in, without an answer); with "dead-at-start"
# there, it ends before its first answer. Commands answer "ran <command>",
# after some noise of other programs before the mark.
import os
import struct
import sys

state = os.environ["FAKE_ENGINE_STATE"]
mark = sys.argv[-1]
with open(os.path.join(state, "starts"), "a") as starts:
    starts.write("start\n")
if os.path.exists(os.path.join(state, "dead-at-start")):
    sys.exit(3)

source = sys.stdin.buffer
sink = sys.stdout.buffer


def read(count):
    data = source.read(count)
    if len(data) < count:
        sys.exit(0)
    return data


def deaths_left():
    path = os.path.join(state, "deaths")
    return int(open(path).read()) if os.path.exists(path) else 0


while True:
    op = read(1)
    a, b, _, n = struct.unpack("<4d", read(32))
    text = read(int(n))
    if op == b"P":
        read(int(a * b) * 8)
    if op == b"E":
        left = deaths_left()
        if left > 0:
            with open(os.path.join(state, "deaths"), "w") as deaths:
                deaths.write(str(left - 1))
            sys.exit(1)
        body = b"ran " + text
        sink.write(b"noise of another program\n" + ("%s 1 %d 0\n" % (mark, len(body))).encode() + body)
    elif op == b"Q":
        sink.write(("%s 1 0 0\n" % mark).encode())
        sink.flush()
        sys.exit(0)
    else:
        # Hello and puts succeed; reads find nothing.
        sink.write(("%s %d 0 0\n" % (mark, 1 if op in (b"H", b"P") else 0)).encode())
    sink.flush()
