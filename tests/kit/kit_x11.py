"""X windows found by title and pid, and real pointer and keyboard input, via xdotool."""

from __future__ import annotations

import re
import subprocess
import time
from typing import Callable, NamedTuple, Optional

from kit_common import DEFAULT_TIMEOUT, POLL_INTERVAL, WaitTimeout, wait_until

__all__ = ["Rect", "run_tool", "xdotool", "window_manager_running", "Window", "find_windows",
           "find_window", "pointer_position", "mouse_move", "mouse_down", "mouse_up", "click",
           "drag", "key", "type_text"]


class Rect(NamedTuple):
    x: int
    y: int
    width: int
    height: int

    @property
    def right(self) -> int:
        return self.x + self.width

    @property
    def bottom(self) -> int:
        return self.y + self.height

    @property
    def centre(self) -> tuple[int, int]:
        return (self.x + self.width // 2, self.y + self.height // 2)

    def contains(self, x: int, y: int) -> bool:
        return self.x <= x < self.right and self.y <= y < self.bottom


def run_tool(*args: str, timeout: float = 10.0, check: bool = True) -> str:
    """Runs an X tool (argument vector, never a shell string) and returns its stdout."""
    try:
        completed = subprocess.run(list(args), capture_output=True, timeout=timeout,
                                   stdin=subprocess.DEVNULL)
    except subprocess.TimeoutExpired:
        raise WaitTimeout(f"{args[0]} did not finish in {timeout:g} s: {list(args)}") from None
    if check and completed.returncode != 0:
        raise RuntimeError(f"{list(args)} failed with status {completed.returncode}: "
                           f"{_decode(completed.stderr).strip()}")
    return _decode(completed.stdout)


def _decode(data: bytes) -> str:
    """X tools print window titles as stored: UTF-8 (_NET_WM_NAME) or Latin-1 (WM_NAME)."""
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("latin-1")


def xdotool(*args: str, timeout: float = 10.0, check: bool = True) -> str:
    return run_tool("xdotool", *args, timeout=timeout, check=check)


def _regex_for_exact(text: str) -> str:
    """A POSIX extended regular expression that matches `text` (xdotool matches case-
    insensitively, so callers compare the exact title afterwards)."""
    return "^" + re.sub(r"([][.*+?{}()|^$\\])", r"\\\1", text) + "$"


def window_manager_running() -> bool:
    """Whether a window manager (openbox under VORNHAL_TEST_WM) manages the screen."""
    output = run_tool("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)
    return "window id" in output


class Window:
    """An X window, addressed by its id."""

    def __init__(self, window_id: int):
        self.id = int(window_id)

    def __repr__(self) -> str:
        return f"Window({self.id:#x})"

    def __eq__(self, other: object) -> bool:
        return isinstance(other, Window) and other.id == self.id

    def __hash__(self) -> int:
        return hash(self.id)

    def name(self) -> str:
        return xdotool("getwindowname", str(self.id)).rstrip("\n")

    def pid(self) -> Optional[int]:
        """The owner's pid from _NET_WM_PID, or None if the window does not tell."""
        output = xdotool("getwindowpid", str(self.id), check=False).strip()
        return int(output) if output.isdigit() else None

    def geometry(self) -> Rect:
        """Position on the screen and size, as xdotool reports them."""
        values = {}
        for line in xdotool("getwindowgeometry", "--shell", str(self.id)).splitlines():
            key, _, value = line.partition("=")
            values[key] = value
        return Rect(int(values["X"]), int(values["Y"]), int(values["WIDTH"]),
                    int(values["HEIGHT"]))

    def _map_state(self) -> Optional[str]:
        completed = subprocess.run(["xwininfo", "-id", str(self.id)], capture_output=True,
                                   text=True, timeout=10, stdin=subprocess.DEVNULL)
        if completed.returncode != 0:
            return None  # the window no longer exists
        match = re.search(r"Map State:\s*(\w+)", completed.stdout)
        return match.group(1) if match else None

    def exists(self) -> bool:
        return self._map_state() is not None

    def is_visible(self) -> bool:
        """Mapped and viewable (all its ancestors mapped too)."""
        return self._map_state() == "IsViewable"

    def wait_visible(self, timeout: float = DEFAULT_TIMEOUT) -> "Window":
        wait_until(self.is_visible, timeout, message=f"{self} to become visible")
        return self

    def wait_hidden(self, timeout: float = DEFAULT_TIMEOUT) -> "Window":
        """Waits until the window is unmapped or gone."""
        wait_until(lambda: not self.is_visible(), timeout, message=f"{self} to be hidden")
        return self

    def wait_gone(self, timeout: float = DEFAULT_TIMEOUT) -> "Window":
        wait_until(lambda: not self.exists(), timeout, message=f"{self} to be destroyed")
        return self

    def wait_geometry(self, predicate: Callable[[Rect], bool],
                      timeout: float = DEFAULT_TIMEOUT, message: Optional[str] = None) -> Rect:
        """Waits until `predicate(geometry)` holds and returns that geometry."""
        found: list[Rect] = []

        def check() -> bool:
            found[:] = [self.geometry()]
            return predicate(found[0])

        try:
            wait_until(check, timeout, message=message or f"{self} geometry condition")
        except WaitTimeout as error:
            raise WaitTimeout(f"{error}; last geometry {found[0] if found else None}") from None
        return found[0]

    def wait_moved(self, old: Rect, timeout: float = DEFAULT_TIMEOUT) -> Rect:
        """Waits until the window's position differs from `old` and returns the new geometry."""
        return self.wait_geometry(lambda g: (g.x, g.y) != (old.x, old.y), timeout,
                                  message=f"{self} to move away from {old.x},{old.y}")

    def activate(self) -> "Window":
        """Raises the window and gives it the keyboard focus. Uses the window manager's
        activation when one runs, else raises and focuses the window directly."""
        if window_manager_running():
            xdotool("windowactivate", "--sync", str(self.id), timeout=DEFAULT_TIMEOUT)
        else:
            xdotool("windowraise", str(self.id))
            xdotool("windowfocus", "--sync", str(self.id), timeout=DEFAULT_TIMEOUT)
        return self

    def focused(self) -> bool:
        return xdotool("getwindowfocus", check=False).strip() == str(self.id)

    def move(self, x: int, y: int) -> "Window":
        """Asks for the window to be moved (as a window manager would) without waiting."""
        xdotool("windowmove", str(self.id), str(x), str(y))
        return self


def find_windows(title: str, pid: Optional[int] = None) -> list[Window]:
    """Visible windows whose title is exactly `title` (and whose _NET_WM_PID is `pid`)."""
    output = xdotool("search", "--onlyvisible", "--name", _regex_for_exact(title), check=False)
    return _filter_windows(output, title, pid)


def _filter_windows(output: str, title: str, pid: Optional[int]) -> list[Window]:
    windows = []
    for line in output.split():
        window = Window(int(line))
        try:
            if window.name() != title:
                continue
            if pid is not None and window.pid() != pid:
                continue
        except RuntimeError:
            continue  # destroyed while we looked
        windows.append(window)
    return windows


def find_window(title: str, pid: Optional[int] = None,
                timeout: float = DEFAULT_TIMEOUT) -> Window:
    """Waits for a visible window titled exactly `title` (owned by `pid` if given)."""
    deadline = time.monotonic() + timeout
    pattern = _regex_for_exact(title)
    while True:
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            raise WaitTimeout(f"no visible window titled {title!r}"
                              + (f" of pid {pid}" if pid is not None else "")
                              + f" after {timeout:g} s")
        try:
            # --sync blocks until at least one window matches; the timeout bounds it.
            output = xdotool("search", "--sync", "--onlyvisible", "--name", pattern,
                             timeout=remaining, check=False)
        except WaitTimeout:
            continue
        windows = _filter_windows(output, title, pid)
        if windows:
            return windows[0]
        time.sleep(min(POLL_INTERVAL * 4, max(0.0, deadline - time.monotonic())))


def pointer_position() -> tuple[int, int]:
    values = {}
    for line in xdotool("getmouselocation", "--shell").splitlines():
        key, _, value = line.partition("=")
        values[key] = value
    return int(values["X"]), int(values["Y"])


def mouse_move(x: int, y: int) -> None:
    """Moves the pointer to a screen point and waits until it is there."""
    xdotool("mousemove", str(x), str(y))
    wait_until(lambda: pointer_position() == (x, y), 5, message=f"pointer at {x},{y}")


def mouse_down(button: int = 1) -> None:
    xdotool("mousedown", str(button))


def mouse_up(button: int = 1) -> None:
    xdotool("mouseup", str(button))


def click(x: int, y: int, button: int = 1, repeat: int = 1) -> None:
    """Moves to a screen point and clicks there (press and release)."""
    mouse_move(x, y)
    xdotool("click", "--repeat", str(repeat), str(button))


def drag(start: tuple[int, int], end: tuple[int, int], button: int = 1, steps: int = 10,
         step_pause: float = 0.02) -> None:
    """Presses at `start`, moves in `steps` steps to `end` and releases there."""
    mouse_move(*start)
    mouse_down(button)
    try:
        for step in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * step // steps
            y = start[1] + (end[1] - start[1]) * step // steps
            xdotool("mousemove", str(x), str(y))
            time.sleep(step_pause)
        wait_until(lambda: pointer_position() == tuple(end), 5, message=f"pointer at {end}")
    finally:
        mouse_up(button)


def key(*keys: str) -> None:
    """Presses and releases keys (xdotool key names such as "F9", "ctrl+n", "Return") as
    real input to whatever window has the focus."""
    xdotool("key", *keys)


def type_text(text: str, delay_ms: int = 12) -> None:
    xdotool("type", "--delay", str(delay_ms), "--", text, timeout=DEFAULT_TIMEOUT)
