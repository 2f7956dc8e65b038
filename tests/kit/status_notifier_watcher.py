#!/usr/bin/env python3
"""A StatusNotifier watcher (and, unless told otherwise, a host) on the session bus, for tests.

It owns org.kde.StatusNotifierWatcher, keeps the list of registered items (dropping an item
whose bus name goes away) and reports whether a host is registered. It prints "ready" once it
owns the name, then one line per event: "registered <service>", "unregistered <service>".

Options:
  --no-host   report no registered host (a watcher alone shows no items)
  --silent    never answer RegisterStatusNotifierItem (a watcher whose host hangs)
"""

import argparse
import os
import sys

from gi.repository import Gio, GLib

WATCHER = "org.kde.StatusNotifierWatcher"
INTROSPECTION = """<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
  </interface>
</node>"""


def say(line: str) -> None:
    print(line, flush=True)


class Watcher:
    def __init__(self, host: bool, silent: bool):
        self.host = host
        self.silent = silent
        self.items: list[str] = []
        self.watches: dict[str, int] = {}
        self.held: list[Gio.DBusMethodInvocation] = []  # calls never answered (--silent)
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        info = Gio.DBusNodeInfo.new_for_xml(INTROSPECTION).interfaces[0]
        self.bus.register_object("/StatusNotifierWatcher", info, self.on_call, self.on_get,
                                 None)
        if host:
            Gio.bus_own_name_on_connection(self.bus,
                                           f"org.kde.StatusNotifierHost-{os.getpid()}",
                                           Gio.BusNameOwnerFlags.NONE, None, None)
        Gio.bus_own_name_on_connection(self.bus, WATCHER, Gio.BusNameOwnerFlags.DO_NOT_QUEUE,
                                       lambda *_: say("ready"), self.on_name_lost)

    def on_name_lost(self, *_):
        say("name-lost")
        sys.exit(3)

    def emit(self, signal: str, params) -> None:
        self.bus.emit_signal(None, "/StatusNotifierWatcher", WATCHER, signal, params)

    def on_call(self, _bus, sender, _path, _iface, method, params, invocation):
        if method == "RegisterStatusNotifierItem":
            if self.silent:
                self.held.append(invocation)
                say(f"held {params.unpack()[0]}")
                return
            service = params.unpack()[0]
            # A path alone names an object of the caller's own connection.
            if service.startswith("/"):
                service = sender
            if service not in self.items:
                self.items.append(service)
                self.watches[service] = Gio.bus_watch_name_on_connection(
                    self.bus, service, Gio.BusNameWatcherFlags.NONE, None, self.on_vanished)
                self.emit("StatusNotifierItemRegistered", GLib.Variant("(s)", (service,)))
                say(f"registered {service}")
            invocation.return_value(None)
        elif method == "RegisterStatusNotifierHost":
            invocation.return_value(None)
        else:
            invocation.return_dbus_error("org.freedesktop.DBus.Error.UnknownMethod", method)

    def on_vanished(self, _bus, service):
        if service in self.items:
            self.items.remove(service)
            Gio.bus_unwatch_name(self.watches.pop(service))
            self.emit("StatusNotifierItemUnregistered", GLib.Variant("(s)", (service,)))
            say(f"unregistered {service}")

    def on_get(self, _bus, _sender, _path, _iface, name):
        if name == "RegisteredStatusNotifierItems":
            return GLib.Variant("as", self.items)
        if name == "IsStatusNotifierHostRegistered":
            return GLib.Variant("b", self.host)
        if name == "ProtocolVersion":
            return GLib.Variant("i", 0)
        return None


def main() -> None:
    parser = argparse.ArgumentParser()
    parser.add_argument("--no-host", action="store_true")
    parser.add_argument("--silent", action="store_true")
    args = parser.parse_args()
    watcher = Watcher(host=not args.no_host, silent=args.silent)
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 15, loop.quit)
    loop.run()
    del watcher


if __name__ == "__main__":
    main()
