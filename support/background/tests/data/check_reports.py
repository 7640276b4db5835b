#!/usr/bin/env python3
"""Reads methodCall texts (one file each) with xmlrpc.client.loads and prints,
one line per call, the method name, a tab and the "message" member."""
import sys
import xmlrpc.client

sys.stdout.reconfigure(encoding="utf-8")

for path in sys.argv[1:]:
    params, method = xmlrpc.client.loads(open(path, encoding="utf-8").read())
    print("%s\t%s" % (method, params[0]["message"]))
