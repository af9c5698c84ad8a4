"""Delivery-group rules: the rules of one group (CS09_02_V01) and their save (CS09_01_V09).

The sample groups: 1001 (the sample branch's own) with a night surcharge over midnight (22:00 to
06:00), a weekday surcharge on Saturday and Sunday and an empty simultaneous-dispatch count (the
settings window shows 5 for it); 1002 and 1003 with other hours and a delay outside the window's
list (7 minutes). A save replaces the group's rules for the session, so the next opening shows them;
an unknown group or a save of the wrong length is refused."""
import devlib

STATE_KEY = "dvry_group_rules"

# Fields 1 to 34 of a load row, by name (field 0 is the group code).
ROW_FIELDS = [
    "EX_YN", "EX_CHARGE", "EX_S_TIME", "EX_E_TIME", "_5", "EX_WEEKDAY_YN", "EX_WEEKDAY_FEE", "EX_WEEKDAY_DAY",
    "EX_ADD_YN", "EX_ADD_FEE", "STATUS_TYPE", "_12", "DELAY_TIME", "BMNG_TIME", "MNG_STIME", "MNG_ETIME",
    "VIEW_DATA", "WK_CTH_TIME_YN", "WK_CTH_TIME", "WK_CTH_PICKUP_YN", "WK_CTH_PICKUP_TIME", "WK_CTH_PICKUP_CNT",
    "ADD_DELAY_TIME_YN", "ONCE_CTH_CNT_YN", "ONCE_CTH_CNT", "DVRY_GRP_TYPE", "WK_ALARM_CONFIG", "WK_RANGE_CONFIG",
    "VIEW_DATA_WK", "ST_READY_FIX_YN", "WK_CTH_CANCEL_YN", "WK_LIST_ORDER_CFG", "WK_PRE_CTH_YN", "ST_DVRY_PAY_YN",
]

# Fields 3 to 33 of a save, by name (1 the group code, 2 the user).
SAVE_FIELDS = [
    "STATUS_TYPE", "DELAY_TIME", "BMNG_TIME", "MNG_ETIME", "MNG_STIME", "VIEW_DATA", "EX_YN", "EX_CHARGE",
    "EX_S_TIME", "EX_E_TIME", "EX_WEEKDAY_YN", "EX_WEEKDAY_FEE", "EX_WEEKDAY_DAY", "EX_ADD_YN", "EX_ADD_FEE",
    "WK_CTH_TIME_YN", "WK_CTH_TIME", "WK_CTH_PICKUP_YN", "WK_CTH_PICKUP_TIME", "WK_CTH_PICKUP_CNT",
    "ADD_DELAY_TIME_YN", "ONCE_CTH_CNT_YN", "ONCE_CTH_CNT", "WK_ALARM_CONFIG", "WK_RANGE_CONFIG", "VIEW_DATA_WK",
    "ST_READY_FIX_YN", "WK_CTH_CANCEL_YN", "WK_LIST_ORDER_CFG", "WK_PRE_CTH_YN", "ST_DVRY_PAY_YN",
]


def _rules(**changes):
    rules = {
        "EX_YN": "Y", "EX_CHARGE": "500", "EX_S_TIME": "2200", "EX_E_TIME": "0600", "_5": "",
        "EX_WEEKDAY_YN": "Y", "EX_WEEKDAY_FEE": "300", "EX_WEEKDAY_DAY": "1000001",
        "EX_ADD_YN": "N", "EX_ADD_FEE": "1000", "STATUS_TYPE": "1", "_12": "", "DELAY_TIME": "15",
        "BMNG_TIME": "Y", "MNG_STIME": "0900", "MNG_ETIME": "0200", "VIEW_DATA": "11010",
        "WK_CTH_TIME_YN": "Y", "WK_CTH_TIME": "30", "WK_CTH_PICKUP_YN": "N", "WK_CTH_PICKUP_TIME": "0",
        "WK_CTH_PICKUP_CNT": "0", "ADD_DELAY_TIME_YN": "W", "ONCE_CTH_CNT_YN": "Y", "ONCE_CTH_CNT": "",
        "DVRY_GRP_TYPE": "1", "WK_ALARM_CONFIG": "1", "WK_RANGE_CONFIG": "1", "VIEW_DATA_WK": "11100",
        "ST_READY_FIX_YN": "N", "WK_CTH_CANCEL_YN": "Y", "WK_LIST_ORDER_CFG": "10000", "WK_PRE_CTH_YN": "Y",
        "ST_DVRY_PAY_YN": "Y",
    }
    rules.update(changes)
    return rules


SAMPLE_GROUPS = {
    "1001": _rules(),
    "1002": _rules(EX_YN="N", EX_CHARGE="0", EX_S_TIME="", EX_E_TIME="", EX_WEEKDAY_YN="N",
                   EX_WEEKDAY_DAY="0000000", DELAY_TIME="7", BMNG_TIME="N", MNG_STIME="1000", MNG_ETIME="2200",
                   ONCE_CTH_CNT_YN="N", ONCE_CTH_CNT="3", WK_ALARM_CONFIG="2", WK_LIST_ORDER_CFG="01100"),
    "1003": _rules(EX_CHARGE="1000", EX_S_TIME="2300", EX_E_TIME="0500", DELAY_TIME="0", ADD_DELAY_TIME_YN="A",
                   ONCE_CTH_CNT="4", WK_RANGE_CONFIG="0", ST_DVRY_PAY_YN="N"),
}


def _groups(state):
    """The session's rules by group code, made from the samples on first use. Hold the lock."""
    groups = state.values.get(STATE_KEY)
    if groups is None:
        groups = {code: dict(rules) for code, rules in SAMPLE_GROUPS.items()}
        state.values[STATE_KEY] = groups
    return groups


def load(req):
    code = req.field(0)
    with req.state.lock:
        rules = _groups(req.state).get(code)
        row = None if rules is None else [code] + [rules[name] for name in ROW_FIELDS]
    if row is None:
        return devlib.fail("-1", "배송그룹 정보가 없습니다.")
    return devlib.ok(rows=[devlib.field_text(row)])


def save(req):
    if len(req.fields) != 2 + len(SAVE_FIELDS):
        return devlib.fail("-2", "설정 항목 수가 맞지 않습니다.")
    code = req.field(0)
    with req.state.lock:
        groups = _groups(req.state)
        if code not in groups:
            return devlib.fail("-1", "배송그룹 정보가 없습니다.")
        groups[code].update(zip(SAVE_FIELDS, req.fields[2:]))
    devlib.log("delivery group %s rules saved by %s" % (code, req.field(1)))
    return devlib.ok()


def register(registry):
    registry.add("CS09_02_V01", load)
    registry.add("CS09_01_V09", save)
