"""The product screen's requests: goods detail "CS05_01_V02", goods save "CS05_02_V01" (thirteen
fields; six fields are the settings page's store names in the delivery apps, kept per store and app:
see store_app_name), options
"CS05_03_V01", extra information "CS05_04_V01", additional goods "CS05_07_V01" and the option recount
"CS05_11_V01", and the option form upload: the reset "CS05_14_V01" (flag "0" drops the store's
options and additional goods, "1" closes the upload), additional goods links "CS05_12_V01" and
options "CS05_13_V01". Saved goods show in the goods detail and in the store goods load "CS00_06_V04"."""
import catalogue
import devlib
from handlers.orders import _stores


def goods_detail(req):
    store, goods_no = req.field(0), req.field(1)
    with req.state.lock:
        cat = catalogue.get(req.state)
        row = catalogue.find(cat, store, goods_no)
        if row is None:
            return devlib.ok(rows=[], rows2=[], rows3=[])
        ops = catalogue.option_rows(cat, store, goods_no)
        return devlib.ok(rows=[devlib.columns(row)], rows2=[], rows3=[devlib.columns(o) for o in ops])


# The delivery apps by their number in the request: "1" 배달의 민족, "2" 요기요, "3" 배달통.
APPS = ("1", "2", "3")


def store_apps(state):
    """The stores' names in the apps (call with state.lock held): {(store, app): [number, name]},
    seeded from the sample data, and the next number a new registration gets."""
    apps = state.values.get("store_apps")
    if apps is None:
        seed = devlib.data("base_data")["store_apps"]
        apps = {"entries": {}, "next_no": int(seed["next_no"])}
        for store, per_app in seed["stores"].items():
            for app, (number, name) in per_app.items():
                apps["entries"][(store, app)] = [number, name]
        state.values["store_apps"] = apps
    return apps


def store_app_name(req):
    """user, mode ("1" new, "2" change), app number, store, app, name: a new registration answers the
    store's number in that app (the one it has when it is registered already), a change needs the
    number the store has there. One sample store is refused every link."""
    _user, mode, number, store, app, name = req.fields
    seed = devlib.data("base_data")["store_apps"]
    if store in seed["refused"]:
        return devlib.fail("-1", "배달앱 연동이 허용되지 않은 가맹점입니다.")
    if app not in APPS or not name.strip():
        return devlib.fail("-1", "배달앱 또는 가맹점명이 없습니다.")
    if store not in _stores():
        return devlib.fail("-1", "가맹점이 없습니다.")
    with req.state.lock:
        apps = store_apps(req.state)
        entry = apps["entries"].get((store, app))
        if mode == "1":
            if entry is None:
                entry = [str(apps["next_no"]), name]
                apps["next_no"] += 1
                apps["entries"][(store, app)] = entry
            entry[1] = name
            return devlib.ok(val=entry[0])
        if mode == "2":
            if entry is None or entry[0] != number:
                return devlib.fail("-1", "등록되지 않은 가맹점 번호입니다.")
            entry[1] = name
            return devlib.ok()
    return devlib.fail("-1", "구분이 맞지 않습니다.")


def goods_save(req):
    if len(req.fields) == 6:
        return store_app_name(req)
    if len(req.fields) != 13:
        return devlib.fail("-1", "필드 수가 맞지 않습니다.")
    (store, goods_no, _user, name, status, ord_status, price, dn_price, period, time, limit_day,
     limit_once, memo) = req.fields
    with req.state.lock:
        cat = catalogue.get(req.state)
        if store not in cat["goods"]:
            return devlib.fail("-2", "가맹점이 없습니다.")
        row = catalogue.find(cat, store, goods_no) if goods_no else None
        if row is None:
            if goods_no:
                return devlib.fail("-3", "상품이 없습니다.")
            goods_no = str(cat["next_no"])
            cat["next_no"] += 1
            row = catalogue._row(store, {"no": goods_no, "name": name, "price": price})
            row[9] = "0"
            cat["goods"][store].append(row)
        row[2], row[3], row[12], row[10], row[11] = name, status, ord_status, price, dn_price
        row[13], row[14], row[20], row[21], row[33] = period, time, limit_day, limit_once, memo
    return devlib.ok(msg="저장했습니다.", val=goods_no)


def goods_extra(req):
    f = req.fields + [""] * 16
    store, goods_no = f[0], f[1]
    with req.state.lock:
        row = catalogue.find(catalogue.get(req.state), store, goods_no)
        if row is None:
            return devlib.fail("-3", "상품이 없습니다.")
        row[17], row[15], row[16], row[18], row[19], row[22], row[23] = f[3:10]
        row[36], row[5], row[6], row[34], row[35], row[24] = f[10:16]
    return devlib.ok(msg="저장했습니다.", val=goods_no)


def options_save(req):
    with req.state.lock:
        cat = catalogue.get(req.state)
        for store, _user, op_no, goods_no, status, kind, name, price, _seq in req.rows(9):
            ops = cat["options"].setdefault(store, [])
            entry = next((o for o in ops if o[0] == goods_no and o[1] == op_no), None) if op_no else None
            if entry is None:
                entry = [goods_no, str(cat["next_op"]), status, kind, name, price]
                cat["next_op"] += 1
                ops.append(entry)
            entry[2], entry[4], entry[5] = status, name, price
    return devlib.ok(msg="저장했습니다.")


def add_goods_save(req):
    with req.state.lock:
        cat = catalogue.get(req.state)
        for store, flag, goods_no, add_no, _seq in req.rows(5):
            ops = cat["options"].setdefault(store, [])
            entry = next((o for o in ops if o[0] == goods_no and o[1] == add_no and o[3] == "5"), None)
            offered = catalogue.find(cat, store, add_no)
            if entry is None:
                if flag != "1" or offered is None:
                    continue
                entry = [goods_no, add_no, flag, "5", offered[2], offered[10]]
                ops.append(entry)
            entry[2] = flag
    return devlib.ok(msg="저장했습니다.")


def option_recount(req):
    goods_no = req.field(0)
    with req.state.lock:
        cat = catalogue.get(req.state)
        for store in cat["goods"]:
            if catalogue.recount(cat, store, goods_no):
                return devlib.ok(msg="갱신했습니다.")
    return devlib.fail("-3", "상품이 없습니다.")


def options_reset(req):
    store, flag = req.field(0), req.field(1)
    with req.state.lock:
        cat = catalogue.get(req.state)
        if store not in cat["goods"]:
            return devlib.fail("-2", "가맹점이 없습니다.")
        if flag == "0":
            cat["options"][store] = []
        for row in cat["goods"][store]:
            catalogue.recount(cat, store, row[1])
    return devlib.ok(msg="처리했습니다.")


def add_link_upload(req):
    store, goods_no, add_no = req.field(0), req.field(1), req.field(2)
    with req.state.lock:
        cat = catalogue.get(req.state)
        offered = catalogue.find(cat, store, add_no)
        if catalogue.find(cat, store, goods_no) is None or offered is None:
            return devlib.fail("-3", "상품이 없습니다.")
        cat["options"].setdefault(store, []).append([goods_no, add_no, "1", "5", offered[2], offered[10]])
    return devlib.ok(msg="저장했습니다.")


def option_upload(req):
    store, _user, goods_no, kind, name, price = (req.field(i) for i in range(6))
    with req.state.lock:
        cat = catalogue.get(req.state)
        if catalogue.find(cat, store, goods_no) is None:
            return devlib.fail("-3", "상품이 없습니다.")
        cat["options"].setdefault(store, []).append([goods_no, str(cat["next_op"]), "1", kind, name, price])
        cat["next_op"] += 1
    return devlib.ok(msg="저장했습니다.")


def register(registry):
    registry.add("CS05_01_V02", goods_detail)
    registry.add("CS05_02_V01", goods_save)
    registry.add("CS05_03_V01", options_save)
    registry.add("CS05_04_V01", goods_extra)
    registry.add("CS05_07_V01", add_goods_save)
    registry.add("CS05_11_V01", option_recount)
    registry.add("CS05_12_V01", add_link_upload)
    registry.add("CS05_13_V01", option_upload)
    registry.add("CS05_14_V01", options_reset)
