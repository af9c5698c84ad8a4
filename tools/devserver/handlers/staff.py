"""Staff and settlement screens: riders of a master store (CS07_01_V02), a rider's store
dispatch limits (CS07_36_V01), cash-type groups (CS04_05_V02), cash history (CS04_01_V04) and
fees by day and item (CS04_04_V01)."""
import datetime

import devlib

# f0 kind, f1 store, f2 store name, f3 number, f4 code, f5 id, f6 name, f7 phone, f8 grade,
# f9 state, f10 cash, f11 attendance, f12 hours, f13 joined, f14 photo, f15 contract,
# f16 parents' consent, f17 deduction group. The store test of the client keeps the riders of
# the asked master store: the employee and the riders of other stores are left out there.
PEOPLE = [
    ["W", "S000001", "샘플치킨 본점", "E001", "W00001", "kim", "김배송", "01030000001", "4.5", "1",
     "2500000000", "1", "09001800", "20230301", "kim.jpg", "1", "0", "기본그룹"],
    ["W", "S000001", "샘플치킨 본점", "E004", "W00004", "choi", "최배송", "01030000004", "", "2",
     "-35000", "", "1000", "20240115", "", "0", "1", ""],
    ["E", "S000001", "샘플치킨 본점", "E101", "E00001", "office", "정직원", "01040000001", "", "1",
     "0", "", "", "", "", "", "", ""],
    ["W", "S000002", "샘플피자", "E002", "W00002", "lee", "이배송", "01030000002", "", "1",
     "1000", "", "", "", "", "", "", ""],
    ["W", "S000003", "동부분식", "E003", "W00003", "park", "박배송", "01030000003", "", "1",
     "70000", "1", "08001700", "20220510", "", "1", "1", "동부그룹"],
]

# C_0 rider, C_1 store, C_2 state, C_3 warnings, C_4 limits, C_5 changed at, C_6 store name.
LIMITS = [
    ["W00001", "S000001", "1", "2", "0", "2026-01-05 10:00:00", "샘플치킨 본점"],
    ["W00001", "S000002", "2", "3", "1", "2026-01-06 11:30:00", "샘플피자"],
    ["W00004", "S000005", "0", "", "", "2026-01-07 09:00:00", "샘플카페"],
]

# Groups (C_0 number, C_3 name) and their cash-type codes (C_0 group, C_1 code).
GROUPS = [["1", "", "", "충전/출금"], ["2", "", "", "수수료"]]
GROUP_CODES = [["1", "10"], ["1", "11"], ["2", "20"], ["2", "21"]]
CASH_KINDS = [("10", "충전"), ("11", "출금"), ("20", "배달수수료"), ("21", "관리비"), ("", "조정")]


def people(req):
    # A rider put into or taken out of a deduction group (deductions.py) shows it.
    with req.state.lock:
        names = dict(req.state.values.get("wk_grp_names", {}))
        # Riders and employees registered in the record editor (staff_editor.py), as list rows.
        saved = list(req.state.values.get("staff_people", {}).values())
    listed = {p[4] for p in saved}
    people_rows = [p for p in PEOPLE if p[4] not in listed] + saved
    rows = [devlib.field_text(p[:17] + [names.get(p[4], p[17])]) for p in people_rows]
    return devlib.pages(rows, req.pagecount)


def limits(req):
    rider = req.field(0)
    rows = [devlib.columns(r) for r in LIMITS if r[0] == rider]
    return devlib.pages(rows, req.pagecount)


def cash_groups(req):
    return devlib.ok(rows=[devlib.columns(g) for g in GROUPS], rows2=[devlib.columns(c) for c in GROUP_CODES])


def days_between(req, first, last):
    try:
        start = datetime.datetime.strptime(req.field(first), "%Y%m%d").date()
        end = datetime.datetime.strptime(req.field(last), "%Y%m%d").date()
    except ValueError:
        return []
    return [start + datetime.timedelta(days=i) for i in range((end - start).days + 1)]


def cash_history(req):
    # Three movements a day over the last ten days; amounts past 32 bits included.
    today = devlib.korea_now().date()
    wanted = set(days_between(req, 0, 1))
    rows = []
    balance = 3000000000
    seq = 1000
    for back in range(9, -1, -1):
        day = today - datetime.timedelta(days=back)
        for n in range(3):
            seq += 1
            code, kind = CASH_KINDS[(back + n) % len(CASH_KINDS)]
            amount = 2200000000 if n == 0 and back % 4 == 0 else (n + 1) * 1500 * (-1 if code == "11" else 1)
            balance += amount
            if day in wanted:
                rows.append(devlib.field_text([str(seq), day.strftime("%Y-%m-%d ") + "%02d:15:00" % (9 + n * 4),
                                               kind, "샘플 내역 %d" % seq, str(amount), str(balance),
                                               str(n + 1), "20%s%04d" % (day.strftime("%y%m%d"), seq), code]))
    return devlib.pages(rows, req.pagecount)


def fees(req):
    rows = []
    for i, day in enumerate(days_between(req, 2, 3)):
        rows.append(devlib.columns([day.strftime("%Y%m%d"), 12000, 360000 if i == 0 else 0, 800 * (i + 1),
                                    0, 2500000000 if i == 0 else 45000, 3000, 0, 1200]))
    return devlib.pages(rows, req.pagecount)


def register(registry):
    registry.add("CS07_01_V02", people)
    registry.add("CS07_36_V01", limits)
    registry.add("CS04_05_V02", cash_groups)
    registry.add("CS04_01_V04", cash_history)
    registry.add("CS04_04_V01", fees)
