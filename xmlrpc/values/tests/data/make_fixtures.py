#!/usr/bin/python3
# Makes the fixtures of the value tests with Python's own XML-RPC and base64
# modules, so that the C++ tests compare against an independent
# implementation. Run from this folder: /usr/bin/python3 make_fixtures.py
#
#   method_ids.txt      name (UTF-8) TAB one-at-a-time hash over UTF-16 units
#   base64_cases.txt    text TAB "ok <hex bytes>" or "refused", as
#                       base64.b64decode(text) decides by default, except that
#                       a character outside the alphabet, "=" and white space
#                       is refused (the default decoder drops it)
#   python_dumps/*.xml  xmlrpc.client.dumps((value,)) of one value each
import base64
import binascii
import datetime
import os
import xmlrpc.client


def one_at_a_time(name):
    h = 0
    units = name.encode('utf-16-le')
    for i in range(0, len(units), 2):
        h = (h + (units[i] | units[i + 1] << 8)) & 0xFFFFFFFF
        h = (h + (h << 10)) & 0xFFFFFFFF
        h ^= h >> 6
    if not name:
        return 0
    h = (h + (h << 3)) & 0xFFFFFFFF
    h ^= h >> 11
    h = (h + (h << 15)) & 0xFFFFFFFF
    return h


names = ['a', 'system.listMethods', 'system.methodSignature', 'qorm.getVersion',
         'quorvex.step', 'Ünïcödé.méthod', '函数.调用', 'emoji.\U0001F600', '\U00010348\U00020000x',
         'A' * 300]
with open('method_ids.txt', 'w', encoding='utf-8') as f:
    for n in names:
        f.write('%s\t%d\n' % (n, one_at_a_time(n)))

alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/'
b64 = ['', 'QQ==', 'QUI=', 'QUJD', 'QUJDRA==', 'AAEC/w==', '+/+/', 'QQ', 'QQ=', 'Q===', '====',
       'QUJD\nRA==', ' QUJD', 'QUJD ', 'QU JD', 'QUJD=', 'QQ==QQ==', 'QU=D', 'QUJ*', 'QUJDRA=A',
       'A', 'AB', 'ABC', '////', 'QUJD\t', 'QR==', 'QUJD\r\nRA==\r\n', 'QQ=B=', 'QUJD====', 'QQ====',
       '=QUJD', 'Q=QJD', 'QUJ\nD', ' Q U J D ', 'QQ==*', 'QUJD\x00', 'QUJDé', 'QUI=QUJD']
with open('base64_cases.txt', 'w', encoding='utf-8') as f:
    for t in b64:
        if any(c not in alphabet and c not in '= \t\r\n' for c in t):
            result = 'refused'
        else:
            try:
                data = base64.b64decode(t)
                result = 'ok ' + data.hex()
            except (binascii.Error, ValueError):
                result = 'refused'
        f.write('%s\t%s\n' % (t.encode('unicode_escape').decode('ascii'), result))

os.makedirs('python_dumps', exist_ok=True)
values = {
    'int': 42,
    'negative_int': -2147483648,
    'true': True,
    'false': False,
    'double': 0.1,
    'double_tiny': 5e-324,
    'double_big': 1.7976931348623157e308,
    'string': 'a <b> & "c" \'d\'',
    'blanks': '   ',
    'unicode': 'äöü€\U0001F600',
    'datetime': xmlrpc.client.DateTime(datetime.datetime(2024, 2, 29, 13, 14, 15)),
    'base64': xmlrpc.client.Binary(bytes(range(256)) * 3),
    'struct': {'name': 'x', 'n': 3, 'nested': {'d': 2.5, 'list': [1, 2, 3]}},
    'array': [1, 2, 3],
    'empty_array': [],
    'empty_struct': {},
}
for key, value in values.items():
    with open(os.path.join('python_dumps', key + '.xml'), 'w', encoding='utf-8') as f:
        f.write(xmlrpc.client.dumps((value,)))
