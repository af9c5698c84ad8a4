"""Keyword place names and groups of the store screen, and riders' dispatch limits.

Place names of a store "CS00_07_V05" (the session's state: groups with their number, name, state and order,
names with their group), group header save "CS08_07_V01" (a new group's number in OUT_VAL; a group name
beginning with "실패" is refused, to try a refused save by hand), a group's member list "CS08_08_V01" (CMM1,
six columns; "ONLY_DELETE" leaves the group empty), delete of chosen names "CS08_09_V01" (CMM1, four
columns), delete of all names of a store "CS08_10_V01"; riders of a branch with their warnings and
restrictions "CS07_34_V01", a rider's history at a store "CS07_33_V01", and a state change "CS07_35_V01",
which adds a history line. A sample rider without a row at a store stands there at "없음": his history has a
heading row all the same, and his first change adds his row (with his group and name)."""
import devlib
import scale

# Riders of branch B000001 at its stores: rider, store, state, warnings, restrictions, group, name.
_LIMITS = [
    ["W00001", "S000001", "1", "2", "0", "1번그룹", "김배송"],
    ["W00001", "S000002", "2", "3", "1", "1번그룹", "김배송"],
    ["W00004", "S000001", "2", "1", "2", "2번그룹", "최배송"],
    ["W00002", "S000002", "0", "1", "0", "1번그룹", "이배송"],
]
_HISTORY = [
    ["W00001", "S000001", "2026-01-05 10:00:00", "sample", "1", "배달 지연"],
    ["W00001", "S000002", "2026-01-06 11:30:00", "sample", "2", "고객 불만"],
    ["W00004", "S000001", "2026-01-07 09:00:00", "sample", "2", "무단 취소"],
    # A rider warned, restricted and let go again at one store.
    ["W00002", "S000002", "2026-01-08 12:00:00", "sample", "1", "배달 지연"],
    ["W00002", "S000002", "2026-01-10 18:30:00", "sample", "2", "반복 지연"],
    ["W00002", "S000002", "2026-01-15 09:10:00", "sample", "0", "개선 확인"],
]


def _goods():
    return devlib.data("goods")


def _store_names():
    return {s[0]: s[1] for s in devlib.data("base_data")["stores"]}


def _store_branch():
    return {s[0]: s[29] for s in devlib.data("base_data")["stores"]}


def _kw(state):
    """The session's place names, groups and limits (made from the sample on first use). Callers hold state.lock."""
    kw = state.values.get("keywords")
    if kw is None:
        groups = {}
        for store, no, name, status, order in _goods()["place_groups"]:
            groups.setdefault(store, []).append({"no": no, "name": name, "status": status, "order": int(order)})
        names = {}
        for row in _goods()["place_names"]:
            names.setdefault(row[0], []).append(list(row))
        kw = {"groups": groups, "names": names, "next_no": 100,
              "limits": [list(r) for r in _LIMITS], "history": [list(r) for r in _HISTORY]}
        state.values["keywords"] = kw
    return kw


def _tree_place(addr_no):
    """A place of the address files or the newer system places as a store's name row (without store and group)."""
    for rows in list(_goods()["address_files"].values()) + [_goods()["system_places"]]:
        for f in rows:
            if f[0] == addr_no:
                f = list(f) + [""] * (16 - len(f))
                word = f[15] or f[2]
                return [addr_no, word, f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13], f[14]]
    return None


def place_names(req):
    with req.state.lock:
        kw = _kw(req.state)
        stores = None if len(req.fields) >= 6 else {req.field(0)}
        groups = [[store, g["no"], g["name"], g["status"], str(g["order"])]
                  for store, gs in sorted(kw["groups"].items()) if stores is None or store in stores
                  for g in sorted(gs, key=lambda g: g["order"])]
        names = [list(r) for store, rows in sorted(kw["names"].items()) if stores is None or store in stores
                 for r in rows]
    return devlib.ok(rows=[devlib.field_text(g) for g in groups], rows2=[devlib.field_text(n) for n in names])


def group_save(req):
    store, _user, name, no, status, position = (req.field(i) for i in range(6))
    if name.startswith("실패"):
        return devlib.fail("-1", "그룹을 저장할 수 없습니다.")
    if no == "0":
        return devlib.ok(val=no)  # "기타" is every store's own and keeps its place
    with req.state.lock:
        kw = _kw(req.state)
        groups = kw["groups"].setdefault(store, [])
        if not no:
            kw["next_no"] += 1
            no = str(kw["next_no"])
            groups.append({"no": no, "name": name, "status": "1", "order": 0})
        group = next((g for g in groups if g["no"] == no), None)
        if group is None:
            return devlib.fail("-2", "그룹이 없습니다.")
        group.update(name=name, status="0" if status == "0" else "1", order=int(position or 0))
    return devlib.ok(val=no)


def group_members(req):
    rows = req.rows(6)
    if not rows:
        return devlib.fail("-1", "데이터가 없습니다.")
    store, grp = rows[0][0], rows[0][2]
    with req.state.lock:
        kw = _kw(req.state)
        names = kw["names"].setdefault(store, [])
        known = {r[2]: r for r in names}
        kept = [r for r in names if r[1] != grp]
        for _store, _user, _grp, _mark, addr_no, position in rows:
            if not addr_no:
                continue  # "ONLY_DELETE": the group is left empty
            place = known.get(addr_no)
            detail = place[2:16] if place else _tree_place(addr_no)
            if detail is None:
                continue
            kept.append([store, grp] + list(detail) + [str(int(position or 0) + 1)])
        kw["names"][store] = kept
    return devlib.ok()


def names_delete(req):
    with req.state.lock:
        kw = _kw(req.state)
        for store, _user, grp, addr_no in req.rows(4):
            kw["names"][store] = [r for r in kw["names"].get(store, []) if not (r[1] == grp and r[2] == addr_no)]
    return devlib.ok()


def names_delete_all(req):
    with req.state.lock:
        _kw(req.state)["names"][req.field(0)] = []
    return devlib.ok()


def limits(req):
    branch = req.field(0)
    stores, names = _store_branch(), _store_names()
    with req.state.lock:
        rows = [[r[0], r[1], r[2], r[3], r[4], "", r[5], r[6], names.get(r[1], r[1])]
                for r in _kw(req.state)["limits"] if stores.get(r[1]) == branch]
    return devlib.pages([devlib.columns(r) for r in rows], req.pagecount)


def history(req):
    """The rider at the store first (state, rider name, store name, branch name, group name; none when the
    rider has no state there), then his changes."""
    rider, store = req.field(0), req.field(1)
    names = _store_names()
    with req.state.lock:
        kw = _kw(req.state)
        rows = [[rider, h[2], h[3], store, "", h[4], h[5]]
                for h in kw["history"] if h[0] == rider and h[1] == store]
        found = [r for r in kw["limits"] if r[0] == rider and r[1] == store]
        if not found:
            new = _new_limit(kw, rider, store)
            found = [new] if new else []
        heads = [[r[0], r[1], r[2], r[3], r[4], "", r[6], names.get(store, store), _branch_name(store), r[5]]
                 for r in found]
    pages = devlib.pages([devlib.columns(h) for h in heads], req.pagecount)
    pages[-1]["OUT_ROW2"] = [devlib.columns(r) for r in rows]
    return pages


def _new_limit(kw, rider, store):
    """The row of a sample rider at a store where he has none yet: state "없음", no warnings or restrictions,
    his group as his other rows give it. None for a rider or store the sample does not know."""
    name = next((r[1] for r in scale.riders() if r[0] == rider), None)
    if name is None or store not in _store_names():
        return None
    group = next((r[5] for r in kw["limits"] if r[0] == rider), "")
    return [rider, store, "0", "0", "0", group, name]


def _branch_name(store):
    branch = _store_branch().get(store, "")
    return next((b[1] for b in devlib.data("base_data")["branches"] if b[0] == branch), branch)


def set_limit(req):
    user, rider, store, new_state, memo = (req.field(i) for i in range(5))
    if new_state not in ("0", "1", "2"):
        return devlib.fail("-1", "상태가 올바르지 않습니다.")
    with req.state.lock:
        kw = _kw(req.state)
        row = next((r for r in kw["limits"] if r[0] == rider and r[1] == store), None)
        if row is None:
            row = _new_limit(kw, rider, store)
            if row is None:
                return devlib.fail("-2", "배송원이 없습니다.")
            kw["limits"].append(row)
        if new_state == "1" and row[2] != "1":
            row[3] = str(int(row[3] or 0) + 1)
        if new_state == "2" and row[2] != "2":
            row[4] = str(int(row[4] or 0) + 1)
        row[2] = new_state
        when = devlib.korea_now().strftime("%Y-%m-%d %H:%M:%S")
        kw["history"].append([rider, store, when, user or req.user_id, new_state, memo])
    return devlib.ok()


def register(registry):
    registry.add("CS00_07_V05", place_names)
    registry.add("CS08_07_V01", group_save)
    registry.add("CS08_08_V01", group_members)
    registry.add("CS08_09_V01", names_delete)
    registry.add("CS08_10_V01", names_delete_all)
    registry.add("CS07_34_V01", limits)
    registry.add("CS07_33_V01", history)
    registry.add("CS07_35_V01", set_limit)
