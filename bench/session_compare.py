#!/usr/bin/python3
"""The game session in the launcher side by side with the engine's floor.

The contestants of the start-up comparison (bench/startup_compare.py) open the same loopback
login page, which hands over at once to a game page: this launcher (`vornhal --login-page URL`,
the game in its game window), the bare WebKitGTK window (bench/bare_webkit_window.c, which
takes the game window's size at the hand-over) and, when it is installed, `chromium --app=URL`
at the game window's size. The game page fills its window with a canvas drawn at the device's
resolution, animated every frame, and holds a text box with the keyboard focus.

Measured per start, in this order:
  frames per second    frames the page drew during MEASURE_S seconds, after WARM_S seconds
  frames shown         meanwhile, how often the page's frame marker (a square whose grey
                       changes with every frame drawn) changes on the screen, read pixel by
                       pixel from the X server as fast as it answers
  frame time p95       the 95th percentile of the times between the frames drawn (ms)
  key latency          from the display server to the page's keydown handler, median of a
                       dozen keys (ms); see below
  input method text    "ok" and GTK's own input method's Unicode entry (Ctrl+Shift+U 4e2d
                       space, which gives 中) typed into the text box: the box ends in "ok中"
  sound                a key starts a 440 Hz tone in an <audio> element; the sound server's
                       null sink records it (its loudest sample is reported)
  WebGL                the page can make a WebGL context

Key latency. The script sends each key itself through the X server's test extension (XTEST) on
a connection of its own: it takes its clock before the key press request, waits for the
server's answer to a round trip right behind it (XSync), takes the clock again and counts the
middle of the two as the moment the press entered the display server (the round trip takes
well under a millisecond on a quiet machine). The page takes `performance.timeOrigin +
performance.now()` in its keydown handler (capture phase, before anything else of the page)
and sends it back. The two clocks are put side by side once per start, after the frames are
counted: the page sends its time in 20 requests to the script's server, which notes when each
arrives, and the smallest difference is taken as the offset between the clocks. It includes
that request's transit from the page's script to the server, so a latency can only come out
longer than it was, by that transit (on loopback, about a millisecond). The difference is then
the time from the display server through the program's event handling, the engine's UI
process, its web process and into the page's script. (Each engine derives timeOrigin from the
wall clock on its own and strays from the script's by milliseconds; an offset taken from
round trips, as NTP does, was no better: under load a busy page answers late, and chromium's
keys came out up to 20 ms "before" they were sent.) Keys go out 300 ms apart while the
animation runs, so each meets a page that is drawing as a game does.

The script starts a PulseAudio server with a null sink (tests/kit/kit_audio.py) when the
session has no sound server, and leaves it running for the contestants; an existing server is
used as it is (its default sink is then not listened to: the sound column says so).

  python3 bench/session_compare.py [--runs N] [--build DIR] [--no-chromium]

Without a display the script runs itself under tests/run_display_test (a private Xvfb display,
1920x1080, and D-Bus session). A missing launcher or bare window is built in DIR (build/).
"""

from __future__ import annotations

import ctypes
import json
import math
import statistics
import struct
import subprocess
import sys
import tempfile
import time

from bench_kit import (
    BareWindow, Beacons, Contestant, PageServer, Reply, Request, SOURCE, add_contestant_options,
    bench_options, bench_parser, end_tree, engine_contestants, fresh_home, handover_address,
    paired_ratio, print_table, process_tree, spread_cell, start, wait_quiet)

sys.path.insert(0, str(SOURCE / "tests" / "kit"))
from kit_audio import NullAudioSink, sound_server_running  # noqa: E402

LOAD_TIMEOUT_S = 40.0
WARM_S = 1.0
MEASURE_S = 5.0
KEYS = "abcdefghijkl"
KEY_GAP_S = 0.3
TONE_S = 2.0
# A loudest sample above this is sound (the null sink's monitor is silent otherwise).
SOUND_LEVEL = 500

LOGIN_PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>login</title></head>
<body style="background:#0e0905">
<script>
window.addEventListener('load', function () {
  var link = document.createElement('a');
  link.href = 'HANDOVER';
  document.body.appendChild(link);
  link.click();
});
</script></body></html>
"""

GAME_PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>game</title>
<style>
html, body { margin: 0; height: 100%; overflow: hidden; background: #000 }
canvas { position: fixed; left: 0; top: 0; width: 100vw; height: 100vh }
input { position: fixed; left: 20px; top: 20px; width: 320px; font-size: 20px }
</style></head>
<body><canvas id="scene"></canvas><input id="text" autofocus>
<script>
var run = 'RUN';
function send(what, data) {
  fetch('/beacon/' + what + '?run=' + run, {method: 'POST', body: JSON.stringify(data),
                                            cache: 'no-store'});
}
var canvas = document.getElementById('scene'), scene = canvas.getContext('2d');
var text = document.getElementById('text');
function fit() {
  canvas.width = Math.round(innerWidth * devicePixelRatio);
  canvas.height = Math.round(innerHeight * devicePixelRatio);
}
fit();
window.addEventListener('resize', fit);
// A game's frame: the sky, a scrolling ground and 60 moving sprites over the whole canvas.
var sprites = [];
for (var i = 0; i < 60; i++) {
  sprites.push({x: Math.random(), y: Math.random(), vx: (Math.random() - 0.5) * 0.004,
                vy: (Math.random() - 0.5) * 0.004,
                colour: 'hsl(' + Math.floor(Math.random() * 360) + ',70%,55%)'});
}
var frames = [], recording = false, drawn = 0;
function draw(now) {
  var w = canvas.width, h = canvas.height;
  scene.fillStyle = '#203050';
  scene.fillRect(0, 0, w, h * 0.8);
  scene.fillStyle = '#203010';
  scene.fillRect(0, h * 0.8, w, h * 0.2);
  var step = w / 16, shift = (now / 8) % step;
  scene.fillStyle = '#304018';
  for (var x = -step; x < w + step; x += step) {
    scene.fillRect(x - shift, h * 0.82, step * 0.5, h * 0.04);
  }
  var size = Math.max(8, w / 80);
  for (var i = 0; i < sprites.length; i++) {
    var s = sprites[i];
    s.x = (s.x + s.vx + 1) % 1;
    s.y = (s.y + s.vy + 1) % 1;
    scene.fillStyle = s.colour;
    scene.fillRect(s.x * w, s.y * h, size, size);
  }
  // A marker at the bottom-left corner whose grey changes with every frame: the script counts
  // its changes on the screen.
  drawn += 1;
  var grey = (drawn * 47) % 256, mark = Math.round(60 * devicePixelRatio);
  scene.fillStyle = 'rgb(' + grey + ',' + grey + ',' + grey + ')';
  scene.fillRect(0, h - mark, mark, mark);
  if (recording) frames.push(now);
  requestAnimationFrame(draw);
}
requestAnimationFrame(draw);
// The page's clock read by the script's server: 20 requests carrying the page's time.
async function clock() {
  for (var i = 0; i < 20; i++) {
    var at = performance.timeOrigin + performance.now();
    await fetch('/clock?run=' + run + '&at=' + at, {cache: 'no-store'});
  }
  send('clocked', {});
}
function webgl() {
  try { return !!document.createElement('canvas').getContext('webgl'); } catch (e) { return false; }
}
window.addEventListener('load', function () {
  text.focus();
  send('loaded', {ratio: devicePixelRatio, width: innerWidth, height: innerHeight,
                  webgl: webgl()});
  setTimeout(function () {
    recording = true;
    setTimeout(function () {
      recording = false;
      send('frames', {times: frames, ratio: devicePixelRatio, width: innerWidth});
      clock();
    }, MEASURE_MS);
  }, WARM_MS);
});
document.addEventListener('keydown', function (e) {
  var at = performance.timeOrigin + performance.now();
  send('key', {key: e.key, at: at});
  if (e.key === '1') {
    var tone = new Audio('/tone.wav');
    tone.addEventListener('playing', function () { send('playing', {}); });
    tone.play().catch(function (error) { send('playing', {error: String(error)}); });
  }
}, true);
text.addEventListener('input', function () { send('text', {value: text.value}); });
</script></body></html>
"""


def tone_wav(seconds: float, rate: int = 22050) -> bytes:
    """A 440 Hz sine tone, 16-bit mono PCM in a WAV file."""
    count = int(seconds * rate)
    samples = b"".join(struct.pack("<h", int(12000 * math.sin(2 * math.pi * 440 * n / rate)))
                       for n in range(count))
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(samples), b"WAVE", b"fmt ", 16,
                         1, 1, rate, rate * 2, 2, 16, b"data", len(samples))
    return header + samples


def routes(beacons: Beacons, tone: bytes) -> dict:
    def login(request: Request) -> Reply:
        return Reply(LOGIN_PAGE.replace("HANDOVER", handover_address(request)))

    def game(request: Request) -> Reply:
        return Reply(GAME_PAGE.replace("RUN", request.run)
                     .replace("MEASURE_MS", str(int(MEASURE_S * 1000)))
                     .replace("WARM_MS", str(int(WARM_S * 1000))))

    def clock(request: Request) -> Reply:
        arrived = time.time() * 1000
        beacons.record(request.run, "clock", {"offset": arrived - float(request.query["at"][0])})
        return Reply(status=204)

    def beacon(request: Request) -> Reply:
        try:
            data = json.loads(request.body or b"{}")
        except ValueError:
            data = {}
        beacons.record(request.run, request.path[len("/beacon/"):], data)
        return Reply(status=204)

    table = {"/login": login, "/game": game, "/clock": clock,
             "/tone.wav": lambda request: Reply(tone, "audio/wav")}
    for what in ("loaded", "frames", "clocked", "key", "text", "playing"):
        table[f"/beacon/{what}"] = beacon
    return table


class XDisplay:
    """Key presses through the X server's test extension, and screen pixels, on a connection of
    this script."""

    def __init__(self) -> None:
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                 ctypes.c_ulong]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.c_void_p
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XGetPixel.restype = ctypes.c_ulong
        self.x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open the X display")
        self.root = self.x11.XDefaultRootWindow(self.display)

    def close(self) -> None:
        self.x11.XCloseDisplay(self.display)

    def pixel(self, x: int, y: int) -> int:
        """The screen's pixel value at a point."""
        image = self.x11.XGetImage(self.display, self.root, x, y, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return -1
        value = self.x11.XGetPixel(image, 0, 0)
        self.x11.XDestroyImage(image)
        return value

    def changes_per_second(self, x: int, y: int, seconds: float) -> float:
        """How often the screen's pixel at a point changes, read as fast as the server answers."""
        changes, last = 0, self.pixel(x, y)
        start = time.monotonic()
        while time.monotonic() - start < seconds:
            value = self.pixel(x, y)
            if value != last:
                changes, last = changes + 1, value
        return changes / seconds

    def press(self, name: str) -> float:
        """Presses and releases a key (an X keysym name); returns the wall-clock time at which
        the press entered the server."""
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
        before = time.time()
        self.xtest.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.x11.XSync(self.display, 0)
        after = time.time()
        time.sleep(0.03)
        self.xtest.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x11.XSync(self.display, 0)
        return (before + after) / 2


def xdotool(*args: str) -> str:
    return subprocess.run(["xdotool", *args], capture_output=True, text=True,
                          timeout=20).stdout


def largest_window_of(pids: list[int]) -> tuple[str, dict[str, int]] | None:
    """The largest visible window of these processes and its geometry (X, Y, WIDTH, HEIGHT)."""
    best = None
    for pid in pids:
        for window in xdotool("search", "--onlyvisible", "--pid", str(pid)).split():
            values = {key: int(value) for key, value in
                      (line.split("=", 1) for line in
                       xdotool("getwindowgeometry", "--shell", window).splitlines()
                       if "=" in line) if value.lstrip("-").isdigit()}
            area = values.get("WIDTH", 0) * values.get("HEIGHT", 0)
            if best is None or area > best[1]["WIDTH"] * best[1]["HEIGHT"]:
                best = (window, values)
    return best


def screen_size() -> tuple[int, int]:
    output = xdotool("getdisplaygeometry").split()
    return int(output[0]), int(output[1])


def percentile(values: list[float], fraction: float) -> float:
    ordered = sorted(values)
    index = min(len(ordered) - 1, max(0, math.ceil(fraction * len(ordered)) - 1))
    return ordered[index]


def one_session(contestant: Contestant, server: PageServer, beacons: Beacons, keys: XDisplay,
                sink: NullAudioSink | None, run: str) -> dict | None:
    url = server.url(f"/login?run={run}&handover={contestant.handover}")
    # GTK's own input method, as on a desktop without another one.
    with fresh_home("session-compare-", {"GTK_IM_MODULE": "gtk-im-context-simple"}) as (home, env):
        wait_quiet()
        process = start(contestant, url, home, env)
        try:
            loaded = beacons.first(run, "loaded", LOAD_TIMEOUT_S)
            window = largest_window_of(process_tree(process.pid)) if loaded else None
            shown = float("nan")
            if window:
                # The page's marker, 60 pixels square at the bottom-left of its viewport.
                time.sleep(WARM_S + 0.2)
                geometry = window[1]
                shown = keys.changes_per_second(geometry["X"] + 30,
                                                geometry["Y"] + geometry["HEIGHT"] - 30,
                                                MEASURE_S - 0.5)
            frames = beacons.first(run, "frames", LOAD_TIMEOUT_S + WARM_S + MEASURE_S)
            if not loaded or not frames:
                print(f"  {contestant.name}: run {run} timed out", file=sys.stderr)
                return None
            figures: dict = {"ratio": frames.data["ratio"], "viewport": frames.data["width"],
                             "webgl": bool(loaded.data["webgl"])}
            times = frames.data["times"]
            gaps = [b - a for a, b in zip(times, times[1:])]
            figures["fps"] = (len(times) - 1) / ((times[-1] - times[0]) / 1000) \
                if len(times) > 1 else 0.0
            figures["p95"] = percentile(gaps, 0.95) if gaps else float("nan")
            figures["shown"] = shown

            beacons.first(run, "clocked", 20)
            # ms to add to the page's times: the quickest request, whose transit it includes
            offsets = [data["offset"] for data in beacons.all(run, "clock")]
            offset = min(offsets) if offsets else 0.0
            if window:
                xdotool("windowraise", window[0])
                xdotool("windowfocus", "--sync", window[0])
            time.sleep(0.5)
            latencies = []
            for letter in KEYS:
                sent = keys.press(letter)
                got = beacons.first(run, "key", 5, lambda data, k=letter: data.get("key") == k)
                if got:
                    latencies.append(got.data["at"] + offset - sent * 1000)
                time.sleep(KEY_GAP_S)
            figures["keys"] = len(latencies)
            figures["latency"] = statistics.median(latencies) if latencies else float("nan")
            print(f"  {contestant.name}: {figures['fps']:.1f} frames/s drawn, "
                  f"{figures['shown']:.1f} shown, key latencies (ms) "
                  f"{' '.join(f'{value:.0f}' for value in latencies)}", file=sys.stderr)

            subprocess.run(["xdotool", "key", "--delay", "60", "o", "k", "ctrl+shift+u", "4",
                            "e", "2", "d", "space"], timeout=20)
            typed = beacons.first(run, "text", 5,
                                  lambda data: str(data.get("value", "")).endswith("ok中"))
            figures["text"] = typed is not None

            recording = sink.record() if sink else None
            try:
                deadline = time.monotonic() + 10
                while recording and not recording.live() and time.monotonic() < deadline:
                    time.sleep(0.05)
                keys.press("1")
                playing = beacons.first(run, "playing", 5)
                figures["playing"] = bool(playing) and "error" not in playing.data
                if recording and playing:
                    time.sleep(TONE_S * 0.75)
                figures["level"] = recording.loudest() if recording and playing else None
            finally:
                if recording:
                    recording.close()
        finally:
            end_tree(process)
        return figures


def yes(values: list[bool]) -> str:
    return f"{sum(values)}/{len(values)}"


FIGURES = (("fps", "frames/s drawn", "{:.1f}"), ("shown", "frames/s shown", "{:.1f}"),
           ("p95", "frame time p95 (ms)", "{:.0f}"), ("latency", "key latency (ms)", "{:.1f}"))


def report(contestants: list[Contestant], results: dict[str, list[dict]]) -> None:
    floor = next(c for c in contestants if isinstance(c, BareWindow))
    base = results.get(floor.name, [])
    print("\nMedians over the starts (min-max); ratio = median / the bare window's")
    header = ["contestant"] + [label for _, label, _ in FIGURES] + [
        "input method", "sound", "WebGL", "pixel ratio, viewport"]
    rows = []
    for contestant in contestants:
        found = results.get(contestant.name, [])
        if not found:
            rows.append([contestant.name, "no completed start"])
            continue
        cells = [contestant.name] + [
            spread_cell([row[name] for row in found], form.format,
                        None if contestant is floor else [row[name] for row in base])
            for name, _, form in FIGURES]
        cells.append(yes([row["text"] for row in found]))
        levels = [row["level"] for row in found if row["level"] is not None]
        sound = yes([row["playing"] and (row["level"] is None or row["level"] > SOUND_LEVEL)
                     for row in found])
        cells.append(sound + (f" (peak {max(levels)})" if levels else " (not recorded)"))
        cells.append(yes([row["webgl"] for row in found]))
        cells.append(f"{found[0]['ratio']:g}, {found[0]['viewport']} CSS px wide")
        rows.append(cells)
    print_table(header, rows)
    print("\nPaired ratios: median over the rounds of each start / the bare window's start in the"
          " same round")
    for contestant in contestants:
        if contestant is floor:
            continue
        parts = []
        for name, label, _ in FIGURES:
            ratio = paired_ratio(
                {row["round"]: row[name] for row in results.get(contestant.name, [])},
                {row["round"]: row[name] for row in base})
            if ratio is not None:
                parts.append(f"{label} ×{ratio:.2f}")
        print(f"  {contestant.name}: " + ", ".join(parts))
    keys = ", ".join(f"{c.name}: {sum(r['keys'] for r in results.get(c.name, []))}"
                     for c in contestants)
    print(f"\nkeys that reached the page: {keys} (of {len(KEYS)} per start)")


def main() -> int:
    parser = bench_parser(__doc__, 3, "starts per contestant")
    add_contestant_options(parser)
    options, build = bench_options(parser, __file__)
    width, height = screen_size()
    game_size = (int(width * 0.8), int(height * 0.8))
    contestants = engine_contestants(
        build, "launcher (game window)", not options.no_chromium, options.other_launcher,
        chromium_size=game_size,
        chromium_flags=("--autoplay-policy=no-user-gesture-required",),
        bare_without_compositing=options.bare_without_compositing)

    sink = None
    with tempfile.TemporaryDirectory(prefix="session-sound-") as sound_folder:
        if not sound_server_running():
            if NullAudioSink.available():
                sink = NullAudioSink(sound_folder).start()
            else:
                print("no sound server and no pulseaudio: sound is not recorded",
                      file=sys.stderr)
        beacons = Beacons()
        keys = XDisplay()
        results: dict[str, list[dict]] = {}
        try:
            with PageServer(routes(beacons, tone_wav(TONE_S))) as server:
                for round_number in range(options.runs):
                    turn = round_number % len(contestants)
                    for index, contestant in enumerate(contestants[turn:] + contestants[:turn]):
                        print(f"round {round_number + 1}/{options.runs}: {contestant.name}",
                              file=sys.stderr)
                        figures = one_session(contestant, server, beacons, keys, sink,
                                              f"{round_number}-{index}")
                        if figures:
                            figures["round"] = round_number
                            results.setdefault(contestant.name, []).append(figures)
        finally:
            keys.close()
            if sink:
                sink.close()
    report(contestants, results)
    return 0


if __name__ == "__main__":
    sys.exit(main())
