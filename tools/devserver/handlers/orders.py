"""The day's orders: saving from the intake window and the live board's list. Every module that reads or
changes orders goes through the one book in the shared state (req.state.orders, devlib.OrderBook)."""
import devlib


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


def register(registry):
    registry.add("CS01_05_V05", save_order)
    registry.add("CS01_06_V04", save_goods_line)
    registry.add("CS01_08_V02", save_add_goods)
    registry.add("CS01_19_V01", complete_order)
