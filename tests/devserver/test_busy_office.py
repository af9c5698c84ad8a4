"""The sample server's busy office (--riders N --live-orders M): the riders join the sample branch's rider
list, the live orders keep their number and a quarter of them ready for dispatch, and every 3 s a tenth of
them move a step (a completed one replaced by a new order), never more often."""
import collections
import datetime
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
DEVSERVER = os.path.normpath(os.path.join(HERE, "..", "..", "tools", "devserver"))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, DEVSERVER)

import devlib  # noqa: E402
import scale  # noqa: E402
from handlers import orders  # noqa: E402

T0 = datetime.datetime(2026, 12, 14, 17, 0, 0)


class BusyOffice(unittest.TestCase):
    def setUp(self):
        scale.configure_office(30, 400)
        self.addCleanup(scale.configure_office, 0, 0)
        self.state = devlib.State()

    def live(self, seconds):
        orders._live(self.state, self.state.orders, T0 + datetime.timedelta(seconds=seconds))

    def states(self):
        return collections.Counter(o["state"] for o in self.state.orders.orders.values())

    def test_riders_of_the_sample_branch(self):
        added = scale.office_riders()
        self.assertEqual(len(added), 30)
        codes = [r[0] for r in scale.riders()]
        self.assertEqual(len(codes), len(set(codes)))  # no code twice with the sample's riders
        self.assertTrue(all(r[4] == "B000001" and r[5] == "1" for r in added))

    def test_orders_move_every_three_seconds(self):
        self.live(0)
        self.assertEqual(self.states(), {"1001": 100, "2001": 100, "3001": 100, "3003": 100})
        first = self.state.orders.counter
        self.live(2)  # too early: nothing moves
        self.assertEqual(self.state.orders.counter, first)
        self.live(3)
        moved = self.state.orders.changed_since(str(first))
        # 40 moved a step, 10 of them completed, and 10 new orders in their places.
        self.assertEqual(len(moved), 50)
        self.assertEqual(collections.Counter(o["state"] for o in moved)["4001"], 10)
        self.assertEqual(self.states()["2001"], 100)
        completed = {o["order_no"] for o in moved if o["state"] == "4001"}
        self.live(6)  # served once: they leave the book
        self.assertFalse(completed & set(self.state.orders.orders))
        live = self.states()
        del live["4001"]
        self.assertEqual(sum(live.values()), 400)
        rows = [orders.board_row(o, orders._stores(), {}) for o in self.state.orders.changed_since("")]
        ready = [r.split(devlib.SEP) for r in rows if r.split(devlib.SEP)[5] == "2001"]
        self.assertTrue(all(f[43] == "B000001" and f[73] and f[74] for f in ready))

    def test_moves_as_asked(self):
        scale.configure_office(30, 400, 20)
        self.live(0)
        first = self.state.orders.counter
        self.live(3)
        moved = self.state.orders.changed_since(str(first))
        # 20 moved a step, 5 of them completed, and 5 new orders in their places.
        self.assertEqual(len(moved), 25)
        self.assertEqual(collections.Counter(o["state"] for o in moved)["4001"], 5)


class MonthOfPastOrders(unittest.TestCase):
    """--past-rows N: the month's reply is joined from rows encoded once, byte for byte the reply that
    encoding its pages would give."""

    def test_joined_pages_equal_encoded_pages(self):
        state = devlib.State()
        state.values["past_rows"] = 3100
        orders.warm(state)
        today = devlib.korea_now().date()

        def day(back):
            return (today - datetime.timedelta(days=back)).strftime("%Y%m%d")

        for first, last, pagecount in ((day(31), day(0), 1000), (day(3), day(10), 77), (day(40), day(35), 100),
                                       (day(2), day(2), 1)):
            rows = orders.many_past_rows(first, last, 3100)
            joined = [page.data for page in devlib.encoded_pages(
                orders.many_past_rows(first, last, 3100, encoded=True), pagecount)]
            self.assertEqual(joined, [devlib.encoded(page).encode("utf-8") for page in devlib.pages(rows, pagecount)])
        self.assertEqual(len(orders.many_past_rows(day(31), day(0), 3100)), 3100)


if __name__ == "__main__":
    unittest.main()
