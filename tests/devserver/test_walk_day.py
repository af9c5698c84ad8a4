"""The sample server's walking orders across a restart: a server started again on the same program folder
carries on the day's orders where the one before left them, with the same numbers, instead of walking them
again from their first step (which would print their receipts a second time under a running board)."""
import datetime
import json
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
DEVSERVER = os.path.normpath(os.path.join(HERE, "..", "..", "tools", "devserver"))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, DEVSERVER)

import devlib  # noqa: E402
from handlers import orders  # noqa: E402

T0 = datetime.datetime(2026, 12, 14, 17, 0, 0)


def walked(folder, now):
    """A new server's state on the program folder (None: no folder), walked to now; the walking orders'
    (number, state) by key."""
    state = devlib.State()
    if folder:
        state.values["day_file"] = os.path.join(folder, "devserver_day.json")
    orders._add_samples(state.orders)
    orders._walk(state, state.orders, now)
    numbers = state.values.get("board_walk_orders", {})
    return {key: (no, state.orders.orders[no]["state"]) for key, no in numbers.items()}


class WalkAcrossRestart(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def test_restart_carries_on(self):
        walked(self.folder.name, T0)  # the board's first request starts the clock
        before = walked(self.folder.name, T0 + datetime.timedelta(seconds=50))
        self.assertEqual(before["card"][1], "2001")
        # The restarted server, 5 s later, holds the same orders in the same states at its first request.
        after = walked(self.folder.name, T0 + datetime.timedelta(seconds=55))
        self.assertEqual({k: v[0] for k, v in after.items()}, {k: v[0] for k, v in before.items()})
        self.assertEqual(after["card"][1], "2001")
        self.assertEqual(after["cash"][1], "3001")

    def test_clock_cases(self):
        cases = [
            ("no folder: the clock starts again", None, None, {}),
            ("another day's clock is not carried on", "2026-12-13T17:00:00", T0, {}),
            ("a garbled file starts the clock again", "garbled", T0, {}),
            ("a clock in the future starts again", "2026-12-14T18:00:00", T0, {}),
        ]
        for name, kept, now, expected in cases:
            with self.subTest(name):
                folder = self.folder.name if now else None
                if kept:
                    with open(os.path.join(folder, "devserver_day.json"), "w", encoding="utf-8") as f:
                        f.write(kept if kept == "garbled" else json.dumps({"board_walk_start": kept}))
                # A first request at T0: nothing has walked yet.
                self.assertEqual(walked(folder, now or T0), expected)
                if folder:
                    with open(os.path.join(folder, "devserver_day.json"), encoding="utf-8") as f:
                        self.assertEqual(json.load(f), {"board_walk_start": T0.isoformat()})


if __name__ == "__main__":
    unittest.main()
