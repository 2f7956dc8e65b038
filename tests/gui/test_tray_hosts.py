"""The game window's tray on the desktops players have: a StatusNotifier host (watcher and
host fixture on the test's own session bus), an XEmbed tray (trayer), both, or none. Real
program under Xvfb, real WebKit, real keys; the host's side is played over D-Bus."""

from __future__ import annotations

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import vornhal_testkit as kit  # noqa: E402
from gi.repository import GLib  # noqa: E402
from kit_status_notifier import (StatusNotifierItem, StatusNotifierWatcher,  # noqa: E402
                                 name_owner_pid)
from test_game_window import ASSETS, GameWindowTestCase  # noqa: E402


def picture_argb(name: str) -> tuple[int, int, bytes]:
    """A picture file as a StatusNotifier pixmap: ARGB32 in network byte order."""
    from PIL import Image  # pylint: disable=import-outside-toplevel
    image = Image.open(ASSETS / name).convert("RGBA")
    data = bytearray()
    for r, g, b, a in image.getdata():
        data += bytes((a, r, g, b))
    return image.width, image.height, bytes(data)


class TrayTestCase(GameWindowTestCase):
    def start_watcher(self, **options) -> StatusNotifierWatcher:
        watcher = StatusNotifierWatcher(workdir=self.workdir, **options).start()
        self.addCleanup(watcher.close)
        return watcher

    def hide_with_f9(self, window: kit.Window) -> None:
        window.activate()
        kit.key("F9")

    def the_item(self, watcher: StatusNotifierWatcher) -> StatusNotifierItem:
        (service,) = watcher.wait_items(1)
        return StatusNotifierItem(service)

    def answer(self, shortcut: str) -> None:
        dialog = self.find_window("提示", self.launcher, timeout=15)
        dialog.activate()
        kit.key(shortcut)
        dialog.wait_gone(10)


class StatusNotifierTest(TrayTestCase):
    def test_f9_registers_one_item_and_activate_brings_the_window_back(self) -> None:
        watcher = self.start_watcher()
        window = self.open_game()
        self.assertEqual(watcher.items(), [])
        self.hide_with_f9(window)
        window.wait_hidden(10)
        item = self.the_item(watcher)
        self.assertRegex(item.service, rf"^org\.kde\.StatusNotifierItem-{self.launcher.pid}-\d+$")
        self.assertEqual(name_owner_pid(item.service), self.launcher.pid)
        props = item.properties()
        self.assertEqual(props["Id"], "org.vornhal.Launcher")
        self.assertEqual(props["Status"], "Active")
        self.assertEqual(props["Category"], "ApplicationStatus")
        self.assertFalse(props["ItemIsMenu"])
        self.assertEqual(props["Title"], window.name())
        self.assertEqual(props["ToolTip"][2], window.name())
        self.assertEqual(props["IconName"], "tray_icon")
        self.assertTrue((pathlib.Path(props["IconThemePath"]) / "tray_icon.png").is_file())
        pixmaps = {(w, h): bytes(data) for w, h, data in props["IconPixmap"]}
        # The sizes hosts draw; the two drawn pictures as they are, the rest scaled.
        self.assertEqual(sorted(pixmaps), [(s, s) for s in (16, 22, 24, 32, 48, 64)])
        for name in ("tray_icon.png", "tray_icon@2x.png"):
            width, height, argb = picture_argb(name)
            self.assertEqual(pixmaps[(width, height)], argb, name)
        for size in (22, 24, 48, 64):
            self.assertEqual(len(pixmaps[(size, size)]), size * size * 4)
        # No XEmbed icon beside the item, and the window stays hidden.
        self.assertEqual([w for w in self.visible_windows() if w.geometry().width > 1], [])

        item.activate()
        window.wait_visible(10)
        watcher.wait_items(0)
        # SecondaryActivate (middle click on most hosts) does the same.
        self.hide_with_f9(window)
        window.wait_hidden(10)
        self.the_item(watcher).activate("SecondaryActivate")
        window.wait_visible(10)
        watcher.wait_items(0)

    def test_menu_lists_exit_and_open_and_its_clicks_act(self) -> None:
        watcher = self.start_watcher()
        window = self.open_game()
        # The title-bar menu's "隐藏/显示" hides to the tray as F9 does.
        self.hide_with_f9(window)
        window.wait_hidden(10)
        item = self.the_item(watcher)
        self.assertEqual(item.menu_layout(), [(1, "退出"), (2, "打开")])
        # The menu's other questions answer from the same entries; an unknown id has none.
        self.assertEqual(item.menu_call("GetProperty", GLib.Variant("(is)", (2, "label")), "(v)"),
                         ("打开",))
        (props,) = item.menu_call("GetGroupProperties", GLib.Variant("(aias)", ([1, 9], [])),
                                  "(a(ia{sv}))")
        self.assertEqual([(i, p["label"]) for i, p in props], [(1, "退出")])
        _, (entry, _, children) = item.menu_call(
            "GetLayout", GLib.Variant("(iias)", (1, -1, [])), "(u(ia{sv}av))")
        self.assertEqual((entry, children), (1, []))
        self.assertEqual(item.menu_call("AboutToShow", GLib.Variant("(i)", (0,)), "(b)"), (False,))
        item.menu_event(2)
        window.wait_visible(10)
        watcher.wait_items(0)

        self.hide_with_f9(window)
        window.wait_hidden(10)
        self.the_item(watcher).menu_event(1)
        self.answer("alt+y")
        self.assertEqual(self.launcher.wait(30), 0)

    def test_bad_menu_events_change_nothing(self) -> None:
        watcher = self.start_watcher()
        window = self.open_game()
        self.hide_with_f9(window)
        window.wait_hidden(10)
        item = self.the_item(watcher)
        for bad in (0, 3, -1, 2**31 - 1):
            with self.subTest(id=bad), self.assertRaises(GLib.Error) as raised:
                item.menu_event(bad)
            self.assertIn("InvalidArgs", str(raised.exception))
        # Events other than a click, and a group with bad ids, act on nothing.
        item.menu_event(2, "hovered")
        item.menu_event(1, "opened")
        self.assertEqual(item.menu_event_group([(7, "clicked"), (-3, "clicked"), (1, "hovered")]),
                         [7, -3])
        self.assertFalse(window.is_visible())
        self.assertEqual(watcher.items(), [item.service])
        self.assertIsNone(self.launcher.poll())
        # The item still works.
        item.activate()
        window.wait_visible(10)

    def test_a_restarted_watcher_gets_the_item_again(self) -> None:
        watcher = self.start_watcher()
        window = self.open_game()
        self.hide_with_f9(window)
        window.wait_hidden(10)
        service = self.the_item(watcher).service
        watcher.close()
        watcher.start()
        self.assertEqual(watcher.wait_items(1), [service])
        self.assertFalse(window.is_visible())
        StatusNotifierItem(service).activate()
        window.wait_visible(10)

    def test_a_watcher_that_goes_for_good_gives_the_window_back(self) -> None:
        watcher = self.start_watcher()
        window = self.open_game()
        self.hide_with_f9(window)
        window.wait_hidden(10)
        self.the_item(watcher)
        watcher.close()
        # No window manager here: the window comes back (minimising needs one).
        window.wait_visible(15)
        self.assertIsNone(self.launcher.poll())

    def test_a_watcher_that_never_answers_gives_the_window_back(self) -> None:
        self.start_watcher(silent=True)
        window = self.open_game()
        self.hide_with_f9(window)
        window.wait_hidden(10)
        window.wait_visible(20)
        self.assertIsNone(self.launcher.poll())
        # The program still answers keys: F9 tries again.
        self.hide_with_f9(window)
        window.wait_hidden(10)


class TrayKindTest(TrayTestCase):
    def test_a_watcher_without_a_host_leaves_the_icon_to_the_xembed_tray(self) -> None:
        watcher = self.start_watcher(host=False)
        window = self.open_game(tray=True)
        self.hide_with_f9(window)
        window.wait_hidden(10)
        self.wait_tray_icon()
        self.assertEqual(watcher.items(), [])

    def test_an_xembed_tray_that_ends_gives_the_window_back(self) -> None:
        window = self.open_game(tray=True)
        self.hide_with_f9(window)
        window.wait_hidden(10)
        self.wait_tray_icon()
        self.tray.close()
        window.wait_visible(15)
        self.assertIsNone(self.launcher.poll())

    def test_with_both_trays_exactly_one_icon(self) -> None:
        watcher = self.start_watcher()
        window = self.open_game(tray=True)
        self.hide_with_f9(window)
        window.wait_hidden(10)
        item = self.the_item(watcher)
        self.assertIsNone(self.tray_icon())
        item.activate()
        window.wait_visible(10)
        watcher.wait_items(0)
        self.assertIsNone(self.tray_icon())

    def test_without_any_tray_f9_minimises_and_the_taskbar_brings_it_back(self) -> None:
        window = self.open_game(window_manager=True)
        for _ in range(2):
            self.hide_with_f9(window)
            kit.wait_until(lambda: "_NET_WM_STATE_HIDDEN" in kit.run_tool(
                "xprop", "-id", str(window.id), "_NET_WM_STATE", check=False), 10,
                message="the game window to be minimised")
            self.assertFalse(window.is_visible())
            # The taskbar's button activates the window.
            kit.xdotool("windowactivate", str(window.id), check=False)
            window.wait_visible(10)
        self.assertIsNone(self.launcher.poll())


class TwoProgramsTest(TrayTestCase):
    def test_each_item_brings_back_its_own_game_window(self) -> None:
        watcher = self.start_watcher()
        first = self.open_game()
        first_pid = self.launcher.pid
        self.hide_with_f9(first)
        first.wait_hidden(10)
        watcher.wait_items(1)
        # The second launcher runs on data folders of its own, and its titles say so.
        self.window_title = "Vornhal (2)"
        second = self.open_game()
        second_pid = self.launcher.pid
        self.assertNotEqual(first_pid, second_pid)
        self.hide_with_f9(second)
        second.wait_hidden(10)
        services = watcher.wait_items(2)
        by_pid = {name_owner_pid(s): StatusNotifierItem(s) for s in services}
        self.assertEqual(set(by_pid), {first_pid, second_pid})
        # The tooltips tell the two programs apart.
        tooltips = [by_pid[pid].properties()["ToolTip"][2] for pid in (first_pid, second_pid)]
        self.assertEqual(tooltips, ["Vornhal", "Vornhal (2)"])
        # A restarted watcher gets both items back, registering at the same moment.
        watcher.close()
        watcher.start()
        self.assertEqual(sorted(watcher.wait_items(2)), sorted(services))

        by_pid[first_pid].activate()
        first.wait_visible(10)
        self.assertFalse(second.is_visible())
        self.assertEqual(watcher.wait_items(1), [by_pid[second_pid].service])
        by_pid[second_pid].activate()
        second.wait_visible(10)
        watcher.wait_items(0)


if __name__ == "__main__":
    unittest.main()
