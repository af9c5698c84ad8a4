"""Program users of a head office or branch (CS07_24_V01), one user (CS07_25_V01), the ID duplicate
check (CS07_26_V01) and the save (CS07_27_V01). Saved users are kept for the session. Passwords are
never written to the server's log."""
import devlib

# ID, status ("1" normal, "2" stopped), number, password, name, type, phone, joined, head office,
# branch, store, memo; listed for the code of the organisation ("org": branch or head office).
SAMPLE_USERS = [
    ("B000001", ["sample", "1", "1", "1234", "코르빅 샘플지사", "5000", "01012345678", "20240101", "H0001",
                 "B000001", "", "지사 대표 계정"]),
    ("B000001", ["night01", "1", "2", "night1234", "야간상담", "5002", "01055556666", "20240301", "H0001",
                 "B000001", "", "야간 접수"]),
    ("B000001", ["oldstaff", "2", "3", "old1234", "퇴사예정", "5002", "0212345678", "20230101", "H0001",
                 "B000001", "", ""]),
    ("H0001", ["hq", "1", "4", "1234", "코르빅 샘플본사", "7000", "01012345678", "20240101", "H0001", "", "",
               "본사 대표 계정"]),
    ("H0001", ["hqstaff", "1", "5", "hq1234", "본사직원", "7002", "01077778888", "20240201", "H0001", "", "", ""]),
]


def login_ids():
    """The IDs of the login sample (data/users.json): taken as well."""
    return {user["ID"] for user in devlib.data("users")["users"]}


def _users(req):
    """The session's users as (org, row), made from the samples on first use. Hold the lock."""
    values = req.state.values
    if "program_users" not in values:
        values["program_users"] = [(org, list(row)) for org, row in SAMPLE_USERS]
        values["program_user_next"] = 100
    return values["program_users"]


def user_list(req):
    org = req.field(0)
    with req.state.lock:
        rows = [devlib.columns(row) for o, row in _users(req) if o == org]
    return devlib.pages(rows, req.pagecount)


def load_user(req):
    seq = req.field(0)
    with req.state.lock:
        rows = [devlib.columns(row) for _, row in _users(req) if row[2] == seq]
    if not rows:
        return devlib.fail("-1", "사용자 정보가 없습니다.")
    return devlib.ok(rows=rows[:1])


def check_id(req):
    user_id = req.field(0).strip()
    if len(user_id) < 4:
        return devlib.fail("-1", "사용자 ID는 4자 이상입니다.")
    with req.state.lock:
        taken = user_id in login_ids() or any(row[0] == user_id for _, row in _users(req))
    if taken:
        return devlib.fail("-2", "이미 사용중인 사용자 ID입니다.")
    return devlib.ok("사용 가능한 사용자 ID입니다.")


def save_user(req):
    user_id, status, seq, password, name, utype, _login, phone, memo, hd, br, st = (req.field(i) for i in range(12))
    org = br or hd
    with req.state.lock:
        users = _users(req)
        if not seq:
            if user_id in login_ids() or any(row[0] == user_id for _, row in users):
                return devlib.fail("-2", "이미 사용중인 사용자 ID입니다.")
            seq = str(req.state.values["program_user_next"])
            req.state.values["program_user_next"] += 1
            joined = devlib.korea_now().strftime("%Y%m%d")
            users.append((org, [user_id, status, seq, password, name, utype, phone, joined, hd, br, st, memo]))
        else:
            found = [row for _, row in users if row[2] == seq]
            if not found:
                return devlib.fail("-1", "사용자 정보가 없습니다.")
            found[0][1], found[0][3], found[0][4], found[0][5], found[0][6], found[0][11] = (
                status, password, name, utype, phone, memo)
    return devlib.ok("처리되었습니다.")


def register(registry):
    registry.add("CS07_24_V01", user_list)
    registry.add("CS07_25_V01", load_user)
    registry.add("CS07_26_V01", check_id)
    registry.add("CS07_27_V01", save_user)
