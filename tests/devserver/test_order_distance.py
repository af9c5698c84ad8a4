"""One order, one distance: the sample server keeps the destination an intake saves and answers the distance
from the order's store to it, in whole metres as the intake reckons it for the fee, wherever an order's
distance is read: the fee's breakdown, the board's row (field 14), the confirm popup's detail (field 44) and
the intake's load of the order (C_44); a modification that moves the destination moves it everywhere."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
DEVSERVER = os.path.normpath(os.path.join(HERE, "..", "..", "tools", "devserver"))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, DEVSERVER)

import devlib  # noqa: E402
from handlers import customer, order_actions, orders  # noqa: E402

STORE = "S000001"  # the first sample store, at 37.5665, 126.9780


def request(state, fields, calltype="ADM1"):
    val = "".join(devlib.escape(str(f)) + devlib.SEP for f in fields)
    return devlib.Request({"CALLTYPE": calltype, "VAL": val, "PAGECOUNT": "3000"}, state)


def save_fields(lat, lng, takeout="N"):
    """The intake's 41 save fields of a cash order of the first sample store to lat, lng."""
    f = [""] * orders.ORDER_FIELDS
    f[0], f[1], f[2], f[3], f[4] = STORE, "sample", "1002" if takeout == "Y" else "1001", "1011", "01098765432"
    f[5], f[8], f[9] = "서울특별시 중구 태평로1가 31", lat, lng
    f[11], f[12], f[13], f[14], f[15] = "18000", "0", "0", "18000", "0"
    f[16], f[17], f[18], f[20], f[22], f[23], f[24] = "1", "1001", takeout, "20", "1001", "3000", "1"
    f[25], f[26], f[28], f[29] = "2", "0", "1001", "후라이드치킨 1"
    return f


def modify_fields(order_no, lat, lng):
    """The intake's 41 modification fields of that order, moved to lat, lng."""
    f = [""] * order_actions.MODIFY_FIELDS
    f[0], f[1], f[2], f[3], f[4], f[5], f[6] = order_no, "sample", "1001", "1001", "1001", "1011", "N"
    f[8], f[9], f[10], f[11] = "1001", "3000", "1", "20"
    f[15], f[16], f[18] = lat, lng, "01098765432"
    f[19], f[20], f[21], f[24], f[25], f[29] = "18000", "0", "0", "18000", "0", "0"
    return f


class OrderDistance(unittest.TestCase):
    def setUp(self):
        self.state = devlib.State()

    def save(self, lat, lng, takeout="N"):
        reply = orders.save_order(request(self.state, save_fields(lat, lng, takeout)))
        self.assertEqual(reply["OUT_CODE"], "1")
        return reply["OUT_ROW1"][0]["C_0"]

    def distances(self, order_no):
        """The order's distance as the board's row, the confirm popup and the intake's load give it."""
        pages = orders.live_board(request(self.state, ["sample", "5", "", "", "", "", "", "1", "", "", "N"],
                                          "ADM5"))
        rows = [r.split(devlib.SEP) for p in pages for r in p["OUT_ROW1"]]
        board = [r[14] for r in rows if r[0] == order_no]
        popup = order_actions.order_detail(request(self.state, [order_no, "sample", "1"], "ADM3"))
        load = order_actions.order_detail(request(self.state, [order_no, "sample", "1"], "ADM1"))
        return {"board": board[0] if board else None,
                "popup": popup["OUT_ROW1"][0].split(devlib.SEP)[44],
                "intake": load["OUT_ROW1"][0]["C_44"]}

    def fee_text(self, lat, lng):
        store = orders._stores()[STORE]
        reply = customer.delivery_fee(request(self.state, [STORE, "1001", store[7], store[8], lat, lng, "1"]))
        return reply["OUT_VAL"]

    def test_one_distance_everywhere(self):
        cases = [
            # The sample customer of 01098765432, 24 m from the store: the intake shows 0.024Km.
            ("the sample customer", "37.5663", "126.9779", "N", 24),
            # One degree of latitude north of the store: the service's earth radius times its degree factor.
            ("a degree north", "38.5665", "126.9780", "N", 111190),
            ("a takeout", "37.5663", "126.9779", "Y", 0),
            ("no destination", "", "", "N", 0),
        ]
        for name, lat, lng, takeout, metres in cases:
            with self.subTest(name):
                order_no = self.save(lat, lng, takeout)
                text = str(metres)
                self.assertEqual(self.distances(order_no), {"board": text, "popup": text, "intake": text})
                if takeout == "N" and lat:
                    self.assertIn("거리 %dm" % metres, self.fee_text(lat, lng))

    def test_modified_destination(self):
        order_no = self.save("37.5663", "126.9779")
        reply = order_actions.modify_order(request(self.state, modify_fields(order_no, "38.5665", "126.9780")))
        self.assertEqual(reply["OUT_CODE"], "1")
        self.assertEqual(self.distances(order_no), {"board": "111190", "popup": "111190", "intake": "111190"})


if __name__ == "__main__":
    unittest.main()
