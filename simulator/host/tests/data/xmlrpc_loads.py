#!/usr/bin/env python3
"""Reads each file named on the command line with xmlrpc.client.loads and
prints one line per file: the method name (or "response") and the
parameters as JSON, or "error: ..." when it does not load."""
import json
import sys
import xmlrpc.client

for path in sys.argv[1:]:
    with open(path, encoding="utf-8") as f:
        text = f.read()
    try:
        params, method = xmlrpc.client.loads(text)
        print((method or "response") + " " + json.dumps(params, sort_keys=True, ensure_ascii=False))
    except Exception as error:  # noqa: BLE001 - every failure is an answer here
        print("error: " + type(error).__name__)
