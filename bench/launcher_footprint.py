#!/usr/bin/python3
"""Start-up time and memory of the real launcher alone: time from exec to the launcher window
on screen and to the login page served, and the proportional set size (PSS, shared libraries
counted once) of the launcher and its WebKit helpers once the login page is up. Each start
gets a fresh HOME and waits until the processors have quietened down from the one before.

  python3 bench/launcher_footprint.py [--runs N] [--build DIR]

Without a display the script runs itself under tests/run_display_test (a private Xvfb display
and D-Bus session). A missing launcher is built in DIR (default build/).
"""

from __future__ import annotations

import argparse
import pathlib
import subprocess
import sys
import time

from bench_kit import (
    Beacons, Launcher, PageServer, Reply, Request, SOURCE, end_tree, ensure_built, fresh_home,
    on_private_display, print_table, process_tree, pss_kib, spread_cell, start, wait_quiet)

LOGIN_PAGE = "<html><body><form><input name=user><input name=pass></form></body></html>"
# How long the login page runs before its memory is read.
SETTLE_S = 2.0
TIMEOUT_S = 60.0


def window_shown(pid: int) -> bool:
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True)
    return bool(found.stdout.strip())


def one_run(launcher: Launcher, server: PageServer, beacons: Beacons, run: str) -> dict:
    with fresh_home("launcher-footprint-") as (home, env):
        wait_quiet()
        began = time.monotonic()
        process = start(launcher, server.url(f"/login?run={run}"), home, env)
        try:
            while not window_shown(process.pid) and time.monotonic() - began < TIMEOUT_S:
                time.sleep(0.01)
            shown = time.monotonic() - began
            served = beacons.arrival(run, "login", began + TIMEOUT_S)
            time.sleep(SETTLE_S)
            pss = sum(pss_kib(pid) for pid in process_tree(process.pid)) / 1024
        finally:
            end_tree(process)
    return {"window shown": shown, "login requested": float("nan") if served is None
            else served - began, "PSS": pss}


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=5, help="starts (5)")
    parser.add_argument("--build", default=str(SOURCE / "build"), help="build folder (build/)")
    options = parser.parse_args()
    rerun = on_private_display(__file__)
    if rerun is not None:
        return rerun

    build = pathlib.Path(options.build).resolve()
    ensure_built(build)
    launcher = Launcher("launcher", str(build / "vornhal"))
    beacons = Beacons()

    def login(request: Request) -> Reply:
        beacons.record(request.run, "login", at=request.arrived)
        return Reply(LOGIN_PAGE)

    with PageServer({"/login": login}) as server:
        results = [one_run(launcher, server, beacons, str(run)) for run in range(options.runs)]
    print(f"\nMedians of {options.runs} starts (min-max) of {launcher.program}")
    print_table(["window on screen (ms)", "login page requested (ms)",
                 "PSS, launcher and WebKit helpers (MiB)"],
                [[spread_cell([r["window shown"] * 1000 for r in results], "{:.0f}".format),
                  spread_cell([r["login requested"] * 1000 for r in results], "{:.0f}".format),
                  spread_cell([r["PSS"] for r in results], "{:.1f}".format)]])
    return 0


if __name__ == "__main__":
    sys.exit(main())
