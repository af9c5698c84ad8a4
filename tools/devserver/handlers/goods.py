"""Store goods "CS00_06_V04", store place names "CS00_07_V05", and "CS00_12_V01" (goods links when
VAL has four fields, system place names newer than VAL's one field). prepare_home writes the address
data files into DOC/ and the region flags into addr_info.ini."""
import os

import devlib


def _data():
    return devlib.data("goods")


def _goods_row(store, item):
    """The 38 columns of a goods row."""
    f = [""] * 38
    f[0], f[1], f[2], f[3] = store, item["no"], item["name"], "1"
    f[9] = "1"                      # GRP_CNT
    f[10] = f[15] = item["price"]   # ORD_PRICE, SELL_PRICE
    f[12] = f[17] = "1"             # ORD_STATUS, SELL_STATUS
    f[24] = "Y"                     # TAX_YN
    f[25] = str(item.get("op1", 0))
    f[26] = f[30] = f[31] = "0"
    f[27] = str(item.get("add", 0))
    f[34], f[35], f[37] = "N", "0", "N"
    return f


def store_goods(req):
    store = req.field(0)
    items = _data()["goods"].get(store)
    if items is None:
        return devlib.ok(val="", rows=[], rows2=[], rows3=[])
    rows = [devlib.field_text(_goods_row(store, g)) for g in items]
    rows2 = [devlib.field_text([store, g["group"]] + _goods_row(store, g)[1:]) for g in items]
    rows3 = []
    for order, (goods_no, op_no, kind, name, price) in enumerate(_data()["options"].get(store, []), 1):
        rows3.append(devlib.field_text([store, goods_no, op_no, "1", kind, name, price, str(order), "", ""]))
    return devlib.ok(val=_data()["goods_stamp"], rows=rows, rows2=rows2, rows3=rows3)


def place_names(req):
    if len(req.fields) >= 6:
        stores = None  # every store of the user
    else:
        stores = {req.field(0)}
    groups = [g for g in _data()["place_groups"] if stores is None or g[0] in stores]
    names = [p for p in _data()["place_names"] if stores is None or p[0] in stores]
    return devlib.ok(rows=[devlib.field_text(g) for g in groups], rows2=[devlib.field_text(p) for p in names])


def _number(text):
    try:
        return int(text)
    except ValueError:
        return 0


def links_or_places(req):
    if len(req.fields) >= 4:
        rows = [devlib.columns(link) for link in _data()["links"]]
    else:
        newest = _number(req.field(0))
        rows = [devlib.columns(p) for p in _data()["system_places"] if _number(p[0]) > newest]
    return devlib.pages(rows, req.pagecount)


def register(registry):
    registry.add("CS00_06_V04", store_goods)
    registry.add("CS00_07_V05", place_names)
    registry.add("CS00_12_V01", links_or_places)


def encode_nibbles(data):
    """Each byte as two letters "A".."P": low four bits first, then the high four."""
    return "".join(chr(65 + (b & 15)) + chr(65 + (b >> 4)) for b in data)


def prepare_home(folder):
    doc = os.path.join(folder, "DOC")
    os.makedirs(doc, exist_ok=True)
    with open(os.path.join(doc, "addr1.dat"), "wb") as f:
        f.write("".join(line + "\r\n" for line in _data()["skeleton"]).encode("cp949"))
    for name, rows in _data()["address_files"].items():
        text = "".join(encode_nibbles("|".join(r).encode("cp949")) + "\r\n" for r in rows)
        # The same places for the test server, whose files carry a "T" in front.
        for prefix in ("", "T"):
            with open(os.path.join(doc, prefix + name), "w", encoding="ascii", newline="") as f:
                f.write(text)
    ini = os.path.join(folder, "addr_info.ini")
    if not os.path.exists(ini):
        flags = _data()["area_flags"]
        lines = ["[AREA]"] + ["ADDR%d=%s" % (i, v) for i, v in enumerate(flags, 1)]
        lines += ["TADDR%d=%s" % (i, v) for i, v in enumerate(flags, 1)]
        with open(ini, "w", encoding="ascii", newline="") as f:
            f.write("\r\n".join(lines) + "\r\n")
