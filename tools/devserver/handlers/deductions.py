"""Deduction groups of a master store and their fee rules (CS07_28_V01 to CS07_31_V01), and riders
put into a group (CS07_32_V01). Saved groups, rules and assignments are kept for the session; the
rider list (staff.py) shows each rider's group name from state.values["wk_grp_names"]."""
import devlib

# Groups: number, name, kind ("1" by completed count, "3" by agency-fee range), status ("2" stopped).
SAMPLE_GROUPS = {
    "S000001": [
        {"no": "1", "name": "기본그룹", "kind": "1", "status": "1"},
        {"no": "2", "name": "대행료구간그룹", "kind": "3", "status": "1"},
        {"no": "3", "name": "지난달그룹", "kind": "1", "status": "2"},
    ],
}
# Rules: number, delivery kind, count range, fee range, charge kind ("1" won, "2" percent), charge.
SAMPLE_RULES = {
    "1": [["1", "1", "0", "30", "0", "0", "1", "500"], ["2", "3", "31", "9999", "0", "0", "2", "3"]],
    "2": [["3", "1", "0", "0", "0", "3000", "1", "300"], ["4", "2", "0", "0", "3001", "99999", "2", "5"]],
    "3": [["5", "1", "0", "9999", "0", "0", "1", "700"]],
}
SAMPLE_ASSIGNED = {"W00001": "1"}


def _book(req):
    """The session's groups, rules and assignments, made from the samples on first use. Hold the lock."""
    values = req.state.values
    if "wk_grp" not in values:
        stamp = "2026-01-02 10:00:00"
        groups = {store: [dict(g, date=stamp, user="sample") for g in rows] for store, rows in SAMPLE_GROUPS.items()}
        rules = {grp: [r + [stamp, "sample", ""] for r in rows] for grp, rows in SAMPLE_RULES.items()}
        values["wk_grp"] = {"groups": groups, "rules": rules, "assigned": dict(SAMPLE_ASSIGNED),
                            "next_group": 10, "next_rule": 10}
        _publish_names(values)
    return values["wk_grp"]


def _publish_names(values):
    book = values["wk_grp"]
    names = {}
    for groups in book["groups"].values():
        for g in groups:
            names[g["no"]] = g["name"]
    values["wk_grp_names"] = {rider: names.get(no, "") for rider, no in book["assigned"].items()}


def _group_row(book, g):
    riders = sum(1 for no in book["assigned"].values() if no and no == g["no"])
    return devlib.columns([g["no"], g["name"], g["date"], g["user"], g["status"], g["kind"], riders])


def groups(req):
    store, mode = req.field(0), req.field(1, "0")
    with req.state.lock:
        book = _book(req)
        rows = [_group_row(book, g) for g in book["groups"].get(store, []) if mode == "0" or g["no"] == mode]
    return devlib.pages(rows, req.pagecount)


def save_group(req):
    store, user, no, status, name, kind = (req.field(i) for i in range(6))
    if not store or not name:
        return devlib.fail("-1", "가맹점과 차감그룹명이 필요합니다.")
    stamp = devlib.korea_now().strftime("%Y-%m-%d %H:%M:%S")
    with req.state.lock:
        book = _book(req)
        rows = book["groups"].setdefault(store, [])
        if not no:
            rows.append({"no": str(book["next_group"]), "name": name, "kind": kind or "1", "status": "1",
                         "date": stamp, "user": user})
            book["next_group"] += 1
        else:
            found = [g for g in rows if g["no"] == no]
            if not found:
                return devlib.fail("-2", "차감그룹이 없습니다.")
            found[0].update(name=name, status=status, date=stamp, user=user)
        _publish_names(req.state.values)
    return devlib.ok("저장되었습니다.")


def rules(req):
    group, mode = req.field(0), req.field(1, "0")
    with req.state.lock:
        rows = [devlib.columns(r) for r in _book(req)["rules"].get(group, []) if mode == "0" or r[0] == mode]
    return devlib.pages(rows, req.pagecount)


def save_rule(req):
    no, user, status, group = req.field(0), req.field(1), req.field(2), req.field(3)
    fields = [req.field(i) for i in range(4, 11)]  # delivery kind, counts, fees, charge kind, charge
    stamp = devlib.korea_now().strftime("%Y-%m-%d %H:%M:%S")
    with req.state.lock:
        book = _book(req)
        if not any(g["no"] == group for rows in book["groups"].values() for g in rows):
            return devlib.fail("-2", "차감그룹이 없습니다.")
        rows = book["rules"].setdefault(group, [])
        if not no:
            rows.append([str(book["next_rule"])] + fields + [stamp, user, ""])
            book["next_rule"] += 1
        else:
            found = [i for i, r in enumerate(rows) if r[0] == no]
            if not found:
                return devlib.fail("-3", "세부설정이 없습니다.")
            if status == "0":
                del rows[found[0]]
            else:
                rows[found[0]] = [no] + fields + [stamp, user, ""]
    return devlib.ok("저장되었습니다.")


def assign(req):
    cols = int(req.envelope.get("COL_CNT", "3") or 3)
    count = int(req.envelope.get("ITEM_CNT", "0") or 0)
    if count <= 0 or cols != 3 or len(req.fields) < count * cols:
        return devlib.fail("-1", "배송원 정보가 올바르지 않습니다.")
    with req.state.lock:
        book = _book(req)
        for i in range(count):
            rider, _, group = req.fields[i * cols:(i + 1) * cols]
            # "0" takes the rider out of every group.
            book["assigned"][rider] = "" if group in ("", "0") else group
        _publish_names(req.state.values)
    return devlib.ok("처리되었습니다.")


def register(registry):
    registry.add("CS07_28_V01", groups)
    registry.add("CS07_29_V01", save_group)
    registry.add("CS07_30_V01", rules)
    registry.add("CS07_31_V01", save_rule)
    registry.add("CS07_32_V01", assign)
