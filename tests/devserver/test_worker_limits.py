"""The sample server's rider restrictions at a store: a sample rider with no row at a store (이배송 at the
first store) is heard as standing at "없음", his first change is saved as a new row with his group and name,
and the history reply brings it back; a rider or store the sample does not know is still refused."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
DEVSERVER = os.path.normpath(os.path.join(HERE, "..", "..", "tools", "devserver"))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, DEVSERVER)

import devlib  # noqa: E402
from handlers import keywords  # noqa: E402


def request(state, *fields, user="sample"):
    envelope = {"VAL": "".join(f + devlib.SEP for f in fields), "PAGECOUNT": "3000",
                "INFO": user + devlib.SEP}
    return devlib.Request(envelope, state)


class FirstRestriction(unittest.TestCase):
    def setUp(self):
        self.state = devlib.State()

    def history(self, rider, store):
        pages = keywords.history(request(self.state, rider, store))
        return ([r for p in pages for r in p["OUT_ROW1"]], [r for p in pages for r in p.get("OUT_ROW2", [])])

    def test_first_warning_is_saved(self):
        heads, lines = self.history("W00002", "S000001")
        self.assertEqual(len(heads), 1)
        self.assertEqual((heads[0]["C_2"], heads[0]["C_6"], heads[0]["C_7"], heads[0]["C_9"]),
                         ("0", "이배송", "샘플치킨 본점", "1번그룹"))
        self.assertTrue(heads[0]["C_8"])  # the branch's name
        self.assertEqual(lines, [])

        reply = keywords.set_limit(request(self.state, "sample", "W00002", "S000001", "1", "첫 경고"))
        self.assertEqual(reply["OUT_CODE"], "1")
        heads, lines = self.history("W00002", "S000001")
        self.assertEqual([(h["C_2"], h["C_3"], h["C_6"], h["C_9"]) for h in heads], [("1", "1", "이배송", "1번그룹")])
        self.assertEqual([(line["C_5"], line["C_6"]) for line in lines], [("1", "첫 경고")])
        # One row, in the branch's list as well; his row at the other store is untouched.
        rows = [r for p in keywords.limits(request(self.state, "B000001")) for r in p["OUT_ROW1"]
                if r["C_0"] == "W00002"]
        self.assertEqual(sorted((r["C_1"], r["C_2"]) for r in rows), [("S000001", "1"), ("S000002", "0")])

    def test_unknown_rider_or_store(self):
        cases = [("unknown rider", "W99999", "S000001"), ("unknown store", "W00002", "S999999")]
        for name, rider, store in cases:
            with self.subTest(name):
                self.assertEqual(self.history(rider, store)[0], [])
                reply = keywords.set_limit(request(self.state, "sample", rider, store, "1", "경고"))
                self.assertEqual((reply["OUT_CODE"], reply["OUT_MSG"]), ("-2", "배송원이 없습니다."))
                self.assertEqual(self.history(rider, store)[0], [])


if __name__ == "__main__":
    unittest.main()
