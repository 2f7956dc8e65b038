"""The launcher under test as a process, and the processes it leaves behind."""

from __future__ import annotations

import contextlib
import dataclasses
import os
import pathlib
import re
import signal
import subprocess
import tempfile
import uuid
from typing import Iterable, Mapping, Optional, Pattern, Sequence

from kit_common import DEFAULT_TIMEOUT, WaitTimeout, binary_path, wait_until

__all__ = ["LAUNCHER_TOKEN_VARIABLE", "WEBKIT_HELPER_PREFIX", "ProcessInfo", "read_process",
           "list_processes", "Launcher", "kill_processes", "log_faults"]

# The helper programs WebKitGTK starts for a web view.
WEBKIT_HELPER_PREFIX = "WebKit"

# Environment variable that marks every process one Launcher starts (inherited by helpers).
LAUNCHER_TOKEN_VARIABLE = "VORNHAL_TESTKIT_LAUNCHER"

# A GLib log line at the levels that tell of a fault, as GLib prints it:
# "(vornhal:1234): Gdk-CRITICAL **: 12:00:00.000: gdk_window_...: assertion '...' failed".
_FAULT_LINE = re.compile(r"(?:(?P<domain>[A-Za-z][\w.+-]*)-)?(?P<level>CRITICAL|WARNING) \*\*")
# The program's own domain: its warnings are the traces it makes on purpose (a page that did
# not load, a page whose process ended), not faults.
_TRACE_DOMAIN = "vornhal"


def log_faults(log: str, allowed: Iterable[Pattern[str]] = ()) -> list[str]:
    """The lines of a launcher's log that report a GTK or GLib critical or warning (any
    domain's critical, any domain's warning but the program's own traces), less those that
    match one of `allowed`."""
    faults = []
    for line in log.splitlines():
        match = _FAULT_LINE.search(line)
        if not match:
            continue
        if match["level"] == "WARNING" and match["domain"] == _TRACE_DOMAIN:
            continue
        if any(pattern.search(line) for pattern in allowed):
            continue
        faults.append(line)
    return faults


@dataclasses.dataclass(frozen=True)
class ProcessInfo:
    pid: int
    ppid: int
    pgid: int
    name: str  # program file name from argv[0], else the kernel's (shortened) comm


def read_process(pid: int) -> Optional[ProcessInfo]:
    try:
        with open(f"/proc/{pid}/stat", "rb") as stat_file:
            stat = stat_file.read().decode(errors="replace")
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline_file:
            cmdline = cmdline_file.read()
    except OSError:
        return None
    # "pid (comm) state ppid pgrp ..."; comm may itself hold spaces and parentheses.
    comm = stat[stat.index("(") + 1:stat.rindex(")")]
    fields = stat[stat.rindex(")") + 2:].split()
    if fields[0] == "Z":
        return None  # a zombie has finished; only its parent's wait is missing
    argv0 = cmdline.split(b"\0", 1)[0].decode(errors="replace")
    name = os.path.basename(argv0) if argv0 else comm
    return ProcessInfo(pid=pid, ppid=int(fields[1]), pgid=int(fields[2]), name=name)


def _environment_has(pid: int, entry: bytes) -> bool:
    try:
        with open(f"/proc/{pid}/environ", "rb") as environ:
            return entry in environ.read().split(b"\0")
    except OSError:
        return False


def list_processes() -> list[ProcessInfo]:
    """Every live (non-zombie) process this user can see."""
    result = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            info = read_process(int(entry))
            if info is not None:
                result.append(info)
    return result


class Launcher:
    """One run of the launcher binary.

    The process runs in its own process group and carries a unique environment token that
    every process it starts inherits, so its WebKit helpers can be found even after they
    left the process tree. Its stdout and stderr go to files in `workdir`.
    """

    def __init__(self, args: Sequence[str] = (), env: Optional[Mapping[str, Optional[str]]] = None,
                 binary: Optional[str] = None, workdir: Optional[os.PathLike] = None,
                 cwd: Optional[os.PathLike] = None, name: str = "launcher"):
        self.binary = binary or binary_path()
        self.args = list(args)
        self.workdir = pathlib.Path(workdir or tempfile.mkdtemp(prefix="vornhal-launcher-"))
        self.cwd = cwd
        self.token = uuid.uuid4().hex
        self.environment = dict(os.environ)
        for key, value in (env or {}).items():
            if value is None:
                self.environment.pop(key, None)
            else:
                self.environment[key] = value
        self.environment[LAUNCHER_TOKEN_VARIABLE] = self.token
        self.stdout_path = self.workdir / f"{name}.stdout.log"
        self.stderr_path = self.workdir / f"{name}.stderr.log"
        self._process: Optional[subprocess.Popen] = None

    def __enter__(self) -> "Launcher":
        return self.start()

    def __exit__(self, *exc_info) -> None:
        self.close()

    def start(self) -> "Launcher":
        if self._process is not None:
            raise RuntimeError("launcher already started")
        with open(self.stdout_path, "wb") as stdout, open(self.stderr_path, "wb") as stderr:
            self._process = subprocess.Popen(
                [self.binary, *self.args], env=self.environment, cwd=self.cwd,
                stdin=subprocess.DEVNULL, stdout=stdout, stderr=stderr, start_new_session=True)
        return self

    @property
    def process(self) -> subprocess.Popen:
        if self._process is None:
            raise RuntimeError("launcher not started")
        return self._process

    @property
    def pid(self) -> int:
        return self.process.pid

    def poll(self) -> Optional[int]:
        """The exit status, or None while running (negative: killed by that signal)."""
        return self.process.poll()

    @property
    def running(self) -> bool:
        return self.poll() is None

    def wait(self, timeout: float = DEFAULT_TIMEOUT) -> int:
        """Waits for the launcher to exit and returns its status (negative: killed by that
        signal). Raises WaitTimeout if it is still running after `timeout` seconds."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise WaitTimeout(
                f"launcher still running after {timeout:g} s\n{self.output()}") from None

    def stdout(self) -> str:
        return self.stdout_path.read_text(errors="replace") if self.stdout_path.exists() else ""

    def stderr(self) -> str:
        return self.stderr_path.read_text(errors="replace") if self.stderr_path.exists() else ""

    def output(self) -> str:
        """Both output streams, labelled, for failure messages."""
        return f"--- launcher stdout ---\n{self.stdout()}--- launcher stderr ---\n{self.stderr()}"

    def related_processes(self) -> list[ProcessInfo]:
        """Live processes of this run other than the launcher itself: its process group and
        everything that inherited its token."""
        if self._process is None:
            return []
        entry = f"{LAUNCHER_TOKEN_VARIABLE}={self.token}".encode()
        return [p for p in list_processes()
                if p.pid != self.pid and (p.pgid == self.pid or _environment_has(p.pid, entry))]

    def helper_processes(self) -> list[ProcessInfo]:
        """The live WebKit helper processes (web, network, GPU) of this run."""
        return [p for p in self.related_processes() if p.name.startswith(WEBKIT_HELPER_PREFIX)]

    def wait_helpers_gone(self, timeout: float = 10.0) -> None:
        """Asserts that the WebKit helpers of this run all end within `timeout` seconds."""
        try:
            wait_until(lambda: not self.helper_processes(), timeout,
                       message="the launcher's WebKit helper processes to end")
        except WaitTimeout:
            left = ", ".join(f"{p.name}[{p.pid}]" for p in self.helper_processes())
            raise WaitTimeout(f"WebKit helper processes left behind: {left}") from None

    def kill(self, sig: int = signal.SIGKILL) -> int:
        """Sends `sig` to the launcher's process group and returns its exit status."""
        if self.poll() is None:
            with contextlib.suppress(ProcessLookupError, PermissionError):
                os.killpg(self.pid, sig)
        return self.wait(timeout=10)

    def close(self, grace: float = 10.0) -> None:
        """Ends the run. A launcher that still runs is killed with its process group. Then
        every WebKit helper of the run must end within `grace` seconds; stragglers (any
        process of the run) are killed, and helpers that were left are reported as a
        failure."""
        if self._process is None:
            return
        if self.poll() is None:
            self.kill()
        try:
            self.wait_helpers_gone(grace)
        finally:
            kill_processes(self.related_processes())


def kill_processes(processes: Iterable[ProcessInfo]) -> None:
    """Kills the given processes, ignoring those already gone."""
    for process in processes:
        with contextlib.suppress(ProcessLookupError, PermissionError):
            os.kill(process.pid, signal.SIGKILL)
