"""The main window's own requests: the delivery information the board polls (CS00_00_V01) and the
terms agreement (GR01_04_V01).

The delivery information answers every delivery type asked for with one row (a night surcharge,
managed hours, the day's waiting and running orders of the book) and the poll gaps in OUT_ROW2; its
stamp (OUT_VAL) is the time of the answer. The sample types show the three row lengths the service
sends: type 1001 rows of 29 fields, 1002 of 33 and any other of 37."""
import devlib

# The two poll gaps (delivery information, messages) in ticks of the board's one-second timer.
POLL_GAPS = ["10", "5"]
ROW_FIELDS = {"1001": 29, "1002": 33}


def _counts(state):
    """Orders of the day waiting for a rider (2001), assigned (3001) and on their way (3003)."""
    counts = {"2001": 0, "3001": 0, "3003": 0}
    for order in state.orders.orders.values():
        if order.get("state") in counts:
            counts[order["state"]] += 1
    return counts


def _row(dvry_type, counts):
    fields = [dvry_type,
              "Y", "500", "2200", "0600",           # night surcharge of 500 from 22:00 to 06:00
              "1", counts["3001"], counts["3003"], 2, "정상영업", 0,
              "Y", "0200", "0900",                  # managed from 09:00 to 02:00
              "", counts["2001"],
              "N", "", "N", "0", "N", "0", "N", "0", "0", "0", "N", "N", "0",
              "1", "N", "N", "",                    # 29 to 32
              "N", "N", "1", "N"]                   # 33 to 36
    return devlib.field_text(fields[:ROW_FIELDS.get(dvry_type, 37)])


def dvry_info(req):
    types = [t for t in req.field(1).split(",") if t]
    with req.state.lock:
        counts = _counts(req.state)
    rows = [_row(t, counts) for t in types]
    stamp = devlib.korea_now().strftime("%Y%m%d%H%M%S")
    return [devlib.ok(rows=rows, rows2=[devlib.field_text(POLL_GAPS)], val=stamp)]


def term(req):
    # ID, store, "Y", the owner's birth date: the sample user agrees without more.
    if req.field(2) != "Y":
        return [devlib.fail("0", "약관 동의가 필요합니다.")]
    return [devlib.ok("동의되었습니다.")]


def register(registry):
    registry.add("CS00_00_V01", dvry_info)
    registry.add("GR01_04_V01", term)
