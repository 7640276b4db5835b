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


# A host without model files: no models, no active model (identifier 0); the
# user's config.xml applies (its port), and nothing is written into the
# user's configuration folder.
import time
import xmlrpc.client

with tempfile.TemporaryDirectory() as home:
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    user = os.path.join(home, "Brantwell Products B.V.", "Veltra", "4.6")
    os.makedirs(user)
    user_config = os.path.join(user, "config.xml")
    # The user's file as the options page writes it: the whole settings,
    # here the default's with another port.
    default = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(host))), "share", "veltra-host",
                           "config.xml")
    with open(default) as f:
        text = f.read()
    with open(user_config, "w") as f:
        f.write(text.replace("<int>1580</int>", "<int>%d</int>" % port))
    before = open(user_config).read()
    environment = dict(os.environ, VELTRA_HOME=home)
    host_process = subprocess.Popen([host, "--output", os.path.join(home, "out")], stdout=subprocess.PIPE, text=True,
                                    env=environment, cwd=home)
    line = host_process.stdout.readline().strip()
    wanted = "serving http://127.0.0.1:%d/RPC2" % port
    if line != wanted:
        failures += 1
        print("FAILED user configuration: %r (wanted %r)" % (line, wanted))
        host_process.kill()
    else:
        s = xmlrpc.client.ServerProxy(line.split(" ", 1)[1])
        models, active = s.qorm.getModels(), s.qorm.getActiveModel()
        if models != [] or active["identifier"] != 0:
            failures += 1
            print("FAILED no models: %r %r" % (models, active))
        else:
            print("ok no models, no active model")
        s.qorm.close()
        status = host_process.wait(timeout=60)
        if status != 0:
            failures += 1
            print("FAILED close: status %d" % status)
        else:
            print("ok user configuration and close")
    written = [os.path.join(d, f) for d, _, files in os.walk(home) for f in files
               if f == "config.xml" and os.path.join(d, f) != user_config]
    if written or open(user_config).read() != before:
        failures += 1
        print("FAILED the user's configuration was written: %r" % written)

# A user's file that holds only what the user changed (raw TCP on, at a
# port of its own): HTTP and everything else still come from the default.
def free_port():
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    found = probe.getsockname()[1]
    probe.close()
    return found


with tempfile.TemporaryDirectory() as home:
    tcp_port = free_port()
    user = os.path.join(home, "Brantwell Products B.V.", "Veltra", "4.6")
    os.makedirs(user)
    with open(os.path.join(user, "config.xml"), "w") as f:
        member = lambda name, value: "<member><name>%s</name><value>%s</value></member>" % (name, value)
        value = "<struct>" + member("enabled", "<boolean>1</boolean>") + member("port", "<int>%d</int>" % tcp_port) + \
            "</struct>"
        for name in ("tcp", "protocols", "xrlServer", "xmlrpcOptions", "general", "tools"):
            value = "<struct>" + member(name, value) + "</struct>"
        f.write('<?xml version="1.0"?>\n' + value + "\n")
    host_process = subprocess.Popen([host, "--port", "0", "--output", os.path.join(home, "out")],
                                    stdout=subprocess.PIPE, text=True, env=dict(os.environ, VELTRA_HOME=home), cwd=home)
    line = host_process.stdout.readline().strip()
    if not line.startswith("serving http://127.0.0.1:"):
        failures += 1
        print("FAILED a partial user configuration: %r" % line)
        host_process.kill()
    else:
        s = xmlrpc.client.ServerProxy(line.split(" ", 1)[1])
        version = s.qorm.getVersion()
        raw = socket.create_connection(("127.0.0.1", tcp_port), timeout=30)
        raw.close()
        s.qorm.close()
        status = host_process.wait(timeout=60)
        if version.get("name") != "Veltra" or status != 0:
            failures += 1
            print("FAILED a partial user configuration: %r, status %d" % (version, status))
        else:
            print("ok a partial user configuration adds raw TCP to the default's HTTP")

# A user configuration that does not read ends the host with a message that
# names that file, not the default one beside the program.
with tempfile.TemporaryDirectory() as home:
    user = os.path.join(home, "Brantwell Products B.V.", "Veltra", "4.6")
    os.makedirs(user)
    damaged = os.path.join(user, "config.xml")
    with open(damaged, "w") as f:
        f.write("<struct><member><name>tools")
    done = subprocess.run([host, "--port", "0", "--output", os.path.join(home, "out")], capture_output=True,
                          text=True, timeout=120, env=dict(os.environ, VELTRA_HOME=home), cwd=home)
    wanted = "the user configuration " + damaged + " cannot be read"
    if done.returncode != 2 or wanted not in done.stderr:
        failures += 1
        print("FAILED a damaged user configuration: status %d, %r (wanted %r)" % (done.returncode, done.stderr, wanted))
    else:
        print("ok a damaged user configuration is named")

print("%d failed" % failures)
sys.exit(1 if failures else 0)
