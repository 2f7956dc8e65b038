"""The network as GLib's network monitor sees it, under the test's control: a desktop portal
fixture (network_portal.py) on the test's session bus, and the environment that makes the
launcher's GNetworkMonitor listen to it. `set_available` sends the portal's "changed" signal,
as a desktop does when the network goes and comes back."""

from __future__ import annotations

import pathlib
import subprocess
import sys
from typing import Optional

from kit_common import DEFAULT_TIMEOUT, stop_process, wait_until

# GLib uses the portal's network monitor when portals are asked for.
MONITOR_ENVIRONMENT = {"GTK_USE_PORTAL": "1", "GIO_USE_NETWORK_MONITOR": "portal"}


class NetworkPortal:
    SCRIPT = pathlib.Path(__file__).resolve().parent / "network_portal.py"

    def __init__(self, workdir: pathlib.Path):
        self.log = pathlib.Path(workdir) / "network-portal.log"
        self._process: Optional[subprocess.Popen] = None

    def start(self, timeout: float = DEFAULT_TIMEOUT) -> "NetworkPortal":
        with open(self.log, "ab") as log:
            self._process = subprocess.Popen([sys.executable, str(self.SCRIPT)],
                                             stdin=subprocess.PIPE, stdout=log,
                                             stderr=subprocess.STDOUT)
        wait_until(lambda: self._process.poll() is not None or "ready" in self._lines(),
                   timeout, message="the network portal to own its name")
        if self._process.poll() is not None:
            raise RuntimeError(f"the network portal exited: {self.log.read_text()}")
        return self

    def _lines(self) -> list[str]:
        return self.log.read_text(encoding="utf-8", errors="replace").splitlines()

    def set_available(self, available: bool) -> None:
        word = "available" if available else "unavailable"
        count = self._lines().count(f"changed {word}")
        self._process.stdin.write(f"{word}\n".encode())
        self._process.stdin.flush()
        wait_until(lambda: self._lines().count(f"changed {word}") > count, DEFAULT_TIMEOUT,
                   message=f"the portal to report the network {word}")

    def close(self) -> None:
        if self._process is None:
            return
        self._process.stdin.close()
        stop_process(self._process)
        self._process = None
