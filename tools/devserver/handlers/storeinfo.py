"""The store screen's delivery blocks: list "CS08_01_V01", points of one block "CS08_02_V01", points of
every normal block of a store "CS08_06_V01", block save or delete "CS08_03_V02" (a new block's number in
OUT_VAL), block order "CS08_04_V01" and block points "CS08_05_V01" (both several rows, CMM1).
The first two sample stores start with blocks drawn around them, and so does S000006, which has no
coordinates; the others start without any."""
import devlib

# store -> blocks; each block: number, name, state, price, price type, points (latitude, longitude).
_SAMPLE = {
    "S000001": [
        ("1", "본점 주변", "1", "0", "1",
         [("37.5700", "126.9740"), ("37.5700", "126.9820"), ("37.5630", "126.9820"), ("37.5630", "126.9740")]),
        ("2", "시청 방면", "1", "1500", "2",
         [("37.5630", "126.9740"), ("37.5630", "126.9860"), ("37.5590", "126.9800")]),
        ("3", "남대문 (정지)", "2", "2500", "2",
         [("37.5590", "126.9740"), ("37.5590", "126.9800"), ("37.5550", "126.9770")]),
    ],
    "S000002": [
        ("4", "을지로", "1", "0", "1",
         [("37.5690", "126.9850"), ("37.5690", "126.9940"), ("37.5610", "126.9940"), ("37.5610", "126.9850")]),
        ("5", "명동", "1", "12500", "2",
         [("37.5610", "126.9850"), ("37.5610", "126.9940"), ("37.5570", "126.9900")]),
    ],
    "S000006": [
        ("6", "신설동", "1", "0", "1",
         [("37.5760", "127.0230"), ("37.5760", "127.0290"), ("37.5720", "127.0290"), ("37.5720", "127.0230")]),
        ("7", "용두동", "1", "1000", "2",
         [("37.5720", "127.0230"), ("37.5720", "127.0290"), ("37.5690", "127.0260")]),
    ],
}


def _blocks(state):
    """The session's blocks (made from the sample on first use). Callers hold state.lock."""
    blocks = state.values.get("store_blocks")
    if blocks is None:
        blocks = {"next_no": 100, "stores": {}}
        for store, rows in _SAMPLE.items():
            blocks["stores"][store] = [
                {"no": no, "name": name, "state": st, "price": price, "price_type": ptype, "order": i,
                 "points": list(points)}
                for i, (no, name, st, price, ptype, points) in enumerate(rows)]
        state.values["store_blocks"] = blocks
    return blocks


def _find(blocks, block_no):
    for store, rows in blocks["stores"].items():
        for b in rows:
            if b["no"] == block_no:
                return store, b
    return None, None


def _listed(blocks, store):
    """A store's blocks that are not deleted, in their order."""
    return sorted((b for b in blocks["stores"].get(store, []) if b["state"] != "0"), key=lambda b: b["order"])


def block_list(req):
    with req.state.lock:
        rows = [devlib.columns([b["no"], b["name"], req.field(0), b["state"], b["price"], "", b["price_type"]])
                for b in _listed(_blocks(req.state), req.field(0))]
    return devlib.pages(rows, req.pagecount)


def block_points(req):
    with req.state.lock:
        _, block = _find(_blocks(req.state), req.field(0))
        points = list(block["points"]) if block else []
    return devlib.pages([devlib.columns([req.field(0), lat, lng]) for lat, lng in points], req.pagecount)


def all_block_points(req):
    with req.state.lock:
        rows = [devlib.columns([b["no"], lat, lng])
                for b in _listed(_blocks(req.state), req.field(0)) if b["state"] == "1"
                for lat, lng in b["points"]]
    return devlib.pages(rows, req.pagecount)


def block_save(req):
    if len(req.fields) != 7:
        return devlib.fail("-1", "필드 수가 맞지 않습니다.")
    store, st, block_no, name, price, price_type, _user = req.fields
    if not price.isdigit():
        return devlib.fail("-4", "금액이 잘못되었습니다.")
    with req.state.lock:
        blocks = _blocks(req.state)
        if block_no:
            owner, block = _find(blocks, block_no)
            if block is None or owner != store:
                return devlib.fail("-3", "블록이 없습니다.")
        else:
            block_no = str(blocks["next_no"])
            blocks["next_no"] += 1
            rows = blocks["stores"].setdefault(store, [])
            block = {"no": block_no, "order": len(rows), "points": []}
            rows.append(block)
        block.update(name=name, state=st, price=price, price_type=price_type)
    return devlib.ok(msg="처리되었습니다.", val=block_no)


def block_order(req):
    with req.state.lock:
        blocks = _blocks(req.state)
        for block_no, position, _user in req.rows(3):
            _, block = _find(blocks, block_no)
            if block is not None:
                block["order"] = int(position) if position.isdigit() else block["order"]
    return devlib.ok(msg="저장했습니다.")


def block_points_save(req):
    rows = req.rows(5)
    if not rows:
        return devlib.fail("-1", "좌표가 없습니다.")
    with req.state.lock:
        blocks = _blocks(req.state)
        points = {}
        for _mark, block_no, lat, lng, seq in rows:
            if _find(blocks, block_no)[1] is None:
                return devlib.fail("-3", "블록이 없습니다.")
            points.setdefault(block_no, []).append((int(seq) if seq.isdigit() else 0, lat, lng))
        for block_no, pts in points.items():
            _find(blocks, block_no)[1]["points"] = [(lat, lng) for _, lat, lng in sorted(pts)]
    return devlib.ok(msg="좌표 %d개" % len(rows))


def register(registry):
    registry.add("CS08_01_V01", block_list)
    registry.add("CS08_02_V01", block_points)
    registry.add("CS08_06_V01", all_block_points)
    registry.add("CS08_03_V02", block_save)
    registry.add("CS08_04_V01", block_order)
    registry.add("CS08_05_V01", block_points_save)
