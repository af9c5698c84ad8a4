"""The staff record editor: a rider's or employee's record (CS07_15_V01 / CS06_54_V01), the ID and
employee-number checks, the saves of new and existing records, pay terms and daily charges,
delivery settings, the photo and the papers. Saved records are listed on the staff screen
(staff.py reads state "staff_people")."""
import datetime

import devlib
from handlers.users import login_ids

# The editor's view of the sample people of staff.py.
SEED = [
    {"kind": "W", "store": "S000001", "code": "W00001", "id": "kim", "pw": "1234", "name": "김배송", "eno": "E001",
     "auth_tel": "01030000001", "tel": "01030000001", "birth": "900101", "sex": "M", "join": "20230301",
     "leave": "", "addr": "서울시 강남구", "bank": "088", "account": "1101234567890", "pay": "15000",
     "deposit": "50000", "photo": "", "status": "1", "grade_cnt": "4", "grade_sum": "18",
     "jumin": "9001011234567", "real_name": "김배송"},
    {"kind": "W", "store": "S000001", "code": "W00004", "id": "choi", "pw": "1234", "name": "최배송",
     "eno": "E004", "auth_tel": "01030000004", "tel": "01030000004", "birth": "950505", "sex": "F",
     "join": "20240115", "leave": "", "addr": "", "bank": "004", "account": "", "pay": "0", "deposit": "0",
     "photo": "", "status": "2", "grade_cnt": "0", "grade_sum": "0", "jumin": "", "real_name": ""},
    {"kind": "E", "store": "S000001", "code": "E00001", "id": "office", "pw": "1234", "name": "정직원",
     "eno": "E101", "auth_tel": "01040000001", "tel": "01040000001", "birth": "880808", "sex": "M",
     "join": "20200101", "leave": "", "addr": "", "photo": "", "status": "1"},
]
# Taken besides the records' own IDs and the login sample's.
TAKEN_IDS = {"kim", "choi", "office", "lee", "park"}
TAKEN_ENOS = {"E001", "E002", "E003", "E004", "E101"}


def _book(req):
    """The editor's records by code, seeded once; the caller holds the lock."""
    values = req.state.values
    if "staff_records" not in values:
        values["staff_records"] = {p["code"]: dict(p, detail={}, dvry={}, charges=[], papers=[]) for p in SEED}
        values["staff_seq"] = 100
    return values["staff_records"]


def _store_name(code):
    for row in devlib.data("base_data")["stores"]:
        if row[0] == code:
            return row[1]
    return code


def _publish(req, rec):
    """The record as a row of the staff screen's list."""
    papers = rec.get("papers", [])
    count = lambda kind: str(sum(1 for p in papers if p[4] == kind))
    row = [rec["kind"], rec["store"], _store_name(rec["store"]), rec["eno"], rec["code"], rec["id"], rec["name"],
           rec["auth_tel"], "", rec.get("status", "1"), "0", "", rec.get("detail", {}).get("hours", ""),
           rec.get("join", ""), rec.get("photo", ""), count("4"), count("5"), ""]
    req.state.values.setdefault("staff_people", {})[rec["code"]] = row


def load(req):
    with req.state.lock:
        rec = _book(req).get(req.field(0))
        if not rec or rec["kind"] != ("W" if req.reqnum == "CS07_15_V01" else "E"):
            return devlib.ok()
        r = rec
        if r["kind"] == "W":
            row = [r["store"], "", r["code"], r["id"], r["pw"], r["name"], r["eno"], r["auth_tel"], r["tel"],
                   r["birth"], r["sex"], r["join"], r["leave"], r["addr"], r.get("bank", ""), r.get("account", ""),
                   r.get("pay", "0"), r.get("deposit", "0"), r.get("photo", ""), "", r.get("status", "1"),
                   r.get("grade_cnt", "0"), r.get("grade_sum", "0"), r.get("jumin", ""), r.get("real_name", "")]
        else:
            row = [r["store"], "", r["code"], r["id"], r["pw"], r["name"], r["eno"], r["auth_tel"], r["tel"],
                   r["birth"], r["sex"], r["join"], r["leave"], r["addr"], r.get("photo", ""), "",
                   r.get("status", "1")]
        return devlib.ok(rows=[devlib.columns(row)])


def check_id(req):
    wanted = req.field(0)
    with req.state.lock:
        taken = TAKEN_IDS | login_ids() | {r["id"] for r in _book(req).values()}
    if wanted in taken:
        return devlib.ok("이미 사용중인 아이디입니다.", val="N")
    return devlib.ok(val="Y")


def check_eno(req):
    store, number = req.field(0), req.field(1)
    with req.state.lock:
        taken = TAKEN_ENOS | {r["eno"] for r in _book(req).values() if r["store"] == store}
    if number in taken:
        return devlib.ok("이미 사용중인 사번입니다.", val="N")
    return devlib.ok(val="Y")


def save(req):
    """New records: user│store│id│pw│name│eno│auth│tel│birth│sex│join│leave│addr│[bank│""│jumin│real│];
    existing ones: user│code│status│store│pw│... (no id, no bank)."""
    rider = req.reqnum in ("CS07_18_V03", "CS07_19_V03")
    new = req.reqnum in ("CS07_18_V03", "CS06_52_V01")
    f = list(req.fields)
    with req.state.lock:
        book = _book(req)
        if new:
            if len(f) < 13:
                return devlib.fail("-1", "입력값이 올바르지 않습니다.")
            _, store, ident, pw, name, eno, auth, tel, birth, sex, join, leave, addr = f[:13]
            rest = f[13:]
            req.state.values["staff_seq"] += 1
            code = "%s%05d" % ("W" if rider else "E", req.state.values["staff_seq"])
            rec = {"kind": "W" if rider else "E", "code": code, "id": ident, "status": "1", "photo": "",
                   "detail": {}, "dvry": {}, "charges": [], "papers": [], "pay": "0", "deposit": "0",
                   "grade_cnt": "0", "grade_sum": "0"}
            if rider:
                rec["bank"] = rest[0] if rest else ""
                rest = rest[1:]
        else:
            if len(f) < 14:
                return devlib.fail("-1", "입력값이 올바르지 않습니다.")
            _, code, status, store, pw, name, eno, auth, tel, birth, sex, join, leave, addr = f[:14]
            rest = f[14:]
            rec = book.get(code)
            if not rec:
                return devlib.fail("-2", "등록되지 않은 직원입니다.")
            rec["status"] = status or rec.get("status", "1")
        rec.update(store=store, pw=pw, name=name, eno=eno, auth_tel=auth, tel=tel, birth=birth, sex=sex,
                   join=join, leave=leave, addr=addr)
        if rider and len(rest) >= 3:
            rec["jumin"], rec["real_name"] = rest[1], rest[2]
        book[rec["code"]] = rec
        _publish(req, rec)
    return devlib.ok(rows=[devlib.columns([rec["code"]])])


def detail(req):
    with req.state.lock:
        rec = _book(req).get(req.field(0), {})
        d = rec.get("detail", {})
        row = ["", rec.get("code", ""), d.get("bank", ""), d.get("account", ""), d.get("owner", ""),
               d.get("calc", ""), d.get("pay_type", ""), d.get("payment", ""), d.get("amount", "0"),
               d.get("hours", "09002350"), d.get("means", "")]
        charges = [devlib.columns([c["no"], rec.get("code", ""), c["name"], "", c["amount"], c["start"], c["end"]])
                   for c in rec.get("charges", [])]
    return [devlib.ok(rows=[devlib.columns(row)] if rec else [], rows2=charges)]


def save_detail(req):
    keys = ["bank", "account", "owner", "calc", "pay_type", "payment", "amount", "hours", "means"]
    with req.state.lock:
        rec = _book(req).get(req.field(1))
        if not rec:
            return devlib.fail("-2", "등록되지 않은 직원입니다.")
        rec["detail"] = {k: req.field(2 + i) for i, k in enumerate(keys)}
        _publish(req, rec)
    return devlib.ok()


def delivery(req):
    with req.state.lock:
        rec = _book(req).get(req.field(0))
        if not rec:
            return [devlib.ok(rows=[])]
        d = rec.get("dvry") or {}
        row = ["", rec["code"], d.get("share", "Y"), d.get("noshare", "00000450"), d.get("cars", "3"),
               d.get("after", "5"), d.get("own_kind", "1"), d.get("own_amt", "0"), d.get("other_kind", "1"),
               d.get("other_amt", "0"), d.get("fee_show", "Y"), d.get("auto", "N"), d.get("group", "0")]
    return [devlib.ok(rows=[devlib.columns(row)])]


def save_delivery(req):
    keys = ["share", "noshare", "cars", "after", "own_kind", "own_amt", "other_kind", "other_amt", "fee_show",
            "auto", "group"]
    with req.state.lock:
        rec = _book(req).get(req.field(1))
        if not rec:
            return devlib.fail("-2", "등록되지 않은 배송원입니다.")
        rec["dvry"] = {k: req.field(2 + i) for i, k in enumerate(keys)}
    return devlib.ok()


def add_charge(req):
    """user│code│name│amount│start│end│"""
    with req.state.lock:
        rec = _book(req).get(req.field(1))
        if not rec:
            return devlib.fail("-2", "등록되지 않은 배송원입니다.")
        req.state.values["staff_seq"] += 1
        rec["charges"].append({"no": str(req.state.values["staff_seq"]), "name": req.field(2),
                               "amount": req.field(3), "start": req.field(4), "end": req.field(5)})
    return devlib.ok()


def change_charge(req):
    """user│name│amount│start│end│flag ("1" change, "0" delete)│number│"""
    number = req.field(6)
    with req.state.lock:
        for rec in _book(req).values():
            for c in rec.get("charges", []):
                if c["no"] == number:
                    if req.field(5) == "0":
                        rec["charges"].remove(c)
                    else:
                        c.update(name=req.field(1), amount=req.field(2), start=req.field(3), end=req.field(4))
                    return devlib.ok()
    return devlib.fail("-3", "일비차감 정보가 없습니다.")


def set_photo(req):
    with req.state.lock:
        rec = _book(req).get(req.field(0))
        if not rec:
            return devlib.fail("-2", "등록되지 않은 직원입니다.")
        rec["photo"] = req.field(1)
        _publish(req, rec)
    return devlib.ok()


def set_paper(req):
    """mode│person kind│code│paper kind│file││number│: mode "1" registers, "0" removes."""
    mode, code, kind, name, number = req.field(0), req.field(2), req.field(3), req.field(4), req.field(6)
    with req.state.lock:
        rec = _book(req).get(code)
        if not rec:
            return devlib.fail("-2", "등록되지 않은 직원입니다.")
        if mode == "1":
            req.state.values["staff_seq"] += 1
            stamp = datetime.datetime.now().strftime("%Y-%m-%d %H:%M:%S")
            rec["papers"].append([str(req.state.values["staff_seq"]), name, name, stamp, kind])
        else:
            before = len(rec["papers"])
            rec["papers"] = [p for p in rec["papers"] if p[0] != number]
            if len(rec["papers"]) == before:
                return devlib.fail("-3", "서류 정보가 없습니다.")
        _publish(req, rec)
    return devlib.ok()


def papers(req):
    with req.state.lock:
        rec = _book(req).get(req.field(0), {})
        rows = [devlib.columns(p) for p in rec.get("papers", [])]
    return devlib.pages(rows, req.pagecount)


def register(registry):
    for code in ("CS07_15_V01", "CS06_54_V01"):
        registry.add(code, load)
    for code in ("CS07_06_V01", "CS06_51_V01"):
        registry.add(code, check_id)
    for code in ("CS07_07_V01", "CS06_50_V01"):
        registry.add(code, check_eno)
    for code in ("CS07_18_V03", "CS07_19_V03", "CS06_52_V01", "CS06_55_V01"):
        registry.add(code, save)
    for code in ("CS07_16_V01", "CS06_56_V01"):
        registry.add(code, detail)
    for code in ("CS07_20_V01", "CS06_57_V01"):
        registry.add(code, save_detail)
    registry.add("CS07_17_V01", delivery)
    registry.add("CS07_21_V02", save_delivery)
    registry.add("CS07_11_V01", add_charge)
    registry.add("CS07_10_V01", change_charge)
    registry.add("CS07_08_V01", set_photo)
    registry.add("CS06_53_V01", set_photo)
    registry.add("CS07_09_V01", set_paper)
    registry.add("CS07_14_V02", papers)
