"""The operator's image pages on the sample server's HTTP listener: /image/upload takes a multipart
form (file part "FileImg", text parts "UploadType", "Code", "wk_code") and answers "Y│<stored name>",
/image/delete takes the form field "FileImg", and /image/<stored name> serves the file back.
Files are kept in memory while the server runs."""
import email.parser
import email.policy
import itertools
import os
import threading
import urllib.parse

import devlib

_files = {}
_lock = threading.Lock()
_seq = itertools.count(1)


def _multipart(content_type, body):
    """{name: (file name or None, bytes)} of a multipart/form-data body."""
    message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        b"Content-Type: " + content_type.encode("latin-1") + b"\r\n\r\n" + body)
    parts = {}
    if not message.is_multipart():
        return parts
    for part in message.iter_parts():
        name = part.get_param("name", header="content-disposition")
        if name:
            parts[name] = (part.get_filename(), part.get_payload(decode=True) or b"")
    return parts


def handle_post(handler, path):
    """True when the path was one of the image pages."""
    if path == "/image/upload":
        parts = _multipart(handler.headers.get("Content-Type", ""), devlib.http_body(handler))
        file_name, data = parts.get("FileImg", (None, b""))
        if not file_name or not data:
            devlib.http_reply(handler, 200, ("N" + devlib.SEP + "파일이 없습니다.").encode("utf-8"))
            return True
        kind = parts.get("UploadType", (None, b""))[1].decode("utf-8", "replace")
        code = parts.get("wk_code", (None, b""))[1].decode("utf-8", "replace")
        extension = os.path.splitext(file_name)[1]
        stored = "%s_%s_%d%s" % (kind or "img", code or "x", next(_seq), extension)
        with _lock:
            _files[stored] = data
        devlib.log("image stored %s (%d bytes)" % (stored, len(data)))
        devlib.http_reply(handler, 200, ("Y" + devlib.SEP + stored).encode("utf-8"))
        return True
    if path == "/image/delete":
        fields = urllib.parse.parse_qs(devlib.http_body(handler).decode("utf-8", "replace"))
        name = fields.get("FileImg", [""])[0]
        with _lock:
            found = _files.pop(name, None) is not None
        devlib.http_reply(handler, 200, b"Y" if found else b"N")
        return True
    return False


def handle_get(handler, path):
    if not path.startswith("/image/"):
        return False
    name = urllib.parse.unquote(path[len("/image/"):])
    with _lock:
        data = _files.get(name)
    if data is None:
        devlib.http_reply(handler, 404, b"not found")
    else:
        devlib.http_reply(handler, 200, data, "application/octet-stream")
    return True
