"""The sample server's rider-control map: the page it answers the program's post with (map_pages.py and
pages/map), and the sample orders' destinations that the map draws apart from their stores."""
import io
import json
import os
import re
import sys
import unittest
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
DEVSERVER = os.path.normpath(os.path.join(HERE, "..", "..", "tools", "devserver"))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, DEVSERVER)

import devlib  # noqa: E402
import map_pages  # noqa: E402
from handlers import orders  # noqa: E402


class FakeHandler:
    """What map_pages reads of and writes to the HTTP listener's request handler."""

    def __init__(self, body=b""):
        self.headers = {"Content-Length": str(len(body))}
        self.rfile = io.BytesIO(body)
        self.wfile = io.BytesIO()
        self.status = None
        self.sent = {}

    def send_response(self, status):
        self.status = status

    def send_header(self, name, value):
        self.sent[name] = value

    def end_headers(self):
        pass


def page_document(page):
    """The document written into a page's script, read back."""
    m = re.search(r"var mapDocument = (.*?);</script>", page.decode("utf-8"), re.S)
    return json.loads(m.group(1)) if m else "no slot"


DOCUMENT = {"locations": {"lng_x": "126.978", "lat_y": "37.5665", "map_lev": "5"},
            "mrkType1": [{"lng_x": "126.978", "lat_y": "37.5665", "pin_type": "WK_01.png",
                          "pin_info": "김 \"기사\" </script>\u2028", "pin_index": "W0001", "info_yn": "Y"}],
            "mrkType2": [], "mrkType3": []}


class TestMapPage(unittest.TestCase):
    def setUp(self):
        self._log = devlib.log
        devlib.log = lambda text: None

    def tearDown(self):
        devlib.log = self._log

    def post(self, form):
        handler = FakeHandler(form.encode("ascii"))
        self.assertTrue(map_pages.handle_post(handler, map_pages.PATH))
        return handler

    def test_posted_document_is_drawn(self):
        handler = self.post("JsonData=" + urllib.parse.quote_plus(json.dumps(DOCUMENT, ensure_ascii=False)))
        self.assertEqual(handler.status, 200)
        self.assertEqual(handler.sent["Content-Type"], map_pages.HTML)
        page = handler.wfile.getvalue()
        self.assertEqual(page_document(page), DOCUMENT)
        # A text of the document can close neither the script nor a line of it.
        script = page.decode("utf-8").split("var mapDocument = ", 1)[1].split("</script>", 1)[0]
        self.assertNotIn("<", script)
        self.assertNotIn("\u2028", script)

    def test_without_document(self):
        handler = FakeHandler()
        self.assertTrue(map_pages.handle_get(handler, map_pages.PATH))
        self.assertEqual(handler.status, 200)
        self.assertIsNone(page_document(handler.wfile.getvalue()))
        self.assertIsNone(page_document(self.post("").wfile.getvalue()))

    def test_not_a_document(self):
        handler = self.post("JsonData=" + urllib.parse.quote_plus("{markers"))
        self.assertEqual(handler.status, 400)
        self.assertEqual(handler.wfile.getvalue().decode("utf-8"), "지도 정보가 올바르지 않습니다.")

    def test_other_paths_are_left(self):
        handler = FakeHandler()
        self.assertFalse(map_pages.handle_get(handler, "/map/other.html"))
        self.assertFalse(map_pages.handle_post(handler, "/map/other.html"))
        self.assertIsNone(handler.status)

    def test_page_scripts_are_there(self):
        with open(os.path.join(DEVSERVER, "pages", "map", "control.html"), encoding="utf-8") as f:
            page = f.read()
        sources = re.findall(r'<script src="([^"]+)"', page)
        self.assertIn("control.js", sources)
        for src in sources:
            self.assertTrue(os.path.isfile(os.path.join(DEVSERVER, "pages", "map", src)), src)
        with open(os.path.join(DEVSERVER, "pages", "map", "control.js"), encoding="utf-8") as f:
            script = f.read()
        # Every function the program calls on the page.
        for name in ("addmapMarkers_V02", "showmoveMarkers_V02", "moveMarkers_v02", "changeImgMarkers_v02",
                     "hideMarkers", "showMarkers_V02", "closeOverlay", "addPolyLine", "customPolyLine",
                     "hidePolyLine", "moveMap"):
            self.assertRegex(script, r"function %s\(" % name)


class TestSampleDestinations(unittest.TestCase):
    def test_orders_stand_apart_from_their_stores(self):
        stores = orders._stores()
        places = set()
        for store_code, _state, _tel, addr, *_rest in orders.SAMPLE_ORDERS:
            store = stores[store_code]
            lat, lng = orders.sample_destination(store, addr)
            if not addr:
                # A takeout goes nowhere: the store's own position.
                self.assertEqual((lat, lng), (store[7], store[8]))
                continue
            d_lat, d_lng = abs(float(lat) - float(store[7])), abs(float(lng) - float(store[8]))
            self.assertTrue(0.003 <= d_lat <= 0.0081 and 0.003 <= d_lng <= 0.0081, (addr, lat, lng))
            places.add((lat, lng))
            # The same address, the same place.
            self.assertEqual(orders.sample_destination(store, addr), (lat, lng))
        self.assertEqual(len(places), len({row[3] for row in orders.SAMPLE_ORDERS if row[3]}))

    def test_saved_sample_carries_it(self):
        store = orders._stores()["S000001"]
        val = orders._sample_save_val(store, "1001", "0101", "중구 남대문로 9", "", "x", "1", "1001", "N")
        self.assertEqual((val[8], val[9]), orders.sample_destination(store, "중구 남대문로 9"))

    def test_store_without_position(self):
        store = ["S9", "x", "", "", "", "", "", "", ""]
        self.assertEqual(orders.sample_destination(store, "어디"), ("", ""))


if __name__ == "__main__":
    unittest.main()
