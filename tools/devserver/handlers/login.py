"""Login "LN02_01_V01": VAL is ID, password, machine, "P", OS version, "", mode, version, stamp, "", device digit."""
import devlib


def login(req):
    user_id, password = req.field(0), req.field(1)
    for user in devlib.data("users")["users"]:
        if user["ID"] == user_id and user["PW"] == password:
            row = list(user["row"])
            row[10] = devlib.korea_now().strftime("%Y%m%d%H%M%S")  # C_10 server time
            # C_16 / C_17: asked for until the phone / this PC has been registered
            with req.state.lock:
                if req.state.values.get("phone:" + user_id):
                    row[9], row[16] = req.state.values["phone:" + user_id], "N"
                if req.state.values.get("pc:%s:%s" % (user_id, req.field(2))):
                    row[17] = "N"
            return devlib.ok(rows=[devlib.columns(row)])
    return devlib.fail("0", "아이디 또는 비밀번호가 올바르지 않습니다.")


def register(registry):
    registry.add("LN02_01_V01", login)
