"""Helpers for the sample server's handler modules: the request, replies, sample data, state."""
import datetime
import json
import os
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
SEP = "\u2502"  # field separator of VAL and of field-text rows

_data_cache = {}
_data_lock = threading.Lock()


def log(text):
    print(datetime.datetime.now().strftime("%H:%M:%S.%f")[:-3], text, file=sys.stderr, flush=True)


def unescape(text):
    return text.replace("&quot;", '"').replace("&#92;", "\\")


def escape(text):
    return text.replace('"', "&quot;").replace("\\", "&#92;")


class Request:
    """One request envelope. fields: VAL split at the separator (unescaped), the last empty part dropped."""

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
        info = envelope.get("INFO", "").split(SEP)
        self.user_id = info[0] if info else ""
        self.machine = info[1] if len(info) > 1 else ""

    def field(self, n, default=""):
        return self.fields[n] if n < len(self.fields) else default


class State:
    """What a session changes (saved orders and the like), shared by all connections."""

    def __init__(self):
        self.lock = threading.Lock()
        self.values = {}


def ok(msg="", rows=None, rows2=None, rows3=None, val=None):
    reply = {"OUT_CODE": "1", "OUT_MSG": msg}
    if val is not None:
        reply["OUT_VAL"] = val
    for key, value in (("OUT_ROW1", rows), ("OUT_ROW2", rows2), ("OUT_ROW3", rows3)):
        if value is not None:
            reply[key] = value
    return reply


def fail(code, msg):
    return {"OUT_CODE": code, "OUT_MSG": msg}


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


def korea_now():
    """The service's clock: Korean time (UTC+9), so a client that sets its clock from it keeps the right UTC."""
    return datetime.datetime.utcnow() + datetime.timedelta(hours=9)
