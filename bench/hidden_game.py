#!/usr/bin/python3
"""A game left running while its window is hidden, side by side with the engine's floor.

The contestants of the bench kit (this launcher, the bare WebKitGTK window, `chromium --app`
when installed) open a loopback login page that hands over at once to a game page. The game
page fills its window with a canvas drawn every animation frame, counts the ticks of a 100 ms
timer and the frames it drew, and sends both with its own clock in a fetch once a second. Each
start goes through three states, MEASURE_S seconds each after SETTLE_S seconds to settle:

  visible     the game window on the screen
  minimised   the window iconified by the window manager (openbox, started when none runs);
              for the launcher by F9 without a tray, which minimises
  hidden      F9 (for the launcher with a StatusNotifier tray on the session bus, so the window
              hides to the tray; the bare window hides itself on F9 as a boss key would);
              chromium, which has no such key: the window unmapped (xdotool windowunmap)

and per state the script reports, per minute: the timer's ticks and the frames drawn (from the
page's counts over the page's clock), the fetches that reached the server (over the script's
clock), and the processor time of the contestant's whole process tree, in % of one core.

  python3 bench/hidden_game.py [--runs N] [--build DIR] [--no-chromium]
                               [--other-launcher BINARY] [--measure S]

Without a display the script runs itself under tests/run_display_test.
"""

from __future__ import annotations

import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from bench_kit import (  # noqa: E402
    Beacons, Chromium, Contestant, Launcher, PageServer, Reply, Request, SOURCE,
    add_contestant_options, bench_options, bench_parser, end_tree, engine_contestants,
    fresh_home, handover_address, print_table, process_tree, spread_cell, start, wait_quiet)

sys.path.insert(0, str(SOURCE / "tests" / "kit"))

LOAD_TIMEOUT_S = 40.0
SETTLE_S = 3.0
STATES = ("visible", "minimised", "hidden")

LOGIN_PAGE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>login</title></head>
<body><script>
window.addEventListener('load', function () {
  var link = document.createElement('a');
  link.href = 'HANDOVER'; document.body.appendChild(link); link.click();
});
</script></body></html>"""

GAME_PAGE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>idle game</title></head>
<body style="margin:0;overflow:hidden;background:#000">
<canvas id="c" style="display:block;width:100vw;height:100vh"></canvas>
<script>
var canvas = document.getElementById('c'), g = canvas.getContext('2d');
var ticks = 0, frames = 0;
function frame(t) {
  var w = canvas.width = Math.round(innerWidth * devicePixelRatio);
  var h = canvas.height = Math.round(innerHeight * devicePixelRatio);
  g.fillStyle = 'hsl(' + (frames % 360) + ',50%,30%)'; g.fillRect(0, 0, w, h);
  g.fillStyle = '#fff';
  for (var i = 0; i < 40; i++) g.fillRect((frames * 3 + i * 97) % w, (i * 53) % h, 24, 24);
  frames++;
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
setInterval(function () { ticks++; }, 100);
setInterval(function () {
  fetch('/beat?run=RUN&ticks=' + ticks + '&frames=' + frames + '&at=' + performance.now(),
        {cache: 'no-store'});
}, 1000);
</script></body></html>"""


def routes(beacons: Beacons) -> dict:
    def beat(request: Request) -> Reply:
        beacons.record(request.run, "beat", {name: float(request.query[name][0])
                                              for name in ("ticks", "frames", "at")})
        return Reply(status=204)

    return {"/login": lambda r: Reply(LOGIN_PAGE.replace("HANDOVER", handover_address(r))),
            "/game": lambda r: Reply(GAME_PAGE.replace("RUN", r.run)),
            "/beat": beat}


def xdotool(*args: str) -> str:
    return subprocess.run(["xdotool", *args], capture_output=True, text=True,
                          timeout=20).stdout


def game_window(pids: list[int]) -> str | None:
    """The largest visible window of these processes."""
    best, best_area = None, 0
    for pid in pids:
        for window in xdotool("search", "--onlyvisible", "--pid", str(pid)).split():
            geometry = dict(line.split("=", 1) for line in
                            xdotool("getwindowgeometry", "--shell", window).splitlines()
                            if "=" in line)
            area = int(geometry.get("WIDTH", 0)) * int(geometry.get("HEIGHT", 0))
            if area > best_area:
                best, best_area = window, area
    return best


def tree_cpu_s(pid: int) -> float:
    """Processor time (user and system) of the process tree, in seconds."""
    total = 0
    for member in process_tree(pid):
        try:
            with open(f"/proc/{member}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except (OSError, IndexError, ValueError):
            pass
    return total / os.sysconf("SC_CLK_TCK")


def measure(process: subprocess.Popen, beacons: Beacons, run: str, seconds: float) -> dict:
    time.sleep(SETTLE_S)
    began, cpu_before = time.monotonic(), tree_cpu_s(process.pid)
    time.sleep(seconds)
    ended, cpu_after = time.monotonic(), tree_cpu_s(process.pid)
    beats = [b for b in beacons_between(beacons, run, began, ended)]
    figures = {"cpu": 100 * (cpu_after - cpu_before) / (ended - began),
               "fetches": 60 * len(beats) / (ended - began),
               "ticks": float("nan"), "frames": float("nan")}
    if len(beats) > 1:
        minutes = (beats[-1].data["at"] - beats[0].data["at"]) / 60000
        if minutes > 0:
            for name in ("ticks", "frames"):
                figures[name] = (beats[-1].data[name] - beats[0].data[name]) / minutes
    return figures


def beacons_between(beacons: Beacons, run: str, began: float, ended: float) -> list:
    with beacons._lock:  # pylint: disable=protected-access
        return [b for b in beacons._sent.get(run, [])  # pylint: disable=protected-access
                if b.what == "beat" and began <= b.at <= ended]


def one_start(contestant: Contestant, server: PageServer, beacons: Beacons, run: str,
              seconds: float) -> dict | None:
    url = server.url(f"/login?run={run}&handover={contestant.handover}")
    is_launcher = isinstance(contestant, Launcher)
    with fresh_home("hidden-game-") as (home, env):
        wait_quiet()
        tray = None
        process = start(contestant, url, home, env)
        try:
            if not beacons.first(run, "beat", LOAD_TIMEOUT_S):
                print(f"  {contestant.name}: run {run} timed out", file=sys.stderr)
                return None
            time.sleep(1)
            window = game_window(process_tree(process.pid))
            if window is None:
                return None
            results = {"visible": measure(process, beacons, run, seconds)}
            xdotool("windowactivate", "--sync", window)
            if is_launcher:
                xdotool("key", "F9")  # no tray on the session bus: F9 minimises
            else:
                xdotool("windowminimize", "--sync", window)
            results["minimised"] = measure(process, beacons, run, seconds)
            xdotool("windowactivate", "--sync", window)
            time.sleep(1)
            if is_launcher:
                from kit_status_notifier import StatusNotifierWatcher  # noqa: E501 pylint: disable=import-outside-toplevel
                tray = StatusNotifierWatcher(workdir=home).start()
            if isinstance(contestant, Chromium):
                xdotool("windowunmap", window)
            else:
                xdotool("key", "F9")
            results["hidden"] = measure(process, beacons, run, seconds)
            print(f"  {contestant.name}: " + "; ".join(
                f"{state} {r['ticks']:.0f} ticks {r['frames']:.0f} frames {r['fetches']:.0f} "
                f"fetches/min {r['cpu']:.1f} % CPU" for state, r in results.items()),
                file=sys.stderr)
            return results
        finally:
            end_tree(process)
            if tray:
                tray.close()


def report(contestants: list[Contestant], results: dict[str, list[dict]]) -> None:
    print(f"\nMedians (min-max) per minute; CPU in % of one core; ratio = to the same "
          f"contestant's visible state")
    header = ["contestant", "state", "timer ticks/min", "frames/min", "fetches/min", "CPU"]
    rows = []
    for contestant in contestants:
        starts = results.get(contestant.name, [])
        for state in STATES:
            column = lambda name, s=state: [start[s][name] for start in starts]  # noqa: E731
            visible = None if state == "visible" else (lambda name: column(name, "visible"))
            rows.append([contestant.name, state] + [
                spread_cell(column(name), lambda v: f"{v:.0f}",
                            visible(name) if visible else None)
                for name in ("ticks", "frames", "fetches")] + [
                spread_cell(column("cpu"), lambda v: f"{v:.1f} %",
                            visible("cpu") if visible else None)])
    print_table(header, rows)


def main() -> int:
    parser = bench_parser(__doc__, 2, "starts per contestant")
    add_contestant_options(parser)
    parser.add_argument("--measure", type=float, default=20.0,
                        help="seconds measured per state (20)")
    options, build = bench_options(parser, __file__)
    contestants = engine_contestants(build, "launcher", not options.no_chromium,
                                     options.other_launcher,
                                     bare_without_compositing=options.bare_without_compositing)
    window_manager = None
    if shutil.which("openbox") and not xdotool("search", "--maxdepth", "1", "--class", "openbox"):
        window_manager = subprocess.Popen(["openbox", "--sm-disable"],
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
    beacons = Beacons()
    results: dict[str, list[dict]] = {}
    try:
        with PageServer(routes(beacons)) as server:
            for round_number in range(options.runs):
                turn = round_number % len(contestants)
                for index, contestant in enumerate(contestants[turn:] + contestants[:turn]):
                    print(f"round {round_number + 1}/{options.runs}: {contestant.name}",
                          file=sys.stderr)
                    figures = one_start(contestant, server, beacons, f"{round_number}-{index}",
                                        options.measure)
                    if figures:
                        results.setdefault(contestant.name, []).append(figures)
    finally:
        if window_manager:
            window_manager.terminate()
            window_manager.wait(10)
    report(contestants, results)
    return 0


if __name__ == "__main__":
    sys.exit(main())
