"""The login's follow-ups: phone authentication ("LN00_03_V01", "LN00_04_V01"), PC registration
("LN00_05_V01") and the administrator's head-office list ("LN02_02_V01")."""
import random

import devlib


def request_code(req):
    # VAL: kind, user code, ID, "1" phone / "2" PC, phone digits or "1"
    key = "%s-%06d" % (req.field(2), random.randint(0, 999999))
    with req.state.lock:
        req.state.values["auth_key:" + req.field(2)] = key
    return devlib.ok("인증번호를 전송했습니다. (샘플 서버: 아무 숫자 4자리 이상)", rows=[devlib.columns([key])])


def _check(req, user_id):
    with req.state.lock:
        expected = req.state.values.get("auth_key:" + user_id)
    if not expected or expected != req.field(0):
        return devlib.fail("2", "인증번호 요청을 다시하세요")
    if len(req.field(1)) < 4:
        return devlib.fail("3", "인증번호를 정확히 입력하세요")
    return devlib.ok()


def _remember(req, key, value):
    with req.state.lock:
        req.state.values[key] = value


def register_phone(req):
    # VAL: key, code, kind, user code, ID, phone digits
    reply = _check(req, req.field(4))
    if reply["OUT_CODE"] == "1":
        _remember(req, "phone:" + req.field(4), req.field(5))
    return reply


def register_pc(req):
    # VAL: key, code, kind, user code, ID, machine, "P", alias
    reply = _check(req, req.field(4))
    if reply["OUT_CODE"] == "1":
        _remember(req, "pc:%s:%s" % (req.field(4), req.field(5)), req.field(7) or "PC")
    return reply


def head_offices(req):
    # VAL: the administrator's ID and password; rows: code, name, login ID, password
    users = devlib.data("users")["users"]
    if not any(u["ID"] == req.field(0) and u["PW"] == req.field(1) and str(u["row"][2]).startswith("9")
               for u in users):
        return devlib.fail("2", "관리자 계정이 아닙니다.")
    rows = []
    for user in users:
        row = user["row"]
        if str(row[2]).startswith("7"):
            rows.append(devlib.columns([row[3], row[1], user["ID"], user["PW"]]))
    return devlib.pages(rows, req.pagecount)


def register(registry):
    registry.add("LN00_03_V01", request_code)
    registry.add("LN00_04_V01", register_phone)
    registry.add("LN00_05_V01", register_pc)
    registry.add("LN02_02_V01", head_offices)
