"""The order board's rider list (CSDVRY): riders of the asked branch."""
import devlib
import scale

def rider_list(req):
    """C_0 rider code, C_1 name, C_2 telephone, C_3 store, C_4 branch, C_5 state (0 = not listed)."""
    branch = req.field(3)
    riders = scale.riders()
    rows = [devlib.columns(r) for r in riders if not branch or r[4] == branch]
    stamp = devlib.korea_now().strftime("%Y%m%d%H%M%S")
    return devlib.pages(rows, req.pagecount, val=stamp)


def register(registry):
    registry.add("CSDVRY", rider_list)
