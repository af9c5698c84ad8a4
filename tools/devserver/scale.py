"""A generated network for trying the client at the size of a large one (devserver.py --scale).

The sample's own head office, branches and stores come first, so that the sample users log in as
usual; generated head offices, branches, stores and riders follow, up to the asked numbers. Each
store has two delivery-list rows (its branch's delivery type and a neighbour's), two goods groups
(one of them a print group) and two telephone numbers.
"""
import devlib

HEAD_OFFICES = 4
BRANCHES_PER_HEAD = 8

_network = None
# A busy office (devserver.py --riders N --live-orders N): riders added to the sample branch, and how many
# live orders the board's feed keeps moving (handlers/orders.py).
OFFICE_BRANCH = "B000001"
_office_riders = []
_live_orders = 0
_live_moves = 0


def configure(stores, riders):
    """Called once by devserver.py before it serves; off (None) unless asked for."""
    global _network
    _network = _generate(stores, riders)


def configure_office(rider_count, live_orders, live_moves=0):
    """Called once by devserver.py after configure: rider_count more riders of the sample branch, at its
    stores, coded on from the riders already served; live_orders for the board's feed, live_moves of them
    moving a step every 3 s (0: a tenth)."""
    global _office_riders, _live_orders, _live_moves
    base = rows("riders") or devlib.data("base_data")["riders"]
    stores = [s[0] for s in (rows("stores") or devlib.data("base_data")["stores"]) if s[29] == OFFICE_BRANCH]
    _office_riders = [["W%05d" % (len(base) + r + 1), "배송 %d" % (r + 1), "010%08d" % (40000000 + r),
                       stores[r % len(stores)] if stores else "", OFFICE_BRANCH, "1"] for r in range(rider_count)]
    _live_orders = live_orders
    _live_moves = live_moves


def live_orders():
    """How many generated live orders the board's feed keeps (0: none)."""
    return _live_orders


def live_moves():
    """How many live orders move a step every 3 s: as asked, else a tenth of them (at least one)."""
    return min(_live_moves, _live_orders) if _live_moves else max(1, _live_orders // 10)


def office_riders():
    """The riders added to the sample branch by configure_office."""
    return _office_riders


def riders():
    """The riders served: code, name, telephone, store, branch, state (0 = not listed); the generated
    network's, else the sample's one set (base_data "riders"), and those of configure_office."""
    return (rows("riders") or devlib.data("base_data")["riders"]) + _office_riders


def listed(rider):
    """Whether a rider is listed: his state is a number other than 0 (as the client reads it)."""
    try:
        return int(rider[5]) != 0
    except ValueError:
        return False


def rows(name):
    """The generated rows of one list, or None when no scale was asked for or the list keeps the sample's."""
    return None if _network is None else _network.get(name)


def _generate(store_count, rider_count):
    sample = devlib.data("base_data")
    heads = list(sample["head_offices"])
    branches = list(sample["branches"])
    for h in range(len(heads), HEAD_OFFICES):
        heads.append(["H%04d" % (h + 1), "생성본사 %d" % (h + 1), "0212340000", "5000000", "1", "088",
                      "110-000-%06d" % (h + 1), "신한은행"])
    for b in range(len(branches), HEAD_OFFICES * BRANCHES_PER_HEAD):
        head = heads[b // BRANCHES_PER_HEAD][0]
        branches.append(["B%06d" % (b + 1), "생성지사 %d" % (b + 1), "0212341111", "1500000", "1", str(1001 + b),
                         "088", "110-123-%06d" % (b + 1), "신한은행", head])

    stores = list(sample["stores"])[:store_count]
    dvry, groups, tels = [], [], []
    for s in range(len(stores), store_count):
        br = branches[s % len(branches)]
        stores.append(["S%06d" % (s + 1), "생성가게 %d" % (s + 1), "02%08d" % (s + 1), "100000", "0", "", "1",
                       "37.5665", "126.9780", "20", br[5], "15000", "3000", "", "", "생성가게", "N", "088",
                       "110-111-%06d" % (s + 1), "1001", "0", "신한은행", "N", "32", "", "", "10002200", "1111111",
                       br[9], br[0], "N", "서울특별시", "중구", "세종대로 %d" % (s + 1), "1", br[2], "1"])
    for i, st in enumerate(stores):
        own = branches[i % len(branches)]
        other = branches[(i + 1) % len(branches)]
        for br in (own, other):
            dvry.append([st[0], br[5], br[1] + "배송", br[0], "1000", "500", "N", "0", "", "", br[2]])
        groups.append([st[0], "%d1" % (i + 1), "주방", "1", "5"])
        groups.append([st[0], "%d2" % (i + 1), "음료", "1", "1"])
        tels.append([st[0], "02-%04d-%04d" % (1000 + i // 10000, i % 10000)])
        tels.append([st[0], "010-%04d-%04d" % (5000 + i // 10000, i % 10000)])

    riders, rider_tels = [], []
    for r in range(rider_count):
        br = branches[r % len(branches)]
        code = "W%05d" % (r + 1)  # six characters, as the rider telephone list keeps them
        phone = "010%08d" % (30000000 + r)
        riders.append([code, "기사 %d" % (r + 1), phone, stores[r % len(stores)][0] if stores else "", br[0], "1"])
        rider_tels.append([code, phone, br[9], br[0]])

    return {"head_offices": heads, "branches": branches, "delivery_list": dvry, "stores": stores,
            "goods_groups": groups, "store_tels": tels, "rider_tels": rider_tels, "riders": riders}
