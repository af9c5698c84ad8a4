"""Caller-ID: the rider-call popup's rider (CS07_38_V01) and the program folder's "CID" settings,
which point the program at this server's caller-ID line."""
import os

import devlib
import scale

# Today's assigned, departed and completed orders of each sample rider.
COUNTS = {"W00001": (3, 1, 12), "W00002": (0, 0, 4), "W00003": (1, 1, 0)}


def rider_call(req):
    code = req.field(1)
    riders = scale.riders()
    rider = next((r for r in riders if r[0] == code), None)
    if rider is None:
        return devlib.ok(rows=[], rows2=[])
    counts = COUNTS.get(code, (0, 0, 0))
    branches = scale.rows("branches") or devlib.data("base_data")["branches"]
    branch = next((b[1] for b in branches if b[0] == rider[4]), rider[4])
    row1 = devlib.field_text([rider[1], branch, rider[2]])
    row2 = devlib.field_text([str(n) for n in counts])
    return devlib.ok(rows=[row1], rows2=[row2])


def register(registry):
    registry.add("CS07_38_V01", rider_call)


def prepare_home(folder):
    """The "CID" section of the settings file (kept when the file has one already)."""
    path = os.path.join(folder, "QORVORT_env.ini")
    text = ""
    if os.path.exists(path):
        with open(path, "rb") as f:
            text = f.read().decode("cp949", "replace")
    if "[cid]" in text.lower():
        return
    port = os.environ.get("DEV_CID_PORT", "20005")
    lines = ["[CID]", "USE=1", "SERVER_IP=127.0.0.1", "Port=%s" % port, "NaeSun=101"]
    if text and not text.endswith("\n"):
        text += "\r\n"
    with open(path, "wb") as f:
        f.write((text + "\r\n".join(lines) + "\r\n").encode("cp949"))
