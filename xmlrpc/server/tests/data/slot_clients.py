#!/usr/bin/python3
# Many clients against the server's connection slots. Usage:
#   slot_clients.py PORT fresh|fresh-pause|trickle [SECONDS]
#   slot_clients.py PORT reopen TRIES CLIENTS
# fresh: 16 clients make 20 calls each, every call on a new connection (with
# fresh-pause after 5 ms between connecting and sending); each call gets its
# answer or 503, none a connection closed without an answer. With SECONDS
# (a longer run by hand, not the test's) each client calls for that long
# instead, at most 100000 calls.
# trickle: 8 clients from 127.0.0.2 send heads a byte a second, connecting
# again whenever the server closes; meanwhile a client from 127.0.0.1 gets 10
# answers of 10.
# reopen: CLIENTS clients, each from an address of its own (127.0.0.1,
# 127.0.0.2, ...), TRIES times make a call on each of two keep-alive
# connections, close both and at once make a call on a new connection; prints
# how many of those calls were refused and after which try the first.
# Every loop is bounded. Prints what fails and ends with "PASS" (exit status 0).
# Client sockets close with a reset (SO_LINGER 0) once their answer is read,
# so that no local port waits in TIME_WAIT: a run of many thousand calls
# never runs out of ports, whatever the system's reuse settings.
import http.client
import select
import socket
import struct
import sys
import threading
import time
import xmlrpc.client

port = int(sys.argv[1])
mode = sys.argv[2]
seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 0.0
failures = []
lock = threading.Lock()


def fail(text):
    with lock:
        failures.append(text)


def close_with_reset(sock):
    """A close that leaves no TIME_WAIT behind (the answer is read by then)."""
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))


def call(text, source='127.0.0.1', pause=0.0):
    """One call on a new connection: 'answered', 'refused' (503) or why not."""
    connection = http.client.HTTPConnection('127.0.0.1', port, timeout=20, source_address=(source, 0))
    try:
        connection.connect()
        close_with_reset(connection.sock)
        if pause:
            time.sleep(pause)
        body = xmlrpc.client.dumps((text,), methodname='test.echo').encode('utf-8')
        connection.request('POST', '/RPC2', body, {'Content-Type': 'text/xml'})
        response = connection.getresponse()
        data = response.read()
        if response.status == 503:
            return 'refused'
        if response.status != 200:
            return 'status %d' % response.status
        if xmlrpc.client.loads(data)[0][0] != text:
            return 'wrong answer'
        return 'answered'
    except (http.client.RemoteDisconnected, ConnectionError, http.client.BadStatusLine) as error:
        return 'closed without an answer (%s)' % type(error).__name__
    except OSError as error:
        return 'error %r' % error
    finally:
        connection.close()


def fresh(pause):
    counts = {}

    def client(c):
        end = time.monotonic() + seconds
        for i in range(100000 if seconds else 20):
            if seconds and time.monotonic() >= end:
                break
            outcome = call('client %d call %d' % (c, i), pause=pause)
            with lock:
                counts[outcome] = counts.get(outcome, 0) + 1
            if outcome not in ('answered', 'refused'):
                fail('client %d call %d: %s' % (c, i, outcome))

    threads = [threading.Thread(target=client, args=(c,)) for c in range(16)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(120 + seconds)
    print(counts)
    if counts.get('answered', 0) == 0:
        fail('no call was answered')


def trickle():
    stop = threading.Event()
    connected = threading.Semaphore(0)

    def trickler(t):
        head = b'POST /RPC2 HTTP/1.1\r\nHost: x\r\n' + b'X-Slow: ' + b'a' * 100
        # At most 60 connections each, a byte a second on every one.
        for attempt in range(60):
            if stop.is_set():
                return
            try:
                sock = socket.create_connection(('127.0.0.1', port), timeout=5, source_address=('127.0.0.2', 0))
            except OSError:
                time.sleep(0.05)
                continue
            connected.release()
            close_with_reset(sock)
            try:
                for byte in head:
                    if stop.is_set():
                        break
                    sock.sendall(bytes([byte]))
                    readable, _, _ = select.select([sock], [], [], 1.0)
                    if readable:
                        break  # an answer (503) or the close: connect again
            except OSError:
                pass
            finally:
                sock.close()
            time.sleep(0.05)

    threads = [threading.Thread(target=trickler, args=(t,)) for t in range(8)]
    for t in threads:
        t.start()
    for _ in range(8):
        connected.acquire(timeout=10)
    time.sleep(0.3)
    outcomes = [call('good %d' % i) for i in range(10)]
    stop.set()
    for t in threads:
        t.join(30)
    answered = outcomes.count('answered')
    print('good client: %d of 10 answered' % answered)
    if answered != 10:
        fail('good client: %r' % outcomes)


def reopen(tries, clients):
    refused = []

    def client(c):
        source = '127.0.0.%d' % (c + 1)
        for i in range(tries):
            kept = [http.client.HTTPConnection('127.0.0.1', port, timeout=20, source_address=(source, 0))
                    for _ in range(2)]
            for k, connection in enumerate(kept):
                body = xmlrpc.client.dumps(('kept %d' % k,), methodname='test.echo').encode('utf-8')
                try:
                    connection.request('POST', '/RPC2', body, {'Content-Type': 'text/xml'})
                    response = connection.getresponse()
                    response.read()
                    if response.status != 200:
                        fail('client %d try %d: kept connection %d got status %d' % (c, i, k, response.status))
                except (http.client.HTTPException, OSError) as error:
                    fail('client %d try %d: kept connection %d: %r' % (c, i, k, error))
            for connection in kept:
                connection.close()
            outcome = call('client %d reopened %d' % (c, i), source=source)
            if outcome == 'refused':
                with lock:
                    refused.append(i + 1)
            elif outcome != 'answered':
                fail('client %d try %d: %s' % (c, i, outcome))

    threads = [threading.Thread(target=client, args=(c,)) for c in range(clients)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(300)
    print('reopen: %d of %d refused%s' % (len(refused), tries * clients,
                                          ', the first after try %d' % min(refused) if refused else ''))
    if refused:
        fail('a call after closing two idle connections was refused')


if mode == 'fresh':
    fresh(0.0)
elif mode == 'reopen':
    reopen(int(sys.argv[3]), int(sys.argv[4]))
elif mode == 'fresh-pause':
    fresh(0.005)
else:
    trickle()
for failure in failures:
    print(failure)
print('PASS' if not failures else 'FAIL')
sys.exit(1 if failures else 0)
