#!/usr/bin/env python3
"""Sample service server for running the client by hand (Python 3 standard library only).

    devserver.py --prepare-home DIR               create a program folder with sample files
    devserver.py --http-port P --tcp-port Q       serve discovery (HTTP) and the service (TCP)
    devserver.py ... --scale STORES,RIDERS        serve a generated network of that size (scale.py)
    devserver.py ... --riders N --live-orders M   a busy office: N more riders of the sample branch
                                                  and M live orders of its stores that move on every
                                                  3 s (a tenth of them a step each time; a quarter
                                                  of them ready for dispatch at any time)
    devserver.py ... --past-rows N                the past-order search finds N orders spread over the
                                                  last month (as many a day), from every store served
    devserver.py ... --cid-port R                 the caller-ID server's port (default 20005)
    devserver.py ... --receipt-port S --receipt-dir DIR
                                                  a network receipt printer on port S: each job
                                                  goes to DIR/RECEIPT as bytes (.bin) and text (.txt)
    devserver.py ... --stall CODE:MS              hold the reply to each request CODE for MS
                                                  milliseconds (repeatable), as a slow service does;
                                                  GET /release lets the replies held now go at once;
                                                  GET /stall?code=CODE&ms=MS sets it while running
                                                  (ms=0: no longer held; those held now go at once)
    devserver.py ... --fault CODE:KIND            the reply to each request CODE goes wrong (repeatable):
                                                  KIND reset (the connection cut, no reply) or spoil
                                                  (a reply that is not JSON), after the handler ran
    GET /message?kind=K&view=V&title=T&content=C  on the discovery port: the next message poll brings
                                                  that message (view 1: an alert; kind 7001 or 7002:
                                                  the server ends the program)
    devserver.py --ring CALLER [LINE]             ring a call on the running server (LINE: the
                                                  number called, by default the office's own line)

Everything listens on 127.0.0.1. Replies come from handler modules in handlers/*.py, loaded at
start: each module defines register(registry) and calls registry.add("REQNUM", function). A
handler gets the request (devlib.Request) and returns a reply dict, a list of dicts (pages), or a
list of (frame type, dict) pairs. Sample data lives in data/*.json (devlib.data("name")). A module
may also define prepare_home(folder) to put sample files into a program folder.
This file shares no code with the client on purpose: each checks the other.
"""
import argparse
import errno
import importlib.util
import json
import os
import socket
import socketserver
import struct
import sys
import threading
import time
import urllib.parse
import urllib.request
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import addr_search  # noqa: E402
import devlib  # noqa: E402
import image_pages  # noqa: E402
import map_pages  # noqa: E402
import scale  # noqa: E402


class Registry:
    def __init__(self):
        self.handlers = {}
        self.home_hooks = []
        self.warm_hooks = []
        self.http_gets = {}

    def add(self, reqnum, func):
        if reqnum in self.handlers:
            devlib.log("request code %s registered twice; the later module wins" % reqnum)
        self.handlers[reqnum] = func

    def add_get(self, path, func):
        """func(state, query) -> text answers GET path on the discovery port."""
        self.http_gets[path] = func


def load_handlers():
    registry = Registry()
    folder = os.path.join(HERE, "handlers")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".py") or name.startswith("_"):
            continue
        path = os.path.join(folder, name)
        spec = importlib.util.spec_from_file_location("handlers_" + name[:-3], path)
        module = importlib.util.module_from_spec(spec)
        try:
            spec.loader.exec_module(module)
        except Exception as e:  # one broken module must not stop the others
            devlib.log("handler module %s failed to load: %s" % (name, e))
            continue
        if hasattr(module, "register"):
            module.register(registry)
        if hasattr(module, "prepare_home"):
            registry.home_hooks.append(module.prepare_home)
        if hasattr(module, "warm"):
            registry.warm_hooks.append(module.warm)
    return registry


# ---- service protocol ----------------------------------------------------------------------
def frame(frame_type, obj):
    body = obj.data if isinstance(obj, devlib.Encoded) else devlib.encoded(obj).encode("utf-8")
    return struct.pack("<I", 5 + len(body)) + frame_type.encode("ascii") + b"0000" + body


def frames_of(reply):
    """A dict is one last frame; a list is pages (all "2" but the last "1") or (type, dict) pairs."""
    if isinstance(reply, dict):
        return [frame("1", reply)]
    out = []
    for i, item in enumerate(reply):
        if isinstance(item, tuple):
            out.append(frame(item[0], item[1]))
        else:
            out.append(frame("1" if i == len(reply) - 1 else "2", item))
    return out or [frame("1", devlib.ok())]


def read_exact(sock, n):
    data = b""
    while len(data) < n:
        chunk = sock.recv(n - len(data))
        if not chunk:
            return None
        data += chunk
    return data


class ServiceHandler(socketserver.BaseRequestHandler):
    def handle(self):
        registry = self.server.registry
        while True:
            head = read_exact(self.request, 4)
            if head is None:
                return
            (n,) = struct.unpack("<I", head)
            body = read_exact(self.request, n)
            if body is None:
                return
            try:
                # The program escapes only quotes and backslashes: a line break
                # typed into a memo or a detail address arrives as it is.
                envelope = json.loads(body.decode("utf-8"), strict=False)
            except ValueError:
                devlib.log("request is not JSON: %r" % body[:200])
                return
            began = time.monotonic()
            req = devlib.Request(envelope, self.server.state)
            func = registry.handlers.get(req.reqnum)
            if func is None:
                devlib.log("unknown request code %s (%s) VAL=%s" % (req.reqnum, req.calltype, req.raw_val))
                reply = devlib.ok(rows=[])
            else:
                try:
                    reply = func(req)
                except Exception as e:
                    devlib.log("handler %s failed: %s" % (req.reqnum, e))
                    reply = devlib.fail("9999", "sample server error: %s" % e)
            stall_ms = self.server.stalls.get(req.reqnum, 0)
            if stall_ms:
                devlib.log("%s held %d ms" % (req.reqnum, stall_ms))
                self.server.holds.hold(stall_ms)
            fault = self.server.faults.get(req.reqnum)
            if fault == "reset":
                devlib.log("%s user=%s -> reset (fault)" % (req.reqnum, req.user_id))
                # SO_LINGER with no time: the close sends a reset, not an orderly end.
                self.request.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                self.request.close()
                return
            if fault == "spoil":
                devlib.log("%s user=%s -> spoiled (fault)" % (req.reqnum, req.user_id))
                body = b"{spoiled"
                self.request.sendall(struct.pack("<I", 5 + len(body)) + b"10000" + body)
                continue
            sent = frames_of(reply)
            code = reply.get("OUT_CODE") if isinstance(reply, dict) else "%d pages" % len(sent)
            # How long the reply took here: part of what a caller waiting on it sees.
            devlib.log("%s user=%s -> %s in %.0f ms" % (req.reqnum, req.user_id, code,
                                                         (time.monotonic() - began) * 1000))
            self.request.sendall(b"".join(sent))


class ServiceServer(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


# ---- caller-ID server (list mode) -------------------------------------------------------------
# Requests and replies end with ETX. A "101" registration is answered with an empty text; each
# "102" poll with the calls rung since the last poll: records "line,called,caller,hh:mm:ss"
# separated by SOH. Calls are rung over HTTP (/ring) or with --ring.
ETX = b"\x03"
SOH = b"\x01"


class HeldReplies:
    """Replies held by --stall; release() lets those held now go before their time."""

    def __init__(self):
        self.lock = threading.Lock()
        self.released = threading.Event()

    def hold(self, ms):
        with self.lock:
            released = self.released
        released.wait(ms / 1000.0)

    def release(self):
        with self.lock:
            released, self.released = self.released, threading.Event()
        released.set()


class RungCalls:
    def __init__(self):
        self.lock = threading.Lock()
        self.calls = []

    def ring(self, caller, line):
        record = "1,%s,%s,%s" % (line, caller, time.strftime("%H:%M:%S"))
        with self.lock:
            self.calls.append(record.encode("cp949"))
        devlib.log("cid ring " + record)

    def take(self):
        with self.lock:
            calls, self.calls = self.calls, []
        return SOH.join(calls)


class CidHandler(socketserver.BaseRequestHandler):
    def handle(self):
        buffer = b""
        while True:
            chunk = self.request.recv(4096)
            if not chunk:
                return
            buffer += chunk
            while ETX in buffer:
                request, buffer = buffer.split(ETX, 1)
                if request.startswith(b"102"):
                    reply = self.server.calls.take()
                else:
                    devlib.log("cid %s station=%r" % (request[:3].decode("ascii", "replace"),
                                                      request[21:25].decode("cp949", "replace")))
                    reply = b""
                self.request.sendall(reply + ETX)


# ---- receipt sink (a network receipt printer) ----------------------------------------------------
RECEIPT_CONTROLS = {0x1B: "<ESC>", 0x1D: "<GS>"}


def receipt_text(data):
    """The job as text: code page 949 decoded, printer commands shown as <ESC>, <GS> and <n>."""
    out = []
    for ch in data.decode("cp949", "replace"):
        code = ord(ch)
        if code in RECEIPT_CONTROLS:
            out.append(RECEIPT_CONTROLS[code])
        elif code < 32 and ch not in "\r\n":
            out.append("<%d>" % code)
        else:
            out.append(ch)
    return "".join(out)


class ReceiptHandler(socketserver.BaseRequestHandler):
    """The client keeps its connection open between prints: a job ends after half a second of quiet."""

    def handle(self):
        self.request.settimeout(0.5)
        job = b""
        while True:
            try:
                chunk = self.request.recv(65536)
            except socket.timeout:
                chunk = None
            if chunk:
                job += chunk
                continue
            if job:
                self.server.save(job)
                job = b""
            if chunk == b"":
                return


class ReceiptSink(ServiceServer):
    def save(self, job):
        with self.lock:
            self.count += 1
            stem = os.path.join(self.folder, "receipt_%s_%03d" % (time.strftime("%Y%m%d_%H%M%S"), self.count))
        os.makedirs(self.folder, exist_ok=True)
        with open(stem + ".bin", "wb") as f:
            f.write(job)
        with open(stem + ".txt", "w", encoding="utf-8") as f:
            f.write(receipt_text(job))
        devlib.log("receipt %d bytes -> %s.txt" % (len(job), stem))


def default_line():
    """The office's own line (the first branch's telephone), which is no store's number."""
    branches = scale.rows("branches") or devlib.data("base_data")["branches"]
    return branches[0][2].replace("-", "") if branches else ""


# ---- pages (pages/: the stand-ins of the operator's web pages) -------------------------------
PAGES = os.path.join(HERE, "pages")
PAGE_TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
              ".css": "text/css; charset=utf-8"}


def page_file(path):
    """The file under pages/ that a request path names, or None (never a file outside the folder)."""
    rel = os.path.normpath(urllib.parse.unquote(path).lstrip("/"))
    if rel.startswith("..") or os.path.isabs(rel) or os.path.splitext(rel)[1] not in PAGE_TYPES:
        return None
    full = os.path.join(PAGES, rel)
    return full if os.path.isfile(full) else None


# ---- discovery -------------------------------------------------------------------------------
class DiscoveryHandler(BaseHTTPRequestHandler):
    def do_POST(self):
        path = self.path.partition("?")[0]
        if not any(pages.handle_post(self, path) for pages in (image_pages, map_pages, addr_search)):
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()

    def do_GET(self):
        path, _, query = self.path.partition("?")
        if image_pages.handle_get(self, path) or map_pages.handle_get(self, path):
            return
        if path in self.server.registry.http_gets:
            args = {k: v[0] for k, v in urllib.parse.parse_qs(query).items()}
            body = (self.server.registry.http_gets[path](self.server.state, args) + "\n").encode("utf-8")
            self.send_response(200)
        elif path == "/stall":
            args = urllib.parse.parse_qs(query)
            code = args.get("code", [""])[0]
            try:
                ms = int(args.get("ms", ["0"])[0])
            except ValueError:
                ms = -1
            if not code or ms < 0:
                body = b"stall takes code=CODE&ms=MS\n"
                self.send_response(400)
            else:
                if ms:
                    self.server.stalls[code] = ms
                else:
                    self.server.stalls.pop(code, None)
                    self.server.holds.release()
                devlib.log("stall %s now %d ms" % (code, ms))
                body = ("stall %s %d ms\n" % (code, ms)).encode("utf-8")
                self.send_response(200)
        elif path == "/release":
            self.server.holds.release()
            body = b"released\n"
            self.send_response(200)
        elif path == "/ring":
            args = urllib.parse.parse_qs(query)
            caller = args.get("caller", [""])[0]
            line = args.get("line", [""])[0] or default_line()
            self.server.calls.ring(caller, line)
            body = ("rung %s -> %s\n" % (caller, line)).encode("utf-8")
            self.send_response(200)
        elif path in ("/connectInfo.jsp", "/connectInfo.asp"):
            body = ("127.0.0.1,%d" % self.server.tcp_port).encode("ascii")
            self.send_response(200)
        else:
            page = page_file(path)
            if page:
                with open(page, "rb") as f:
                    body = f.read()
                self.send_response(200)
                self.send_header("Content-Type", PAGE_TYPES[os.path.splitext(page)[1]])
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return
            body = b"not found"
            self.send_response(404)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, fmt, *args):
        devlib.log("http " + fmt % args)


def listen(server_class, handler, port, option):
    """A listener on 127.0.0.1:port. A port that another program holds (a sample server started before and
    still running) ends this one at once, saying which port and which option chose it."""
    try:
        return server_class(("127.0.0.1", port), handler)
    except OSError as e:
        if e.errno != errno.EADDRINUSE:
            raise
        devlib.log("port %d (%s) on 127.0.0.1 is taken by another program, perhaps a sample server still "
                   "running: nothing started" % (port, option))
        sys.exit(2)


def prepare_home(folder, registry):
    os.makedirs(folder, exist_ok=True)
    for hook in registry.home_hooks:
        hook(folder)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--prepare-home", metavar="DIR")
    parser.add_argument("--http-port", type=int, default=18080)
    parser.add_argument("--tcp-port", type=int, default=17996)
    parser.add_argument("--scale", metavar="STORES,RIDERS", help="serve a generated network of this size")
    parser.add_argument("--riders", type=int, default=0, metavar="N", help="N more riders of the sample branch")
    parser.add_argument("--live-orders", type=int, default=0, metavar="N",
                        help="N live orders of the sample branch that move on every 3 s")
    parser.add_argument("--live-moves", type=int, default=0, metavar="N",
                        help="N of the live orders move a step every 3 s (default: a tenth of them)")
    parser.add_argument("--cid-port", type=int, default=int(os.environ.get("DEV_CID_PORT", "20005")))
    parser.add_argument("--receipt-port", type=int, default=int(os.environ.get("DEV_RECEIPT_PORT", "0")),
                        help="listen as a network receipt printer on this port (0: no printer)")
    parser.add_argument("--receipt-dir", metavar="DIR",
                        help="program folder: the printed jobs go to RECEIPT/, and the clock of the day's walking "
                             "orders is kept in devserver_day.json so that a restarted server carries on")
    parser.add_argument("--stall", action="append", default=[], metavar="CODE:MS",
                        help="hold the reply to request CODE for MS milliseconds (repeatable)")
    parser.add_argument("--fault", action="append", default=[], metavar="CODE:KIND",
                        help="the reply to request CODE goes wrong: KIND reset or spoil (repeatable)")
    parser.add_argument("--ring", nargs="+", metavar=("CALLER", "LINE"),
                        help="ring a call on the running server's caller-ID line")
    parser.add_argument("--past-rows", type=int, metavar="N",
                        help="the past-order search finds N orders spread over the last month")
    args = parser.parse_args()
    if args.ring:
        if len(args.ring) > 2:
            parser.error("--ring takes a caller and at most one line")
        query = urllib.parse.urlencode({"caller": args.ring[0], "line": args.ring[1] if len(args.ring) > 1 else ""})
        url = "http://127.0.0.1:%d/ring?%s" % (args.http_port, query)
        with urllib.request.urlopen(url, timeout=5) as reply:
            sys.stdout.write(reply.read().decode("utf-8"))
        return 0
    if args.scale:
        try:
            stores, riders = (int(n) for n in args.scale.split(","))
        except ValueError:
            parser.error("--scale takes two numbers: STORES,RIDERS")
        scale.configure(stores, riders)
        devlib.log("generated network: %d stores, %d riders" % (stores, riders))
    if args.riders < 0 or args.live_orders < 0 or args.live_moves < 0:
        parser.error("--riders, --live-orders and --live-moves take a number of at least 0")
    if args.riders or args.live_orders:
        scale.configure_office(args.riders, args.live_orders, args.live_moves)
        devlib.log("busy office: %d more riders, %d live orders, %d moving every 3 s"
                   % (args.riders, args.live_orders, scale.live_moves() if args.live_orders else 0))

    stalls = {}
    for item in args.stall:
        code, _, ms = item.partition(":")
        try:
            stalls[code] = int(ms)
        except ValueError:
            parser.error("--stall takes CODE:MS, e.g. CS01_05_V05:3000")
        if not code or stalls[code] < 0:
            parser.error("--stall takes CODE:MS, e.g. CS01_05_V05:3000")

    faults = {}
    for item in args.fault:
        code, _, kind = item.partition(":")
        if not code or kind not in ("reset", "spoil"):
            parser.error("--fault takes CODE:reset or CODE:spoil, e.g. CS01_25_V02:reset")
        faults[code] = kind

    registry = load_handlers()
    if args.prepare_home:
        prepare_home(args.prepare_home, registry)
        return 0

    service = listen(ServiceServer, ServiceHandler, args.tcp_port, "--tcp-port")
    service.registry = registry
    service.stalls = stalls
    service.faults = faults
    service.holds = HeldReplies()
    service.state = devlib.State()
    if args.past_rows is not None:
        service.state.values["past_rows"] = max(0, args.past_rows)
    # What is costly to make (a month of past orders) is made beside the listeners as they start.
    for hook in registry.warm_hooks:
        threading.Thread(target=hook, args=(service.state,), daemon=True).start()
    if args.receipt_dir:
        service.state.values["day_file"] = os.path.join(args.receipt_dir, "devserver_day.json")
    calls = RungCalls()
    cid = listen(ServiceServer, CidHandler, args.cid_port, "--cid-port")
    cid.calls = calls
    threading.Thread(target=cid.serve_forever, daemon=True).start()
    if args.receipt_port:
        sink = listen(ReceiptSink, ReceiptHandler, args.receipt_port, "--receipt-port")
        sink.lock, sink.count = threading.Lock(), 0
        sink.folder = os.path.join(args.receipt_dir or os.getcwd(), "RECEIPT")
        threading.Thread(target=sink.serve_forever, daemon=True).start()
        devlib.log("receipt printer on 127.0.0.1:%d, jobs in %s" % (args.receipt_port, sink.folder))
    discovery = listen(ThreadingHTTPServer, DiscoveryHandler, args.http_port, "--http-port")
    discovery.tcp_port = service.server_address[1]
    discovery.calls = calls
    discovery.holds = service.holds
    discovery.stalls = service.stalls
    discovery.registry = registry
    discovery.state = service.state
    # Configuration entries that name the sample pages point at this listener.
    service.state.values["http_port"] = discovery.server_address[1]
    threading.Thread(target=discovery.serve_forever, daemon=True).start()
    devlib.log("caller-ID server on 127.0.0.1:%d" % cid.server_address[1])
    devlib.log("discovery on 127.0.0.1:%d, service on 127.0.0.1:%d, %d request codes"
               % (discovery.server_address[1], service.server_address[1], len(registry.handlers)))
    try:
        service.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
