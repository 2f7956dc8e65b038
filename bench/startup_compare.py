#!/usr/bin/python3
"""Start-up and memory of the launcher side by side with the engine's floor.

Three contestants open the same loopback login page, served here: this launcher
(`vornhal --login-page URL`), a bare WebKitGTK window (`bench_bare_webkit_window URL`, one
window and one web view, built from bench/bare_webkit_window.c) and, when it is installed,
`chromium --app=URL`. The login page beacons from its load event and then hands the player
over to a game page that beacons from its own load event: through a "client://loadgame|" link
for the launcher and the bare window, through a plain navigation for chromium (which knows no
such address). Runs are interleaved (the contestants' order turns each round) and every start
gets a fresh HOME. One start of each comes first and is not counted: the first starts in a
display session pay once for the session.

Measured per start:
  login requested   program start -> the login page's request reaches the server
  login loaded      program start -> the login page's load beacon
  game requested    hand-over (the login beacon answered) -> the game page's request
  game loaded       hand-over -> the game page's load beacon
  PSS playing       proportional set size of the whole process tree while the game page runs
and once per contestant the size of the stripped program.

Prints medians with their spread (min-max) and the ratios of the medians to the bare window,
then the ratios taken within each round (each start against the bare window's start of the
same round), then the PSS while playing split by process (UI, web and network processes).
The machine's load changes the figures: run it on a quiet machine. Each start waits until the
processors have quietened down from the one before.

  python3 bench/startup_compare.py [--runs N] [--build DIR] [--no-chromium]
                                   [--other-launcher BINARY]

Without a display the script runs itself under tests/run_display_test (a private Xvfb display
and D-Bus session). A missing launcher or bare window is built in DIR (default build/).
"""

from __future__ import annotations

import statistics
import sys
import time

from bench_kit import (
    BareWindow, Beacons, Contestant, PageServer, Reply, Request, add_contestant_options,
    bench_options, bench_parser, end_tree, engine_contestants, fresh_home, handover_address,
    paired_ratio, print_table, process_name, process_tree, pss_kib, spread_cell, start,
    wait_quiet)

RUN_TIMEOUT_S = 40.0
# How long the game page runs before its memory is read: the engine settles its caches.
SETTLE_S = 2.0
MILESTONES = ("login requested", "login loaded", "hand-over", "game requested", "game loaded")

LOGIN_PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>login</title></head>
<body style="background:#0e0905;color:#ccc">
<form><p>user <input name="user"></p><p>password <input name="pass" type="password"></p></form>
<script>
window.addEventListener('load', function () {
  fetch('/beacon/login?run=RUN', {cache: 'no-store'}).then(function () {
    var link = document.createElement('a');
    link.href = 'HANDOVER';
    document.body.appendChild(link);
    link.click();
  });
});
</script></body></html>
"""

GAME_PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>game</title></head>
<body style="margin:0;background:#000">
<canvas id="c" width="640" height="360"></canvas>
<script>
var c = document.getElementById('c').getContext('2d'), t = 0;
function frame() {
  t += 1;
  c.fillStyle = 'hsl(' + (t % 360) + ',60%,40%)';
  c.fillRect(0, 0, 640, 360);
  c.fillStyle = '#fff';
  c.fillRect((t * 4) % 640, 160, 40, 40);
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
window.addEventListener('load', function () {
  fetch('/beacon/game?run=RUN', {cache: 'no-store'});
});
</script></body></html>
"""



def routes(beacons: Beacons) -> dict:
    def login(request: Request) -> Reply:
        beacons.record(request.run, "login requested", at=request.arrived)
        return Reply(LOGIN_PAGE.replace("RUN", request.run)
                     .replace("HANDOVER", handover_address(request)))

    def game(request: Request) -> Reply:
        beacons.record(request.run, "game requested", at=request.arrived)
        return Reply(GAME_PAGE.replace("RUN", request.run))

    def login_loaded(request: Request) -> Reply:
        beacons.record(request.run, "login loaded", at=request.arrived)
        # The page hands over once this answer reaches it.
        return Reply(then=lambda: beacons.record(request.run, "hand-over"))

    def game_loaded(request: Request) -> Reply:
        beacons.record(request.run, "game loaded", at=request.arrived)
        return Reply()

    return {"/login": login, "/game": game, "/beacon/login": login_loaded,
            "/beacon/game": game_loaded}


def one_run(contestant: Contestant, server: PageServer, beacons: Beacons,
            round_number: int | None, run: str) -> None:
    """One start; a start outside the rounds (round_number None) is not counted."""
    url = server.url(f"/login?run={run}&handover={contestant.handover}")
    with fresh_home("startup-compare-") as (home, env):
        wait_quiet()
        began = time.monotonic()
        process = start(contestant, url, home, env)
        try:
            deadline = began + RUN_TIMEOUT_S
            times = {what: beacons.arrival(run, what, deadline) for what in MILESTONES}
            if None in times.values():
                missing = [what for what, at in times.items() if at is None]
                print(f"  {contestant.name}: run {run} timed out ({', '.join(missing)})",
                      file=sys.stderr)
                return
            time.sleep(SETTLE_S)
            by_name: dict[str, float] = {}
            for pid in process_tree(process.pid):
                name = process_name(pid)
                by_name[name] = by_name.get(name, 0.0) + pss_kib(pid) / 1024
            pss = sum(by_name.values())
            if round_number is not None:
                contestant.processes.append(by_name)
        finally:
            end_tree(process)
        figures = {
            "login requested": times["login requested"] - began,
            "login loaded": times["login loaded"] - began,
            "game requested": times["game requested"] - times["hand-over"],
            "game loaded": times["game loaded"] - times["hand-over"],
            "PSS playing": pss,
        }
        if round_number is not None:
            contestant.rounds[round_number] = figures


UNITS = {"login requested": "s", "login loaded": "s", "game requested": "ms", "game loaded": "ms",
         "PSS playing": "MiB"}
SHOW = {"s": lambda v: f"{v:.3f}", "ms": lambda v: f"{v * 1000:.1f}", "MiB": lambda v: f"{v:.0f}"}


def median_of(contestant: Contestant, name: str) -> float:
    return statistics.median(run.get(name, 0.0) for run in contestant.processes)


def size_text(size: int | None) -> str:
    if size is None:
        return "-"
    return f"{size / 2**20:.1f} MiB" if size >= 2**20 else f"{size / 1024:.0f} KiB"


def report(contestants: list[Contestant], runs: int) -> None:
    floor = next(c for c in contestants if isinstance(c, BareWindow))
    print(f"\nMedians of {runs} interleaved starts (min-max); ratio = median / bare window's")
    header = ["contestant"] + [f"{what} ({UNITS[what]})" for what in UNITS] + ["stripped size"]
    print_table(header, [
        [contestant.name]
        + [spread_cell(contestant.values(what), SHOW[UNITS[what]],
                       None if contestant is floor else floor.values(what)) for what in UNITS]
        + [size_text(contestant.stripped_size())]
        for contestant in contestants])
    print("\nPaired ratios: median over the rounds of each start / the bare window's start in the"
          " same round")
    for contestant in contestants:
        if contestant is floor:
            continue
        parts = []
        for what in UNITS:
            ratio = paired_ratio({n: f[what] for n, f in contestant.rounds.items()},
                                 {n: f[what] for n, f in floor.rounds.items()})
            if ratio is not None:
                parts.append(f"{what} ×{ratio:.2f}")
        print(f"  {contestant.name}: " + ", ".join(parts))
    print("\nPSS while playing by process (medians, MiB):")
    for contestant in contestants:
        names = sorted({name for run in contestant.processes for name in run})
        print(f"  {contestant.name}: "
              + ", ".join(f"{name} {median_of(contestant, name):.0f}" for name in names))
    counts = ", ".join(f"{c.name}: {len(c.rounds)}" for c in contestants)
    print(f"\ncompleted starts: {counts}")


def main() -> int:
    parser = bench_parser(__doc__, 11, "starts per contestant")
    add_contestant_options(parser)
    options, build = bench_options(parser, __file__)
    contestants = engine_contestants(build, "launcher (--login-page)", not options.no_chromium,
                                     options.other_launcher,
                                     bare_without_compositing=options.bare_without_compositing)
    beacons = Beacons()
    with PageServer(routes(beacons)) as server:
        # The first starts in a display session pay once for the session (the accessibility
        # bus, the X server's graphics, font caches): one start of each, not counted.
        for index, contestant in enumerate(contestants):
            print(f"warm-up: {contestant.name}", file=sys.stderr)
            one_run(contestant, server, beacons, None, f"-1-{index}")
        for round_number in range(options.runs):
            turn = round_number % len(contestants)
            for index, contestant in enumerate(contestants[turn:] + contestants[:turn]):
                print(f"round {round_number + 1}/{options.runs}: {contestant.name}",
                      file=sys.stderr)
                one_run(contestant, server, beacons, round_number, f"{round_number}-{index}")
    report(contestants, options.runs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
