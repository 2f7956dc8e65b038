"""Timeouts, polling and the locations a test run is given through its environment."""

from __future__ import annotations

import os
import subprocess
import pathlib
import tempfile
import time
from typing import Callable, Optional

__all__ = ["DEFAULT_TIMEOUT", "POLL_INTERVAL", "WaitTimeout", "wait_until", "binary_path",
           "source_dir", "artifacts_dir"]

DEFAULT_TIMEOUT = 30.0
POLL_INTERVAL = 0.05


class WaitTimeout(AssertionError):
    """A condition a test waited for did not come true in time."""


def wait_until(predicate: Callable[[], object], timeout: float = DEFAULT_TIMEOUT,
               interval: float = POLL_INTERVAL, message: Optional[str] = None):
    """Polls `predicate` until it returns a true value and returns that value.

    Raises WaitTimeout (an AssertionError, so unittest reports a failure) after `timeout`
    seconds. The predicate is always called at least once and once more at the deadline.
    """
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            what = message or getattr(predicate, "__name__", repr(predicate))
            raise WaitTimeout(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(min(interval, remaining))


def stop_process(process: subprocess.Popen, grace: float = 5.0) -> None:
    """Ends a helper process the kit started: TERM, then KILL after `grace` seconds."""
    process.terminate()
    try:
        process.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def binary_path() -> str:
    """The launcher binary under test ($VORNHAL_BINARY)."""
    binary = os.environ.get("VORNHAL_BINARY")
    if not binary:
        raise RuntimeError("VORNHAL_BINARY is not set; run the test through ctest")
    return binary


def source_dir() -> pathlib.Path:
    """The source tree ($VORNHAL_SOURCE_DIR), or the one this file lives in."""
    value = os.environ.get("VORNHAL_SOURCE_DIR")
    if value:
        return pathlib.Path(value)
    return pathlib.Path(__file__).resolve().parents[2]


def artifacts_dir() -> pathlib.Path:
    """Where failed tests leave their files: $VORNHAL_ARTIFACTS_DIR, else test-artifacts
    beside the binary under test (the build folder), else the system temp folder."""
    value = os.environ.get("VORNHAL_ARTIFACTS_DIR")
    if value:
        return pathlib.Path(value)
    binary = os.environ.get("VORNHAL_BINARY")
    if binary:
        return pathlib.Path(binary).resolve().parent / "test-artifacts"
    return pathlib.Path(tempfile.gettempdir()) / "vornhal-test-artifacts"
