#!/usr/bin/python3
# Python's own XML-RPC server with the methods of the test library that the
# client tests call. Prints its port, then serves until its input closes.
import socketserver
import sys
import threading
from xmlrpc.server import SimpleXMLRPCServer


class Server(socketserver.ThreadingMixIn, SimpleXMLRPCServer):
    daemon_threads = True


server = Server(('127.0.0.1', 0), logRequests=False)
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
