"""The sample stores' goods as the store goods reply carries them: every goods item with a first option
offers a plain choice at no extra price, listed first ("뼈:0원" before "순살 변경:2000원" for the chickens,
"레귤러:0원" before "라지" and "패밀리" for the pizzas), so that plain goods can be ordered; the goods row
counts the options it comes with."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
DEVSERVER = os.path.normpath(os.path.join(HERE, "..", "..", "tools", "devserver"))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, DEVSERVER)

import devlib  # noqa: E402
from handlers import goods  # noqa: E402


def request(state, *fields):
    envelope = {"VAL": "".join(f + devlib.SEP for f in fields), "PAGECOUNT": "3000",
                "INFO": "sample" + devlib.SEP}
    return devlib.Request(envelope, state)


def split(row):
    return row.split(devlib.SEP)[:-1]


class PlainChoice(unittest.TestCase):
    def store_goods(self, store):
        reply = goods.store_goods(request(devlib.State(), store))
        self.assertEqual(reply["OUT_CODE"], "1")
        return [split(r) for r in reply["OUT_ROW1"]], [split(r) for r in reply["OUT_ROW3"]]

    def first_options(self, options, goods_no):
        """(name, price) of the goods item's option-1 entries in use, by view order."""
        rows = [o for o in options if o[1] == goods_no and o[4] == "1" and o[3] == "1"]
        return [(o[5], o[6]) for o in sorted(rows, key=lambda o: int(o[7]))]

    def test_chickens_offer_the_bone_in_choice_first(self):
        rows, options = self.store_goods("S000001")
        names = {r[1]: r[2] for r in rows}
        for no in ("1001", "1002", "1003"):
            with self.subTest(names[no]):
                self.assertEqual(self.first_options(options, no), [("뼈", "0"), ("순살 변경", "2000")])

    def test_pizzas_offer_the_regular_size_first(self):
        _rows, options = self.store_goods("S000002")
        for no in ("2001", "2002"):
            with self.subTest(no):
                self.assertEqual(self.first_options(options, no), [("레귤러", "0"), ("라지", "4000"), ("패밀리", "7000")])

    def test_every_first_option_has_a_plain_choice(self):
        for store in ("S000001", "S000002", "S000005"):
            rows, options = self.store_goods(store)
            for row in rows:
                offered = self.first_options(options, row[1])
                with self.subTest(store=store, goods=row[2]):
                    # The row's option-1 count is what the option rows hold.
                    self.assertEqual(int(row[25]), len(offered))
                    if offered:
                        self.assertEqual(offered[0][1], "0")


if __name__ == "__main__":
    unittest.main()
