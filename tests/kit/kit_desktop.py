"""Desktop pieces around the launcher: a coloured backdrop and a system tray host."""

from __future__ import annotations

import contextlib
import ctypes
import ctypes.util
import os
import pathlib
import subprocess
import sys
import tempfile
import threading
from typing import Optional

from kit_common import DEFAULT_TIMEOUT, WaitTimeout, stop_process, wait_until
from kit_screen import Colour
from kit_x11 import Rect, Window, xdotool

__all__ = ["Backdrop", "TrayHost", "system_tray_owned"]


# A full-screen override-redirect window of one colour, lowered below every other window.
# Written against libX11 through ctypes because no GUI toolkit binding is installed. It
# prints "ready" once the server has mapped it and stays until stdin closes.
_BACKDROP_PROGRAM = r"""
import ctypes, ctypes.util, sys
x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
x11.XRootWindow.restype = ctypes.c_ulong
x11.XRootWindow.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]

class Attributes(ctypes.Structure):
    _fields_ = [("background_pixmap", ctypes.c_ulong), ("background_pixel", ctypes.c_ulong),
                ("border_pixmap", ctypes.c_ulong), ("border_pixel", ctypes.c_ulong),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("cursor", ctypes.c_ulong)]

x11.XCreateWindow.restype = ctypes.c_ulong
x11.XCreateWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_void_p, ctypes.c_ulong,
                              ctypes.POINTER(Attributes)]
x11.XStoreName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p]
for name in ("XMapWindow", "XLowerWindow"):
    getattr(x11, name).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("backdrop: cannot open the display")
screen = x11.XDefaultScreen(display)
attributes = Attributes()
attributes.background_pixel = int(sys.argv[1], 16)
attributes.override_redirect = 1
CW_BACK_PIXEL, CW_OVERRIDE_REDIRECT = 1 << 1, 1 << 9
window = x11.XCreateWindow(display, x11.XRootWindow(display, screen), 0, 0,
                           x11.XDisplayWidth(display, screen),
                           x11.XDisplayHeight(display, screen), 0, 0, 1, None,
                           CW_BACK_PIXEL | CW_OVERRIDE_REDIRECT, ctypes.byref(attributes))
x11.XStoreName(display, window, b"vornhal-test-backdrop")
x11.XMapWindow(display, window)
x11.XLowerWindow(display, window)
x11.XSync(display, 0)
print("ready", window, flush=True)
sys.stdin.read()
"""


class Backdrop:
    """A full-screen window of one known colour below every other window, so that what
    shows through a window's transparent parts can be told from the window itself. Must be
    started before the windows it should lie under. (Without it the screen's background is
    `ROOT_COLOUR`.)"""

    def __init__(self, colour: Colour):
        self.colour = tuple(colour)
        self._process: Optional[subprocess.Popen] = None
        self.window: Optional[Window] = None

    def __enter__(self) -> "Backdrop":
        return self.start()

    def __exit__(self, *exc_info) -> None:
        self.close()

    def start(self, timeout: float = DEFAULT_TIMEOUT) -> "Backdrop":
        pixel = "%02x%02x%02x" % self.colour
        self._process = subprocess.Popen(
            [sys.executable, "-c", _BACKDROP_PROGRAM, pixel], stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, text=True)
        line = _read_line_with_timeout(self._process, timeout)
        if not line.startswith("ready "):
            self.close()
            raise RuntimeError(f"backdrop did not start: {line!r}")
        self.window = Window(int(line.split()[1]))
        return self

    def close(self) -> None:
        if self._process is None:
            return
        with contextlib.suppress(OSError):
            self._process.stdin.close()
        try:
            self._process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        self._process.stdout.close()
        self._process = None


def _read_line_with_timeout(process: subprocess.Popen, timeout: float) -> str:
    lines: list[str] = []
    reader = threading.Thread(target=lambda: lines.append(process.stdout.readline()),
                              daemon=True)
    reader.start()
    reader.join(timeout)
    if reader.is_alive():
        process.kill()
        raise WaitTimeout(f"no answer from {process.args[0]} in {timeout:g} s")
    return lines[0].strip() if lines else ""


def system_tray_owned() -> bool:
    """Whether a tray host owns the _NET_SYSTEM_TRAY_S0 selection."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XGetSelectionOwner.restype = ctypes.c_ulong
    x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        raise RuntimeError("cannot open the X display")
    try:
        atom = x11.XInternAtom(display, b"_NET_SYSTEM_TRAY_S0", 0)
        return x11.XGetSelectionOwner(display, atom) != 0
    finally:
        x11.XCloseDisplay(display)


class TrayHost:
    """trayer, an XEmbed system tray, along one screen edge. Tray icons embed into it."""

    def __init__(self, edge: str = "bottom", align: str = "right", height: int = 32,
                 workdir: Optional[os.PathLike] = None):
        self.args = ["trayer", "--edge", edge, "--align", align, "--height", str(height),
                     "--widthtype", "request", "--SetDockType", "true",
                     "--SetPartialStrut", "true", "--transparent", "false"]
        self.workdir = pathlib.Path(workdir or tempfile.gettempdir())
        self._process: Optional[subprocess.Popen] = None
        self.window: Optional[Window] = None

    def __enter__(self) -> "TrayHost":
        return self.start()

    def __exit__(self, *exc_info) -> None:
        self.close()

    def start(self, timeout: float = DEFAULT_TIMEOUT) -> "TrayHost":
        with open(self.workdir / "trayer.log", "wb") as log:
            self._process = subprocess.Popen(self.args, stdin=subprocess.DEVNULL, stdout=log,
                                             stderr=subprocess.STDOUT)
        wait_until(lambda: self._process.poll() is not None or system_tray_owned(), timeout,
                   message="trayer to own the system tray")
        if self._process.poll() is not None:
            raise RuntimeError(f"trayer exited with status {self._process.returncode}")
        output = wait_until(lambda: xdotool("search", "--onlyvisible", "--class", "^trayer$",
                                            check=False).split(), timeout,
                            message="the trayer window")
        self.window = Window(int(output[0]))
        return self

    def geometry(self) -> Rect:
        """The tray's panel; it grows as icons embed."""
        if self.window is None:
            raise RuntimeError("tray host not started")
        return self.window.geometry()

    def close(self) -> None:
        if self._process is None:
            return
        stop_process(self._process)
        self._process = None
