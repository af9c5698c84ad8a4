"""The operator's keyword address service on the sample server's HTTP listener: /gis/xy takes the
program's form post ("addrType" "A" address search or "K" place search, "addr", and around a store
"rx", "ry", "radius", "page", "pagesize") and answers a JSON object wrapped in one leading and one
trailing character, as the real service does. The answers come from a small table of addresses and
places around the sample stores in Seoul's Jung-gu; nothing is looked up outside."""
import json
import urllib.parse

import devlib

PATH = "/gis/xy"


def _addr(sido, gu, dong, h_dong, jibun_no, road, bld_no, building, x, y):
    main, _, sub = jibun_no.partition("-")
    bmain, _, bsub = bld_no.partition("-")
    road_name = road.split(" ")[0]
    return {
        "SIDO": sido, "SIGUNGU": gu, "DONG": dong, "H_DONG": h_dong,
        "JIBUN_ADDR": "%s %s %s %s" % (sido, gu, dong, jibun_no),
        "ROAD_ADDR": "%s %s %s" % (sido, gu, road),
        "ROAD_NAME": road_name, "BUILDING_NAME": building,
        "MAIN_ADDERSS_NO": main, "SUB_ADDERSS_NO": sub,
        "MAIN_BUILDING_NO": bmain, "SUB_BUILDING_NO": bsub,
        "LOCATION_X": x, "LOCATION_Y": y,
    }


# Addresses the address search ("A") finds, and the lookups of places resolve to.
ADDRESSES = [
    _addr("서울", "중구", "명동2가", "명동", "1-1", "명동길 74", "74", "명동성당", "126.9870", "37.5633"),
    _addr("서울", "중구", "명동1가", "명동", "59-1", "명동길 14", "14", "", "126.9832", "37.5637"),
    _addr("서울", "중구", "명동2가", "명동", "25", "명동10길 29", "29", "", "126.9853", "37.5625"),
    _addr("서울", "중구", "충무로1가", "명동", "24-0", "명동8길 27", "27", "", "126.9829", "37.5614"),
    _addr("서울", "중구", "태평로1가", "소공동", "31", "세종대로 110", "110", "서울특별시청", "126.9780", "37.5665"),
    _addr("서울", "중구", "을지로1가", "소공동", "180", "을지로 100", "100", "", "126.9895", "37.5651"),
    # About 9 km from the first sample store: dropped within 5 km, listed within 10.
    _addr("서울", "강남구", "역삼동", "역삼1동", "737", "테헤란로 152", "152", "강남파이낸스센터", "127.0364", "37.5000"),
]


def _place(name, jibun, road, x, y):
    return {"SIDO": "", "SIGUNGU": "", "DONG": "", "H_DONG": "", "JIBUN_ADDR": jibun, "ROAD_ADDR": road,
            "ROAD_NAME": "", "BUILDING_NAME": name, "MAIN_ADDERSS_NO": "", "SUB_ADDERSS_NO": "",
            "MAIN_BUILDING_NO": "", "SUB_BUILDING_NO": "", "LOCATION_X": x, "LOCATION_Y": y}


# Places the keyword search ("K") finds; each is resolved by a lookup of its address.
PLACES = [
    _place("명동성당", "서울 중구 명동2가 1-1", "서울 중구 명동길 74", "126.9870", "37.5633"),
    # Its parcel-number address is unknown to the address search: the lookup is refused and the
    # program asks again with the road-name address.
    _place("명동교자 본점", "서울 중구 명동2가 25-2", "서울 중구 명동10길 29", "126.9853", "37.5625"),
    _place("서울시청 시민청", "서울 중구 태평로1가 31", "서울 중구 세종대로 110", "126.9780", "37.5665"),
    _place("강남역 광장", "", "서울 강남구 테헤란로 152", "127.0364", "37.5000"),
]

# Words the service refuses ("RETURN_CODE" "0").
REFUSED = ("없는주소",)


def _text_of(row):
    return " ".join((row["JIBUN_ADDR"], row["ROAD_ADDR"], row["BUILDING_NAME"]))


def _rows(kind, words):
    table = ADDRESSES if kind == "address" else PLACES
    found = []
    for row in table:
        text = _text_of(row)
        if all(w in text for w in words):
            found.append(dict(row, SCH_TYPE=kind))
    return found


def answer(form):
    """The service's reply object for the posted fields."""
    kind = form.get("addrType", [""])[0]
    addr = form.get("addr", [""])[0].strip()
    words = [w for w in addr.split(" ") if w]
    if not words or any(r in addr for r in REFUSED) or kind not in ("A", "K"):
        return {"RETURN_CODE": "0", "RETURN_MESSAGE": "검색 결과가 없습니다", "RETURN_VALUE": addr, "OUT_ROW1": []}
    if "rx" not in form:
        # A lookup that resolves a place: the address whose parcel-number or road-name address it is.
        rows = [dict(r, SCH_TYPE="address") for r in ADDRESSES if addr in (r["JIBUN_ADDR"], r["ROAD_ADDR"])]
        if not rows:
            return {"RETURN_CODE": "0", "RETURN_MESSAGE": "주소를 찾을 수 없습니다", "RETURN_VALUE": addr,
                    "OUT_ROW1": []}
        return {"RETURN_CODE": "1", "RETURN_MESSAGE": "", "RETURN_VALUE": "", "OUT_ROW1": rows[:1]}
    size = int(form.get("pagesize", ["15"])[0] or 15)
    rows = _rows("address" if kind == "A" else "keyword", words)[:size]
    return {"RETURN_CODE": "1", "RETURN_MESSAGE": "", "RETURN_VALUE": str(len(rows)), "OUT_ROW1": rows}


def handle_post(handler, path):
    """True when the path was the address service."""
    if path != PATH:
        return False
    form = urllib.parse.parse_qs(devlib.http_body(handler).decode("ascii", "replace"), keep_blank_values=True)
    reply = answer(form)
    devlib.log("address search %s %r: %d rows" % (form.get("addrType", [""])[0], form.get("addr", [""])[0],
                                                  len(reply["OUT_ROW1"])))
    body = "(" + json.dumps(reply, ensure_ascii=False) + ")"
    devlib.http_reply(handler, 200, body.encode("utf-8"), "text/plain; charset=utf-8")
    return True
