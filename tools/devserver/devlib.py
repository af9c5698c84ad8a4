"""Helpers for the sample server's handler modules: the request, replies, sample data, state."""
import datetime
import json
import math
import os
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
SEP = "\u2502"  # field separator of VAL and of field-text rows

_data_cache = {}
_data_lock = threading.Lock()


def log(text):
    print(datetime.datetime.now().strftime("%H:%M:%S.%f")[:-3], text, file=sys.stderr, flush=True)


def http_body(handler):
    """The bytes a POST to the HTTP listener carries."""
    length = int(handler.headers.get("Content-Length", "0") or 0)
    return handler.rfile.read(length)


def http_reply(handler, status, body, content_type="text/plain; charset=utf-8"):
    """One whole answer of the HTTP listener: status, type, length and body."""
    handler.send_response(status)
    handler.send_header("Content-Type", content_type)
    handler.send_header("Content-Length", str(len(body)))
    handler.end_headers()
    handler.wfile.write(body)


def unescape(text):
    return text.replace("&quot;", '"').replace("&#92;", "\\")


def escape(text):
    return text.replace('"', "&quot;").replace("\\", "&#92;")


class Request:
    """One request envelope. fields: VAL split at the separator (unescaped), the last empty part dropped; INFO likewise."""

    def __init__(self, envelope, state):
        self.envelope = envelope
        self.state = state
        self.reqnum = envelope.get("REQNUM", "")
        self.calltype = envelope.get("CALLTYPE", "")
        self.raw_val = envelope.get("VAL", "")
        self.pagecount = int(envelope.get("PAGECOUNT", "100") or 100)
        parts = unescape(self.raw_val).split(SEP)
        if parts and parts[-1] == "":
            parts.pop()
        self.fields = parts
        info = unescape(envelope.get("INFO", "")).split(SEP)
        self.user_id = info[0] if info else ""
        self.machine = info[1] if len(info) > 1 else ""

    def field(self, n, default=""):
        return self.fields[n] if n < len(self.fields) else default

    def rows(self, cols):
        """The rows of a multi-row (CMM1) request: VAL cut into cols columns, ITEM_CNT rows."""
        count = int(self.envelope.get("ITEM_CNT", "0") or 0)
        f = self.fields
        return [f[i * cols:(i + 1) * cols] for i in range(count) if len(f) >= (i + 1) * cols]


class OrderBook:
    """The day's orders of the sample server, one list for every module (saving, board, order actions, receipts).

    Each order is a dict of named fields (the intake's save fields, its goods lines under "goods", the state
    under "state"). Every change raises the book's counter and stamps the order with it ("mod_seq"), so a
    client that remembers the counter it last saw gets only the orders changed since. Callers hold
    State.lock around every use."""

    def __init__(self):
        self.orders = {}       # order number -> dict
        self.counter = 0       # change counter; also the board's sync stamp
        self.next_no = 1

    def add(self, fields):
        """Keeps a new order (state 1001 unless given) and answers its new order number."""
        # The service's order numbers: the day as yymmdd, then the day's number in eight digits.
        order_no = korea_now().strftime("%y%m%d") + "%08d" % self.next_no
        self.next_no += 1
        order = dict(fields)
        order.setdefault("state", "1001")
        order.setdefault("goods", [])
        order["order_no"] = order_no
        self.orders[order_no] = order
        self.touch(order_no)
        return order_no

    def touch(self, order_no, **changes):
        """Applies changes to an order and stamps it with a raised counter; False when unknown."""
        order = self.orders.get(order_no)
        if order is None:
            return False
        order.update(changes)
        self.counter += 1
        order["mod_seq"] = self.counter
        return True

    def changed_since(self, stamp):
        """Orders changed after the stamp (every order for an empty or unreadable stamp), oldest change first."""
        try:
            since = int(stamp)
        except (TypeError, ValueError):
            since = 0
        return sorted((o for o in self.orders.values() if o["mod_seq"] > since), key=lambda o: o["mod_seq"])


class State:
    """What a session changes (saved orders and the like), shared by all connections."""

    def __init__(self):
        self.lock = threading.Lock()
        self.values = {}
        self.orders = OrderBook()


def ok(msg="", rows=None, rows2=None, rows3=None, val=None):
    reply = {"OUT_CODE": "1", "OUT_MSG": msg}
    if val is not None:
        reply["OUT_VAL"] = val
    for key, value in (("OUT_ROW1", rows), ("OUT_ROW2", rows2), ("OUT_ROW3", rows3)):
        if value is not None:
            reply[key] = value
    return reply


class Encoded:
    """A reply whose JSON is made already (UTF-8 bytes): sent as it stands."""

    def __init__(self, data):
        self.data = data


def encoded(value):
    """The JSON text of one value, as a reply frame writes it."""
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def encoded_pages(encoded_rows, pagecount):
    """pages() of rows given as their JSON in UTF-8 bytes: the same frames, joined instead of encoded."""
    size = max(1, pagecount)
    head = (encoded(ok())[:-1] + ',"OUT_ROW1":[').encode("utf-8")
    chunks = [encoded_rows[i:i + size] for i in range(0, len(encoded_rows), size)] or [[]]
    return [Encoded(head + b",".join(chunk) + b"]}") for chunk in chunks]


def fail(code, msg):
    return {"OUT_CODE": code, "OUT_MSG": msg}


def metres(lat1, lng1, lat2, lng2):
    """Whole metres between two points as the service counts them, and so the program's intake when it
    asks for the fee: the spherical law of cosines on the service's earth radius and degree factor, rounded
    half to even; 0 when a coordinate is missing, no number, beyond 360 degrees or 0."""
    try:
        degrees = [float(v) for v in (lat1, lng1, lat2, lng2)]
    except (TypeError, ValueError):
        return 0
    if any(not math.isfinite(v) or abs(v) > 360 or v == 0 for v in degrees):
        return 0
    a, b, c, d = (v * 0.01745329252 for v in degrees)
    v = math.sin(a) * math.sin(c) + math.cos(a) * math.cos(c) * math.cos(b - d)
    return round(math.acos(max(-1.0, min(1.0, v))) * 6370693.5)


def columns(values):
    """A column-object row {"C_0": .., "C_1": ..} from a list of values."""
    return {"C_%d" % i: ("" if v is None else str(v)) for i, v in enumerate(values)}


def field_text(values):
    """A field-text row: every field escaped and followed by the separator."""
    return "".join(escape(str(v)) + SEP for v in values)


def pages(rows, pagecount, **extra):
    """Splits rows into replies of at most pagecount rows (one empty page when there are none)."""
    size = max(1, pagecount)
    chunks = [rows[i:i + size] for i in range(0, len(rows), size)] or [[]]
    return [ok(rows=chunk, **extra) for chunk in chunks]


def data(name):
    """data/<name>.json, read once."""
    with _data_lock:
        if name not in _data_cache:
            with open(os.path.join(HERE, "data", name + ".json"), encoding="utf-8") as f:
                _data_cache[name] = json.load(f)
        return _data_cache[name]


def own_address(state, text):
    """An address of the sample server's own pages: "{HTTP_PORT}" in it becomes the port its HTTP
    listener actually took (80 when none is known)."""
    return str(text).replace("{HTTP_PORT}", str(state.values.get("http_port", 80)))


def korea_now():
    """The service's clock: Korean time (UTC+9), so a client that sets its clock from it keeps the right UTC."""
    return datetime.datetime.utcnow() + datetime.timedelta(hours=9)
