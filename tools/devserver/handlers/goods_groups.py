"""Delivery-app goods matching of the product screen: the names of a store's goods in three delivery
apps "CS05_09_V01" (rows C_0 number, C_1 store, C_2 goods number, C_3 app, C_4 name) and the save of
one name "CS05_10_V01" (action "1" new, "2" rewrite, "0" delete). Names saved show in the next list."""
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


def register(registry):
    registry.add("CS05_09_V01", link_list)
    registry.add("CS05_10_V01", link_save)
