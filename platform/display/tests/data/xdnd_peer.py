#!/usr/bin/python3
"""The other program of a drag between programs (XDND version 5), with the
python3-xlib of the distribution.

  xdnd_peer.py target X Y W H
      A window at X,Y of W x H that takes drops: it prints "ready WINDOW" once
      it is mapped, then "enter TYPE ..." for the types offered, accepts every
      position with XdndActionCopy and, at the drop, asks for text/uri-list
      when offered (else the first text type), prints "data TYPE HEX" and
      "finished", answers XdndFinished and ends.

  xdnd_peer.py source WINDOW X Y TYPE:HEX ...
      Drags data of the types given (bytes in hex) onto the X window WINDOW at
      the root point X,Y: prints "status ACCEPT ACTION" for the target's
      answer, drops when it accepted, answers the target's requests for the
      data and prints "finished ACCEPT ACTION" when it is done; ends.

Every wait for the next event is bounded (120 s, from the wait on: a loaded
machine may take long between events); a peer that sees nothing in time prints
"timeout" and ends with status 1.
"""
import select
import sys
import time

from Xlib import X, Xatom, display, xauth
from Xlib.protocol import event

# The private server's authority file holds a wildcard entry (family 65535),
# which python3-xlib does not match itself: it holds for every address.
_best_auth = xauth.Xauthority.get_best_auth


def best_auth(self, family, address, dispno, types=(b"MIT-MAGIC-COOKIE-1",)):
    self.entries = [(family, address) + tuple(e[2:]) if e[0] == 65535 else e for e in self.entries]
    return _best_auth(self, family, address, dispno, types)


xauth.Xauthority.get_best_auth = best_auth

LIMIT = 120.0


def atoms(d, *names):
    return [d.intern_atom(n) for n in names]


def send(d, to, kind, data):
    message = event.ClientMessage(window=to, client_type=kind, data=(32, data))
    d.send_event(to, message, X.NoEventMask)
    # A round trip, not a flush: the peer often ends right after its last
    # message, and on a loaded machine the server dropped the last requests
    # of a connection that closed before it had read them.
    d.sync()


def next_event(d):
    deadline = time.monotonic() + LIMIT
    while True:
        if d.pending_events():
            return d.next_event()
        left = deadline - time.monotonic()
        if left <= 0:
            print("timeout", flush=True)
            sys.exit(1)
        select.select([d.fileno()], [], [], left)


def run_target(x, y, w, h):
    d = display.Display()
    screen = d.screen()
    (aware, enter, position, status, leave, drop, finished, selection, type_list,
     copy, uri_list) = atoms(d, "XdndAware", "XdndEnter", "XdndPosition", "XdndStatus", "XdndLeave",
                             "XdndDrop", "XdndFinished", "XdndSelection", "XdndTypeList",
                             "XdndActionCopy", "text/uri-list")
    window = screen.root.create_window(x, y, w, h, 0, screen.root_depth, X.InputOutput,
                                       X.CopyFromParent, background_pixel=screen.white_pixel,
                                       override_redirect=True,
                                       event_mask=X.StructureNotifyMask | X.PropertyChangeMask)
    window.change_property(aware, Xatom.ATOM, 32, [5])
    window.map()
    d.flush()
    while next_event(d).type != X.MapNotify:
        pass
    print("ready %d" % window.id, flush=True)
    offered = []
    source = None
    while True:
        e = next_event(d)
        if e.type == X.ClientMessage and e.client_type == enter:
            l = e.data[1]
            source = d.create_resource_object("window", l[0])
            if l[1] & 1:
                prop = source.get_full_property(type_list, Xatom.ATOM)
                offered = list(prop.value) if prop else []
            else:
                offered = [a for a in l[2:5] if a]
            print("enter " + " ".join(d.get_atom_name(a) for a in offered), flush=True)
        elif e.type == X.ClientMessage and e.client_type == position:
            l = e.data[1]
            send(d, d.create_resource_object("window", l[0]), status, [window.id, 1, 0, 0, copy])
        elif e.type == X.ClientMessage and e.client_type == leave:
            print("leave", flush=True)
        elif e.type == X.ClientMessage and e.client_type == drop:
            l = e.data[1]
            wanted = uri_list if uri_list in offered else offered[0]
            window.convert_selection(selection, wanted, wanted, l[2])
            d.flush()
            while True:
                n = next_event(d)
                if n.type == X.SelectionNotify:
                    break
            data = b""
            if n.property != X.NONE:
                prop = window.get_full_property(wanted, X.AnyPropertyType)
                if prop is not None:
                    data = prop.value if isinstance(prop.value, bytes) else bytes(prop.value)
            print("data %s %s" % (d.get_atom_name(wanted), data.hex()), flush=True)
            send(d, source, finished, [window.id, 1 if data else 0, copy if data else 0, 0, 0])
            print("finished", flush=True)
            return


def run_source(target_id, x, y, items):
    d = display.Display()
    screen = d.screen()
    (enter, position, status, leave, drop, finished, selection, type_list,
     copy) = atoms(d, "XdndEnter", "XdndPosition", "XdndStatus", "XdndLeave", "XdndDrop",
                   "XdndFinished", "XdndSelection", "XdndTypeList", "XdndActionCopy")
    offered = {}
    for item in items:
        name, _, data = item.partition(":")
        offered[d.intern_atom(name)] = bytes.fromhex(data)
    window = screen.root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent, X.InputOnly, X.CopyFromParent)
    types = list(offered)
    window.change_property(type_list, Xatom.ATOM, 32, types)
    window.set_selection_owner(selection, X.CurrentTime)
    target = d.create_resource_object("window", target_id)
    more = 1 if len(types) > 3 else 0
    send(d, target, enter, [window.id, (5 << 24) | more] + (types + [0, 0, 0])[:3])
    send(d, target, position, [window.id, 0, (x << 16) | y, X.CurrentTime, copy])
    while True:
        e = next_event(d)
        if e.type == X.ClientMessage and e.client_type == status:
            accept, action = e.data[1][1] & 1, e.data[1][4]
            print("status %d %s" % (accept, d.get_atom_name(action) if action else "None"), flush=True)
            break
    if not accept:
        send(d, target, leave, [window.id, 0, 0, 0, 0])
        return
    send(d, target, drop, [window.id, 0, X.CurrentTime, 0, 0])
    while True:
        e = next_event(d)
        if e.type == X.SelectionRequest:
            reply = event.SelectionNotify(time=e.time, requestor=e.requestor, selection=e.selection,
                                          target=e.target, property=X.NONE)
            if e.target in offered:
                e.requestor.change_property(e.property, e.target, 8, offered[e.target])
                reply = event.SelectionNotify(time=e.time, requestor=e.requestor, selection=e.selection,
                                              target=e.target, property=e.property)
            e.requestor.send_event(reply)
            d.flush()
        elif e.type == X.ClientMessage and e.client_type == finished:
            l = e.data[1]
            print("finished %d %s" % (l[1] & 1, d.get_atom_name(l[2]) if l[2] else "None"), flush=True)
            return


if __name__ == "__main__":
    if sys.argv[1] == "target":
        run_target(*(int(v) for v in sys.argv[2:6]))
    else:
        run_source(int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5:])
