"""The goods catalogue of the sample stores as a session changes it: the goods rows (38 columns as
the goods replies carry them), their groups, options and additional goods. Starts from data/goods.json
the first time it is used; the goods handlers read and write it under the state's lock."""
import devlib

COLS = 38


def _row(store, item):
    f = [""] * COLS
    f[0], f[1], f[2], f[3] = store, item["no"], item["name"], "1"
    f[9] = "1"                      # GRP_CNT
    f[10] = f[15] = item["price"]   # ORD_PRICE, SELL_PRICE
    f[12] = item.get("ord_status", "1")  # ORD_STATUS: "1" on sale, else sold out
    f[17] = "1"                     # SELL_STATUS
    f[24] = "Y"                     # TAX_YN
    f[25] = str(item.get("op1", 0))
    f[26] = f[30] = f[31] = "0"
    f[27] = str(item.get("add", 0))
    f[34], f[35] = "N", "0"
    f[37] = item.get("adult", "N")  # ADULT_YN
    return f


def get(state):
    """The catalogue (call with state.lock held): goods[store] a list of rows, groups[(store, no)] the
    group number the goods item came with, options[store] a list of [goods no, option no, status, kind, name,
    price], group_list the goods groups [store, number, name, status, type] in their order and
    members[(store, group number)] the group's goods numbers in order."""
    cat = state.values.get("catalogue")
    if cat is None:
        d = devlib.data("goods")
        cat = {"goods": {}, "groups": {}, "options": {}, "next_no": 9001, "next_op": 901}
        for store, items in d["goods"].items():
            cat["goods"][store] = [_row(store, item) for item in items]
            for item in items:
                cat["groups"][(store, item["no"])] = item["group"]
        for store, ops in d["options"].items():
            cat["options"][store] = [[no, op, "1", kind, name, price] for no, op, kind, name, price in ops]
        cat["group_list"] = [list(r) for r in devlib.data("base_data")["goods_groups"]]
        cat["members"] = {}
        cat["next_grp"] = 7001
        for store, items in d["goods"].items():
            for item in items:
                cat["members"].setdefault((store, item["group"]), []).append(item["no"])
        state.values["catalogue"] = cat
    return cat


def find(cat, store, goods_no):
    for row in cat["goods"].get(store, []):
        if row[1] == goods_no:
            return row
    return None


def option_rows(cat, store, goods_no=None):
    """Option and additional-goods rows (10 columns) of a store, or of one goods item."""
    out = []
    for order, (no, op, status, kind, name, price) in enumerate(cat["options"].get(store, []), 1):
        if goods_no is None or no == goods_no:
            out.append([store, no, op, status, kind, name, price, str(order), "", ""])
    return out


def recount(cat, store, goods_no):
    """The option counts (kinds 1 to 4) and the additional-goods count of a goods item."""
    row = find(cat, store, goods_no)
    if row is None:
        return False
    counts = {k: 0 for k in "12345"}
    for no, _op, status, kind, _name, _price in cat["options"].get(store, []):
        if no == goods_no and status != "0" and kind in counts:
            counts[kind] += 1
    row[25], row[26], row[30], row[31], row[27] = (str(counts[k]) for k in "12345")
    return True
