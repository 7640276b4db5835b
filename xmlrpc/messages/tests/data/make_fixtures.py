#!/usr/bin/python3
# Makes the fixtures of the message tests with Python's xmlrpc.client and
# numpy. Run from this folder: /usr/bin/python3 make_fixtures.py
#
#   python_calls/*.xml   xmlrpc.client.dumps(params, methodname=...) calls
#   python_responses/*.xml  dumps((value,), methodresponse=True) responses
#   ext80.txt            double (hex) TAB the ten bytes numpy.longdouble holds
#                        for it, most significant first (x86 80-bit extended)
import os
import struct
import xmlrpc.client

import numpy

os.makedirs('python_calls', exist_ok=True)
calls = {
    'set_point': (({'name': 'p1', 'x': 1.5, 'tags': ['a', 'b']},), 'test.setPoint'),
    'sum_array': (([1.0, 2.5, 3.25],), 'test.sum'),
    'sum_list': ((1.0, 2.5, 3.25), 'test.sum'),
    'sum_one': ((4.0,), 'test.sum'),
    'echo_int': ((7,), 'test.echo'),
    'echo_string': (('äöü€ \U0001F600',), 'test.echo'),
    'ping': ((), 'test.ping'),
    'bytes': ((xmlrpc.client.Binary(bytes(range(200))),), 'test.bytes'),
    'unknown': ((1,), 'test.nothing'),
    'mismatch': (('text',), 'test.sum'),
}
for key, (params, name) in calls.items():
    with open(os.path.join('python_calls', key + '.xml'), 'w', encoding='utf-8') as f:
        f.write(xmlrpc.client.dumps(params, methodname=name))

os.makedirs('python_responses', exist_ok=True)
responses = {
    'point_ok': {'ok': True},
    'sum': 6.75,
}
for key, value in responses.items():
    with open(os.path.join('python_responses', key + '.xml'), 'w', encoding='utf-8') as f:
        f.write(xmlrpc.client.dumps((value,), methodresponse=True))
with open(os.path.join('python_responses', 'fault.xml'), 'w', encoding='utf-8') as f:
    f.write(xmlrpc.client.dumps(xmlrpc.client.Fault(1000, 'model <x> & "y" failed')))
with open(os.path.join('python_responses', 'system_fault.xml'), 'w', encoding='utf-8') as f:
    f.write(xmlrpc.client.dumps(xmlrpc.client.Fault(-20, 'anything')))

values = [1.0, -2.0, 0.0, -0.0, 0.1, 1.0 / 3.0, 5e-324, 2.2250738585072014e-308, 2.225073858507201e-308,
          1.7976931348623157e308, 123456789.125, -1e-300, 3.141592653589793, float('inf'), float('-inf')]
with open('ext80.txt', 'w') as f:
    for v in values:
        raw = numpy.array([v], dtype=numpy.longdouble).tobytes()[:10]  # little-endian x87 layout
        f.write('%s\t%s\n' % (float.hex(v), raw[::-1].hex()))
