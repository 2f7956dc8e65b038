"""The benchmarks' kit: the contestants and how each is started and ended, the quiet wait
between starts, the loopback page server with its beacons, the tables the scripts print, and
the options, private display and build each script starts with.

  contestants   Contestant, Launcher, BareWindow, Chromium, engine_contestants, fresh_home,
                start, ensure_built
  processes     process_tree, pss_kib, process_name, end_tree (from /proc)
  quiet         wait_quiet: before each start, until the processors have quietened down
  page_server   PageServer (routes by path) and Beacons (what the pages sent, per run token)
  tables        print_table, spread_cell, paired_ratio
  command_line  bench_parser, add_contestant_options, bench_options: the options, the private display a script runs
                itself on (on_private_display) and the build
"""

from bench_kit.contestants import (
    BareWindow, Chromium, Contestant, Launcher, SOURCE, engine_contestants, ensure_built,
    fresh_home, start)
from bench_kit.command_line import (
    add_contestant_options, bench_options, bench_parser, on_private_display)
from bench_kit.page_server import Beacons, PageServer, Reply, Request, handover_address
from bench_kit.processes import end_tree, process_name, process_tree, pss_kib
from bench_kit.quiet import wait_quiet
from bench_kit.tables import paired_ratio, print_table, spread_cell

__all__ = [
    "BareWindow", "Chromium", "Contestant", "Launcher", "SOURCE", "engine_contestants",
    "ensure_built", "fresh_home", "start", "add_contestant_options", "bench_options", "bench_parser", "on_private_display",
    "Beacons", "PageServer", "Reply", "Request", "handover_address", "end_tree", "process_name",
    "process_tree", "pss_kib", "wait_quiet", "paired_ratio", "print_table", "spread_cell"]
