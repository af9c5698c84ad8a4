// The sample server's stand-in for the operator's map pages: a plain canvas
// with a grid, no outside script or map service, so that it works offline.
// Coordinates are projected around the centre at a fixed scale.
"use strict";
var SCALE = 20000;            // pixels per degree of latitude
var centre = {lat: 37.5665, lng: 126.9780};
var canvas = document.getElementById("map");
var ctx = canvas.getContext("2d");
var shown = [];               // polygons drawn by the program: [[{lat,lng}...]...]

function fit() {
    canvas.width = window.innerWidth;
    canvas.height = window.innerHeight;
    redraw();
}

function toScreen(lat, lng) {
    var k = Math.cos(centre.lat * Math.PI / 180);
    return {x: Math.round(canvas.width / 2 + (lng - centre.lng) * SCALE * k),
            y: Math.round(canvas.height / 2 - (lat - centre.lat) * SCALE)};
}

function toMap(x, y) {
    var k = Math.cos(centre.lat * Math.PI / 180);
    return {lat: centre.lat - (y - canvas.height / 2) / SCALE,
            lng: centre.lng + (x - canvas.width / 2) / (SCALE * k)};
}

// "lat,lng,lat,lng|lat,lng,..." to polygons.
function parsePolygons(text) {
    var out = [];
    String(text).split("|").forEach(function (part) {
        var v = part.split(",").map(Number), pts = [];
        for (var i = 0; i + 1 < v.length; i += 2)
            if (isFinite(v[i]) && isFinite(v[i + 1])) pts.push({lat: v[i], lng: v[i + 1]});
        if (pts.length) out.push(pts);
    });
    return out;
}

function drawPolygon(pts, stroke, fill, close) {
    if (!pts.length) return;
    ctx.beginPath();
    pts.forEach(function (p, i) {
        var s = toScreen(p.lat, p.lng);
        if (i === 0) ctx.moveTo(s.x, s.y); else ctx.lineTo(s.x, s.y);
    });
    if (close) ctx.closePath();
    ctx.strokeStyle = stroke;
    ctx.lineWidth = 2;
    if (fill && close) { ctx.fillStyle = fill; ctx.fill(); }
    ctx.stroke();
    pts.forEach(function (p) {
        var s = toScreen(p.lat, p.lng);
        ctx.fillStyle = stroke;
        ctx.fillRect(s.x - 3, s.y - 3, 6, 6);
    });
}

function redraw() {
    ctx.fillStyle = "#f4f1ea";
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.strokeStyle = "#ddd6c8";
    ctx.lineWidth = 1;
    for (var x = (canvas.width / 2) % 50; x < canvas.width; x += 50) {
        ctx.beginPath(); ctx.moveTo(x, 0); ctx.lineTo(x, canvas.height); ctx.stroke();
    }
    for (var y = (canvas.height / 2) % 50; y < canvas.height; y += 50) {
        ctx.beginPath(); ctx.moveTo(0, y); ctx.lineTo(canvas.width, y); ctx.stroke();
    }
    var palette = ["#1f6fb2", "#c0392b", "#27ae60", "#8e44ad", "#d35400"];
    shown.forEach(function (pts, i) {
        drawPolygon(pts, palette[i % palette.length], "rgba(31,111,178,0.15)", true);
    });
    var c = toScreen(centre.lat, centre.lng);
    ctx.fillStyle = "#c0392b";
    ctx.beginPath(); ctx.arc(c.x, c.y, 6, 0, 2 * Math.PI); ctx.fill();
    if (window.afterRedraw) window.afterRedraw();
}

// ---- functions the program calls ----
function setMapCenter(lat, lng, option) {
    var la = Number(lat), ln = Number(lng);
    if (String(lat) !== "" && String(lng) !== "" && isFinite(la) && isFinite(ln))
        centre = {lat: la, lng: ln};
    redraw();
}

function addDrawPolygon(text) {
    shown = parsePolygons(text);
    redraw();
}

window.addEventListener("resize", fit);
fit();
