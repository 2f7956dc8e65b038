"""The game window as a player meets it after the hand-over: its title-bar buttons, dragging
and double-clicks, the title-bar menu, the boss key and the tray icon, keys reaching the game
page, and every way out. Real program under Xvfb, real WebKit, real pointer and key input,
and a loopback partner site that logs what the game page asks of it."""

from __future__ import annotations

import contextlib
import html
import pathlib
import subprocess
import sys
import unittest
from typing import Optional

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e"))

import vornhal_testkit as kit  # noqa: E402
from road_kit import LOADGAME, RoadTestCase, login_page  # noqa: E402

WORK_AREA = kit.Rect(0, 0, 1920, 1080)  # no window manager: the whole screen
RESTORED = kit.Rect(192, 108, 1536, 864)  # 80 % of the work area, centred
PAGE_COLOUR = (0x11, 0x22, 0x33)
# Places of the title-bar buttons inside their 124-px panel.
MENU, MINIMISE, MAXIMISE, CLOSE = 0, 31, 62, 93
ASSETS = kit.source_dir() / "assets"


def game_page(title: str = "Realm of Embers") -> str:
    """A game page that reports to the site every key-down it gets (with a running count) and
    its own load. Its body has a wide magenta border that the game window removes once the
    page has completed. It also shows a picture the browser may keep in its cache."""
    return (
        "<!doctype html><html><head><title>" + html.escape(title) + "</title></head>"
        "<body style='margin:0;background:#123;border:24px solid #f0f'>"
        "<img src='/picture.svg' width='40' height='40'>"
        "<script>var n=0;"
        "function report(path){fetch(path,{cache:'no-store'});}"
        "document.addEventListener('keydown',function(e){n++;"
        "report('/key?k='+encodeURIComponent(e.key)+'&n='+n);});"
        "window.addEventListener('load',function(){report('/loaded');});"
        "</script></body></html>")


PICTURE = ("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
           "<rect width='40' height='40' fill='#0c0'/></svg>")


def buttons_left(window: kit.Rect) -> int:
    """Screen x of the buttons panel: at the right end of the title bar, which lies 2 px inside
    the window, with a 5-px margin right of it."""
    return window.right - 2 - 5 - 124


def button_point(window: kit.Rect, left: int) -> tuple[int, int]:
    return buttons_left(window) + left + 15, window.y + 2 + 15


def button_rect(window: kit.Rect, left: int) -> kit.Rect:
    return kit.Rect(buttons_left(window) + left, window.y + 2, 30, 30)


def free_stretch(window: kit.Rect) -> tuple[int, int]:
    """A point of the title bar between the logo-and-title panel (350 px) and the buttons."""
    return (window.x + 2 + 350 + buttons_left(window)) // 2, window.y + 2 + 15


def picture_distance(shot: kit.Screenshot, rect: kit.Rect, asset: str) -> float:
    """Mean per-channel difference between a screen region and a picture file."""
    from PIL import Image  # pylint: disable=import-outside-toplevel
    expected = Image.open(ASSETS / asset).convert("RGB")
    actual = shot.crop(rect)
    total = sum(abs(x - y) for a, b in zip(actual.getdata(), expected.getdata())
                for x, y in zip(a, b))
    return total / (rect.width * rect.height * 3)


def text_rows(shot: kit.Screenshot, rect: kit.Rect) -> list[tuple[int, int]]:
    """Screen y ranges (first, last) of the lines of dark text in a light menu."""
    image = shot.crop(rect)
    width, height = image.size
    pixels = image.load()
    inked = [any(max(pixels[x, y]) < 110 for x in range(width)) for y in range(height)]
    rows: list[tuple[int, int]] = []
    for y, ink in enumerate(inked):
        if not ink:
            continue
        if rows and y - rows[-1][1] <= 3:  # strokes of one line of text
            rows[-1] = (rows[-1][0], y)
        else:
            rows.append((y, y))
    return [(rect.y + first, rect.y + last) for first, last in rows]


class Openbox:
    """The openbox window manager for one test, unless one already manages the screen."""

    def __init__(self, workdir: pathlib.Path):
        self.workdir = workdir
        self._process: Optional[subprocess.Popen] = None

    def start(self) -> "Openbox":
        if kit.window_manager_running():
            return self
        with open(self.workdir / "openbox.log", "wb") as log:
            self._process = subprocess.Popen(["openbox", "--sm-disable"],
                                             stdin=subprocess.DEVNULL, stdout=log,
                                             stderr=subprocess.STDOUT)
        kit.wait_until(kit.window_manager_running, 15, message="openbox to manage the screen")
        return self

    def close(self) -> None:
        if self._process is None:
            return
        kit.stop_process(self._process)
        self._process = None
        # openbox leaves its root window properties behind; without them later tests see a
        # screen that no window manager manages, as before.
        for name in ("_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_ACTIVE_WINDOW",
                     "_NET_WORKAREA", "_NET_CLIENT_LIST", "_NET_CLIENT_LIST_STACKING"):
            kit.run_tool("xprop", "-root", "-remove", name, check=False)


class GameWindowTestCase(RoadTestCase):
    """Opens the game through a loadgame link of the partner's login page."""

    def open_game(self, channel: int = 5, query: str = "server=1", *,
                  window_manager: bool = False, tray: bool = False, top_panel: int = 0,
                  restored: kit.Rect = RESTORED, page: Optional[str] = None) -> kit.Window:
        """Opens the game; top_panel: a dock of that height along the screen's top edge (with
        openbox, which takes it out of the work area), so the window opens at `restored`;
        page: the game page served instead of game_page()."""
        if window_manager or top_panel:
            openbox = Openbox(self.workdir).start()
            self.addCleanup(openbox.close)
        if tray or top_panel:
            self.tray = self.start_tray_host(
                **({"edge": "top", "height": top_panel} if top_panel else {}))
        self.start_road(channel, lambda site: login_page(
            [("Play", LOADGAME + site.url("/game?" + query))]))
        self.site.route("/game", kit.page(page or game_page()))
        self.site.route("/picture.svg", kit.page(PICTURE, "image/svg+xml",
                                                  headers={"Cache-Control": "max-age=3600"}))
        self.wait_page_dressed()
        self.click_link(0)
        self.window = self.game_window()
        self.window.wait_geometry(lambda g: g == restored, 15)
        self.wait_dressed()
        self.site.wait_for_request(lambda r: r.path == "/loaded", 15)
        return self.window

    def wait_dressed(self) -> None:
        """Waits until the game page shows without its border, that is until the game window
        has dressed the completed page."""
        def dressed() -> bool:
            g = self.window.geometry()
            return self.screenshot("game").pixel(g.x + 14, g.y + 232) == PAGE_COLOUR

        kit.wait_until(dressed, 30, message="the game page to show without its border")

    def requests(self, path: str) -> list[kit.Request]:
        return [r for r in self.site.requests if r.path == path]

    def visible_windows(self) -> set[kit.Window]:
        """Visible windows of the launcher's process: its forms, menus, dialogs, tray icon."""
        return {kit.Window(int(w)) for w in kit.xdotool(
            "search", "--onlyvisible", "--pid", str(self.launcher.pid), check=False).split()}

    def open_menu(self, point: tuple[int, int], button: int = 1) -> kit.Window:
        """Clicks at a point and returns the menu window that opens (the launcher's newly
        visible window on the screen; GTK also maps tiny helper windows off the screen)."""
        before = self.visible_windows()
        kit.click(*point, button=button)
        found: list[kit.Window] = []

        def opened() -> bool:
            found[:] = [w for w in self.visible_windows() - before
                        if w.geometry().width > 20 and w.geometry().x >= 0]
            return bool(found)

        kit.wait_until(opened, 15, message="a menu to open")
        self.assertEqual(len(found), 1, found)
        return found[0]

    def menu_rows(self, menu: kit.Window) -> list[tuple[int, int]]:
        """The entries of an open menu, as screen y ranges of their text."""
        rect = menu.geometry()
        return kit.wait_until(lambda: text_rows(self.screenshot("menu", rect), rect), 10,
                              message="the menu to be drawn")

    def choose(self, menu: kit.Window, row: tuple[int, int]) -> None:
        rect = menu.geometry()
        kit.click(rect.x + 40, (row[0] + row[1]) // 2)
        menu.wait_hidden(10)

    def tray_icon(self) -> Optional[kit.Window]:
        """The launcher's visible window embedded in the tray host, if any."""
        tray = self.tray.geometry()
        for window in self.visible_windows():
            g = window.geometry()
            if tray.contains(*g.centre) and g.width < 100:
                return window
        return None

    def wait_tray_icon(self) -> kit.Window:
        return kit.wait_until(self.tray_icon, 15, message="the tray icon")

    def wait_keys(self, key_name: str) -> list[kit.Request]:
        """Waits for the page's report of a key-down of `key_name` and returns every key
        report so far, in the page's own order."""
        self.site.wait_for_request(lambda r: r.path == "/key" and r.query["k"] == [key_name], 15)
        return sorted(self.requests("/key"), key=lambda r: int(r.query["n"][0]))


class TitleBarTest(GameWindowTestCase):
    def wait_button_picture(self, rect: kit.Rect, asset: str) -> None:
        kit.wait_until(lambda: picture_distance(self.screenshot("button"), rect, asset) < 8,
                       10, message=f"the button to show {asset}")

    # (case, height of a dock along the screen's top edge, the work area, where the window
    # opens). With a dock, openbox takes it out of the work area: the window opens centred in
    # what is left and maximises to it, its title bar and buttons below the dock, where they
    # still answer a click.
    WORK_AREAS = (
        ("the whole screen", 0, WORK_AREA, RESTORED),
        ("below a 40-pixel dock", 40, kit.Rect(0, 40, 1920, 1040), kit.Rect(192, 144, 1536, 832)),
    )

    def test_maximise_and_restore_buttons_within_the_work_area(self) -> None:
        for case, dock, work_area, restored in self.WORK_AREAS:
            with self.subTest(case):
                window = self.open_game(top_panel=dock, restored=restored)
                if dock:
                    announced = kit.run_tool("xprop", "-root", "_NET_WORKAREA")
                    values = announced.split("=")[1].split(",")[:4]
                    self.assertEqual(kit.Rect(*(int(value) for value in values)), work_area)
                    self.assertGreaterEqual(window.geometry().y, self.tray.geometry().bottom)
                self.wait_button_picture(button_rect(restored, MAXIMISE), "btn_max_normal.png")
                kit.click(*button_point(restored, MAXIMISE))
                self.assertEqual(window.wait_geometry(lambda g: g == work_area, 10), work_area)
                # The restore button now stands where the maximise button was.
                kit.mouse_move(960, 600)
                self.wait_button_picture(button_rect(work_area, MAXIMISE),
                                         "btn_restore_normal.png")
                kit.click(*button_point(work_area, MAXIMISE))
                self.assertEqual(window.wait_geometry(lambda g: g == restored, 10), restored)
                kit.mouse_move(960, 600)
                self.wait_button_picture(button_rect(restored, MAXIMISE), "btn_max_normal.png")
                self.launcher.close()

    def test_minimise_button(self) -> None:
        # Only a window manager can minimise (iconify) a window.
        window = self.open_game(window_manager=True)
        kit.click(*button_point(RESTORED, MINIMISE))
        window.wait_hidden(10)
        self.assertTrue(window.exists())
        self.assertIsNone(self.launcher.poll())
        window.activate()
        window.wait_visible(10)
        self.assertEqual(window.geometry(), RESTORED)

    def test_double_click_on_the_free_stretch_toggles(self) -> None:
        window = self.open_game()
        kit.click(*free_stretch(RESTORED), repeat=2)
        self.assertEqual(window.wait_geometry(lambda g: g == WORK_AREA, 10), WORK_AREA)
        kit.click(*free_stretch(WORK_AREA), repeat=2)
        self.assertEqual(window.wait_geometry(lambda g: g == RESTORED, 10), RESTORED)

    def assert_stays(self, window: kit.Window, geometry: kit.Rect) -> None:
        """The window keeps its geometry for a moment after the input that could change it."""
        with contextlib.suppress(kit.WaitTimeout):
            kit.wait_until(lambda: window.geometry() != geometry, 0.7)
        self.assertEqual(window.geometry(), geometry)

    def test_dragging_moves_only_by_the_free_stretch_of_a_restored_window(self) -> None:
        window = self.open_game()
        # The logo and the page title do not react to the pointer.
        for x in (RESTORED.x + 2 + 70, RESTORED.x + 2 + 250):
            start = (x, RESTORED.y + 2 + 15)
            with self.subTest(start=start):
                kit.drag(start, (start[0] + 150, start[1] + 90), steps=15)
                kit.click(*start, repeat=2)
                self.assert_stays(window, RESTORED)
        start = free_stretch(RESTORED)
        kit.drag(start, (start[0] - 120, start[1] + 70), steps=15)
        moved = window.wait_moved(RESTORED, 10)
        self.assertEqual(moved, RESTORED._replace(x=RESTORED.x - 120, y=RESTORED.y + 70))

        # A maximised window stays where it is.
        kit.click(*button_point(moved, MAXIMISE))
        window.wait_geometry(lambda g: g == WORK_AREA, 10)
        start = free_stretch(WORK_AREA)
        kit.drag(start, (start[0] - 200, start[1] + 150), steps=15)
        self.assert_stays(window, WORK_AREA)

    def test_menu_opens_below_the_minimise_button_with_three_entries(self) -> None:
        # A tray to hide to: without any, hiding minimises instead.
        window = self.open_game(tray=True)
        self.assertEqual(len(self.requests("/game")), 1)
        menu = self.open_menu(button_point(RESTORED, MENU))
        minimise = button_rect(RESTORED, MINIMISE)
        self.assertEqual(menu.geometry()[:2], (minimise.x - 150, minimise.y + 20))
        rows = self.menu_rows(menu)
        self.assertEqual(len(rows), 3, rows)

        # "刷新": a fresh request for the game; its picture comes from the browser's cache.
        self.choose(menu, rows[0])
        kit.wait_until(lambda: len(self.requests("/loaded")) == 2, 15, message="the reload")
        self.assertEqual(len(self.requests("/game")), 2)
        self.assertEqual(len(self.requests("/picture.svg")), 1)

        # "清理缓存" empties the cache: the next load fetches the picture again.
        self.choose(self.open_menu(button_point(RESTORED, MENU)), rows[2])
        self.choose(self.open_menu(button_point(RESTORED, MENU)), rows[0])
        kit.wait_until(lambda: len(self.requests("/loaded")) == 3, 15, message="the reload")
        self.assertEqual(len(self.requests("/picture.svg")), 2)

        # "隐藏/显示" hides the window.
        self.choose(self.open_menu(button_point(RESTORED, MENU)), rows[1])
        window.wait_hidden(10)


class KeysAndTrayTest(GameWindowTestCase):
    def test_f9_and_the_menu_hide_to_the_tray_and_the_tray_brings_the_window_back(self) -> None:
        window = self.open_game(tray=True)
        self.assertIsNone(self.tray_icon())
        window.activate()
        kit.key("F9")
        window.wait_hidden(10)
        icon = self.wait_tray_icon()
        kit.click(*icon.geometry().centre)
        window.wait_visible(10)
        kit.wait_until(lambda: self.tray_icon() is None, 10, message="the tray icon to go")
        self.assertEqual(window.geometry(), RESTORED)

        # The menu's "隐藏/显示" does the same; the tray menu's "打开" brings it back.
        menu = self.open_menu(button_point(RESTORED, MENU))
        self.choose(menu, self.menu_rows(menu)[1])
        window.wait_hidden(10)
        tray_menu = self.open_menu(self.wait_tray_icon().geometry().centre, button=3)
        rows = self.menu_rows(tray_menu)
        self.assertEqual(len(rows), 2, rows)
        self.choose(tray_menu, rows[1])
        window.wait_visible(10)
        kit.wait_until(lambda: self.tray_icon() is None, 10, message="the tray icon to go")

    def test_keys_typed_reach_the_page_once_and_f5_reloads(self) -> None:
        window = self.open_game()
        window.activate()
        kit.key("a", "a", "a", "Return")
        keys = [(r.query["k"][0], r.query["n"][0]) for r in self.wait_keys("Enter")]
        self.assertEqual(keys, [("a", "1"), ("a", "2"), ("a", "3"), ("Enter", "4")])

        kit.key("F5")
        request = self.site.wait_for_request(lambda r: r.path == "/game", 15, start=1)
        self.assertEqual(request.target, "/game?server=1")
        kit.wait_until(lambda: len(self.requests("/loaded")) == 2, 15, message="the reload")

    def test_f5_does_not_reload_an_address_holding_about_blank(self) -> None:
        window = self.open_game(query="back=about:blank")
        window.activate()
        kit.key("F5", "b")
        self.wait_keys("b")
        # A reload would have followed F5 at once; give it the time it takes elsewhere.
        with contextlib.suppress(kit.WaitTimeout):
            kit.wait_until(lambda: len(self.requests("/game")) > 1, 2)
        self.assertEqual(len(self.requests("/game")), 1)
        self.assertEqual(len(self.requests("/loaded")), 1)


class ExitTest(GameWindowTestCase):
    def answer(self, shortcut: str) -> None:
        dialog = self.find_window("提示", self.launcher, timeout=15)
        dialog.activate()
        kit.key(shortcut)
        dialog.wait_gone(10)

    def assert_ended_cleanly(self) -> None:
        self.assertEqual(self.launcher.wait(30), 0)
        self.launcher.wait_helpers_gone()

    def close(self, road: str, window: kit.Window) -> None:
        """Asks the game window to close: its close button, or the system's close request
        (a window manager's Alt+F4)."""
        if road == "close button":
            kit.click(*button_point(RESTORED, CLOSE))
        else:
            window.activate()
            kit.key("alt+F4")

    def test_closing_asks_no_keeps_playing_yes_ends(self) -> None:
        # Only a window manager sends the close request.
        for road, window_manager in (("close button", False), ("close request", True)):
            with self.subTest(road=road):
                window = self.open_game(window_manager=window_manager)
                self.close(road, window)
                self.answer("alt+n")
                self.assertIsNone(self.launcher.poll())
                self.assertTrue(window.is_visible())
                self.close(road, window)
                self.answer("alt+y")
                self.assert_ended_cleanly()

    def test_tray_menu_exit_while_hidden(self) -> None:
        window = self.open_game(tray=True)
        window.activate()
        kit.key("F9")
        window.wait_hidden(10)
        tray_menu = self.open_menu(self.wait_tray_icon().geometry().centre, button=3)
        self.choose(tray_menu, self.menu_rows(tray_menu)[0])
        self.answer("alt+y")
        self.assert_ended_cleanly()

    def test_channel_887_leaves_without_asking(self) -> None:
        # Nobody answers a question here: a question would keep the program running.
        for road in ("close button", "close request"):
            with self.subTest(road=road):
                self.close(road, self.open_game(887, window_manager=True))
                self.assert_ended_cleanly()


if __name__ == "__main__":
    unittest.main()
