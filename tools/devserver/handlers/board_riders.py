"""The order board's rider list (CSDVRY): riders of the asked branch, for the dispatch screens.

VAL: ID, "5", head office, branch, store, stamp. Each row has the columns C_0 .. C_21: code, head office,
branch, store, attendance, state, cash, deposit, (not read), latitude, longitude, name, business number,
authentication telephone, telephone, sharing, no-share time, calls at once, grade count and sum, find
range and find distance. Every poll brings every rider of the branch (also for a stamp): the riders at
work move a little each poll; the others stay where they were last seen. The sample's rows with state
"0" (a rider who left) and a state that is no number are sent as they are, for the client to leave out.
"""
import devlib
import scale

# Attendance codes of the sample riders (1 at work, 2 resting, 3 and 4 off); generated riders take them
# in turn, and every fifth an empty one.
ATTENDANCE = {"W00001": "0001", "W00002": "0001", "W00003": "0002", "W00004": "0003", "W00005": "0001"}
ATTENDANCE_CYCLE = ["0001", "0001", "0002", "0004", ""]


def _stores():
    return {row[0]: row for row in (scale.rows("stores") or devlib.data("base_data")["stores"])}


def _head_offices():
    """Head office of each branch (its first listing)."""
    heads = {}
    for b in scale.rows("branches") or devlib.data("base_data")["branches"]:
        heads.setdefault(b[0], b[9])
    return heads


def _at_work(state, attendance):
    return state in ("1", "3") and attendance == "0001"


def rider_row(index, rider, poll, stores, heads):
    """The 22 columns of one rider at the given poll."""
    code, name, tel, store_code, branch, state = rider[:6]
    attendance = ATTENDANCE.get(code, ATTENDANCE_CYCLE[index % len(ATTENDANCE_CYCLE)])
    store = stores.get(store_code)
    lat, lng = (float(store[7]), float(store[8])) if store else (37.5665, 126.9780)
    # Each rider starts somewhere around his store; those at work drive on a little every poll, slowly
    # enough (some ten metres) that the control map, which follows the chosen rider, moves by a few
    # pixels and a click on a marker still lands on it.
    step = poll % 160 if _at_work(state, attendance) else 0
    lat += 0.001 * ((index % 5) - 2) + 0.0001 * step
    lng += 0.001 * ((index % 3) - 1) + 0.000075 * step
    return devlib.columns([
        code, heads.get(branch, ""), branch, store_code, attendance, state,
        str(30000 + 1000 * index), str(10000), "",
        "%.6f" % lat, "%.6f" % lng,
        name, "", tel, tel,
        "Y" if index % 2 == 0 else "N", "0", str(1 + index % 3),
        str(10 + index), str(45 + 4 * index), "3.5", "5"])


def rider_list(req):
    branch = req.field(3)
    with req.state.lock:
        polls = req.state.values.setdefault("rider_polls", {})
        polls[branch] = polls.get(branch, 0) + 1
        poll = polls[branch]
    stores, heads = _stores(), _head_offices()
    rows = [rider_row(i, r, poll, stores, heads)
            for i, r in enumerate(scale.riders()) if not branch or r[4] == branch]
    stamp = devlib.korea_now().strftime("%Y%m%d%H%M%S")
    return devlib.pages(rows, req.pagecount, val=stamp)


def register(registry):
    registry.add("CSDVRY", rider_list)
