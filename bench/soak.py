#!/usr/bin/python3
"""Soak runs of the real launcher against a loopback partner, by hand (not a test):

  reloads: one launcher, the game page reloaded with F5 again and again; PSS (launcher and
           its WebKit helpers, shared libraries counted once), open descriptors and threads
           after the first 50 reloads and at the end.
  roads:   whole roads one after the other: start, the login page, the hand-over to the game,
           and out through the close button and the question; every run must end with
           status 0 and leave no process behind.

Run under a private display:
  tests/run_display_test /usr/bin/python3 bench/soak.py [--reloads N] [--roads N]
The figures go to standard output; the exit status is 1 when a road failed, a process was
left, or memory, descriptors or threads grew past the limits given with --check.
"""

from __future__ import annotations

import argparse
import os
import pathlib
import sys
import tempfile
import time

SOURCE = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(SOURCE / "tests" / "support"))

import vornhal_testkit as kit  # noqa: E402
from bench_kit import pss_kib  # noqa: E402

# The launcher under soak: $VORNHAL_BINARY, else this tree's build.
os.environ.setdefault("VORNHAL_BINARY", str(SOURCE / "build" / "vornhal"))

LOADGAME = "c" + "lient://loadgame|"
PAGE_COLOUR = (0x11, 0x22, 0x33)


def login_html(game_url: str) -> str:
    return ("<!doctype html><html><body style='margin:0'>"
            f"<a href='{LOADGAME}{game_url}' style='display:block;width:300px;height:60px;"
            "background:#335'>Play</a></body></html>")


GAME_HTML = ("<!doctype html><html><head><title>Soak</title></head>"
             "<body style='margin:0;background:#123'>"
             "<canvas id=c width=400 height=300></canvas><script>"
             "var c=document.getElementById('c').getContext('2d');var a=[];"
             "for(var i=0;i<2000;i++){a.push({x:i,y:'s'+i});}"
             "c.fillStyle='#456';c.fillRect(0,0,400,300);"
             "window.addEventListener('load',function(){fetch('/loaded',{cache:'no-store'});});"
             "</script></body></html>")

# The login page's first link, in the launcher at (360, 125) with its page panel at (370, 195).
LINK_POINT = (730 + 100, 320 + 30)


def count_entries(path: str) -> int:
    try:
        return len(os.listdir(path))
    except OSError:
        return 0


class Figures:
    """PSS of the launcher and its helpers; descriptors and threads of the launcher."""

    def __init__(self, launcher: kit.Launcher):
        pids = [launcher.pid] + [p.pid for p in launcher.helper_processes()]
        self.pss_kib = sum(pss_kib(pid) for pid in pids)
        self.processes = len(pids)
        self.fds = count_entries(f"/proc/{launcher.pid}/fd")
        self.threads = count_entries(f"/proc/{launcher.pid}/task")

    def __str__(self) -> str:
        return (f"PSS {self.pss_kib / 1024:.1f} MiB in {self.processes} processes, "
                f"{self.fds} descriptors, {self.threads} threads")


def start(site: kit.PartnerSite, workdir: pathlib.Path, name: str) -> kit.Launcher:
    launcher = kit.Launcher(["--channel", "5", "--login-page", site.url("/login")],
                            workdir=workdir, name=name).start()
    kit.find_window("Vornhal", pid=launcher.pid, timeout=60)
    return launcher


def hand_over(site: kit.PartnerSite, launcher: kit.Launcher) -> kit.Window:
    """Follows the login page's launch link and returns the game window once drawn."""
    start_index = len(site.requests)
    site.wait_for_request(lambda r: r.path == "/login", 60)
    def link_drawn() -> bool:
        shot = kit.take_screenshot(launcher.workdir / "login.png")
        return shot.pixel(*LINK_POINT) == (0x33, 0x33, 0x55)
    kit.wait_until(link_drawn, 60, message="the login page")
    kit.click(*LINK_POINT)
    site.wait_for_request(lambda r: r.path == "/loaded", 60, start=start_index)
    found: list[kit.Window] = []
    def game_shown() -> bool:
        for window in kit.find_windows("Vornhal", pid=launcher.pid):
            geometry = window.geometry()
            if window.is_visible() and (geometry.width, geometry.height) != (1134, 691):
                found.append(window)
                return True
        return False
    kit.wait_until(game_shown, 60, message="the game window")
    return found[0]


def soak_reloads(site: kit.PartnerSite, workdir: pathlib.Path, reloads: int) -> tuple[Figures, Figures, list[str]]:
    launcher = start(site, workdir, "reloads")
    problems: list[str] = []
    try:
        window = hand_over(site, launcher)
        window.activate()
        first = None
        began = time.monotonic()
        for n in range(1, reloads + 1):
            index = len(site.requests)
            kit.key("F5")
            site.wait_for_request(lambda r: r.path == "/loaded", 60, start=index)
            if n == 50:
                first = Figures(launcher)
                print(f"after {n} reloads: {first}", flush=True)
            elif n % 100 == 0:
                print(f"after {n} reloads ({time.monotonic() - began:.0f} s): {Figures(launcher)}",
                      flush=True)
        end = Figures(launcher)
        print(f"after {reloads} reloads: {end}", flush=True)
        if first is None:
            first = end
    finally:
        launcher.close()
    left = launcher.related_processes()
    if left:
        problems.append(f"left behind by the reload run: {left}")
    return first, end, problems


def soak_roads(site: kit.PartnerSite, workdir: pathlib.Path, roads: int) -> list[str]:
    problems: list[str] = []
    statuses: dict[int, int] = {}
    began = time.monotonic()
    for n in range(1, roads + 1):
        launcher = start(site, workdir, f"road{n}")
        try:
            window = hand_over(site, launcher)
            g = window.geometry()
            kit.click(g.x + g.width - 2 - 5 - 15, g.y + 2 + 15)  # the close button
            dialog = kit.find_window("提示", timeout=30)
            dialog.activate()
            kit.key("alt+y")
            status = launcher.wait(timeout=60)
            launcher.wait_helpers_gone(15)
        except Exception as error:  # noqa: BLE001 (a soak reports and goes on)
            status = -1000
            problems.append(f"road {n}: {error}")
        finally:
            left = launcher.related_processes()
            launcher.close()
        statuses[status] = statuses.get(status, 0) + 1
        if status != 0:
            problems.append(f"road {n} ended with status {status}\n{launcher.output()}")
        if left:
            problems.append(f"road {n} left {left}")
        if n % 10 == 0:
            print(f"{n} roads ({time.monotonic() - began:.0f} s): statuses {statuses}", flush=True)
    print(f"{roads} roads: statuses {statuses}, {len(problems)} problems", flush=True)
    return problems


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--reloads", type=int, default=1000)
    parser.add_argument("--roads", type=int, default=100)
    parser.add_argument("--check", type=float, default=1.2,
                        help="largest end/first-50 PSS ratio accepted (default 1.2)")
    options = parser.parse_args()

    workdir = pathlib.Path(tempfile.mkdtemp(prefix="vornhal-soak-"))
    problems: list[str] = []
    with kit.PartnerSite() as site:
        site.route("/login", kit.page(login_html(site.url("/game?server=1"))))
        site.route("/game", kit.page(GAME_HTML))
        site.route("/loaded", kit.page("ok", "text/plain"))
        if options.reloads:
            first, end, found = soak_reloads(site, workdir, options.reloads)
            problems += found
            ratio = end.pss_kib / max(first.pss_kib, 1)
            print(f"PSS end / after 50: {ratio:.3f}; descriptors {first.fds} -> {end.fds}; "
                  f"threads {first.threads} -> {end.threads}")
            if ratio > options.check:
                problems.append(f"PSS grew {ratio:.3f}x")
            if end.fds > first.fds + 2 or end.threads > first.threads + 2:
                problems.append("descriptors or threads grew")
        if options.roads:
            problems += soak_roads(site, workdir, options.roads)
    for problem in problems:
        print("PROBLEM:", problem)
    print(f"logs in {workdir}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
