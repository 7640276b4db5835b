#!/usr/bin/python3
# Raw TCP calls in the binary form, 512-byte blocks. Usage: raw_tcp.py PORT
# Prints what fails and ends with "PASS" (exit status 0) when all holds.
import socket
import struct
import sys

BLOCK = 512
failures = []


def method_id(name):
    h = 0
    units = name.encode('utf-16-le')
    for i in range(0, len(units), 2):
        h = (h + (units[i] | units[i + 1] << 8)) & 0xFFFFFFFF
        h = (h + (h << 10)) & 0xFFFFFFFF
        h ^= h >> 6
    h = (h + (h << 3)) & 0xFFFFFFFF
    h ^= h >> 11
    h = (h + (h << 15)) & 0xFFFFFFFF
    return h


def text(value):
    data = value.encode('utf-8')
    return struct.pack('<I', len(data)) + data


def padded(message):
    return message + b'\0' * (-len(message) % BLOCK)


def read_blocks(sock, count=1):
    data = b''
    while len(data) < count * BLOCK:
        chunk = sock.recv(count * BLOCK - len(data))
        if not chunk:
            break
        data += chunk
    return data


def check(what, got, expected):
    if got != expected:
        failures.append('%s: got %r, expected %r' % (what, got, expected))


sock = socket.create_connection(('127.0.0.1', int(sys.argv[1])), timeout=10)
# An open scalar: kind byte 4 (string), then the text.
echo = method_id('test.echo')
sock.sendall(padded(struct.pack('<Q', echo) + b'\x04' + text('grüße \U0001F600')))
reply = read_blocks(sock)
check('echo reply', reply, padded(struct.pack('<Q', echo) + b'\xff\x04' + text('grüße \U0001F600')))
# An array of ints: element kind 1, count, the ints; a second call on the same connection.
add = method_id('test.add')
sock.sendall(padded(struct.pack('<QBI3i', add, 1, 3, 4, 5, 6)))
check('add reply', read_blocks(sock), padded(struct.pack('<QBi', add, 0xFF, 15)))
# A fault of the library's table: kind byte 0 and the code.
fail = method_id('test.fail')
sock.sendall(padded(struct.pack('<Q', fail) + text('x')))
check('fault reply', read_blocks(sock), padded(struct.pack('<QBi', fail, 0, 7)))
# A call that fills more than one block.
long_text = 'x' * 700
sock.sendall(padded(struct.pack('<Q', echo) + b'\x04' + text(long_text)))
check('two-block reply', read_blocks(sock, 2), padded(struct.pack('<Q', echo) + b'\xff\x04' + text(long_text)))
# A call that cannot be read (an unknown method) is answered with the
# reader's fault, -20, without a method id; then the connection closes, as
# the rest of such a call cannot be told from a next one.
sock.sendall(padded(struct.pack('<Q', 12345)))
check('unknown method fault', read_blocks(sock), padded(struct.pack('<QBi', 0, 0, -20)))
check('then closed', read_blocks(sock), b'')
sock.close()
for failure in failures:
    print(failure)
print('PASS' if not failures else 'FAIL')
sys.exit(1 if failures else 0)
