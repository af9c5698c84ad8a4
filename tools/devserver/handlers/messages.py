"""Messages and notices: the message poll (MG00_01_V01) with a few sample messages, an answer
(MG00_02_V01) and a sent message (MG00_03_V01) acknowledged, all notices for the user (CS00_11_V01)
and one notice (CS00_13_V04).

The poll's stamp (OUT_VAL) is a change counter: an empty stamp gets every message, a later stamp
the messages changed since. The first later poll brings an alert and a question and renews the
confirm message, so that they reach the running program."""
import datetime

import devlib

BOOK_KEY = "messages"


def _stamp(offset_minutes=0):
    return (devlib.korea_now() + datetime.timedelta(minutes=offset_minutes)).strftime("%Y%m%d%H%M%S")


def _message(no, view, kind, title, content, buttons=(), con=("0", ""), add1="", sender=("9", "SYS0001", "system"),
             conf="N", mod_offset=0):
    fields = [no, _stamp(), "1", view, kind, title, content]
    padded = list(buttons) + [("", "")] * (3 - len(buttons))
    for btn_type, btn_text in padded:
        fields += [btn_type, btn_text]
    fields += [con[0], con[1], add1, "", ""]
    fields += [sender[0], sender[1], sender[2], "", "C", "", _stamp(mod_offset), conf]
    fields += ["5", "B000001", "sample", "", "C"]
    return fields


def _book(state):
    """The server's messages (fields, change number) and its counter, made on first use."""
    book = state.values.get(BOOK_KEY)
    if book is None:
        book = {"counter": 0, "later_polls": 0, "messages": []}
        for fields in (
            # Unconfirmed kind 1008 with a confirm button: the inbox takes it from a live poll.
            _message("M0001", "2", "1008", "배차 확인 요청", "새 주문을 확인해주세요.", [("1", "확인")]),
            # Kind 1009 that links to an order of the first sample store: in the inbox from the start.
            _message("M0002", "2", "1009", "주문 확인", "주문을 확인해주세요.\n고객 요청사항이 있습니다.",
                     [("2", "주문보기")], ("1", devlib.korea_now().strftime("%y%m%d") + "00000001"), "1001", ("3", "S000001", "store1")),
            # Kind 4001 that links to the sample platform notice.
            _message("M0003", "2", "4001", "공지 확인", "새 공지가 등록되었습니다.", [("2", "공지보기")],
                     ("2", "900001")),
        ):
            book["counter"] += 1
            book["messages"].append([fields, book["counter"]])
        state.values[BOOK_KEY] = book
    return book


def poll(req):
    stamp = req.field(7)
    with req.state.lock:
        book = _book(req.state)
        if stamp:
            book["later_polls"] += 1
            if book["later_polls"] == 1:
                book["counter"] += 1
                alert = _message("M0005", "1", "1001", "공지", "오늘 18시부터 비 할증이 적용됩니다.",
                                 sender=("9", "SYS0001", "system"))
                book["messages"].append([alert, book["counter"]])
                # A kind beginning with "3" whose answer button the inbox presses by itself.
                book["counter"] += 1
                question = _message("M0004", "3", "3001", "배송 문의", "배송 예정 시간을 알려주세요.", [("4", "답변")],
                                    sender=("W", "W00001", "rider1"))
                book["messages"].append([question, book["counter"]])
                book["counter"] += 1
                renewed = book["messages"][0]
                renewed[0] = list(renewed[0])
                renewed[0][24] = _stamp(1)
                renewed[1] = book["counter"]
        try:
            since = int(stamp) if stamp else 0
        except ValueError:
            since = 0
        rows = [devlib.field_text(fields) for fields, seq in book["messages"] if seq > since]
        counter = str(book["counter"])
    return devlib.pages(rows, req.pagecount, val=counter)


def push(state, view, kind, title, content):
    """A message the next poll brings (GET /message on the discovery port): an alert (view 1), an inbox
    message (view 2), or the server's end of the program (kind 7001 or 7002)."""
    with state.lock:
        book = _book(state)
        book["counter"] += 1
        no = "M9%03d" % book["counter"]
        book["messages"].append([_message(no, view, kind, title, content), book["counter"]])
    devlib.log("message %s kind %s view %s pushed for the next poll" % (no, kind, view))
    return no


def answer(req):
    devlib.log("message answer to %s: %r" % (req.field(0), req.field(5)))
    return devlib.ok()


def send(req):
    devlib.log("message to %s/%s: %r" % (req.field(16), req.field(17), req.field(3)))
    return devlib.ok()


# ---- notices ------------------------------------------------------------------------------------------

ALERT_NOTICES = [
    ["플랫폼공지", "시스템 점검 안내", "오늘 밤 2시부터 30분간 점검합니다.", "9", "SYS0001", "코르빅", "20240301090000",
     "900001"],
]
# Pinned notices (OUT_ROW2): the board's ticker turns their titles, and a click on one opens the notice
# viewer on it.
TICKER_NOTICES = [
    ["플랫폼공지", "신규 기능 안내", "메세지함이 추가되었습니다.\n주문 메뉴의 \"직접입력\"으로 메세지를 보낼 수 있습니다.", "9",
     "SYS0001", "코르빅", "20240301090000", "900002"],
    ["제휴사공지", "제휴사 프로모션", "이번 주 배달비 할인", "7", "H0001", "코르빅 샘플본사", "20240302090000", "900003"],
    ["배송그룹공지", "우천 시 안전운행", "빗길 안전에 유의하세요.", "6", "1001", "샘플지사배송", "20240303090000",
     "900004"],
]


def notices(req):
    alerts = [devlib.field_text(n) for n in ALERT_NOTICES]
    tickers = [devlib.field_text(n) for n in TICKER_NOTICES]
    return devlib.ok(rows=alerts, rows2=tickers)


def one_notice(req):
    seq = req.field(1)
    for n in ALERT_NOTICES:
        if n[7] == seq:
            return devlib.ok(rows=[devlib.field_text(n + ["1"])], rows2=[])
    for n in TICKER_NOTICES:
        if n[7] == seq:
            return devlib.ok(rows=[], rows2=[devlib.field_text(n + ["1"])])
    return devlib.ok(rows=[], rows2=[])


def register(registry):
    registry.add("MG00_01_V01", poll)
    registry.add("MG00_02_V01", answer)
    registry.add("MG00_03_V01", send)
    registry.add("CS00_11_V01", notices)
    registry.add("CS00_13_V04", one_notice)
    registry.add_get("/message", lambda state, args: push(
        state, args.get("view", "2"), args.get("kind", "1001"), args.get("title", "공지"),
        args.get("content", "서버에서 보낸 메세지입니다.")))
