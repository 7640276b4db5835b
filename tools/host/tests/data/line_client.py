"""A script for a test that drives veltra-host while it acts as a person.

Each line on standard input is one call, as JSON: {"method": "qorm.x.y",
"params": [...]}. Each answer goes to standard output as one line of JSON:
{"result": ...} or {"fault": "..."}. The calls go through the standard
library's xmlrpc.client to the URL of the first argument.
"""
import json
import sys
import xmlrpc.client


def main():
    proxy = xmlrpc.client.ServerProxy(sys.argv[1], allow_none=True)
    for line in sys.stdin:
        if not line.strip():
            continue
        call = json.loads(line)
        method = proxy
        for part in call["method"].split("."):
            method = getattr(method, part)
        try:
            answer = {"result": method(*call.get("params", []))}
        except xmlrpc.client.Fault as fault:
            answer = {"fault": fault.faultString}
        print(json.dumps(answer, default=str), flush=True)


if __name__ == "__main__":
    main()
