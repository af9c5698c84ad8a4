"""Customers of the intake window: lookup by telephone (CS01_03_V02), used addresses (CS01_29_V02),
customer save (CS01_04_V01) and the delivery fee (CS01_09_V03)."""
import math

import devlib

# The sample member rings the first sample store's line (tools/devserver/devserver.py --ring
# 01098765432 0211110001); 01055550000 is a non-member; any other number is unknown.
MEMBER_TEL = "01098765432"
GUEST_TEL = "01055550000"

# C_0 number, C_1 gender, C_2 age band, C_3 name, C_4 member, C_5 app authentication, C_6 pay balance,
# C_7 own customer, C_8 memo, C_9 app orders, C_10 uses, C_11, C_12, C_13 app text allowed, C_14 first order.
CUSTOMERS = {
    MEMBER_TEL: ["1001", "F", "3", "김샘플", "Y", "2026-03-02 10:15:00", "12500", "1", "문 앞에 두세요",
                 "4", "17", "", "", "N", "2025-11-20 19:40:00"],
    GUEST_TEL: ["1002", "0", "0", "", "N", "", "0", "2", "", "0", "1", "", "", "Y", ""],
}

# Past orders of the member: C_0 time, C_1 state, C_3 parcel address, C_4 amount, C_5 rider, C_6 rider tel,
# C_7 address 3, C_8 typed address, C_9 latitude, C_10 longitude, C_11 order path, C_12 road address, C_13 number.
PAST_ORDERS = [
    ["2026-12-01 18:30:00", "4001", "", "서울특별시 중구 태평로1가 31", "21000", "김배송", "01030000001",
     "주소3", "태평로1가 31 502호", "37.5663", "126.9779", "01", "서울특별시 중구 세종대로 110", "202612010001"],
]
# Past goods: C_0 goods number, C_1 option-1 code, C_2 option-2 code, C_3 count, C_4, C_5 option-3/4 codes.
PAST_GOODS = [["1001", "1", "0", "3", "0", "0"], ["1002", "0", "0", "1", "0", "0"]]

# Used addresses, newest first; the first two share their coordinates (shown once).
# C_1 address 3, C_2 parcel, C_3 typed, C_4 latitude, C_5 longitude, C_6 road, C_7 area 1, C_8 area 2,
# C_9..C_13 address parts 8 to 12 (C_11 the address name).
ADDRESSES = [
    ["", "주소3", "서울특별시 중구 태평로1가 31", "태평로1가 31 502호", "37.5663", "126.9779",
     "서울특별시 중구 세종대로 110", "서울특별시", "중구", "", "", "", "", ""],
    ["", "주소3", "서울특별시 중구 태평로1가 31", "태평로1가 31 502호", "37.5663", "126.9779",
     "서울특별시 중구 세종대로 110", "서울특별시", "중구", "", "", "", "", ""],
    ["", "주소3", "서울특별시 중구 명동2가 1", "명동2가 1 3층 샘플빌딩", "37.5636", "126.9834",
     "서울특별시 중구 명동길 1", "서울특별시", "중구", "", "", "샘플빌딩", "", ""],
    ["", "주소3", "서울특별시 종로구 세종로 1", "세종로 1 1층", "37.5759", "126.9768",
     "서울특별시 종로구 사직로 161", "서울특별시", "종로구", "", "", "", "", ""],
]
SURCHARGED_GROUP = "1002"


def lookup(req):
    tel = req.field(1)
    if tel not in CUSTOMERS:
        return devlib.ok(rows=[], rows2=[], rows3=[])
    member = tel == MEMBER_TEL
    return devlib.ok(rows=[devlib.columns(CUSTOMERS[tel])],
                     rows2=[devlib.columns(r) for r in PAST_ORDERS] if member else [],
                     rows3=[devlib.columns(r) for r in PAST_GOODS] if member else [])


def addresses(req):
    rows = ADDRESSES if req.field(1) == CUSTOMERS[MEMBER_TEL][0] else []
    return devlib.pages([devlib.columns(r) for r in rows], req.pagecount)


def save(req):
    if not req.field(1):
        return devlib.fail("0", "전화번호가 없습니다.")
    return devlib.ok()


def delivery_fee(req):
    group = req.field(1)
    metres = devlib.metres(req.field(2), req.field(3), req.field(4), req.field(5))
    count = int(req.field(6) or "1")
    base = 3000
    per_km = 500 * max(0, math.ceil((metres - 1000) / 1000))
    fee = (base + per_km) * count
    surcharge = 500 if group == SURCHARGED_GROUP else 0
    text = "기본 %d원 + 거리 %dm (%d원) x %d건" % (base, metres, per_km, count)
    if surcharge:
        text += " + 할증 %d원" % surcharge
    return devlib.ok(val=text, rows=[devlib.columns([fee + surcharge, 1000, surcharge])])


def register(registry):
    registry.add("CS01_03_V02", lookup)
    registry.add("CS01_29_V02", addresses)
    registry.add("CS01_04_V01", save)
    registry.add("CS01_09_V03", delivery_fee)
