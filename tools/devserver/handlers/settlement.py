"""Settlement money paths: withdrawal information (CS04_02_V01) and withdrawal (CS04_03_V01),
receivables (CS06_04_V01) and unpaid amounts (CS06_03_V01), pay-transfer targets (CS06_01_V01,
CS06_02_V01), the recipients of an order (CS01_20_V02) and the transfer (CS01_21_V01), and each
store's calls over a period (CS02_01_V01).

The transfer comes from the settlement screen (field 7 "0") and from the pay page of an intake
window (field 7 the order number); both give the sender kind ("2" branch, "1" head office) and
code in fields 1 and 2, and the sender's balance is lowered.

The PIN of every sample organisation is 1234. DEV_MONEY_DELAY_MS (milliseconds) holds back the
replies of the two requests that move money, to try a second click while one runs."""
import datetime
import os
import time

import devlib
import scale
from handlers.orders import _stores

PIN = "1234"
# The sample branch's account, as the platform holds it (C_4 bank, C_5 account, C_6 holder).
ACCOUNT = ("088", "110-123-456789", "코르빅 샘플지사")
# Cash kept back from withdrawals.
DEPOSIT = 200000000

# Transfer targets by kind: code, name, group name, status. Balances live in the shared state.
TARGETS = {
    "1": [("H0001", "코르빅 샘플본사", "코르빅 샘플본사", "1")],
    "2": [("B000001", "코르빅 샘플지사", "코르빅 샘플본사", "1"), ("B000002", "코르빅 동부지사", "코르빅 샘플본사", "2")],
    "3": [("S000001", "샘플치킨 본점", "코르빅 샘플지사", "1"), ("S000002", "샘플피자 시청점", "코르빅 샘플지사", "1"),
          ("S000004", "샘플족발 서대문점", "코르빅 샘플지사", "9"), ("S000005", "샘플카페 광화문점", "코르빅 샘플지사", "3")],
    "4": [("W00001", "김배송", "샘플치킨 본점", "1"), ("W00002", "이배송", "샘플피자 시청점", "1"),
          ("W00004", "최배송", "샘플치킨 본점", "2")],
}
# The delivery group's stores (CS06_01_V01): the sample branch's and one of the east branch.
GROUP_STORES = [("S000001", "샘플치킨 본점", "샘플지사배송", "1"), ("S000003", "샘플분식 동대문점", "동부배송", "1")]
START_BALANCES = {"H0001": 5000000, "B000001": 1500000, "B000002": 800000, "S000001": 120000,
                  "S000002": 54000, "S000003": 0, "S000004": 0, "S000005": 2500000000, "W00001": 2500000000,
                  "W00002": 1000, "W00004": -35000}

# Deductions still to settle: target code, target name, days back, amount, memo, state, cash-type name.
RECEIVABLES = [("S000001", "샘플치킨 본점", 1, 33000, "관리비 미차감", "0", "관리비"),
               ("S000002", "샘플피자 시청점", 2, 2200000000, "렌탈비 미차감", "0", "렌탈비"),
               ("S000001", "샘플치킨 본점", 3, 15000, "수수료 정산", "1", "수수료")]
UNPAID = [("3", "S000002", "샘플피자 시청점", 1, 12000, "배달비 환급", "0"),
          ("4", "W00001", "김배송", 2, 3000000000, "정산 보류", "0"),
          ("3", "S000002", "샘플피자 시청점", 4, 5000, "환급 완료", "1")]

# Monthly fee setting of each store for the call statistics: kind, C_6, C_7.
FEES = {"S000001": ("1", 300000, 0), "S000002": ("2", 0, 1500), "S000004": ("3", 0, 0),
        "S000005": ("4", 12000, 0)}


def _money_delay():
    try:
        delay = int(os.environ.get("DEV_MONEY_DELAY_MS", "0"))
    except ValueError:
        delay = 0
    if delay > 0:
        time.sleep(delay / 1000.0)


def _book(req):
    """The settlement state: balances of the targets and of the sample branch. Hold req.state.lock."""
    book = req.state.values.get("settlement")
    if book is None:
        book = {"balances": dict(START_BALANCES), "own": 3200000000}
        req.state.values["settlement"] = book
    return book


def withdrawal_info(req):
    with req.state.lock:
        own = _book(req)["own"]
    return devlib.ok(rows=[devlib.columns([own, "", "", max(0, own - DEPOSIT), *ACCOUNT])])


def _amount(text):
    return int(text) if text.isdigit() else 0


def withdraw(req):
    _money_delay()
    if req.field(0) != PIN:
        return devlib.fail("-1", "PIN번호가 일치하지 않습니다.")
    amount = _amount(req.field(1))
    with req.state.lock:
        book = _book(req)
        if amount <= 0 or amount > book["own"] - DEPOSIT:
            return devlib.fail("-2", "출금가능금액을 넘었습니다.")
        if (req.field(2), req.field(3), req.field(4)) != ACCOUNT:
            return devlib.fail("-3", "등록된 계좌가 아닙니다.")
        book["own"] -= amount
    devlib.log("withdrawal of %d won" % amount)
    return devlib.ok()


def _days_back(req, days):
    today = devlib.korea_now().date()
    day = today - datetime.timedelta(days=days)
    try:
        start = datetime.datetime.strptime(req.field(2), "%Y%m%d").date()
        end = datetime.datetime.strptime(req.field(3), "%Y%m%d").date()
    except ValueError:
        return None
    return day if start <= day <= end else None


def _state_matches(req, state):
    return req.field(4) in ("9", state)


def receivables(req):
    rows = []
    for n, (code, name, back, amount, memo, state, cash_type) in enumerate(RECEIVABLES):
        day = _days_back(req, back)
        if day is None or not _state_matches(req, state):
            continue
        done = day.strftime("%Y-%m-%d 18:00:00") if state == "1" else ""
        rows.append(devlib.columns([str(n + 1), day.strftime("%Y-%m-%d"), "3", code, amount, memo, state, done,
                                    cash_type, name]))
    return devlib.pages(rows, req.pagecount)


def unpaid(req):
    rows = []
    for n, (kind, code, name, back, amount, memo, state) in enumerate(UNPAID):
        day = _days_back(req, back)
        if day is None or not _state_matches(req, state) or req.field(0) not in ("", kind):
            continue
        done = day.strftime("%Y-%m-%d 18:00:00") if state == "1" else ""
        rows.append(devlib.columns([str(n + 1), day.strftime("%Y-%m-%d"), kind, code, amount, memo, state, done,
                                    name]))
    return devlib.pages(rows, req.pagecount)


def _target_rows(req, targets):
    with req.state.lock:
        balances = _book(req)["balances"]
        return [devlib.columns([code, name, "", group, balances.get(code, 0), status])
                for code, name, group, status in targets]


def group_stores(req):
    return devlib.pages(_target_rows(req, GROUP_STORES), req.pagecount)


def targets(req):
    return devlib.pages(_target_rows(req, TARGETS.get(req.field(2), [])), req.pagecount)


# The sample branch's own balance is "own"; a head office sends from its entry in "balances".
OWN_BRANCH = "B000001"


def order_recipients(req):
    """Who may be paid for an order (C_0 relation, C_1 ID, C_2 name, C_3 telephone, C_4 side): the
    ordering store and the store's riders (the order's own rider first), and the customer."""
    with req.state.lock:
        order = req.state.orders.orders.get(req.field(0))
        if order is None:
            return devlib.fail("-2", "주문이 없습니다.")
        val = list(order.get("save_val", [])) + [""] * 41
        rider = order.get("rider")
    store = _stores().get(val[0])
    rows = []
    if store is not None:
        rows.append(devlib.columns(["3", store[0], store[1], store[2], "0"]))
        # The store's riders still on the books (one who has left is not paid), the order's own first.
        riders = [r for r in scale.riders() if r[3] == store[0] and scale.listed(r)]
        riders.sort(key=lambda r: not (rider and r[0] == rider[0]))
        for r in riders:
            rows.append(devlib.columns(["4", r[0], r[1], r[2], "1"]))
    # A customer is listed without a name; the window shows it as "고객".
    rows.append(devlib.columns(["5", "C" + val[4], "", val[4], "2"]))
    return devlib.pages(rows, req.pagecount)


def pay_send(req):
    _money_delay()
    if req.field(0) != PIN:
        return devlib.fail("-1", "PIN번호가 일치하지 않습니다.")
    kind, sender = req.field(1), req.field(2)
    target, amount = req.field(4), _amount(req.field(6))
    with req.state.lock:
        book = _book(req)
        if kind == "2" and sender == OWN_BRANCH:
            balance = book["own"]
        elif kind in ("1", "2") and sender in book["balances"]:
            balance = book["balances"][sender]
        else:
            return devlib.fail("-5", "송금권한이 없습니다.")
        if target not in book["balances"]:
            return devlib.fail("-4", "송금대상이 없습니다.")
        if amount <= 0 or amount > balance:
            return devlib.fail("-2", "송금가능금액을 넘었습니다.")
        if kind == "2" and sender == OWN_BRANCH:
            book["own"] -= amount
        else:
            book["balances"][sender] -= amount
        book["balances"][target] += amount
    order = req.field(7)
    devlib.log("pay transfer of %d won from %s to %s%s" % (amount, sender, target,
                                                          "" if order in ("", "0") else " for order " + order))
    return devlib.ok()


def store_calls(req):
    stores = [s for s in devlib.data("base_data")["stores"] if s[29] == req.field(0)]
    try:
        start = datetime.datetime.strptime(req.field(1), "%Y%m%d").date()
        end = datetime.datetime.strptime(req.field(2), "%Y%m%d").date()
        days = max(0, (end - start).days + 1)
    except ValueError:
        days = 0
    rows = []
    for n, store in enumerate(stores):
        kind, c6, c7 = FEES.get(store[0], ("", 0, 0))
        rows.append(devlib.columns([store[0], store[1], days * (12 + n), days * (3 + n), days * n, kind, c6, c7]))
    if req.field(0) == "B000001":
        # A store without a fee setting (the fifth kind: any other value).
        rows.append(devlib.columns(["S000099", "샘플 해지매장", 0, 0, 0, "0", 0, 0]))
    return devlib.pages(rows, req.pagecount)


def register(registry):
    registry.add("CS04_02_V01", withdrawal_info)
    registry.add("CS04_03_V01", withdraw)
    registry.add("CS06_04_V01", receivables)
    registry.add("CS06_03_V01", unpaid)
    registry.add("CS06_01_V01", group_stores)
    registry.add("CS06_02_V01", targets)
    registry.add("CS01_20_V02", order_recipients)
    registry.add("CS01_21_V01", pay_send)
    registry.add("CS02_01_V01", store_calls)
