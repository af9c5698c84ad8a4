"""The operator's rider-control map page on the sample server's HTTP listener: /map/control.html takes
the program's POST (form field "JsonData", the map document) and answers the page with that document
drawn on a plain canvas (pages/map/control.html and control.js, on pages/linkage/kakao/map_canvas.js);
a GET gives the same page without a document. No outside script or map service is used."""
import json
import os
import urllib.parse

import devlib

PATH = "/map/control.html"
_PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pages", "map", "control.html")
_SLOT = "/*MAP_DOCUMENT*/null"


def page_with(document):
    """The page's bytes with a document (a dict, or None) written into its script."""
    with open(_PAGE, "r", encoding="utf-8") as f:
        page = f.read()
    text = json.dumps(document, ensure_ascii=False)
    # Inside a script element: no "</script>", and no line separators a script cannot hold.
    text = text.replace("<", "\\u003c").replace("\u2028", "\\u2028").replace("\u2029", "\\u2029")
    return page.replace(_SLOT, text, 1).encode("utf-8")


HTML = "text/html; charset=utf-8"


def handle_post(handler, path):
    """True when the path was the map page."""
    if path != PATH:
        return False
    form = urllib.parse.parse_qs(devlib.http_body(handler).decode("ascii", "replace"))
    text = form.get("JsonData", [""])[0]
    try:
        document = json.loads(text) if text else None
    except ValueError:
        devlib.log("map page: the posted document is no JSON")
        devlib.http_reply(handler, 400, "지도 정보가 올바르지 않습니다.".encode("utf-8"))
        return True
    markers = len(document.get("mrkType1", [])) if isinstance(document, dict) else 0
    devlib.log("map page: %d markers" % markers)
    devlib.http_reply(handler, 200, page_with(document if isinstance(document, dict) else None), HTML)
    return True


def handle_get(handler, path):
    if path != PATH:
        return False
    devlib.http_reply(handler, 200, page_with(None), HTML)
    return True
