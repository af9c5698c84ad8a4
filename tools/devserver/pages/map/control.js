// The sample server's stand-in for the operator's rider-control map: the
// posted map document (mapDocument) drawn on map_canvas.js's plain canvas,
// the page functions the program calls to change the drawing, and the
// answers a click raises as alerts: "x|W…" for a rider, "R|n" for an order
// (assign), "L|n" for an order clicked with the right button (tick).
"use strict";
var markers = {};   // key -> {lng, lat, type, info, infoYn, hidden}
var lines = {};     // key -> {points: [{lng, lat}], color, hidden}
var SEP = "\u2502";

function num(v) { var n = Number(v); return String(v) !== "" && isFinite(n) ? n : null; }

function setMarker(lng, lat, type, info, key, infoYn) {
    markers[key] = {lng: lng, lat: lat, type: type, info: info, infoYn: infoYn, hidden: false};
}

function setLine(key, points, color) {
    lines[key] = {points: points, color: color, hidden: false};
}

// The document: centre, markers and route lines.
(function load(doc) {
    if (!doc) return;
    var loc = doc.locations || {};
    if (num(loc.lat_y) !== null && num(loc.lng_x) !== null)
        centre = {lat: num(loc.lat_y), lng: num(loc.lng_x)};
    (doc.mrkType1 || []).forEach(function (m) {
        setMarker(m.lng_x, m.lat_y, m.pin_type, m.pin_info, m.pin_index, m.info_yn);
    });
    (doc.mrkType2 || []).forEach(function (l) {
        setLine(l.line_index, (l.polyLine || []).map(function (p) { return {lng: p.lng_x, lat: p.lat_y}; }),
                l.line_color);
    });
})(mapDocument);

function style(type) {
    type = String(type);
    if (type.indexOf("WK_01") === 0) return {color: "#27ae60", shape: "circle"};
    if (type.indexOf("WK_02") === 0) return {color: "#1f6fb2", shape: "circle"};
    if (type.indexOf("ST") === 0) return {color: type.indexOf("ST_02") === 0 ? "#8e44ad" : "#c0392b", shape: "square"};
    if (type.indexOf("START/") === 0) return {color: "#d35400", shape: "diamond"};
    if (type.indexOf("READY/") === 0) return {color: "#7f8c8d", shape: "diamond"};
    return {color: "#e67e22", shape: "diamond"};
}

window.afterRedraw = function () {
    Object.keys(lines).forEach(function (key) {
        var l = lines[key], pts = [];
        if (l.hidden) return;
        l.points.forEach(function (p) {
            if (num(p.lat) !== null && num(p.lng) !== null) pts.push(toScreen(num(p.lat), num(p.lng)));
        });
        if (pts.length < 2) return;
        ctx.beginPath();
        pts.forEach(function (s, i) { if (i === 0) ctx.moveTo(s.x, s.y); else ctx.lineTo(s.x, s.y); });
        ctx.strokeStyle = /^#[0-9a-fA-F]{6}$/.test(l.color) ? l.color : "#555";
        ctx.lineWidth = 3;
        ctx.stroke();
    });
    Object.keys(markers).forEach(function (key) {
        var m = markers[key];
        if (m.hidden || num(m.lat) === null || num(m.lng) === null) return;
        var s = toScreen(num(m.lat), num(m.lng)), st = style(m.type);
        ctx.fillStyle = st.color;
        ctx.beginPath();
        if (st.shape === "circle") ctx.arc(s.x, s.y, 8, 0, 2 * Math.PI);
        else if (st.shape === "square") ctx.rect(s.x - 7, s.y - 7, 14, 14);
        else { ctx.moveTo(s.x, s.y - 9); ctx.lineTo(s.x + 9, s.y); ctx.lineTo(s.x, s.y + 9); ctx.lineTo(s.x - 9, s.y); }
        ctx.fill();
        ctx.font = "12px sans-serif";
        ctx.fillStyle = "#222";
        ctx.fillText(m.infoYn === "Y" ? String(m.info) : String(key), s.x + 11, s.y + 4);
    });
};

// The marker under a point of the canvas, nearest first; null when none.
function markerAt(x, y) {
    var best = null, bestD = 12 * 12;
    Object.keys(markers).forEach(function (key) {
        var m = markers[key];
        if (m.hidden || num(m.lat) === null || num(m.lng) === null) return;
        var s = toScreen(num(m.lat), num(m.lng)), d = (s.x - x) * (s.x - x) + (s.y - y) * (s.y - y);
        if (d <= bestD) { best = key; bestD = d; }
    });
    return best;
}

function answer(event, tick) {
    var r = canvas.getBoundingClientRect(), key = markerAt(event.clientX - r.left, event.clientY - r.top);
    if (key === null) return;
    if (key.charAt(0) === "W") alert("x|" + key);
    else if (/^[0-9]+$/.test(key)) alert((tick ? "L|" : "R|") + key);
}
canvas.addEventListener("click", function (e) { answer(e, false); });
canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); answer(e, true); });

// ---- functions the program calls ----
// A feed's changes come as one script of many calls: the canvas is drawn once after them.
var redrawPending = false;
function redrawSoon() {
    if (redrawPending) return;
    redrawPending = true;
    setTimeout(function () { redrawPending = false; redraw(); }, 0);
}
function addmapMarkers_V02(lng, lat, type, info, key, infoYn) { setMarker(lng, lat, type, info, key, infoYn); redrawSoon(); }
function showmoveMarkers_V02(key, lng, lat, infoYn) {
    var m = markers[key];
    if (!m) return;
    m.lng = lng; m.lat = lat; m.infoYn = infoYn; m.hidden = false;
    redrawSoon();
}
function moveMarkers_v02(key, lng, lat, info) {
    var m = markers[key];
    if (!m) return;
    m.lng = lng; m.lat = lat; m.info = info;
    redrawSoon();
}
function changeImgMarkers_v02(key, type, info) {
    var m = markers[key];
    if (!m) return;
    m.type = type;
    if (info !== "") m.info = info;
    redrawSoon();
}
function hideMarkers(key) { if (markers[key]) { markers[key].hidden = true; redrawSoon(); } }
function showMarkers_V02(key, infoYn) {
    var m = markers[key];
    if (!m) return;
    m.hidden = false; m.infoYn = infoYn;
    redrawSoon();
}
function closeOverlay(key) { if (markers[key]) { markers[key].infoYn = "N"; redrawSoon(); } }
function parsePoints(text) {
    return String(text).split(SEP).map(function (p) { var v = p.split(","); return {lng: v[0], lat: v[1]}; });
}
function addPolyLine(key, points, color) { setLine(key, parsePoints(points), color); redrawSoon(); }
function customPolyLine(key, points, color) { setLine(key, parsePoints(points), color); redrawSoon(); }
function hidePolyLine(key) { if (lines[key]) { lines[key].hidden = true; redrawSoon(); } }
function moveMap(lng, lat, level) {
    if (num(lat) !== null && num(lng) !== null) centre = {lat: num(lat), lng: num(lng)};
    redrawSoon();
}

redraw();
