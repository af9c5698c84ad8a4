"""Receipt data "CS01_25_V02" (the order, its goods lines and additional goods) for every order of the
day's book (req.state.orders). When the book is still empty at the first request, three sample orders
are put in it: a delivery order with an option and an additional goods item, a card payment in state
4001 and a delivery-app order (path "1004")."""
import devlib

# Positions (from 0) of the intake's save fields ("CS01_05_V05") in an order's "save_val".
ST_CODE, PATH, CU_TEL, ADDR3, ADDR_OLD, ADDR_DETAIL, NOTES = 0, 3, 4, 5, 6, 7, 10
GOODS_AMT, DOWN_AMT, SRV_AMT, AMOUNT, PAY_TYPE, PAY_KIND, TAKE_YN, PICKUP = 11, 12, 13, 14, 16, 17, 18, 19
ROAD_ADDR = 30


def _int(text, default=0):
    try:
        return int(str(text).replace(",", ""))
    except ValueError:
        return default


def _store(code):
    for row in devlib.data("base_data")["stores"]:
        if row[0] == code:
            return row
    return None


def _save_val(store, tel, path, goods_amt, pay_type, pay_kind, memo, addr):
    val = [""] * 41
    val[ST_CODE], val[1], val[2], val[PATH], val[CU_TEL] = store, "sample", "1001", path, tel
    val[ADDR3], val[ADDR_DETAIL], val[NOTES] = addr, "101동1203호", memo
    val[GOODS_AMT], val[DOWN_AMT], val[SRV_AMT] = str(goods_amt), "0", "0"
    val[AMOUNT] = "0" if pay_type == "2" else str(goods_amt)
    val[PAY_TYPE], val[PAY_KIND], val[TAKE_YN], val[ROAD_ADDR] = pay_type, pay_kind, "N", addr
    return val


def _goods(store, number, name, qty, price, opt_name=""):
    g = [store, "sample", "", number, str(qty), "N", str(price), str(price), "", "", "1", name, opt_name, "0",
         "", "0", "0", "0", "0", "0", "0", "", "0", "0", "", "0"]
    return g


def _add(store, line, number, name, price, qty):
    return [store, "sample", "", str(line), "", number, name, str(price), str(qty), "0", "0"]


def _seed(book):
    store = devlib.data("base_data")["stores"][0][0]
    samples = [
        (_save_val(store, "01098765432", "1011", 43000, "1", "1001", "문앞에 두세요", "서울특별시 중구 세종대로 110"),
         [_goods(store, "1", "불고기피자", 2, 13000, "치즈추가"), _goods(store, "2", "왕새우크림치즈골드피자라지세트", 1, 15000)],
         [_add(store, 1, "A1", "콜라", 2000, 1)], "1001", None),
        (_save_val(store, "01055556666", "1011", 18000, "1", "1002", "", "서울특별시 중구 태평로 2"),
         [_goods(store, "3", "후라이드치킨", 1, 18000)], [], "4001",
         {"no": "1234-5678-9012-3456", "company": "신한카드", "approval": "30001234", "amount": "18,000",
          "months": "00"}),
        (_save_val(store, "01077778888", "1004", 21000, "2", "", "수저 빼주세요", "서울특별시 중구 을지로 5"),
         [_goods(store, "4", "양념치킨", 1, 21000)], [], "1001", None),
    ]
    for save_val, goods, adds, state, card in samples:
        order = {"save_val": save_val, "goods": goods, "goods_add": adds, "state": state}
        if card:
            order["card"] = card
        book.add(order)


def _order_row(order, today_no):
    val = list(order.get("save_val") or []) + [""] * 41
    store = _store(val[ST_CODE]) or [val[ST_CODE], "", "", ""] + [""] * 33
    card = order.get("card") or {}
    take = val[TAKE_YN] == "Y"
    row = [""] * 37
    row[0], row[1], row[3] = order["order_no"], str(today_no), str(order.get("add_num", "0"))
    row[4] = order.get("accepted", devlib.korea_now().strftime("%Y-%m-%d %H:%M:%S"))
    row[6], row[7] = order.get("state", "1001"), "Y" if take else "N"
    if take and val[PICKUP]:
        p = val[PICKUP]
        row[8] = "%s-%s-%s %s:%s:%s" % (p[0:4], p[4:6], p[6:8], p[8:10], p[10:12], p[12:14])
    row[9], row[10], row[13], row[15] = val[GOODS_AMT] or "0", val[DOWN_AMT] or "0", val[AMOUNT] or "0", val[SRV_AMT] or "0"
    row[11] = "2" if val[PAY_TYPE] == "2" else "1"
    row[12] = "" if val[PAY_TYPE] == "2" else (val[PAY_KIND] or "1002")
    row[16], row[17], row[18] = "123-45-%05d" % _int(val[ST_CODE][1:]), store[1], "홍길동"
    row[19] = " ".join(x for x in store[31:34] if x)
    row[20], row[23] = store[2], val[CU_TEL]
    row[25], row[26], row[27] = card.get("approval", ""), card.get("no", ""), card.get("company", "")
    row[28], row[31] = card.get("amount", ""), card.get("months", "")
    row[33], row[35], row[36] = val[NOTES], "쌀:국내산, 닭:국내산", val[PATH]
    return devlib.columns(row)


def _goods_rows(order):
    rows, adds = [], []
    for i, g in enumerate(order.get("goods") or []):
        g = list(g) + [""] * 26
        price = _int(g[6])
        rows.append(devlib.columns([g[3], g[11], g[4], price, price, "1", g[16], g[12], "0", g[14], "0",
                                    i + 1, g[21], "0", g[24], "0"]))
    for a in order.get("goods_add") or []:
        a = list(a) + [""] * 11
        adds.append(devlib.columns([a[3], a[5], a[6], a[7], a[8], "", a[5]]))
    return rows, adds


def receipt_data(req):
    order_no = req.field(0)
    with req.state.lock:
        book = req.state.orders
        # The receipt samples join whatever the book holds (the board's samples too), once.
        if not req.state.values.get("receipt_samples"):
            req.state.values["receipt_samples"] = True
            _seed(book)
        numbers = sorted(book.orders)
        order = book.orders.get(order_no)
        if order is None:
            return devlib.ok(rows=[], rows2=[], rows3=[])
        order = dict(order)
        today_no = numbers.index(order_no) + 1
    rows, adds = _goods_rows(order)
    return devlib.ok(rows=[_order_row(order, today_no)], rows2=rows, rows3=adds)


def register(registry):
    registry.add("CS01_25_V02", receipt_data)
