"""Store goods "CS00_06_V04", sale or sold out of a goods item "CS05_15_V01" (a store's place names are in
keywords.py), and "CS00_12_V01" (goods links when VAL has four fields, system place names newer than
VAL's one field). prepare_home writes the address
data files into DOC/ and the region flags into addr_info.ini."""
import os

import catalogue
import devlib


def _data():
    return devlib.data("goods")


def store_goods(req):
    """The store's goods as the session left them (saved goods included)."""
    store = req.field(0)
    with req.state.lock:
        cat = catalogue.get(req.state)
        if store not in cat["goods"]:
            return devlib.ok(val="", rows=[], rows2=[], rows3=[])
        goods = [list(r) for r in cat["goods"][store]]
        by_no = {r[1]: r for r in goods}
        # The goods of each group of the store, in the group's order (a goods item may be in several).
        rows2 = [devlib.field_text([store, grp] + by_no[no][1:])
                 for (st, grp), numbers in cat["members"].items() if st == store
                 for no in numbers if no in by_no]
        ops = catalogue.option_rows(cat, store)
    rows = [devlib.field_text(r) for r in goods]
    rows3 = [devlib.field_text(o) for o in ops]
    return devlib.ok(val=_data()["goods_stamp"], rows=rows, rows2=rows2, rows3=rows3)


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


def goods_sale(req):
    """Switches a goods item between sale ("1") and sold out (any other status)."""
    store, goods_no, status = req.field(0), req.field(1), req.field(2)
    with req.state.lock:
        row = catalogue.find(catalogue.get(req.state), store, goods_no)
        if row is None:
            return devlib.fail("-3", "상품이 없습니다.")
        row[12] = status
    return devlib.ok()


def register(registry):
    registry.add("CS05_15_V01", goods_sale)
    registry.add("CS00_06_V04", store_goods)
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
