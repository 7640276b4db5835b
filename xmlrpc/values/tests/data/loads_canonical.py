#!/usr/bin/python3
# Reads XML-RPC <value> texts, one per line on standard input, with Python's
# xmlrpc.client.loads and prints each value in a canonical form: doubles as
# float.hex() (so equality is bit-exact), bytes as hex, texts as their UTF-8
# repr. A line that does not load prints "error: ..." instead.
import sys
import xmlrpc.client


def canon(v):
    if isinstance(v, bool):
        return 'bool:%d' % v
    if isinstance(v, int):
        return 'int:%d' % v
    if isinstance(v, float):
        return 'double:' + v.hex()
    if isinstance(v, str):
        return 'string:' + repr(v)
    if isinstance(v, xmlrpc.client.Binary):
        return 'base64:' + v.data.hex()
    if isinstance(v, xmlrpc.client.DateTime):
        return 'dateTime:' + v.value
    if isinstance(v, dict):
        return 'struct{' + ','.join('%s=%s' % (k, canon(x)) for k, x in v.items()) + '}'
    if isinstance(v, list):
        return 'array[' + ','.join(canon(x) for x in v) + ']'
    return 'other:' + repr(v)


for line in sys.stdin.buffer.read().decode('utf-8').split('\n'):
    if not line:
        continue
    try:
        params, _ = xmlrpc.client.loads('<params><param>' + line + '</param></params>')
        print(canon(params[0]))
    except Exception as e:  # noqa: BLE001 - any refusal is reported
        print('error: %s' % e)
