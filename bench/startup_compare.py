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

import argparse
import http.server
import os
import pathlib
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

from process_memory import process_name, process_tree, pss_kib

SOURCE = pathlib.Path(__file__).resolve().parent.parent
RERUN_MARK = "VORNHAL_STARTUP_COMPARE_SESSION"
RUN_TIMEOUT_S = 40.0
# How long the game page runs before its memory is read: the engine settles its caches.
SETTLE_S = 2.0
# Before each start the machine is let quiet down from the one before (exiting processes give
# back their memory, session services finish): at most QUIET_MAX_S, until the processors are
# idle for QUIET_IDLE of a QUIET_WINDOW_S window. Without it the next contestant shares the
# processors with the last one's teardown, and chromium's is long.
QUIET_MAX_S = 5.0
QUIET_WINDOW_S = 0.25
QUIET_IDLE = 0.9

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


class Events:
    """Arrival times (monotonic seconds) of the pages' requests, per run token."""

    def __init__(self) -> None:
        self._lock = threading.Condition()
        self._times: dict[tuple[str, str], float] = {}

    def record(self, run: str, what: str) -> None:
        with self._lock:
            self._times.setdefault((run, what), time.monotonic())
            self._lock.notify_all()

    def wait(self, run: str, what: str, deadline: float) -> float | None:
        with self._lock:
            while (run, what) not in self._times:
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self._lock.wait(left)
            return self._times[(run, what)]


def make_handler(events: Events):
    class Pages(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self) -> None:  # noqa: N802 (http.server's name)
            parts = urllib.parse.urlsplit(self.path)
            query = urllib.parse.parse_qs(parts.query)
            run = query.get("run", [""])[0]
            if not run.replace("-", "").isdigit():
                run = "0"  # only the script's own run tokens reach the pages
            if parts.path == "/login":
                events.record(run, "login requested")
                port = self.server.server_address[1]
                game = f"http://127.0.0.1:{port}/game?run={run}"
                handover = game if query.get("handover") == ["plain"] else "client://loadgame|" + game
                self.reply(LOGIN_PAGE.replace("RUN", run).replace("HANDOVER", handover))
            elif parts.path == "/game":
                events.record(run, "game requested")
                self.reply(GAME_PAGE.replace("RUN", run))
            elif parts.path == "/beacon/login":
                events.record(run, "login loaded")
                self.reply("")
                events.record(run, "hand-over")
            elif parts.path == "/beacon/game":
                events.record(run, "game loaded")
                self.reply("")
            else:
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.end_headers()

        def reply(self, text: str) -> None:
            body = text.encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Cache-Control", "no-store")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args) -> None:
            pass

    return Pages


def processor_times() -> tuple[int, int]:
    """Idle and total jiffies of all processors, from /proc/stat."""
    with open("/proc/stat") as stat:
        fields = [int(v) for v in stat.readline().split()[1:]]
    return fields[3] + fields[4], sum(fields)


def wait_quiet() -> None:
    deadline = time.monotonic() + QUIET_MAX_S
    while time.monotonic() < deadline:
        idle_before, total_before = processor_times()
        time.sleep(QUIET_WINDOW_S)
        idle_after, total_after = processor_times()
        if total_after > total_before and \
                (idle_after - idle_before) / (total_after - total_before) >= QUIET_IDLE:
            return


def end_tree(process: subprocess.Popen) -> None:
    pids = process_tree(process.pid)
    for pid in pids:
        try:
            os.kill(pid, signal.SIGTERM)
        except OSError:
            pass
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        pass
    for pid in pids:
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass
    process.wait()


class Contestant:
    def __init__(self, name: str, program: str, handover: str, binary: str = "") -> None:
        self.name = name
        self.program = program
        self.handover = handover
        # The executable itself, where the program started is a wrapper script.
        self.binary = binary or program
        # The figures of each counted start, by round (a round's starts are seconds apart).
        self.rounds: dict[int, dict[str, float]] = {}
        # PSS in MiB per process name (summed over processes of that name), one dict per run.
        self.processes: list[dict[str, float]] = []

    def command(self, url: str, home: pathlib.Path) -> list[str]:
        raise NotImplementedError

    def values(self, what: str) -> list[float]:
        return [figures[what] for figures in self.rounds.values()]

    def stripped_size(self) -> int | None:
        with tempfile.TemporaryDirectory() as folder:
            copy = pathlib.Path(folder) / "program"
            done = subprocess.run(["strip", "--strip-all", "-o", str(copy), self.binary],
                                  capture_output=True)
            if done.returncode != 0:
                return None
            return copy.stat().st_size


class Launcher(Contestant):
    def command(self, url: str, home: pathlib.Path) -> list[str]:
        return [self.program, "--login-page", url]


class BareWindow(Contestant):
    def command(self, url: str, home: pathlib.Path) -> list[str]:
        return [self.program, url]


class Chromium(Contestant):
    def command(self, url: str, home: pathlib.Path) -> list[str]:
        flags = [f"--app={url}", f"--user-data-dir={home / 'chromium'}", "--no-first-run",
                 "--no-default-browser-check", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-quic",
                 "--password-store=basic", "--window-size=1134,691"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        return [self.program] + flags


def one_run(contestant: Contestant, port: int, events: Events, round_number: int | None,
            run: str) -> None:
    """One start; a start outside the rounds (round_number None) is not counted."""
    url = f"http://127.0.0.1:{port}/login?run={run}&handover={contestant.handover}"
    with tempfile.TemporaryDirectory(prefix="startup-compare-") as folder:
        home = pathlib.Path(folder)
        env = dict(os.environ)
        env.update({
            "HOME": str(home),
            "XDG_CONFIG_HOME": str(home / ".config"),
            "XDG_DATA_HOME": str(home / ".local/share"),
            "XDG_CACHE_HOME": str(home / ".cache"),
        })
        for name in (".config", ".local/share", ".cache", "Desktop"):
            (home / name).mkdir(parents=True, exist_ok=True)
        if os.geteuid() == 0:
            env["WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS"] = "1"
        wait_quiet()
        start = time.monotonic()
        process = subprocess.Popen(contestant.command(url, home), env=env, cwd=str(home),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            deadline = start + RUN_TIMEOUT_S
            times = {what: events.wait(run, what, deadline)
                     for what in ("login requested", "login loaded", "hand-over", "game requested",
                                  "game loaded")}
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
            "login requested": times["login requested"] - start,
            "login loaded": times["login loaded"] - start,
            "game requested": times["game requested"] - times["hand-over"],
            "game loaded": times["game loaded"] - times["hand-over"],
            "PSS playing": pss,
        }
        if round_number is not None:
            contestant.rounds[round_number] = figures


def ensure_built(build: pathlib.Path) -> None:
    wanted = [build / "vornhal", build / "bench" / "bench_bare_webkit_window"]
    if all(path.exists() for path in wanted):
        return
    if not (build / "CMakeCache.txt").exists():
        subprocess.run(["cmake", "-S", str(SOURCE), "-B", str(build),
                        "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], check=True)
    subprocess.run(["cmake", "--build", str(build), "-j2", "--target", "vornhal",
                    "bench_bare_webkit_window"], check=True)


UNITS = {"login requested": "s", "login loaded": "s", "game requested": "ms", "game loaded": "ms",
         "PSS playing": "MiB"}
SCALE = {"s": 1.0, "ms": 1000.0, "MiB": 1.0}


def show(value: float, unit: str) -> str:
    scaled = value * SCALE[unit]
    return f"{scaled:.3f}" if unit == "s" else f"{scaled:.0f}" if unit == "MiB" else f"{scaled:.1f}"


def median_of(contestant: Contestant, name: str) -> float:
    return statistics.median(run.get(name, 0.0) for run in contestant.processes)


def report(contestants: list[Contestant], runs: int) -> None:
    floor = next(c for c in contestants if isinstance(c, BareWindow))
    columns = list(UNITS)
    print(f"\nMedians of {runs} interleaved starts, (min-max) below; ratio = median / bare window's")
    header = ["contestant"] + [f"{what} ({UNITS[what]})" for what in columns] + ["stripped size"]
    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    for contestant in contestants:
        row = [contestant.name]
        for what in columns:
            values = contestant.values(what)
            if not values:
                row.append("-")
                continue
            unit = UNITS[what]
            median = statistics.median(values)
            cell = f"{show(median, unit)} ({show(min(values), unit)}-{show(max(values), unit)})"
            base = floor.values(what)
            if contestant is not floor and base and statistics.median(base) > 0:
                cell += f" ×{median / statistics.median(base):.2f}"
            row.append(cell)
        size = contestant.stripped_size()
        row.append("-" if size is None else f"{size / 2**20:.1f} MiB" if size >= 2**20
                   else f"{size / 1024:.0f} KiB")
        print("| " + " | ".join(row) + " |")
    # Starts of one round run within seconds of each other: a ratio taken within the round
    # leaves out most of what the machine's load does to both.
    print("\nPaired ratios: median over the rounds of each start / the bare window's start in the"
          " same round")
    for contestant in contestants:
        if contestant is floor:
            continue
        parts = []
        for what in columns:
            ratios = [figures[what] / floor.rounds[number][what]
                      for number, figures in contestant.rounds.items()
                      if number in floor.rounds and floor.rounds[number][what] > 0]
            if ratios:
                parts.append(f"{what} ×{statistics.median(ratios):.2f}")
        print(f"  {contestant.name}: " + ", ".join(parts))
    print("\nPSS while playing by process (medians, MiB):")
    for contestant in contestants:
        names = sorted({name for run in contestant.processes for name in run})
        parts = [f"{name} {median_of(contestant, name):.0f}"
                 for name in names]
        print(f"  {contestant.name}: " + ", ".join(parts))
    counts = ", ".join(f"{c.name}: {len(c.rounds)}" for c in contestants)
    print(f"\ncompleted starts: {counts}")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=11, help="starts per contestant (11)")
    parser.add_argument("--build", default=str(SOURCE / "build"), help="build folder (build/)")
    parser.add_argument("--no-chromium", action="store_true", help="leave chromium out")
    parser.add_argument("--other-launcher", metavar="BINARY",
                        help="one more launcher build to measure in the same rounds (before/after)")
    options = parser.parse_args()

    if not os.environ.get("DISPLAY") and not os.environ.get(RERUN_MARK):
        wrapper = SOURCE / "tests" / "run_display_test"
        env = dict(os.environ, **{RERUN_MARK: "1"})
        return subprocess.run([str(wrapper), sys.executable, __file__] + sys.argv[1:],
                              env=env).returncode

    build = pathlib.Path(options.build).resolve()
    ensure_built(build)
    contestants: list[Contestant] = [
        Launcher("launcher (--login-page)", str(build / "vornhal"), "client"),
        BareWindow("bare WebKitGTK window", str(build / "bench" / "bench_bare_webkit_window"),
                   "client"),
    ]
    if options.other_launcher:
        contestants.insert(1, Launcher("other launcher", os.path.abspath(options.other_launcher),
                                       "client"))
    chromium = shutil.which("chromium")
    if chromium and not options.no_chromium:
        binary = "/usr/lib/chromium/chromium"
        contestants.append(Chromium("chromium --app", chromium, "plain",
                                    binary if os.path.exists(binary) else chromium))
    elif not options.no_chromium:
        print("chromium is not installed: measuring two contestants", file=sys.stderr)

    events = Events()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(events))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    port = server.server_address[1]
    try:
        # The first starts in a display session pay once for the session (the accessibility
        # bus, the X server's graphics, font caches): one start of each, not counted.
        for index, contestant in enumerate(contestants):
            print(f"warm-up: {contestant.name}", file=sys.stderr)
            one_run(contestant, port, events, None, f"-1-{index}")
        for round_number in range(options.runs):
            turn = round_number % len(contestants)
            for index, contestant in enumerate(contestants[turn:] + contestants[:turn]):
                print(f"round {round_number + 1}/{options.runs}: {contestant.name}",
                      file=sys.stderr)
                one_run(contestant, port, events, round_number, f"{round_number}-{index}")
    finally:
        server.shutdown()
    report(contestants, options.runs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
