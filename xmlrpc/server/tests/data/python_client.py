#!/usr/bin/python3
# Python's own XML-RPC client against our server. Usage:
#   python_client.py PORT basic|threads|protocol|idle
# (protocol: the server allows the origin http://allowed.example and messages
# of at most 4096 bytes)
# Prints what fails and ends with "PASS" (exit status 0) when all holds.
import base64
import binascii
import http.client
import math
import random
import sys
import threading
import xmlrpc.client

port = int(sys.argv[1])
url = 'http://127.0.0.1:%d/RPC2' % port
failures = []


def check(what, got, expected):
    if got != expected:
        failures.append('%s: got %r, expected %r' % (what, got, expected))


def fault_of(call):
    try:
        call()
    except xmlrpc.client.Fault as fault:
        return (fault.faultCode, fault.faultString)
    return None


def basic():
    proxy = xmlrpc.client.ServerProxy(url)
    methods = proxy.system.listMethods()
    for name in ('system.listMethods', 'test.echo', 'test.add'):
        check('listMethods holds ' + name, name in methods, True)
    check('listLibraries', sorted(proxy.system.listLibraries()), ['system', 'test'])
    check('methodHelp', proxy.system.methodHelp('test.echo'), 'Answers its value.')
    check('version', proxy.system.getVersionString(), '1.3.0.1399')
    text = 'grüße € \U0001F600 <&>'
    check('echo text', proxy.test.echo(text), text)
    # This client sends control characters as they are, which XML cannot
    # hold: the answer stays readable, each of them replaced.
    check('echo control characters', proxy.test.echo('a\x01b\x0b\x1f\tc\n'), 'a\ufffdb\ufffd\ufffd\tc\n')
    check('echo int', proxy.test.echo(-42), -42)
    check('echo double', proxy.test.echo(2.5), 2.5)
    check('add', proxy.test.add(1, 2, 3), 6)
    check('pair', proxy.test.pair({'text': 'ä', 'number': 5}), {'text': 'ä', 'number': 5})
    check('bytes', proxy.test.bytes(xmlrpc.client.Binary(bytes(range(256)) * 4)), 1024)
    # Large messages come back exactly: bytes, a long text and many doubles
    # (the extremes of the kind among them).
    data = random.Random(5).randbytes(3 << 20)
    check('large bytes', proxy.test.echo(xmlrpc.client.Binary(data)).data == data, True)
    long_text = ('gr\u00fc\u00dfe \u20ac \U0001F600 <&> "q" a\rb\n' * 40000)
    check('long text', proxy.test.echo(long_text) == long_text, True)
    numbers = [i * 0.1 - 2500.0 for i in range(50000)] + [5e-324, -0.0, 1.7976931348623157e308, 1e-300, 2.0 ** 53]
    back = proxy.test.doubles(numbers)
    check('many doubles', back == numbers and math.copysign(1, back[-4]) == -1, True)
    check('own fault', fault_of(lambda: proxy.test.fail('x')), (7, 'failed on purpose'))
    check('unknown method', fault_of(lambda: proxy.test.nothing(1)),
          (-20, 'System: The server can not find the method'))
    check('no fault set', fault_of(lambda: proxy.test.nofault()),
          (-42, 'System: Invoke returned an error and did not set a fault response'))
    check('mismatch', fault_of(lambda: proxy.test.add('a')),
          (-24, 'System: The methodCall does not match specification'))
    check('redirect refused', fault_of(lambda: xmlrpc.client.ServerProxy(
        'http://127.0.0.1:%d/RPC2?redirect=http://127.0.0.1:1/' % port).test.echo(1)),
        (-20, 'System: The server can not find the method'))
    # A client writing another encoding named in its XML declaration keeps
    # its letters (characters outside it go as character references).
    for encoding, sent in (('iso-8859-1', 'caf\u00e9 \u00ff \u20ac'), ('windows-1252', 'caf\u00e9 \u20ac \u0153')):
        check('echo in ' + encoding, fault_of(lambda: check(
            'echo in ' + encoding, xmlrpc.client.ServerProxy(url, encoding=encoding).test.echo(sent), sent)), None)
    # Several calls on one kept-alive connection.
    connection = http.client.HTTPConnection('127.0.0.1', port, timeout=10)
    sockets = set()
    for i in range(5):
        body = xmlrpc.client.dumps(('call %d' % i,), methodname='test.echo').encode('utf-8')
        connection.request('POST', '/RPC2', body, {'Content-Type': 'text/xml'})
        sockets.add(id(connection.sock))
        response = connection.getresponse()
        check('keep-alive status', response.status, 200)
        check('keep-alive reply', xmlrpc.client.loads(response.read())[0][0], 'call %d' % i)
        sockets.add(id(connection.sock))
    check('one connection', len(sockets), 1)
    connection.close()


def threads():
    errors = []

    def run(t):
        proxy = xmlrpc.client.ServerProxy(url)
        for i in range(40):
            sent = {'text': 'thread %d call %d ü' % (t, i), 'number': t * 1000 + i}
            try:
                got = proxy.test.pair(sent)
            except Exception as error:  # noqa: BLE001 - every failure counts
                errors.append('thread %d call %d: %r' % (t, i, error))
                return
            if got != sent:
                errors.append('thread %d call %d: %r for %r' % (t, i, got, sent))

    workers = [threading.Thread(target=run, args=(t,)) for t in range(8)]
    for w in workers:
        w.start()
    for w in workers:
        w.join()
    failures.extend(errors)


def post(body, headers=None, method='POST'):
    connection = http.client.HTTPConnection('127.0.0.1', port, timeout=10)
    connection.request(method, '/RPC2', body, dict({'Content-Type': 'text/xml'}, **(headers or {})))
    response = connection.getresponse()
    data = response.read()
    connection.close()
    return response, data


def call_xml(method, value_xml):
    return ('<?xml version="1.0"?><methodCall><methodName>%s</methodName><params><param><value>%s'
            '</value></param></params></methodCall>' % (method, value_xml)).encode('utf-8')


def protocol():
    proxy = xmlrpc.client.ServerProxy(url)
    # A request above the size limit: 413 with the limit, and the server
    # still serves the next one.
    try:
        proxy.test.echo('x' * 5000)
        check('oversize', 'answered', 'ProtocolError 413')
    except xmlrpc.client.ProtocolError as error:
        check('oversize status', error.errcode, 413)
    response, data = post(call_xml('test.echo', '<string>%s</string>' % ('y' * 5000)))
    check('oversize body names the limit', b'limit of 4096 bytes' in data, True)
    check('after oversize', proxy.test.echo('small'), 'small')
    # Carriage returns come back as they went.
    for text in ('a\rb', 'a\r\nb\r', '\r'):
        check('echo %r' % text, proxy.test.echo(text), text)
    response, data = post(call_xml('test.echo', '<string>a&#13;b</string>'))
    check('CR written as a reference', b'a&#13;b' in data, True)
    # CORS preflight: both names of the methods header.
    response, data = post(None, {'Origin': 'http://allowed.example'}, 'OPTIONS')
    check('preflight status', response.status, 200)
    check('Access-Control-Allow-Methods', response.getheader('Access-Control-Allow-Methods'), 'POST')
    check('Access-Control-Allow-Method', response.getheader('Access-Control-Allow-Method'), 'POST')
    check('Access-Control-Allow-Origin', response.getheader('Access-Control-Allow-Origin'), 'http://allowed.example')
    response, data = post(None, {'Origin': 'http://other.example'}, 'OPTIONS')
    check('other origin', response.getheader('Access-Control-Allow-Methods'), None)
    # base64 as Python's decoder reads it by default; other characters are
    # refused (the call does not match its specification).
    for text in ('QUJD=', 'QUJD\r\nRA==\r\n', ' QQ== ', 'QQ==QQ==', 'QUJD====', 'QU*D', 'QQ', 'Q'):
        try:
            expected = len(base64.b64decode(text))
        except binascii.Error:
            expected = None
        if '*' in text:
            expected = None
        response, data = post(call_xml('test.bytes', '<base64>%s</base64>' % text))
        try:
            got = xmlrpc.client.loads(data)[0][0]
        except xmlrpc.client.Fault as fault:
            got = None
            check('fault for %r' % text, fault.faultCode, -24)
        check('base64 %r' % text, got, expected)


def idle():
    # Eight kept-alive connections take every slot and go idle; a ninth
    # client is still served, and the eight go on (a proxy whose connection
    # was closed while idle connects again).
    proxies = [xmlrpc.client.ServerProxy(url) for _ in range(8)]
    for i, proxy in enumerate(proxies):
        check('idle proxy %d' % i, proxy.test.echo(i), i)
    ninth = xmlrpc.client.ServerProxy(url)
    check('ninth client', ninth.test.echo('ninth'), 'ninth')
    for i, proxy in enumerate(proxies):
        check('idle proxy %d again' % i, proxy.test.echo(i + 100), i + 100)
    check('ninth again', ninth.test.echo('again'), 'again')


{'basic': basic, 'threads': threads, 'protocol': protocol, 'idle': idle}[sys.argv[2]]()
for failure in failures:
    print(failure)
print('PASS' if not failures else 'FAIL')
sys.exit(1 if failures else 0)
