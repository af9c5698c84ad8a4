"""Base data after the login: common codes, head offices, branches, stores' delivery types, stores,
goods groups, share groups, configuration entries and the store and rider telephone lists."""
import catalogue
import devlib
import scale


def _sample():
    return devlib.data("base_data")


def _rows(name, req, per_head_office):
    """The sample's rows; per head office: only for the sample head office (VAL field 1) when it is given.
    With a scale asked for, the generated network's rows of that list, whichever head office asks."""
    generated = scale.rows(name)
    if generated is not None:
        return generated
    head_office = req.field(1)
    if per_head_office and head_office and head_office != "H0001":
        return []
    return _sample()[name]


def _field_text(name, per_head_office=True):
    def handler(req):
        rows = [devlib.field_text(r) for r in _rows(name, req, per_head_office)]
        return devlib.pages(rows, req.pagecount)
    return handler


def _columns(name, per_head_office=True):
    def handler(req):
        rows = [devlib.columns(r) for r in _rows(name, req, per_head_office)]
        return devlib.pages(rows, req.pagecount)
    return handler


def _config_codes(req):
    """The configuration entries; "{HTTP_PORT}" in an address is the port of the server's own pages."""
    rows = [devlib.columns([devlib.own_address(req.state, v) for v in r])
            for r in _rows("config_codes", req, False)]
    return devlib.pages(rows, req.pagecount)


def _goods_groups(req):
    """The goods groups as the session left them (the product screen saves them)."""
    if scale.rows("goods_groups") is not None:
        return _columns("goods_groups")(req)
    with req.state.lock:
        rows = [devlib.columns(r) for r in catalogue.get(req.state)["group_list"]]
    return devlib.pages(rows, req.pagecount)


def register(registry):
    registry.add("CS00_01_V01", _field_text("common_codes", per_head_office=False))
    registry.add("CS00_02_V01", _columns("head_offices"))
    registry.add("CS00_03_V01", _columns("branches"))
    registry.add("CS00_08_V01", _columns("delivery_list"))
    registry.add("CS00_04_V02", _field_text("stores"))
    registry.add("CS00_05_V01", _goods_groups)
    registry.add("CS00_09_V01", _columns("share_groups"))
    registry.add("CS00_10_V01", _config_codes)
    registry.add("CS00_14_V01", _field_text("store_tels"))
    registry.add("CS00_15_V01", _field_text("rider_tels"))
