"""State changes and dispatch of the day's orders (the book of the orders module): a new state
("CS01_11_V02"), a rider ("CS01_18_V02"), a cancelled order taken again ("CS01_30_V01"), the riders who
can take an order ("CS01_17_V01"), one order's detail ("CS01_13_V01": field texts for the confirm
popup's call type "ADM3", "C_n" columns for the intake's "ADM1") and the confirm popup's confirmation
("CS01_12_V02"); for the intake's modify window also the order's history ("CS01_16_V01"), its discount
("CS01_15_V01"), the modification ("CS01_22_V07") and the renewal of its goods before they are sent again
("CS01_23_V01"). Every change raises the book's counter, so the board's next refresh shows it."""
import devlib
import scale
from handlers.orders import order_metres

STATUS_FIELDS = 8
ASSIGN_FIELDS = 5
CONFIRM_FIELDS = 5
MODIFY_FIELDS = 41
# The modification's numbers: fee, cooking minutes, goods, discount and service amounts, amount to
# collect, prepaid amount and lock seconds. The load reads them back as numbers.
MODIFY_NUMBERS = (9, 11, 19, 20, 21, 24, 25, 29)
# Where each field of the modification goes among the order's save fields (None: not kept).
MODIFY_TO_SAVE = [None, None, None, None, 2, 3, 18, 19, 22, 23, 24, 20, 5, 6, 7, 8, 9, 10, 4, 11, 12, 13, 16, 17,
                  14, 15, None, 29, 30, 31, 32, 33, 21, 34, 35, 36, 37, 38, 39, 40, None]


def _int(text, default=0):
    try:
        return int(text)
    except (TypeError, ValueError):
        return default


def _stores():
    return {row[0]: row for row in (scale.rows("stores") or devlib.data("base_data")["stores"])}


def _order(req, order_no):
    """The order under the lock, or None with the refusal to answer."""
    order = req.state.orders.orders.get(order_no)
    if order is None:
        return None, devlib.fail("-2", "주문이 없습니다.")
    return order, None


def change_status(req):
    if len(req.fields) != STATUS_FIELDS:
        return devlib.fail("-1", "필드 수가 맞지 않습니다.")
    order_no, current, new = req.field(0), req.field(3), req.field(4)
    with req.state.lock:
        order, failure = _order(req, order_no)
        if failure:
            return failure
        if order.get("state", "1001") != current:
            return devlib.fail("-3", "주문 상태가 변경되었습니다.")
        changes = {"state": new}
        if new == "3002":
            # The rider lets the order go: it is asked for delivery again.
            changes = {"state": "2001", "rider": None}
        elif new == "4001":
            # A completed order is settled.
            changes["settle"] = "A"
        elif new == "4002":
            changes["cancel_reason"] = req.field(5)
        req.state.orders.touch(order_no, **changes)
    return devlib.ok()


def assign_rider(req):
    if len(req.fields) != ASSIGN_FIELDS:
        return devlib.fail("-1", "필드 수가 맞지 않습니다.")
    rider = next((r for r in scale.riders() if r[0] == req.field(3)), None)
    if rider is None:
        return devlib.fail("-4", "배송원이 없습니다.")
    with req.state.lock:
        order, failure = _order(req, req.field(0))
        if failure:
            return failure
        # A requested order is assigned; an assigned one may go to another rider (not once picked up).
        if order.get("state") == "3003" or (order.get("state") == "3001" and (order.get("rider") or [""])[0] == rider[0]):
            return devlib.fail("-3", "이미 배차된 주문입니다.")
        if order.get("state") not in ("2001", "2002", "3001"):
            return devlib.fail("-3", "주문 상태가 변경되었습니다.")
        req.state.orders.touch(order["order_no"], state="3001", rider=[rider[0], rider[1], rider[2]])
    return devlib.ok()


def accept_again(req):
    with req.state.lock:
        order, failure = _order(req, req.field(0))
        if failure:
            return failure
        if order.get("state") != "4002":
            return devlib.fail("-3", "취소된 주문이 아닙니다.")
        req.state.orders.touch(order["order_no"], state="1001", rider=None, arr_time="")
    return devlib.ok()


# The settlement of an order: "CS01_27_V01" cancels it, "CS01_28_V01" makes it again after a
# modification; both read order│user│kind│state│ and keep the mark on the order ("settle": "A" settled,
# "C" cancelled).
SETTLE_FIELDS = 4


def _settle_order(req):
    """The order named by a settlement request whose state field matches, or None with the refusal."""
    if len(req.fields) != SETTLE_FIELDS:
        return None, devlib.fail("-1", "필드 수가 맞지 않습니다.")
    order, failure = _order(req, req.field(0))
    if failure:
        return None, failure
    if order.get("state", "1001") != req.field(3):
        return None, devlib.fail("-3", "주문 상태가 변경되었습니다.")
    return order, None


def cancel_settlement(req):
    with req.state.lock:
        order, failure = _settle_order(req)
        if failure:
            return failure
        if order.get("settle") == "C":
            return devlib.fail("-5", "이미 정산취소된 주문입니다.")
        if order.get("settle") != "A":
            return devlib.fail("-5", "정산된 주문이 아닙니다.")
        req.state.orders.touch(order["order_no"], settle="C")
    return devlib.ok()


def settle_again(req):
    with req.state.lock:
        order, failure = _settle_order(req)
        if failure:
            return failure
        if order.get("state") != "4001":
            return devlib.fail("-3", "완료된 주문이 아닙니다.")
        req.state.orders.touch(order["order_no"], settle="A")
    return devlib.ok()


# The intake's rider list sends store│kind│HD│BR│""│""│order│; the picker kind│HD│BR│store│multi│order│.
INTAKE_RIDERS_FIELDS = 7


def riders_for_order(req):
    """OUT_ROW1 the order's store and its rider; OUT_ROW2 the branch's riders with their running orders,
    their store's name, its distance to the order's store in metres and its coordinates."""
    if len(req.fields) == INTAKE_RIDERS_FIELDS:
        branch, order_no = req.field(3), req.field(6)
    else:
        branch, order_no = req.field(2), req.field(5)
    with req.state.lock:
        order = req.state.orders.orders.get(order_no)
        running = {}
        for o in req.state.orders.orders.values():
            if o.get("rider") and o.get("state") in ("3001", "3003"):
                running[o["rider"][0]] = running.get(o["rider"][0], 0) + 1
        current = (order.get("rider") or [""])[0] if order else ""
        store_no = order["save_val"][0] if order else None
    stores = _stores()
    store = stores.get(store_no, [""] * 9)
    row1 = [devlib.columns([store[0], store[1], store[7], store[8], current])]
    row2 = []
    for r in scale.riders():
        if r[4] != branch or not scale.listed(r):
            continue
        own = stores.get(r[3], [""] * 9)
        row2.append(devlib.columns([r[0], r[3], r[1], running.get(r[0], 0), r[2], own[1],
                                    devlib.metres(own[7], own[8], store[7], store[8]), own[7], own[8]]))
    return devlib.ok(rows=row1, rows2=row2)


def order_detail(req):
    """One order with its goods: the confirm popup asks with call type "ADM3" and reads rows of field
    texts; the intake's order load asks with "ADM1" and reads the same fields as "C_n" columns, with the
    columns only it reads filled in as well."""
    if req.calltype not in ("ADM1", "ADM3"):
        return devlib.fail("-1", "지원하지 않는 요청입니다.")
    with req.state.lock:
        order, failure = _order(req, req.field(0))
        if failure:
            return failure
        val = list(order.get("save_val", [])) + [""] * 41
        state = order.get("state", "1001")
        ordered = order.get("ord_date", "")
        saved_goods = [g for g in order.get("goods", []) if g[3] != "0"]
        saved_add = list(order.get("goods_add", []))
        settle = order.get("settle", "")
        store = _stores().get(val[0], [""] * 37)
        distance = order_metres(order, store)
    f = [""] * 71
    f[0], f[2], f[3], f[11] = req.field(0), state, val[3], ordered
    f[28], f[54], f[64] = val[5], "", val[7]
    f[34] = "2" if val[16] == "2" else "1"
    f[35], f[36], f[44], f[45] = val[17], val[14] or "0", str(distance), str(order.get("today_all_no", 0))
    # The goods text of a sample order ("후라이드치킨 1") as one line at the order's price.
    name, _, count = (val[29] or "상품 1").rpartition(" ")
    if not count.isdigit():
        name, count = val[29], "1"
    qty = int(count)
    amount = _int(val[11])
    line = [""] * 20
    line[1], line[2], line[3], line[4], line[6], line[11] = "G1", name, str(qty), str(amount // max(qty, 1)), "1", "1"
    if req.calltype == "ADM3":
        return devlib.ok(rows=[devlib.field_text(f[:65])], rows2=[devlib.field_text(line)], rows3=[])
    f[1], f[4], f[5], f[6], f[8] = val[2], val[0], store[1], store[2], val[4]
    f[13] = "Y" if val[18] == "Y" else "N"
    f[25], f[26], f[29] = val[8], val[9], val[7]
    f[32], f[33], f[37] = val[11] or "0", val[12] or "0", val[13] or "0"
    f[39], f[40], f[43] = val[23] or "0", val[24], val[20]
    f[53], f[56], f[60], f[68], f[69], f[70] = store[29], "10", "N", store[28], settle, "0"
    # What only the modify window reads: the memo, the times, the address parts and the group.
    f[12], f[14], f[15], f[67] = val[10], _stamp_text(val[19]), ordered, ordered
    f[25], f[26], f[30], f[31] = store[7], store[8], val[8], val[9]
    f[27], f[28] = val[5], val[6] or val[5]
    f[54] = val[30] if val[30] != f[28] else ""
    f[38], f[43], f[56], f[59], f[60] = val[22], val[20] or "15", val[31] or "10", val[21], val[34] or "N"
    f[57], f[58], f[62], f[63], f[65], f[66] = val[32], val[33], val[36], val[37], val[39], val[40]
    rows2, rows3 = [devlib.columns(line)], []
    if saved_goods:
        rows2 = [devlib.columns(_goods_row(g, i + 1)) for i, g in enumerate(saved_goods)]
        rows3 = [devlib.columns([a[3], "", a[6], a[7], a[8], "", a[5]]) for a in saved_add]
    return devlib.ok(rows=[devlib.columns(f)], rows2=rows2, rows3=rows3)


def _stamp_text(compact):
    """"yyyymmddhhnnss" as "yyyy-mm-dd hh:nn:ss" (empty stays empty)."""
    if len(compact) != 14 or not compact.isdigit():
        return ""
    c = compact
    return "%s-%s-%s %s:%s:%s" % (c[0:4], c[4:6], c[6:8], c[8:10], c[10:12], c[12:14])


def _goods_row(saved, seq):
    """A saved goods line (the intake's 26 fields) as the load's goods row: its price holds the options."""
    row = [""] * 20
    row[1], row[2], row[3], row[4], row[6] = saved[3], saved[11], saved[4], saved[6], "1"
    row[7], row[8], row[9], row[10], row[11] = saved[12], "0", saved[14], "0", str(seq)
    row[12], row[13], row[14], row[15], row[16] = saved[16], saved[17], saved[21], "0", saved[20]
    row[17], row[18], row[19] = saved[24], "0", saved[23]
    return row


def order_history(req):
    """The order's history: its intake, then every modification."""
    with req.state.lock:
        order, failure = _order(req, req.field(0))
        if failure:
            return failure
        val = list(order.get("save_val", [])) + [""] * 41
        history = [[order.get("ord_date", ""), "1001", val[1], "1", "접수", val[4], ""]] + order.get("history", [])
    return devlib.ok(rows=[devlib.columns(h) for h in history])


def order_discount(req):
    """The discount's breakdown: one line for the order's whole discount."""
    with req.state.lock:
        order, failure = _order(req, req.field(0))
        if failure:
            return failure
        down = (list(order.get("save_val", [])) + [""] * 41)[12]
    rows = [devlib.columns(["할인", down])] if down not in ("", "0") else []
    return devlib.ok(rows=rows)


def modify_order(req):
    if len(req.fields) != MODIFY_FIELDS:
        return devlib.fail("-1", "필드 수가 맞지 않습니다.")
    if any(_int(req.field(i), None) is None for i in MODIFY_NUMBERS):
        return devlib.fail("-1", "숫자가 아닌 값이 있습니다.")
    with req.state.lock:
        order, failure = _order(req, req.field(0))
        if failure:
            return failure
        if order.get("state", "1001") != req.field(3):
            return devlib.fail("-3", "주문 상태가 변경되었습니다.")
        val = list(order.get("save_val", [])) + [""] * 41
        val = val[:41]
        for i, target in enumerate(MODIFY_TO_SAVE):
            if target is not None:
                val[target] = req.field(i)
        entry = [devlib.korea_now().strftime("%Y-%m-%d %H:%M:%S"), order.get("state", "1001"), req.field(1),
                 req.field(34), "수정", "", ""]
        req.state.orders.touch(order["order_no"], save_val=val, xy_acc=req.field(26),
                               history=order.get("history", []) + [entry])
    return devlib.ok()


def renew_goods(req):
    """The goods of the order are sent again: the ones kept go."""
    with req.state.lock:
        order, failure = _order(req, req.field(0))
        if failure:
            return failure
        req.state.orders.touch(order["order_no"], goods=[], goods_add=[])
    return devlib.ok()


def confirm_order(req):
    if len(req.fields) != CONFIRM_FIELDS:
        return devlib.fail("-1", "필드 수가 맞지 않습니다.")
    with req.state.lock:
        order, failure = _order(req, req.field(0))
        if failure:
            return failure
        if order.get("state") != req.field(2) or order.get("arr_time"):
            return devlib.fail("-3", "이미 확인된 주문입니다.")
        req.state.orders.touch(order["order_no"], state=req.field(3), arr_time=req.field(4))
    return devlib.ok()


def register(registry):
    registry.add("CS01_11_V02", change_status)
    registry.add("CS01_18_V02", assign_rider)
    registry.add("CS01_30_V01", accept_again)
    registry.add("CS01_17_V01", riders_for_order)
    registry.add("CS01_27_V01", cancel_settlement)
    registry.add("CS01_28_V01", settle_again)
    registry.add("CS01_13_V01", order_detail)
    registry.add("CS01_12_V02", confirm_order)
    registry.add("CS01_16_V01", order_history)
    registry.add("CS01_15_V01", order_discount)
    registry.add("CS01_22_V07", modify_order)
    registry.add("CS01_23_V01", renew_goods)
