"""Staff screen: the month's attendance sheet (CS07_02_V01) and its confirmed days (CS07_04_V01), rider
performance (CS07_03_V01), grade change (CS07_37_V01), a rider's daily performance (CS07_05_V01), and the
rider editor's rating (CS07_23_V01) and pay-cash (CS07_22_V01) histories."""
import calendar
import datetime

import devlib

# C_0 kind, C_1 store, C_2 store name, C_3 code, C_4 name, C_5 state, C_6 pay calculation (1 monthly,
# 2 weekly, 3 daily, 4 hourly), C_7 tax kind, C_8 payment kind, C_9 pay amount, C_10 bank, C_11 account,
# C_12 holder, C_13 phone, C_14 employee number. The employee is left out by the client.
PERSONS = [
    ["W", "S000001", "샘플치킨 본점", "W00001", "김배송", "1", "1", "1", "1", "3100000", "004", "12345678901",
     "김배송", "01030000001", "E001"],
    ["W", "S000001", "샘플치킨 본점", "W00004", "최배송", "2", "4", "3", "3", "10000", "088", "110222333444",
     "최배송", "01030000004", "E004"],
    ["W", "S000001", "샘플치킨 본점", "W00006", "한배송", "1", "2", "2", "2", "700000", "004", "98765432100",
     "한배송", "01030000006", "E006"],
    ["E", "S000001", "샘플치킨 본점", "E00001", "정직원", "1", "1", "1", "1", "2500000", "", "", "", "01040000001",
     "E101"],
]

# C_0 code, C_1 name, C_2 number, C_3 phone, C_4 state, C_5..C_19 counts, amounts and distances,
# C_20 rating, C_21..C_22 unused, C_23 resident number (leading zero kept).
RECORDS = [
    ["W00001", "김배송", "E001", "01030000001", "1", "42", "840000", "20", "400000", "18", "360000", "4", "80000",
     "126000", "12600", "51250", "3", "9000", "900", "4240", "4.49996", "", "", "0101013000000"],
    ["W00004", "최배송", "E004", "01030000004", "2", "17", "340500", "9", "180000", "8", "160500", "0", "0",
     "51000", "5100", "20240", "0", "0", "0", "0", "3.2", "", "", "8505051000000"],
]

GRADE_AVERAGE = {"A": "4.7", "B": "4.2", "C": "3.7", "D": "3.2", "E": "2.5"}


def month_of(text):
    try:
        return int(text[:4]), int(text[4:6])
    except ValueError:
        return None


def attendance(req):
    asked = month_of(req.field(2))
    if asked is None:
        return devlib.fail("-1", "잘못된 월입니다.")
    year, month = asked
    days = calendar.monthrange(year, month)[1]
    saved = req.state.values.setdefault("attendance", {})
    rows2 = []
    for person in PERSONS:
        code = person[3]
        # Days 1-5 worked from 09:00; the first Saturday too; confirmed pay with decimals on day 2.
        worked = [1, 2, 3, 4, 5]
        saturday = next(d for d in range(1, 8) if datetime.date(year, month, d).weekday() == 5)
        if saturday not in worked:
            worked.append(saturday)
        for day in range(1, days + 1):
            date = "%04d%02d%02d" % (year, month, day)
            fixed = ("", "", "")
            start = end = minutes = ""
            if day in worked:
                start = "%04d-%02d-%02d 09:00:00" % (year, month, day)
                end = "%04d-%02d-%02d 17:30:00" % (year, month, day)
                minutes = "510"
                if day == 1:
                    fixed = ("480", "100000", "")
                elif day == 2:
                    fixed = ("480", "96774.19", "나누기")
            with req.state.lock:
                fixed = saved.get((person[0], code, date), fixed)
            if start or fixed[0]:
                rows2.append(devlib.columns([person[0], code, date, "", start, end, minutes] + list(fixed)))
    rows = [devlib.columns(p) for p in PERSONS if p[1] == req.field(0)]
    if not rows:
        rows2 = []
    return [devlib.ok(rows=rows, rows2=rows2)]


def confirm_day(req):
    # ID, kind, code, yyyymmdd, minutes, amount, memo
    if not req.field(3).isdigit() or len(req.field(3)) != 8:
        return devlib.fail("-1", "잘못된 일자입니다.")
    with req.state.lock:
        saved = req.state.values.setdefault("attendance", {})
        saved[(req.field(1), req.field(2), req.field(3))] = (req.field(4), req.field(5), req.field(6))
    return devlib.ok(msg="저장했습니다.")


def records(req):
    rows = [devlib.columns(r) for r in RECORDS] if req.field(0) else []
    return devlib.pages(rows, req.pagecount)


def change_grade(req):
    letter = req.field(2)
    if letter not in GRADE_AVERAGE:
        return devlib.fail("-1", "잘못된 등급입니다.")
    return devlib.ok(rows=[devlib.field_text([GRADE_AVERAGE[letter]])])


def daily_records(req):
    rows = []
    start = req.field(1)
    for n in range(6):
        rows.append(devlib.columns([str(n + 1), "%s %02d:10:00" % (start, 11 + n), str(7000 + n), "일반",
                                    "3000", "300", str(1234 + 250 * n), "5", "고객%d" % n, "01098765432",
                                    "4", "샘플치킨 본점", "S000001", "샘플치킨 본점", "N"]))
    return devlib.pages(rows, req.pagecount)


def ratings(req):
    # 120 ratings; page n of the asked size.
    page = int(req.field(0) or 1)
    size = int(req.field(1) or 50)
    everything = [["2026-01-%02d 12:%02d:00" % (1 + i % 28, i % 60), "가맹점%d" % (i % 3), "U%03d" % i,
                   str(3 + i % 3)] for i in range(120)]
    chunk = everything[(page - 1) * size: page * size]
    return [devlib.ok(rows=[devlib.columns(r) for r in chunk])]


def cash(req):
    # 120 cash movements, serials ascending; the page after the last serial received.
    after = int(req.field(0) or 0)
    size = int(req.field(1) or 50)
    balance = 0
    everything = []
    for i in range(120):
        amount = 5000 if i % 3 else -1500
        balance += amount
        everything.append([str(1001 + i), "2026-01-%02d 10:00:00" % (1 + i % 28), "충전" if amount > 0 else "출금",
                           "샘플 캐쉬 %d" % i, str(amount), str(balance), str(1 + i % 5)])
    chunk = [r for r in everything if int(r[0]) > after][:size]
    return [devlib.ok(rows=[devlib.columns(r) for r in chunk])]


def register(registry):
    registry.add("CS07_02_V01", attendance)
    registry.add("CS07_04_V01", confirm_day)
    registry.add("CS07_03_V01", records)
    registry.add("CS07_37_V01", change_grade)
    registry.add("CS07_05_V01", daily_records)
    registry.add("CS07_23_V01", ratings)
    registry.add("CS07_22_V01", cash)
