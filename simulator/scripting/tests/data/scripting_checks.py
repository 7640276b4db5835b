# What the scripting tests' Python clients share: a check that writes each
# failure as a line starting with "FAIL", a call's fault, and the script's
# end ("done", and the exit status).
import sys
import xmlrpc.client

failures = 0


def check(condition, what):
    global failures
    if not condition:
        failures += 1
        print("FAIL", what, flush=True)


def fault(method, *arguments):
    """The (code, text) of the call's fault; None when it answered."""
    try:
        method(*arguments)
    except xmlrpc.client.Fault as error:
        return error.faultCode, error.faultString
    return None


def finish():
    print("done", flush=True)
    sys.exit(1 if failures else 0)
