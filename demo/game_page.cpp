/*
 * Builds a self-contained canvas game. GamePage writes the elements first and the script last, so
 * the script finds them by id as it runs; the ids must match in both. The script takes its seed
 * from data-server, and show() writes score and state back to the body attributes. Each animation
 * frame moves the hero by the held keys, unless paused, and redraws the field. move() also keeps
 * the hero inside the field and lets collect() replace the gems he touches.
 */
#include "demo/game_page.h"

#include "demo/html_page.h"
#include "demo/text_encoding.h"

namespace demo {
namespace {

// Added after the theme, so min-height:0 here overrides the theme's 100%. The script's TOP of 44
// clears the 40px hud: the hero, radius 14, is kept with his centre at y = 58 or lower down. The
// hud and help ignore the pointer, so clicks there reach the canvas, which takes the focus. The
// [hidden] rule is needed because display:flex on the pause layer would otherwise defeat the
// hidden attribute and show it at once.
constexpr std::string_view kGameCss = R"css(
html,body{width:100%;height:100%;min-height:0;overflow:hidden;background:#0e0905}
#field{display:block;position:fixed;left:0;top:0;width:100%;height:100%;outline:none}
#hud{position:fixed;left:0;right:0;top:0;height:40px;display:flex;gap:28px;align-items:center;padding:0 16px;
font-size:14px;background:linear-gradient(rgba(14,9,5,.9),rgba(14,9,5,0));pointer-events:none}
#hud b{color:#e0b860}
#help{position:fixed;left:0;right:0;bottom:8px;text-align:center;font-size:12px;color:#8a7656;pointer-events:none}
#pause{position:fixed;left:0;top:0;width:100%;height:100%;display:flex;align-items:center;justify-content:center;
text-align:center;background:rgba(0,0,0,.6)}
#pause[hidden]{display:none}
)css";

// Plain script: no libraries, nothing fetched. Positions are in CSS pixels; the canvas
// backing store follows the device pixel ratio so the field stays sharp.
constexpr std::string_view kGameScript = R"js(
(function () {
  'use strict';
  var body = document.body;
  var canvas = document.getElementById('field');
  var ctx = canvas.getContext('2d');
  var scoreEl = document.getElementById('score');
  var pauseEl = document.getElementById('pause');
  var HERO = 14, GEM = 9, GEMS = 6, SPEED = 240, STEP = 12, TOP = 44, TILE = 48;
  var seed = parseInt(body.dataset.server, 10) || 1;
  var width = 0, height = 0, last = 0;
  var hero = {x: 0, y: 0, fx: 1};
  var gems = [];
  var held = {};
  var paused = false, score = 0;

  function random() {
    seed = (seed + 0x6D2B79F5) | 0;
    var t = seed;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  }
  function clamp(v, lo, hi) { return Math.max(lo, Math.min(hi, v)); }
  function direction(e) {
    switch (e.key) {
      case 'ArrowLeft': return [-1, 0];
      case 'ArrowRight': return [1, 0];
      case 'ArrowUp': return [0, -1];
      case 'ArrowDown': return [0, 1];
    }
    switch (e.code) {
      case 'KeyA': return [-1, 0];
      case 'KeyD': return [1, 0];
      case 'KeyW': return [0, -1];
      case 'KeyS': return [0, 1];
    }
    return null;
  }
  function show() {
    scoreEl.textContent = String(score);
    body.dataset.score = String(score);
    body.dataset.state = paused ? 'paused' : 'running';
    pauseEl.hidden = !paused;
  }
  function keepInside(p, r) {
    p.x = clamp(p.x, r, Math.max(r, width - r));
    p.y = clamp(p.y, TOP + r, Math.max(TOP + r, height - r));
  }
  function newGem() {
    var g = {x: 0, y: 0, phase: random() * 6.28, hue: Math.floor(random() * 3)};
    for (var i = 0; i < 12; i++) {
      g.x = GEM + 8 + random() * Math.max(1, width - 2 * (GEM + 8));
      g.y = TOP + GEM + 8 + random() * Math.max(1, height - TOP - 2 * (GEM + 8));
      if (Math.hypot(g.x - hero.x, g.y - hero.y) > 4 * HERO) break;
    }
    return g;
  }
  function collect() {
    for (var i = 0; i < gems.length; i++) {
      if (Math.hypot(gems[i].x - hero.x, gems[i].y - hero.y) < HERO + GEM) {
        score++;
        gems[i] = newGem();
      }
    }
    show();
  }
  function move(dx, dy, distance) {
    if (dx) hero.fx = dx;
    hero.x += dx * distance;
    hero.y += dy * distance;
    keepInside(hero, HERO);
    collect();
  }
  function resize() {
    var ratio = window.devicePixelRatio || 1;
    width = window.innerWidth;
    height = window.innerHeight;
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    keepInside(hero, HERO);
    gems.forEach(function (g) { keepInside(g, GEM); });
  }
  function drawField(t) {
    ctx.fillStyle = '#140a06';
    ctx.fillRect(0, 0, width, height);
    ctx.strokeStyle = 'rgba(107,74,31,0.22)';
    ctx.lineWidth = 1;
    for (var y = 0; y < height; y += TILE) {
      var shift = (y / TILE) % 2 ? TILE / 2 : 0;
      for (var x = -shift; x < width; x += TILE) ctx.strokeRect(x + 0.5, y + 0.5, TILE, TILE);
    }
    var glow = ctx.createRadialGradient(width / 2, height / 2, 0, width / 2, height / 2,
                                        Math.max(width, height) * 0.7);
    glow.addColorStop(0, 'rgba(139,26,26,' + (0.10 + 0.04 * Math.sin(t / 900)) + ')');
    glow.addColorStop(1, 'rgba(0,0,0,0.75)');
    ctx.fillStyle = glow;
    ctx.fillRect(0, 0, width, height);
  }
  function drawGem(g, t) {
    var colours = ['#ff4d6d', '#b46cff', '#4de0ff'];
    var r = GEM * (1 + 0.12 * Math.sin(t / 250 + g.phase));
    ctx.save();
    ctx.shadowColor = colours[g.hue];
    ctx.shadowBlur = 14;
    ctx.fillStyle = colours[g.hue];
    ctx.beginPath();
    ctx.moveTo(g.x, g.y - r);
    ctx.lineTo(g.x + r * 0.75, g.y);
    ctx.lineTo(g.x, g.y + r);
    ctx.lineTo(g.x - r * 0.75, g.y);
    ctx.closePath();
    ctx.fill();
    ctx.restore();
  }
  function drawHero() {
    ctx.save();
    ctx.translate(hero.x, hero.y);
    ctx.fillStyle = '#6b1010';
    ctx.beginPath();
    ctx.moveTo(-hero.fx * 4, -HERO * 0.6);
    ctx.lineTo(-hero.fx * HERO * 1.5, HERO * 1.1);
    ctx.lineTo(hero.fx * 4, HERO * 0.6);
    ctx.closePath();
    ctx.fill();
    ctx.shadowColor = '#e0b860';
    ctx.shadowBlur = 12;
    ctx.fillStyle = '#c9a45c';
    ctx.beginPath();
    ctx.arc(0, 0, HERO, 0, Math.PI * 2);
    ctx.fill();
    ctx.shadowBlur = 0;
    ctx.fillStyle = '#1a0c07';
    ctx.fillRect(hero.fx * 3 - 4, -4, 8, 3);
    ctx.restore();
  }
  function frame(t) {
    var dt = last ? Math.min(0.05, (t - last) / 1000) : 0;
    last = t;
    if (!paused) {
      var dx = 0, dy = 0;
      Object.keys(held).forEach(function (k) { dx += held[k][0]; dy += held[k][1]; });
      var length = Math.hypot(dx, dy);
      if (length > 0) move(dx / length, dy / length, SPEED * dt);
    }
    drawField(t);
    gems.forEach(function (g) { drawGem(g, t); });
    drawHero();
    window.requestAnimationFrame(frame);
  }

  window.addEventListener('keydown', function (e) {
    if (e.key === 'Enter') { paused = true; held = {}; show(); e.preventDefault(); return; }
    if (e.key === 'Escape') { paused = false; show(); e.preventDefault(); return; }
    var d = direction(e);
    if (!d) return;
    e.preventDefault();
    var id = e.code || e.key;
    if (held[id] || paused) return;
    held[id] = d;
    move(d[0], d[1], STEP);
  });
  window.addEventListener('keyup', function (e) { delete held[e.code || e.key]; });
  window.addEventListener('blur', function () { held = {}; });
  window.addEventListener('resize', resize);
  canvas.addEventListener('mousedown', function () { canvas.focus(); });

  resize();
  hero.x = width / 2;
  hero.y = (height + TOP) / 2;
  for (var i = 0; i < GEMS; i++) gems.push(newGem());
  show();
  canvas.focus();
  window.requestAnimationFrame(frame);
})();
)js";

}  // namespace

// The server number seeds the script's generator, and each random() call advances it, so the order
// of draws decides the field: a gem draws phase, hue, then x and y for each try. Adding a draw
// moves later gems. newGem tries up to 12 places for one more than 56 pixels (4 times HERO) from
// the hero and keeps the last if none fits. A gem is collected when the centres are less than 14 +
// 9 = 23 pixels apart.
std::string GamePage(int server, std::string_view user) {
  const std::string number = std::to_string(server);
  std::string body = "<canvas id=\"field\" tabindex=\"0\" aria-label=\"游戏画面\"></canvas>\n";
  // The user name is free text and is escaped; the number comes from an int and needs no escaping.
  body += "<div id=\"hud\"><span>勇者 <b id=\"player\">" + HtmlEscape(user) + "</b></span>";
  body += "<span>服务器 <b id=\"server\">" + number + "</b></span>";
  body += "<span>宝石 <b id=\"score\">0</b></span></div>\n";
  body += "<div id=\"help\">方向键 / WASD 移动 · Enter 暂停 · Esc 继续</div>\n";
  body += "<div id=\"pause\" hidden><div><h2>已暂停</h2><p>按 Esc 继续</p></div></div>\n";
  body += "<script>";
  // The script goes in raw, since HTML escapes are not decoded inside a script element; it must
  // not contain a closing script tag. Directions are normalised, so left and up together still
  // move at 240 pixels a second, and a frame counts at most 0.05 seconds, or 12 pixels, after a
  // long gap. Loss of focus clears the held keys, because their keyup may go to another window and
  // the hero would run on.
  body += kGameScript;
  body += "</script>";
  // The leading space parts the attributes from the tag name. Server 3 gives data-server="3"; the
  // starting state and score match the script's own, which show() writes again as it starts.
  return HtmlPage("Vornhal - 服务器 " + number, body, kGameCss,
                  " data-server=\"" + number + "\" data-state=\"running\" data-score=\"0\"");
}

}  // namespace demo
