"""StatusNotifier tray on the test's private session bus: a watcher-and-host fixture process
(status_notifier_watcher.py) and a client for the items the launcher registers with it.

`StatusNotifierWatcher` starts and stops the fixture; `items()` lists what it holds.
`StatusNotifierItem` reads an item's properties, activates it and drives its menu
(com.canonical.dbusmenu) the way a host does.
"""

from __future__ import annotations

import pathlib
import subprocess
import sys
import tempfile
from typing import Any, Optional

from gi.repository import Gio, GLib

from kit_common import DEFAULT_TIMEOUT, stop_process, wait_until

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM_INTERFACE = "org.kde.StatusNotifierItem"
MENU_INTERFACE = "com.canonical.dbusmenu"
CALL_TIMEOUT_MS = 10_000


def session_bus() -> Gio.DBusConnection:
    return Gio.bus_get_sync(Gio.BusType.SESSION, None)


def name_has_owner(name: str) -> bool:
    reply = session_bus().call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                    "org.freedesktop.DBus", "NameHasOwner",
                                    GLib.Variant("(s)", (name,)), GLib.VariantType("(b)"),
                                    Gio.DBusCallFlags.NONE, CALL_TIMEOUT_MS, None)
    return reply.unpack()[0]


def name_owner_pid(name: str) -> int:
    reply = session_bus().call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                    "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                                    GLib.Variant("(s)", (name,)), GLib.VariantType("(u)"),
                                    Gio.DBusCallFlags.NONE, CALL_TIMEOUT_MS, None)
    return reply.unpack()[0]


class StatusNotifierWatcher:
    """The watcher fixture. host=False: a watcher that reports no host; silent=True: one that
    never answers an item's registration."""

    SCRIPT = pathlib.Path(__file__).resolve().parent / "status_notifier_watcher.py"

    def __init__(self, host: bool = True, silent: bool = False,
                 workdir: Optional[pathlib.Path] = None):
        self.args = [sys.executable, str(self.SCRIPT)]
        if not host:
            self.args.append("--no-host")
        if silent:
            self.args.append("--silent")
        self.workdir = pathlib.Path(workdir or tempfile.gettempdir())
        self._process: Optional[subprocess.Popen] = None

    def __enter__(self) -> "StatusNotifierWatcher":
        return self.start()

    def __exit__(self, *exc_info) -> None:
        self.close()

    def start(self, timeout: float = DEFAULT_TIMEOUT) -> "StatusNotifierWatcher":
        with open(self.workdir / "watcher.log", "ab") as log:
            self._process = subprocess.Popen(self.args, stdin=subprocess.DEVNULL, stdout=log,
                                             stderr=subprocess.STDOUT)
        wait_until(lambda: self._process.poll() is not None or name_has_owner(WATCHER),
                   timeout, message="the StatusNotifier watcher to own its name")
        if self._process.poll() is not None:
            raise RuntimeError(f"the watcher exited with status {self._process.returncode}")
        return self

    def close(self) -> None:
        if self._process is None:
            return
        stop_process(self._process)
        self._process = None
        wait_until(lambda: not name_has_owner(WATCHER), DEFAULT_TIMEOUT,
                   message="the watcher's name to go")

    def items(self) -> list[str]:
        reply = session_bus().call_sync(
            WATCHER, "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties", "Get",
            GLib.Variant("(ss)", (WATCHER, "RegisteredStatusNotifierItems")),
            GLib.VariantType("(v)"), Gio.DBusCallFlags.NO_AUTO_START, CALL_TIMEOUT_MS, None)
        return list(reply.unpack()[0])

    def wait_items(self, count: int, timeout: float = 15) -> list[str]:
        found: list[list[str]] = []

        def check() -> bool:
            found[:] = [self.items()]
            return len(found[0]) == count

        wait_until(check, timeout, message=f"{count} registered tray item(s), "
                                            f"have {found[0] if found else '?'}")
        return found[0]


class StatusNotifierItem:
    """One registered item, addressed by the service name it registered."""

    def __init__(self, service: str):
        self.service = service

    def _call(self, path: str, interface: str, method: str, params: Optional[GLib.Variant],
              reply_type: Optional[str] = None) -> Any:
        reply = session_bus().call_sync(self.service, path, interface, method, params,
                                        GLib.VariantType(reply_type) if reply_type else None,
                                        Gio.DBusCallFlags.NO_AUTO_START, CALL_TIMEOUT_MS, None)
        return reply.unpack() if reply is not None else None

    def properties(self) -> dict[str, Any]:
        return self._call("/StatusNotifierItem", "org.freedesktop.DBus.Properties", "GetAll",
                          GLib.Variant("(s)", (ITEM_INTERFACE,)), "(a{sv})")[0]

    def menu_path(self) -> str:
        return self.properties()["Menu"]

    def activate(self, method: str = "Activate") -> None:
        self._call("/StatusNotifierItem", ITEM_INTERFACE, method, GLib.Variant("(ii)", (0, 0)))

    def menu_layout(self) -> list[tuple[int, str]]:
        """The menu's entries below the root: (id, label)."""
        _, (root_id, _, children) = self._call(
            self.menu_path(), MENU_INTERFACE, "GetLayout", GLib.Variant("(iias)", (0, -1, [])),
            "(u(ia{sv}av))")
        assert root_id == 0
        return [(child[0], child[1].get("label", "")) for child in children]

    def menu_call(self, method: str, params: GLib.Variant, reply_type: str) -> Any:
        """Any method of the exported menu; the reply unpacked."""
        return self._call(self.menu_path(), MENU_INTERFACE, method, params, reply_type)

    def menu_event(self, item_id: int, event: str = "clicked") -> None:
        self._call(self.menu_path(), MENU_INTERFACE, "Event",
                   GLib.Variant("(isvu)", (item_id, event, GLib.Variant("i", 0), 0)))

    def menu_event_group(self, events: list[tuple[int, str]]) -> list[int]:
        return self._call(self.menu_path(), MENU_INTERFACE, "EventGroup",
                          GLib.Variant("(a(isvu))", ([(i, e, GLib.Variant("i", 0), 0)
                                                      for i, e in events],)), "(ai)")[0]
