"""A benchmark started without a display runs itself again on a private one."""

from __future__ import annotations

import os
import subprocess
import sys

from bench_kit.contestants import SOURCE

RERUN_MARK = "VORNHAL_BENCH_ON_PRIVATE_DISPLAY"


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
