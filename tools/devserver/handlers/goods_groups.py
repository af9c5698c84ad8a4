"""Goods groups of the product screen: a group's data "CS05_05_V01" (a new group's number in OUT_ROW1
C_0), a group's goods in order "CS05_06_V02" (CMM1, five columns; one row without goods empties it) and
the order of all goods of a store "CS05_08_V01" (CMM1, four columns); the store and goods loads give back
what was saved. Delivery-app goods matching: the names of a store's goods in three delivery
apps "CS05_09_V01" (rows C_0 number, C_1 store, C_2 goods number, C_3 app, C_4 name) and the save of
one name "CS05_10_V01" (action "1" new, "2" rewrite, "0" delete). Names saved show in the next list."""
import catalogue
import devlib

_SAMPLE = {"S000001": [["1", "1001", "1", "후라이드 한마리"], ["2", "1001", "2", "후라이드치킨"]]}


def _links(state):
    links = state.values.get("goods_links")
    if links is None:
        links = {"stores": {s: [list(r) for r in rows] for s, rows in _SAMPLE.items()}, "next": 100}
        state.values["goods_links"] = links
    return links


def link_list(req):
    store = req.field(2)
    with req.state.lock:
        rows = [devlib.columns([seq, store, goods, app, name])
                for seq, goods, app, name in _links(req.state)["stores"].get(store, [])]
    return devlib.pages(rows, req.pagecount)


def link_save(req):
    _user, action, seq, store, goods, app, name = (req.field(i) for i in range(7))
    if app not in ("1", "2", "3"):
        return devlib.fail("-2", "어플 구분이 잘못되었습니다.")
    with req.state.lock:
        links = _links(req.state)
        rows = links["stores"].setdefault(store, [])
        if action == "1":
            if sum(1 for r in rows if r[1] == goods and r[2] == app) >= 5:
                return devlib.fail("-3", "상품명은 다섯 개까지입니다.")
            rows.append([str(links["next"]), goods, app, name])
            links["next"] += 1
            return devlib.ok()
        row = next((r for r in rows if r[0] == seq), None)
        if row is None:
            return devlib.fail("-4", "매칭 정보가 없습니다.")
        if action == "0":
            rows.remove(row)
        elif action == "2":
            row[3] = name
        else:
            return devlib.fail("-1", "처리구분이 잘못되었습니다.")
    return devlib.ok()


def group_save(req):
    store, _user, name, number, status, kind, position = (req.field(i) for i in range(7))
    with req.state.lock:
        cat = catalogue.get(req.state)
        if store not in cat["goods"]:
            return devlib.fail("-2", "가맹점이 없습니다.")
        groups = cat["group_list"]
        if number:
            row = next((g for g in groups if g[0] == store and g[1] == number), None)
            if row is None:
                return devlib.fail("-3", "그룹이 없습니다.")
            groups.remove(row)
        else:
            number = str(cat["next_grp"])
            cat["next_grp"] += 1
        row = [store, number, name, "1" if status != "0" else "0", kind]
        # The position orders the store's groups: the row goes in at it.
        own = [i for i, g in enumerate(groups) if g[0] == store]
        try:
            at = own[int(position)] if int(position) < len(own) else (own[-1] + 1 if own else len(groups))
        except ValueError:
            at = len(groups)
        groups.insert(at, row)
    return devlib.ok(rows=[devlib.columns([number])])


def group_goods_save(req):
    with req.state.lock:
        cat = catalogue.get(req.state)
        lists = {}
        for grp, _flag, goods, seq, store in req.rows(5):
            lists.setdefault((store, grp), [])
            if goods:
                lists[(store, grp)].append((int(seq) if seq.isdigit() else 0, goods))
        for key, entries in lists.items():
            cat["members"][key] = [no for _seq, no in sorted(entries)]
    return devlib.ok(msg="저장했습니다.")


def goods_order_save(req):
    with req.state.lock:
        cat = catalogue.get(req.state)
        for store, goods, pos, _user in req.rows(4):
            rows = cat["goods"].get(store, [])
            row = catalogue.find(cat, store, goods)
            if row is None or not pos.isdigit():
                continue
            rows.remove(row)
            rows.insert(min(int(pos), len(rows)), row)
    return devlib.ok()


def register(registry):
    registry.add("CS05_05_V01", group_save)
    registry.add("CS05_06_V02", group_goods_save)
    registry.add("CS05_08_V01", goods_order_save)
    registry.add("CS05_09_V01", link_list)
    registry.add("CS05_10_V01", link_save)
