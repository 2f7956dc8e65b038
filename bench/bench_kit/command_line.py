"""What every benchmark does before it measures: its options (--runs, --build and its own),
the private display it runs itself on when started without one, and the build it needs."""

from __future__ import annotations

import argparse
import os
import pathlib
import subprocess
import sys

from bench_kit.contestants import SOURCE, ensure_built

RERUN_MARK = "VORNHAL_BENCH_ON_PRIVATE_DISPLAY"


def bench_parser(doc: str, runs: int, runs_help: str) -> argparse.ArgumentParser:
    """A parser described by the script's first paragraph, with --runs and --build."""
    parser = argparse.ArgumentParser(description=doc.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=runs, help=f"{runs_help} ({runs})")
    parser.add_argument("--build", default=str(SOURCE / "build"), help="build folder (build/)")
    return parser


def on_private_display(script: str) -> int | None:
    """Without a display, runs `script` with this process's arguments under
    tests/run_display_test (a private Xvfb display, 1920x1080, and D-Bus session) and returns
    its exit status; with one, returns None and the script goes on."""
    if os.environ.get("DISPLAY") or os.environ.get(RERUN_MARK):
        return None
    wrapper = SOURCE / "tests" / "run_display_test"
    env = dict(os.environ, **{RERUN_MARK: "1"})
    return subprocess.run([str(wrapper), sys.executable, script] + sys.argv[1:],
                          env=env).returncode


def add_contestant_options(parser: argparse.ArgumentParser) -> None:
    """--no-chromium; --other-launcher BINARY, a second launcher build in the same rounds; and
    --bare-without-compositing, a second bare window with the engine's compositing off."""
    parser.add_argument("--no-chromium", action="store_true", help="leave chromium out")
    parser.add_argument("--other-launcher", metavar="BINARY",
                        help="one more launcher build to measure in the same rounds (before/after)")
    parser.add_argument("--bare-without-compositing", action="store_true",
                        help="one more bare window, with the engine's compositing off "
                             "(WEBKIT_DISABLE_COMPOSITING_MODE=1, as the launcher on software GL)")


def bench_options(parser: argparse.ArgumentParser,
                  script: str) -> tuple[argparse.Namespace, pathlib.Path]:
    """Reads the options; without a display, runs the script again on a private one and ends
    with its status. Builds what is missing and returns the options and the build folder."""
    options = parser.parse_args()
    rerun = on_private_display(script)
    if rerun is not None:
        sys.exit(rerun)
    build = pathlib.Path(options.build).resolve()
    ensure_built(build)
    return options, build
