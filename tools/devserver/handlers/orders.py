"""The day's orders: saving from the intake window and the live board's list. Every module that reads or
changes orders goes through the one book in the shared state (req.state.orders, devlib.OrderBook)."""
import datetime
import json
import threading
import zlib

import devlib
import scale


# ---- saving an order from the intake window ------------------------------------------------------------
# The order ("CS01_05_V05", 41 fields), one request per goods line ("CS01_06_V04", 26 fields; goods "0" for
# an order without goods), one per additional goods ("CS01_08_V02", 11 fields), then the completion
# ("CS01_19_V01"). Each saved order keeps the fields as received under "save_val", "goods" and "goods_add".

ORDER_FIELDS = 41
GOODS_FIELDS = 26
ADD_GOODS_FIELDS = 11


def save_order(req):
    if len(req.fields) != ORDER_FIELDS:
        return devlib.fail("-1", "필드 수가 맞지 않습니다.")
    with req.state.lock:
        order_no = req.state.orders.add({"save_val": list(req.fields), "goods": [], "goods_add": [],
                                         "state": "1001"})
    return devlib.ok(rows=[devlib.columns([order_no])])


def _append_line(req, key, count):
    """Appends the request's fields to the list under key of the order named by the third field."""
    if len(req.fields) != count:
        return None, devlib.fail("-1", "필드 수가 맞지 않습니다.")
    with req.state.lock:
        order = req.state.orders.orders.get(req.field(2))
        if order is None:
            return None, devlib.fail("-2", "주문이 없습니다.")
        lines = order.get(key, []) + [list(req.fields)]
        req.state.orders.touch(order["order_no"], **{key: lines})
    return lines, None


def save_goods_line(req):
    lines, failure = _append_line(req, "goods", GOODS_FIELDS)
    # The line's sequence, which its additional goods name.
    return failure or devlib.ok(val=str(len(lines)))


def save_add_goods(req):
    _lines, failure = _append_line(req, "goods_add", ADD_GOODS_FIELDS)
    return failure or devlib.ok()


def complete_order(req):
    with req.state.lock:
        # The board sees the order again once all its lines are in.
        if not req.state.orders.touch(req.field(0)):
            return devlib.fail("-2", "주문이 없습니다.")
    return devlib.ok()


# ---- the live board ------------------------------------------------------------------------------------

BOARD_FIELDS = 91

# Sample orders put in an empty book on the board's first request: store, state, telephone, address,
# detail, goods, amount, pay kind ("" prepaid), takeout, rider (code, name, telephone), and the order path
# when not the telephone's "1011" (paths "1001" and "1014" refuse themselves when not confirmed in time).
# The riders' orders (3001, 3003 and the two completed ones, paid by cash and by card) are what the
# dispatch screens count on their riders: the control-order feed is the board's request for the
# screen's branch, from its own stamp.
SAMPLE_ORDERS = [
    ("S000001", "1001", "01098765432", "중구 세종대로 110", "101동 1203호", "후라이드치킨 1", "18000", "1001", "N", "",
     "1001"),
    ("S000001", "1001", "01055556666", "중구 명동길 14", "3층", "양념치킨 1", "19000", "1002", "N", "", "1014"),
    ("S000002", "3001", "01077778888", "종로구 종로 1", "", "피자 1", "23000", "1001", "N", ("W00001", "김배송", "01030000001")),
    ("S000001", "3003", "01011112222", "중구 을지로 30", "B1", "반반치킨 1", "20000", "", "N", ("W00002", "이배송", "01030000002")),
    ("S000002", "1002", "01033334444", "중구 퇴계로 100", "", "피자 2", "41000", "1002", "N", ""),
    # Ready orders for the control screens: two of the sample branch (the first still without destination
    # coordinates) and one of the other branch's group, shared with the sample branch's after 20 s.
    ("S000001", "2001", "01044445555", "중구 남대문로 9", "", "후라이드치킨 1", "18000", "1001", "N", ""),
    ("S000002", "2001", "01066667777", "중구 충무로 3", "", "피자 1", "23000", "1002", "N", ""),
    ("S000003", "2001", "01088889999", "종로구 종로 9", "", "떡볶이 1", "12000", "1001", "N", ""),
    ("S000001", "1001", "", "", "", "후라이드치킨 2", "36000", "1001", "Y", "", "1016"),
    ("S000001", "4001", "01012120000", "중구 세종대로 5", "", "후라이드치킨 1", "12000", "1002", "N",
     ("W00001", "김배송", "01030000001")),
    ("S000002", "4001", "01034340000", "중구 을지로 7", "2층", "피자 1", "23000", "1001", "N",
     ("W00002", "이배송", "01030000002")),
]
# What some samples carry besides, by their place above, so that the board shows its row colours: a
# destination of low accuracy ("3"), a cancelled card approval ("12"); the takeout order's path "1016"
# leaves it unconfirmed (no arrival time) once it is more than 10 seconds old.
SAMPLE_EXTRAS = {1: {"xy_acc": "3"}, 4: {"tran_type": "12"}, 5: {"no_dest": True}, 7: {"no_share": "20"}}


def _stores():
    return {row[0]: row for row in (scale.rows("stores") or devlib.data("base_data")["stores"])}


def sample_destination(store, addr):
    """A sample order's destination (latitude, longitude as text): a place of its own a few hundred metres
    from its store, the same for the same address, so that the control map draws the order apart from
    its store with its route. An order without address (a takeout) or a store without a position keeps
    the store's."""
    try:
        lat, lng = float(store[7]), float(store[8])
    except ValueError:
        return store[7], store[8]
    if not addr:
        return store[7], store[8]
    h = zlib.crc32(addr.encode("utf-8"))
    # 0.003 to 0.008 degrees each way (about 300 to 900 m), the signs from the address too.
    d_lat = (0.003 + (h & 0xFF) / 255 * 0.005) * (1 if h & 0x100 else -1)
    d_lng = (0.003 + ((h >> 16) & 0xFF) / 255 * 0.005) * (1 if h & 0x200 else -1)
    return "%.6f" % (lat + d_lat), "%.6f" % (lng + d_lng)


def _sample_save_val(store, kind, tel, addr, detail, goods, amount, pay_kind, takeout, path="1011"):
    """The 41 save fields of an order as the intake sends them."""
    val = [""] * 41
    val[0], val[1], val[2], val[3], val[4] = store[0], "sample", "1002" if takeout == "Y" else "1001", path, tel
    val[5], val[7] = addr, detail
    val[8], val[9] = sample_destination(store, addr)
    val[11], val[14] = amount, amount
    val[16] = "1" if pay_kind else "2"
    val[17] = pay_kind
    val[18] = takeout
    val[20] = "20"
    val[22] = store[10]
    val[23] = "0" if takeout == "Y" else "3000"
    val[24], val[25], val[26], val[27], val[28], val[29] = "1", "2", "0", store[15], kind, goods
    val[30] = addr
    return val


def _add_samples(book):
    stores = _stores()
    for i, (store_code, state, tel, addr, detail, goods, amount, pay_kind, takeout, rider, *path) in \
            enumerate(SAMPLE_ORDERS):
        store = stores.get(store_code)
        if store is None:
            continue
        kind = "4003" if state == "4003" else "1001"
        order_no = book.add({"save_val": _sample_save_val(store, kind, tel, addr, detail, goods, amount, pay_kind,
                                                          takeout, *path),
                             "goods": [], "goods_add": [], "state": state, **SAMPLE_EXTRAS.get(i, {})})
        if rider:
            book.orders[order_no]["rider"] = list(rider)


def _stamp(moment):
    return moment.strftime("%Y-%m-%d %H:%M:%S")


# ---- orders that move on their own ---------------------------------------------------------------------
# Seconds after the board's first request, each step of an order: it appears in its first step and takes
# the state (and the changes) of each later one, so a dispatcher under tools/run watches it go from column
# to column. The first step comes late enough that a board's first refreshes see only the fixed samples.
# Store, telephone, address, goods, amount, pay kind, cash marker ("2": the second kind of cash,
# "현금(P)"), print marker ("Y": the board prints it on its automatic printers).
WALK_ORDERS = {
    "card": ("S000001", "01020000001", "중구 세종대로 120", "후라이드치킨 1", "18000", "1002", "", "Y"),
    "cash": ("S000002", "01020000002", "중구 을지로 50", "피자 1", "23000", "1001", "", "N"),
    "cash_p": ("S000001", "01020000003", "중구 명동길 20", "양념치킨 2", "38000", "1001", "2", "Y"),
    "cancelled": ("S000002", "01020000004", "중구 퇴계로 80", "피자 2", "41000", "1001", "", "N"),
    # A store of the other branch's delivery group (1002): shared with the sample branch's group (1001)
    # 30 s after its 20 s without sharing.
    "shared": ("S000003", "01020000005", "종로구 종로 5", "떡볶이 2", "12000", "1001", "", "N"),
}
RIDER = ("W00001", "김배송", "01030000001")
WALK_STEPS = [
    (30, "card", "1001"), (30, "shared", "2001"), (35, "cash", "1001"), (40, "cash_p", "1001"),
    (40, "cancelled", "1001"), (45, "card", "2001"), (50, "cash", "3001"), (60, "card", "3001"),
    (65, "cash", "3003"), (70, "cash_p", "3003"), (75, "card", "3003"), (80, "cash", "4001"),
    (90, "card", "4001"), (95, "cash_p", "4001"), (100, "cancelled", "4002"), (140, "shared", "3001"),
    (170, "shared", "3003"), (200, "shared", "4001"),
]


def _walk_start(values, now):
    """The walk's clock: the board's first request, or, with a program folder, the first of the day that a
    server before this one wrote there, so that a restarted server carries on the same day's orders (as a
    real one keeps them) instead of walking them again from their first step."""
    if "board_walk_start" in values:
        return values["board_walk_start"]
    start = now
    path = values.get("day_file")
    if path:
        try:
            with open(path, encoding="utf-8") as f:
                kept = datetime.datetime.fromisoformat(json.load(f)["board_walk_start"])
            if kept.date() == now.date() and kept <= now:
                start = kept
        except (OSError, ValueError, KeyError, TypeError):
            pass
        try:
            with open(path, "w", encoding="utf-8") as f:
                json.dump({"board_walk_start": start.isoformat()}, f)
        except OSError as e:
            devlib.log("the day's clock is not kept: %s" % e)
    values["board_walk_start"] = start
    return start


def _walk(state, book, now):
    """Applies the steps that are due; the clock starts at the board's first request of the day."""
    values = state.values
    start = _walk_start(values, now)
    done = values.setdefault("board_walk_done", 0)
    numbers = values.setdefault("board_walk_orders", {})
    elapsed = (now - start).total_seconds()
    stores = _stores()
    while done < len(WALK_STEPS) and WALK_STEPS[done][0] <= elapsed:
        _seconds, key, new_state = WALK_STEPS[done]
        done += 1
        changes = {"state": new_state}
        if new_state == "2001":
            changes["ready_date"] = _stamp(now)
        if new_state in ("3001", "3003", "4001"):
            changes["rider"] = list(RIDER)
        if new_state == "3003":
            changes["pickup_date"] = _stamp(now)
        if new_state in ("4001", "4002"):
            changes["end_date"] = _stamp(now)
        if key not in numbers:
            store_code, tel, addr, goods, amount, pay_kind, cash_marker, print_marker = WALK_ORDERS[key]
            store = stores.get(store_code)
            if store is None:
                continue
            order = {"save_val": _sample_save_val(store, "1001", tel, addr, "", goods, amount, pay_kind, "N"),
                     "goods": [], "goods_add": [], "cash_marker": cash_marker, "print_marker": print_marker,
                     "no_share": "20" if key == "shared" else "0"}
            order.update(changes)
            numbers[key] = book.add(order)
        else:
            book.touch(numbers[key], **changes)
    values["board_walk_done"] = done


# ---- a busy office (devserver.py --live-orders N) ------------------------------------------------------
# N generated orders of the sample branch's stores, each in one of four live states: new, ready for
# dispatch, assigned, picked up (a quarter each). Every LIVE_TICK seconds a tenth of them (or as many as
# --live-moves asks) move a step, in turn; a picked-up order is completed and a new order takes its place, and the completed one leaves the
# book at the next step (the board keeps it on its completed list).
LIVE_TICK = 3.0
LIVE_STATES = ["1001", "2001", "3001", "3003"]


def _live_add(book, stores, riders, n, phase, now):
    store = stores[n % len(stores)]
    addr = "중구 세종대로 %d길 %d" % (n % 90 + 1, n % 997 + 1)
    order = {"save_val": _sample_save_val(store, "1001", "010%08d" % (50000000 + n), addr, "", "후라이드치킨 1",
                                          str(15000 + n % 20 * 1000), "1001" if n % 2 else "1002", "N"),
             "goods": [], "goods_add": []}
    order.update(_live_step(LIVE_STATES[phase], riders, n, now))
    return book.add(order)


def _live_step(state, riders, n, now):
    changes = {"state": state}
    if state == "2001":
        changes["ready_date"] = _stamp(now)
    if state in ("3001", "3003", "4001") and riders:
        rider = riders[n % len(riders)]
        changes["rider"] = [rider[0], rider[1], rider[2]]
    if state == "3003":
        changes["pickup_date"] = _stamp(now)
    if state == "4001":
        changes["end_date"] = _stamp(now)
    return changes


def _live(state, book, now):
    count = scale.live_orders()
    if not count:
        return
    values = state.values
    stores = [row for row in _stores().values() if row[29] == scale.OFFICE_BRANCH and row[10] == "1001"]
    riders = [r for r in scale.riders() if r[4] == scale.OFFICE_BRANCH and r[5] == "1"]
    if not stores:
        return
    live = values.get("live_orders")
    if live is None:
        live = values["live_orders"] = {"slots": [], "next": 0, "serial": 0, "moved": now, "done": []}
        for n in range(count):
            live["slots"].append([_live_add(book, stores, riders, n, n % len(LIVE_STATES), now), n % len(LIVE_STATES)])
        live["serial"] = count
        return
    if (now - live["moved"]).total_seconds() < LIVE_TICK:
        return
    live["moved"] = now
    for order_no in live["done"]:
        book.orders.pop(order_no, None)
    live["done"] = []
    slots = live["slots"]
    for _ in range(scale.live_moves()):
        at = live["next"]
        slot = slots[at]
        live["next"] = (at + 1) % len(slots)
        order_no, phase = slot
        if phase + 1 < len(LIVE_STATES):
            slot[1] = phase + 1
            book.touch(order_no, **_live_step(LIVE_STATES[phase + 1], riders, at, now))
            continue
        book.touch(order_no, **_live_step("4001", riders, at, now))
        live["done"].append(order_no)
        live["serial"] += 1
        slot[0], slot[1] = _live_add(book, stores, riders, live["serial"], 0, now), 0


def order_metres(order, store):
    """The order's distance in metres from its store to the destination its save fields hold, reckoned as
    the intake reckons it for the fee, so that the board, the confirm popup and the intake show one
    distance: none for a takeout or a destination that was not found."""
    val = list(order.get("save_val", [])) + [""] * 41
    if val[18] == "Y" or order.get("no_dest"):
        return 0
    return devlib.metres(store[7], store[8], val[8], val[9])


def board_row(order, stores, today_numbers):
    """The board's 91 fields of a kept order (the intake's save fields and its state)."""
    val = list(order.get("save_val", [])) + [""] * 41
    now = devlib.korea_now()
    # First seen now: the order keeps its intake time and daily numbers.
    order.setdefault("ord_date", _stamp(now))
    if "today_no" not in order:
        today_numbers["all"] = today_numbers.get("all", 0) + 1
        today_numbers[val[0]] = today_numbers.get(val[0], 0) + 1
        order["today_no"], order["today_all_no"] = today_numbers[val[0]], today_numbers["all"]
    state = order.get("state", "1001")
    store = stores.get(val[0], [""] * 37)
    rider = order.get("rider") or ["", "", ""]
    takeout = "Y" if val[18] == "Y" else "N"
    f = [""] * BOARD_FIELDS
    f[0] = order["order_no"]
    f[1] = str(order["today_no"])
    f[2] = "0"
    f[3] = str(order["today_all_no"])
    f[4] = "1001"
    f[5] = state
    f[6] = order["ord_date"]
    if state in ("3003", "4001"):
        f[8] = order.get("pickup_date", order["ord_date"])
    if state in ("4001", "4002"):
        f[10] = order.get("end_date", order["ord_date"])
    f[11] = val[4]
    f[12] = "0"
    f[13] = val[30] or val[5] or val[6]
    f[14] = str(order_metres(order, store))
    f[15], f[16], f[17], f[18] = val[23] or "0", val[11] or "0", val[12] or "0", val[13] or "0"
    f[19] = "2" if val[16] == "2" else "1"
    f[20] = val[17]
    f[21] = val[14] or "0"
    f[22] = "0"
    f[23] = order.get("tran_type", "")
    f[24], f[25] = rider[1], rider[2]
    f[26] = val[10]
    f[28] = val[24]
    f[29] = val[3]
    f[32] = takeout
    f[33] = val[0]
    f[34] = store[1]
    f[35] = val[22]
    f[36] = order.get("xy_acc", "")
    f[37] = val[7]
    f[38] = val[20]
    f[39] = val[29]
    f[40] = val[17]
    f[43] = store[29]
    f[46] = val[1]
    if state in ("3001", "3003", "4001"):
        f[47], f[48], f[50], f[52], f[71] = store[29], val[0], order["ord_date"], val[22], rider[0]
    # When the order was requested, and how long it stays with its own group before others see it.
    f[51] = order.get("ready_date", order["ord_date"])
    f[53] = order.get("no_share", "0")
    f[54] = store[10]
    f[55] = f[56] = "0"
    f[57] = "1"
    f[58] = "0"
    f[62] = val[0]
    f[65] = store[28]
    f[66] = "1"
    f[70] = val[38]
    # An order whose destination was not found on the map has no coordinates.
    f[73], f[74] = ("", "") if order.get("no_dest") else (val[8], val[9])
    f[75] = next((b[1] for b in devlib.data("base_data")["branches"] if b[0] == store[29]), "")
    f[76], f[77] = store[7], store[8]
    f[79] = order.get("print_marker", "N")  # "Y": the board's automatic printers print it
    f[83] = store[29]
    # A later change of the same order always gives a greater stamp.
    f[87] = "%s.%08d" % (order["ord_date"], order["mod_seq"])
    f[88] = store[2]
    f[89] = order.get("arr_time", "")  # the minutes a confirmed order takes
    f[90] = order.get("cash_marker", "")
    return devlib.SEP.join(f)


def _cash_row(kind, code, cash, conn_time="", state="1", deposit="0", outstanding="0", extra=("N", "0")):
    """kind, code, state, cash, deposit, -, outstanding, extra-charge flag, extra charge, contact "hhnnss"."""
    return devlib.SEP.join([kind, code, state, str(cash), deposit, "", outstanding, extra[0], extra[1], conn_time])


def _own_amounts(own):
    return {"deposit": "200000", "outstanding": "7000"} if own else {}


def _heads_and_branches():
    sample = devlib.data("base_data")
    return (scale.rows("head_offices") or sample["head_offices"],
            scale.rows("branches") or sample["branches"])


def cash_board(req):
    """The board's cash refresh: the user's own row (his branch's, or his head office's), his head
    office, the branches of his head office (B000002 is also listed under a partner head office: the
    client updates the first that lists it) and the stores. Every row for an empty stamp, afterwards
    only the stores whose contact moves. The first four stores were in touch a minute or two ago (so
    they stay online), the fifth hours ago, the sixth never; the second store charges extra. Each store
    keeps the state the base data gives it."""
    user = next((u["row"] for u in devlib.data("users")["users"] if u["ID"] == req.field(0)), None)
    hd_code, br_code = (user[3], user[4]) if user else ("", "")
    now = devlib.korea_now()
    full = not req.field(6)
    heads, branches = _heads_and_branches()
    rows = []
    if full:
        # The user's own row carries a deposit and an amount outstanding, which the status bar shows.
        own = br_code or hd_code
        rows += [_cash_row("1", h[0], h[3], state=h[4], **_own_amounts(h[0] == own))
                 for h in heads if h[0] == hd_code]
        listed = set()
        for b in branches:
            if (b[0] == br_code or b[9] == hd_code) and b[0] not in listed:
                listed.add(b[0])
                rows.append(_cash_row("2", b[0], b[3], state=b[4], **_own_amounts(b[0] == own)))
    for i, store in enumerate(list(_stores().values())[:6]):
        if i < 4:
            contact = (now - datetime.timedelta(minutes=1 + i % 2)).strftime("%H%M%S")
        elif i == 4:
            contact = (now - datetime.timedelta(hours=3)).strftime("%H%M%S")
        else:
            contact = ""
        if full or i < 4:
            rows.append(_cash_row("3", store[0], store[3], contact, state=store[6],
                                  extra=("Y", "500") if i == 1 else ("N", "0")))
    # The cash rows come as the second row set.
    stamp = now.strftime("%Y%m%d%H%M%S")
    return [devlib.ok(rows2=page["OUT_ROW1"], val=stamp) for page in devlib.pages(rows, req.pagecount)]


# ---- the past-order board ------------------------------------------------------------------------------
# The past mode of the board's request (field 7 "2", fields 8 and 9 the first and last day "yyyymmdd") answers
# from orders of the 40 days before today, made from the day and kept apart from the day's book: a dozen a day,
# in every state and payment, from the sample stores, the riders' ones with their rider.

PAST_DAYS = 40
# state, pay kind ("" prepaid), cash marker, takeout, rider (by the state), destination of low accuracy
PAST_PATTERN = [
    ("4001", "1001", "", "N"), ("4001", "1002", "", "N"), ("4001", "", "", "N"), ("4001", "1001", "2", "N"),
    ("4002", "1002", "", "N"), ("4003", "1001", "", "N"), ("1001", "1001", "", "Y"), ("1002", "1002", "", "N"),
    ("2001", "1001", "", "N"), ("3001", "1002", "", "N"), ("3003", "", "", "N"), ("4001", "1002", "", "N"),
]
PAST_STORES = ["S000001", "S000002", "S000001", "S000002", "S000003"]
PAST_RIDERS = [("W00001", "김배송", "01030000001"), ("W00002", "이배송", "01030000002")]
PAST_PLACES = ["중구 세종대로 110", "중구 을지로 30", "종로구 종로 1", "중구 명동길 14", "중구 퇴계로 100"]


def _past_range(first, last):
    """The days first..last ("yyyymmdd", either order) as dates, or None."""
    try:
        a = datetime.datetime.strptime(first, "%Y%m%d").date()
        b = datetime.datetime.strptime(last, "%Y%m%d").date()
    except ValueError:
        return None
    return (b, a) if a > b else (a, b)


def _past_order(stores, day, back, i, store_code):
    """The i-th past order of the day `back` days ago, in the i-th pattern's state and payment, or None."""
    state, pay_kind, cash_marker, takeout = PAST_PATTERN[i % len(PAST_PATTERN)]
    store = stores.get(store_code)
    if store is None:
        return None
    place = PAST_PLACES[(back + i) % len(PAST_PLACES)]
    amount = str(12000 + 1000 * ((back * 7 + i) % 20))
    at = datetime.datetime.combine(day, datetime.time(10 + i % 12, (back * 3 + i // 12) % 60))
    order = {"save_val": _sample_save_val(store, "1001", "0101234%04d" % ((back * 12 + i) % 10000), place, "",
                                          "후라이드치킨 1", amount, pay_kind, takeout),
             "state": state, "order_no": day.strftime("%y%m%d") + "9%07d" % i, "mod_seq": 0,
             "ord_date": _stamp(at), "ready_date": _stamp(at + datetime.timedelta(minutes=5)),
             "pickup_date": _stamp(at + datetime.timedelta(minutes=20)),
             "end_date": _stamp(at + datetime.timedelta(minutes=40)),
             "today_no": i + 1, "today_all_no": i + 1, "cash_marker": cash_marker}
    if state in ("3001", "3003", "4001"):
        order["rider"] = list(PAST_RIDERS[(back + i) % len(PAST_RIDERS)])
    if i % len(PAST_PATTERN) == 5:
        order["xy_acc"] = "3"
    if i % len(PAST_PATTERN) == 4:
        order["tran_type"] = "12"
    return order


def past_orders(first, last):
    """The sample past orders of the days first..last ("yyyymmdd", either order), newest day first."""
    days = _past_range(first, last)
    if days is None:
        return []
    today = devlib.korea_now().date()
    stores = _stores()
    orders = []
    for back in range(1, PAST_DAYS + 1):
        day = today - datetime.timedelta(days=back)
        if not days[0] <= day <= days[1]:
            continue
        for i in range(len(PAST_PATTERN)):
            order = _past_order(stores, day, back, i, PAST_STORES[(back + i) % len(PAST_STORES)])
            if order is not None:
                orders.append(order)
    return orders


# devserver.py --past-rows N: the past orders are N rows spread over the 31 days before today, from every
# store served (the generated network's too), made once per day and count; each row is kept with its JSON
# bytes as well, so that a month's reply is joined, not encoded again, for every search.
_many_past = {}
_many_past_lock = threading.Lock()


def _many_past_days(count):
    """[(day, rows, encoded rows)] of the 31 days before today, newest first; made once per day and count.
    A search that comes while they are made (the server makes them at its start) waits for them."""
    today = devlib.korea_now().date()
    key = (today, count)
    with _many_past_lock:
        if key not in _many_past:
            stores = _stores()
            codes = list(stores)
            by_day = []
            for back in range(1, 32):
                day = today - datetime.timedelta(days=back)
                n = count // 31 + (1 if back <= count % 31 else 0)
                orders = [_past_order(stores, day, back, i, codes[(back * 31 + i) % len(codes)]) for i in range(n)]
                rows = [board_row(o, stores, {}) for o in orders if o is not None]
                by_day.append((day, rows, [devlib.encoded(row).encode("utf-8") for row in rows]))
            _many_past.clear()
            _many_past[key] = by_day
        return _many_past[key]


def many_past_rows(first, last, count, encoded=False):
    """The board rows of the count past orders of the last month that fall on the days first..last
    (their JSON in UTF-8 bytes when encoded)."""
    days = _past_range(first, last)
    if days is None:
        return []
    pick = 2 if encoded else 1
    return [row for day in _many_past_days(count) if days[0] <= day[0] <= days[1] for row in day[pick]]


def warm(state):
    """Makes the --past-rows orders at the server's start, so that the first search finds them made."""
    past_rows = state.values.get("past_rows")
    if past_rows is not None:
        _many_past_days(past_rows)


def past_board(req):
    past_rows = req.state.values.get("past_rows")
    if past_rows is not None:
        return devlib.encoded_pages(many_past_rows(req.field(8), req.field(9), past_rows, encoded=True),
                                    req.pagecount)
    rows = [board_row(o, _stores(), {}) for o in past_orders(req.field(8), req.field(9))]
    return devlib.pages(rows, req.pagecount)


def live_board(req):
    """The day's orders for the board: every order for an empty stamp, else those changed since.
    The cash refresh comes by the same code, marked "C" in its last field; the past orders by "2" in field 7."""
    if req.field(10) == "C":
        return cash_board(req)
    if req.field(7) == "2":
        return past_board(req)
    stamp = req.field(6)
    with req.state.lock:
        book = req.state.orders
        # The board's samples join whatever the book holds (receipt samples, saved orders), once.
        if not req.state.values.get("board_samples"):
            req.state.values["board_samples"] = True
            _add_samples(book)
        _walk(req.state, book, devlib.korea_now())
        _live(req.state, book, devlib.korea_now())
        stores = _stores()
        numbers = req.state.values.setdefault("board_today_numbers", {})
        # A stamp this server never gave (another server's, or one from before a restart): every order,
        # and "A" tells the board to start again from them.
        unknown = bool(stamp) and not (stamp.isdigit() and int(stamp) <= book.counter)
        rows = [board_row(o, stores, numbers) for o in book.changed_since("" if unknown else stamp)]
        counter = book.counter
    pages = devlib.pages(rows, req.pagecount, val=str(counter))
    if unknown:
        pages[0]["OUT_MSG"] = "A"
    return pages


def register(registry):
    registry.add("CS01_05_V05", save_order)
    registry.add("CS01_06_V04", save_goods_line)
    registry.add("CS01_08_V02", save_add_goods)
    registry.add("CS01_19_V01", complete_order)
    registry.add("CS01_01_V05", live_board)
