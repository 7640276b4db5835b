#!/usr/bin/python3
# Python's own XML-RPC server with the methods of the test library that the
# client tests call. Prints its port, then serves until its input closes.
# With the argument "ipv6" it serves on ::1 (and prints 0 when it cannot);
# with "latin1" it writes its answers in ISO-8859-1, as its declaration says.
# A call of test.fail breaks the server's dispatch, which then answers with
# HTTP status 500 and an empty body.
import socket
import socketserver
import sys
import threading
from xmlrpc.server import SimpleXMLRPCServer


class Server(socketserver.ThreadingMixIn, SimpleXMLRPCServer):
    daemon_threads = True

    def _marshaled_dispatch(self, data, dispatch_method=None, path=None):
        if b"test.fail" in data:
            raise RuntimeError("the dispatch breaks on purpose")
        return super()._marshaled_dispatch(data, dispatch_method, path)


class ServerOnIPv6(Server):
    address_family = socket.AF_INET6


encoding = 'iso-8859-1' if 'latin1' in sys.argv[1:] else None
try:
    if 'ipv6' in sys.argv[1:]:
        server = ServerOnIPv6(('::1', 0), logRequests=False, encoding=encoding)
    else:
        server = Server(('127.0.0.1', 0), logRequests=False, encoding=encoding)
except OSError:
    print(0, flush=True)
    sys.exit(0)
server.register_function(lambda value: value, 'test.echo')
server.register_function(lambda values: sum(values), 'test.add')
server.register_function(lambda value: len(value.data), 'test.bytes')
server.register_function(lambda values: values, 'test.doubles')
# rows.list: rows whose word lists are empty, then full, as many as asked.
server.register_function(lambda count: [{'name': 'row%d' % i, 'words': ['w'] * (i % 2)} for i in range(count)],
                         'rows.list')
threading.Thread(target=server.serve_forever, daemon=True).start()
print(server.server_address[1], flush=True)
sys.stdin.read()
server.shutdown()
