"""A page whose web process dies, as the kernel ends it when memory runs out: the window shows
its notice in the program's own look, and F5 brings the page back, requested and drawn. Real
program under Xvfb, real WebKit, a loopback partner site, SIGKILL for the page's process."""

from __future__ import annotations

import os
import pathlib
import signal
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e"))

import vornhal_testkit as kit  # noqa: E402
from road_kit import PAGE_AREA, link_point, login_page  # noqa: E402
from test_game_window import PAGE_COLOUR, GameWindowTestCase, game_page  # noqa: E402

NOTICE_BACKGROUND = (0x0E, 0x09, 0x05)
LINK_COLOUR = (0x33, 0x33, 0x55)


def light_pixels(shot: kit.Screenshot, rect: kit.Rect) -> int:
    """Pixels of the notice's light text in a region."""
    return sum(n for colour, n in shot.colours(rect).items() if min(colour) > 150)


class PageRecoveryTest(GameWindowTestCase):

    def launch(self, *args: str, **options) -> kit.Launcher:
        # The program's traces (ended pages, navigations) land in the test's launcher log.
        options["env"] = {"G_MESSAGES_DEBUG": "vornhal", **(options.get("env") or {})}
        return super().launch(*args, **options)

    def web_processes(self) -> set[int]:
        return {p.pid for p in self.launcher.helper_processes() if "WebProcess" in p.name}

    def kill(self, pids: set[int]) -> None:
        self.assertTrue(pids, "no web process to end")
        for pid in pids:
            os.kill(pid, signal.SIGKILL)

    def wait_notice(self, area: kit.Rect, name: str) -> None:
        """Waits until the notice covers area: its dark background around light text."""
        def shown() -> bool:
            shot = self.screenshot(name)
            middle = kit.Rect(area.x + area.width // 4, area.y + area.height // 3,
                              area.width // 2, area.height // 3)
            return (shot.pixel(area.x + 10, area.y + 10) == NOTICE_BACKGROUND
                    and shot.pixel(area.right - 10, area.bottom - 10) == NOTICE_BACKGROUND
                    and light_pixels(shot, middle) > 30)
        kit.wait_until(shown, 30, message=f"the {name} to show")

    def test_the_game_page_comes_back_with_f5(self) -> None:
        self.start_road(5, lambda site: login_page(
            [("Play", "c" + "lient://loadgame|" + site.url("/game?server=1"))]))
        self.site.route("/game", kit.page(game_page()))
        self.wait_page_dressed()
        before = self.web_processes()
        self.click_link(0)
        self.window = self.game_window()
        self.wait_dressed()
        self.site.wait_for_request(lambda r: r.path == "/loaded", 15)
        # The game page's process: the one the hand-over started; when the views share one
        # process, that one.
        game = (self.web_processes() - before) or self.web_processes()
        self.kill(game)

        g = self.window.geometry()
        page_area = kit.Rect(g.x + 2, g.y + 2 + 30, g.width - 4, g.height - 4 - 30)
        self.wait_notice(page_area, "game notice")
        requested = len(self.site.requests)

        self.window.activate()
        kit.key("F5")
        self.site.wait_for_request(lambda r: r.path == "/game", 15, start=requested)
        self.wait_dressed()  # drawn again: the page's own colour where the notice was
        shot = self.screenshot("game back")
        self.assertEqual(shot.pixel(page_area.right - 10, page_area.bottom - 10), PAGE_COLOUR)

    def test_the_login_page_comes_back_with_f5(self) -> None:
        self.start_road(5, lambda site: login_page([("Play", site.url("/elsewhere"))]))
        self.wait_page_dressed()
        x, y = link_point(0)
        self.assertEqual(self.screenshot("login").pixel(x, y), LINK_COLOUR)
        self.kill(self.web_processes())

        self.wait_notice(PAGE_AREA, "login notice")
        self.assertNotEqual(self.screenshot("login notice").pixel(x, y), LINK_COLOUR)
        requested = len(self.site.requests)

        self.launcher_window.activate()
        kit.key("F5")
        self.site.wait_for_request(lambda r: r.path == "/login", 15, start=requested)
        kit.wait_until(lambda: self.screenshot("login back").pixel(x, y) == LINK_COLOUR, 30,
                       message="the login page to be drawn again")


if __name__ == "__main__":
    unittest.main()
