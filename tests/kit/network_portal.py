#!/usr/bin/env python3
"""The desktop portal's network monitor on the session bus, for tests: what GLib's
GNetworkMonitor listens to when portals are in use (GTK_USE_PORTAL=1).

It owns org.freedesktop.portal.Desktop with org.freedesktop.portal.NetworkMonitor (version 2:
a "changed" signal, after which GLib asks the getters) and
org.freedesktop.portal.ProxyResolver (every address direct), which GLib asks for its proxies
once it uses portals, prints "ready"
once it owns the name, then reads lines from standard input: "available" or "unavailable" sets
the state and sends "changed" (printing "changed <state>").
"""

import sys

from gi.repository import Gio, GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
INTERFACE = "org.freedesktop.portal.NetworkMonitor"
INTROSPECTION = f"""<node>
  <interface name="{INTERFACE}">
    <signal name="changed"/>
    <method name="GetAvailable"><arg type="b" direction="out"/></method>
    <method name="GetMetered"><arg type="b" direction="out"/></method>
    <method name="GetConnectivity"><arg type="u" direction="out"/></method>
    <property name="version" type="u" access="read"/>
  </interface>
  <interface name="org.freedesktop.portal.ProxyResolver">
    <method name="Lookup">
      <arg type="s" direction="in"/><arg type="as" direction="out"/>
    </method>
    <property name="version" type="u" access="read"/>
  </interface>
</node>"""
FULL_CONNECTIVITY = 4


def say(line: str) -> None:
    print(line, flush=True)


class Portal:
    def __init__(self):
        self.available = True
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        for info in Gio.DBusNodeInfo.new_for_xml(INTROSPECTION).interfaces:
            self.bus.register_object(PATH, info, self.on_call, self.on_get, None)
        Gio.bus_own_name_on_connection(self.bus, NAME, Gio.BusNameOwnerFlags.DO_NOT_QUEUE,
                                       lambda *_: say("ready"), lambda *_: sys.exit(3))
        GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                          GLib.IOCondition.IN | GLib.IOCondition.HUP, self.on_input)

    def on_get(self, _bus, _sender, _path, interface, name):
        return GLib.Variant("u", 2 if interface == INTERFACE else 1)

    def on_call(self, _bus, _sender, _path, _interface, method, _params, invocation):
        answers = {"GetAvailable": GLib.Variant("(b)", (self.available,)),
                   "GetMetered": GLib.Variant("(b)", (False,)),
                   "GetConnectivity": GLib.Variant(
                       "(u)", (FULL_CONNECTIVITY if self.available else 1,)),
                   "Lookup": GLib.Variant("(as)", (["direct://"],))}
        invocation.return_value(answers[method])

    def on_input(self, channel, condition):
        line = sys.stdin.readline()
        if not line:
            sys.exit(0)
        word = line.strip()
        if word in ("available", "unavailable"):
            self.available = word == "available"
            self.bus.emit_signal(None, PATH, INTERFACE, "changed", None)
            self.bus.flush_sync(None)
            say(f"changed {word}")
        return True


if __name__ == "__main__":
    Portal()
    GLib.MainLoop().run()
