#!/usr/bin/python3
# Python's own XML-RPC server answering "types.points" of the test library
# with structs whose members come in an order of each struct's own (Python
# writes a dict's members in the order they were put in), and "types.point"
# with a struct that lacks the declared member x. Prints its port, then
# serves until its input closes.
import socketserver
import sys
import threading
from xmlrpc.server import SimpleXMLRPCServer


class Server(socketserver.ThreadingMixIn, SimpleXMLRPCServer):
    daemon_threads = True


server = Server(('127.0.0.1', 0), logRequests=False)
server.register_function(lambda *values: [{'x': 1.0, 'y': 2.0}, {'y': 4.0, 'x': 3.0}, {'y': 6.0, 'x': 5.0}],
                         'types.points')
server.register_function(lambda *values: {'name': 'p'}, 'types.point')
threading.Thread(target=server.serve_forever, daemon=True).start()
print(server.server_address[1], flush=True)
sys.stdin.read()
server.shutdown()
