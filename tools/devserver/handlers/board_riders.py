"""The order board's rider list (CSDVRY): riders of the asked branch."""
import devlib
import scale

# C_0 rider code, C_1 name, C_2 telephone, C_3 store, C_4 branch, C_5 state (0 = not listed).
# The same riders, codes and telephones as the rider telephone list (base_data "rider_tels").
RIDERS = [
    ["W00001", "김배송", "01030000001", "S000001", "B000001", "1"],
    ["W00002", "이배송", "01030000002", "S000002", "B000001", "3"],
    ["W00003", "박배송", "01030000003", "S000003", "B000002", "1"],
]


def rider_list(req):
    branch = req.field(3)
    riders = scale.rows("riders") or RIDERS
    rows = [devlib.columns(r) for r in riders if not branch or r[4] == branch]
    stamp = devlib.korea_now().strftime("%Y%m%d%H%M%S")
    return devlib.pages(rows, req.pagecount, val=stamp)


def register(registry):
    registry.add("CSDVRY", rider_list)
