"""Test kit for GUI and end-to-end tests that drive the real Vornhal launcher.

The tests run inside `tests/run_display_test`, which gives them a private Xvfb display
(1920x1080, white root), HOME/XDG folders and a D-Bus session. This module offers:

- `Launcher`: start the binary ($VORNHAL_BINARY) with arguments and environment, wait for its
  exit status, kill it with its process group, and check that no WebKit helper outlives it.
- `Window` and `find_window`: X windows found by exact title and owning pid through xdotool,
  their geometry and visibility, activation.
- Pointer and keyboard input through xdotool (XTEST): `click`, `mouse_move`, `mouse_down`,
  `mouse_up`, `drag`, `key`, `type_text`.
- `take_screenshot` and `Screenshot`: the whole root window through ImageMagick `import`,
  taken once it has settled (two equal pictures in a row), pixels, colour counts in
  rectangles and region comparison (PIL); `settle`, the same wait for any other picture
  source (a Wayland compositor's output).
- `Backdrop` (a full-screen window of one colour under everything else) and `TrayHost`
  (trayer, the XEmbed system tray host).
- `PartnerSite`: a loopback HTTP server with test-given routes that logs every request.
- `NullAudioSink`: a PulseAudio server of the session's own with a null sink, whose monitor
  tells whether the program's pages make a sound.
- `wait_until`: the polling helper everything here is built on.
- `LauncherTestCase`: a unittest base class that owns a temporary folder per test, starts the
  above with automatic cleanup, and keeps the folder under build/test-artifacts on failure.

The pieces live in the kit_*.py modules beside this one; import everything from here.
Only the standard library, PIL and the X tools installed by scripts/install-deps are used.
"""

from __future__ import annotations

import contextlib
import pathlib
import re
import shutil
import sys
import tempfile
import time
import unittest
from typing import Iterable, Mapping, Optional, Pattern

from kit_audio import NullAudioSink
from kit_common import (
    DEFAULT_TIMEOUT, POLL_INTERVAL, WaitTimeout, artifacts_dir, binary_path, source_dir, stop_process,
    wait_until)
from kit_desktop import Backdrop, TrayHost, system_tray_owned
from kit_process import (
    LAUNCHER_TOKEN_VARIABLE, Launcher, ProcessInfo, WEBKIT_HELPER_PREFIX, kill_processes,
    list_processes, log_faults, read_process)
from kit_screen import (
    Colour, ROOT_COLOUR, Screenshot, colour_distance, same_picture, settle, take_screenshot)
from kit_site import Handler, PartnerSite, Request, Response, page, redirect
from kit_x11 import (
    Rect, Window, click, drag, find_window, find_windows, key, mouse_down, mouse_move, mouse_up,
    pointer_position, run_tool, type_text, window_manager_running, xdotool)

__all__ = [
    "DEFAULT_TIMEOUT", "POLL_INTERVAL", "WaitTimeout", "wait_until", "binary_path", "source_dir",
    "artifacts_dir", "Backdrop", "TrayHost", "system_tray_owned", "LAUNCHER_TOKEN_VARIABLE",
    "WEBKIT_HELPER_PREFIX", "ProcessInfo", "read_process", "list_processes", "Launcher",
    "kill_processes", "log_faults", "Colour", "ROOT_COLOUR", "colour_distance", "same_picture",
    "settle", "Screenshot", "take_screenshot",
    "Request", "Response", "Handler", "page", "redirect", "PartnerSite", "Rect", "run_tool",
    "xdotool", "window_manager_running", "Window", "find_windows", "find_window",
    "pointer_position", "mouse_move", "mouse_down", "mouse_up", "click", "drag", "key",
    "type_text", "NullAudioSink", "LauncherTestCase"]


class LauncherTestCase(unittest.TestCase):
    """Base class for tests that drive the real launcher.

    Each test gets `self.workdir`, a temporary folder for logs and screenshots. When the test
    fails, the folder is copied to artifacts_dir()/<test id> before it is removed. Everything
    started through the helpers below is stopped when the test ends.
    """

    def setUp(self) -> None:
        super().setUp()
        self.workdir = pathlib.Path(tempfile.mkdtemp(prefix="vornhal-test-"))
        self.addCleanup(self._finish_workdir)

    def _has_failed(self) -> bool:
        """Whether a failure or error of this test (or one of its subtests) was reported so
        far. Read from the result object, since unittest gives cleanups no outcome flag."""
        outcome = getattr(self, "_outcome", None)
        result = getattr(outcome, "result", None)
        if result is None:
            return False
        reported = list(getattr(result, "failures", [])) + list(getattr(result, "errors", []))
        return any(test is self or getattr(test, "test_case", None) is self
                   for test, _ in reported)

    def _finish_workdir(self) -> None:
        if self._has_failed():
            target = artifacts_dir() / re.sub(r"[^A-Za-z0-9_.-]", "_", self.id())
            with contextlib.suppress(OSError):
                if target.exists():
                    shutil.rmtree(target)
                shutil.copytree(self.workdir, target)
                print(f"\nartifacts of {self.id()}: {target}", file=sys.stderr)
        shutil.rmtree(self.workdir, ignore_errors=True)

    def launch(self, *args: str, env: Optional[Mapping[str, Optional[str]]] = None,
               binary: Optional[str] = None, name: str = "launcher",
               allowed_log_lines: Iterable[Pattern[str]] = ()) -> Launcher:
        """Starts the launcher; when the test ends it is killed, checked for leftovers, and its
        log for GTK and GLib criticals and warnings (see log_faults; `allowed_log_lines` are
        lines that are not the program's and that the test knows of)."""
        launcher = Launcher(args, env=env, binary=binary, workdir=self.workdir, name=name)
        launcher.start()
        self.addCleanup(self._check_launcher_log, launcher, tuple(allowed_log_lines))
        self.addCleanup(launcher.close)
        return launcher

    def _check_launcher_log(self, launcher: Launcher,
                            allowed: tuple[Pattern[str], ...]) -> None:
        faults = log_faults(launcher.stderr(), allowed)
        if faults:
            self.fail("GTK or GLib complained in the launcher's log:\n" + "\n".join(faults))

    def find_window(self, title: str, launcher: Optional[Launcher] = None,
                    timeout: float = DEFAULT_TIMEOUT) -> Window:
        """Waits for the visible window titled `title` (of `launcher`'s process if given).
        Fails early, with the launcher's output, if the launcher exits meanwhile."""
        if launcher is None:
            return find_window(title, timeout=timeout)
        deadline = time.monotonic() + timeout
        while True:
            status = launcher.poll()
            if status is not None:
                self.fail(f"launcher exited with status {status} before showing {title!r}\n"
                          f"{launcher.output()}")
            remaining = deadline - time.monotonic()
            try:
                return find_window(title, pid=launcher.pid, timeout=min(1.0, max(remaining, 0)))
            except WaitTimeout:
                if remaining <= 0:
                    raise WaitTimeout(f"no visible window titled {title!r} of the launcher "
                                      f"after {timeout:g} s\n{launcher.output()}") from None

    def screenshot(self, name: str = "screen", region: Optional[Rect] = None) -> Screenshot:
        """Takes a settled screenshot (of the whole screen, or of `region` only when something
        elsewhere keeps moving) into the test's folder as <name>.png. A later one of the same
        name replaces it (the picture is read into memory at once), so a poll keeps one file:
        the last picture it saw, which is the one that tells why a wait failed."""
        return take_screenshot(self.workdir / f"{name}.png", region)

    def start_partner_site(self, routes: Optional[Mapping[str, Handler]] = None) -> PartnerSite:
        site = PartnerSite(routes).start()
        self.addCleanup(self._close_partner_site, site)
        return site

    def _close_partner_site(self, site: PartnerSite) -> None:
        site.close()
        errors = site.handler_errors
        if errors:
            self.fail("partner site handlers raised:\n" + "\n".join(errors))

    def start_tray_host(self, **options) -> TrayHost:
        tray = TrayHost(workdir=self.workdir, **options).start()
        self.addCleanup(tray.close)
        return tray

    def start_backdrop(self, colour: Colour) -> Backdrop:
        backdrop = Backdrop(colour).start()
        self.addCleanup(backdrop.close)
        return backdrop
