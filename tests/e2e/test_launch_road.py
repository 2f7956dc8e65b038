"""The whole road from the login page to the game and out, with real WebKit, real input and
a loopback partner site that sees every request."""

from __future__ import annotations

import html
import unittest

from road_kit import LOADGAME, PAGE_AREA, RoadTestCase, game_page, login_page
from vornhal_testkit import Window, click, key, page, wait_until, xdotool

GAME_COLOUR = (0x11, 0x22, 0x33)  # the background of road_kit's game page


class LaunchRoadTest(RoadTestCase):
    def visible_windows(self) -> set[Window]:
        """The program's windows on the screen (GTK also maps tiny helper windows off it)."""
        found = set()
        for window_id in xdotool("search", "--onlyvisible", "--pid", str(self.launcher.pid),
                                 check=False).split():
            window = Window(int(window_id))
            rect = window.geometry()
            if rect.width > 20 and rect.x + rect.width > 0 and rect.y + rect.height > 0:
                found.add(window)
        return found

    def test_loadgame_link_hands_the_game_address_over(self) -> None:
        login = self.start_road(5, lambda site: login_page(
            [("Server 3", LOADGAME + site.url("/game?server=3&user=%E7%8E%A9%E5%AE%B6"))]))
        self.site.route("/game", page(game_page("Realm of Embers")))
        self.wait_page_dressed()

        self.click_link(0)
        game = self.game_window()
        request = self.site.wait_for_request(lambda r: r.path == "/game", timeout=30)
        self.assertEqual(request.target, "/game?server=3&user=%E7%8E%A9%E5%AE%B6")
        self.assertEqual(request.method, "GET")
        self.assertEqual(request.headers.get("user-agent"), login.headers.get("user-agent"))
        self.launcher_window.wait_hidden()
        # The launch address itself never reached the network.
        self.assertFalse([r for r in self.site.requests if "loadgame" in r.target])
        self.assertEqual(self.leave_game(game, expect_question=True), 0)
        self.launcher.wait_helpers_gone()

    def test_posted_loadgame_form_reaches_the_game_server_whole(self) -> None:
        # A form posted to the launch address: the game server gets the post itself, with the
        # form's fields and content type and the Origin and Referer of the login page, in the
        # game window, the only window that shows.
        def form(site) -> str:
            action = html.escape(LOADGAME + site.url("/game?s=4"), quote=True)
            return (f"<form method='post' action='{action}'>"
                    "<input type='hidden' name='user' value='p 1'>"
                    "<input type='hidden' name='ticket' value='a&amp;b=c/玩家'>"
                    "<button name='go' value='yes' style='display:block;"
                    "width:300px;height:60px'>Go</button></form>")
        self.start_road(5, lambda site: login_page([], form(site)))
        self.site.route("/game", page(game_page("Posted")))
        self.wait_page_dressed()
        click(PAGE_AREA.x + 100, PAGE_AREA.y + 30)
        game = self.game_window()
        request = self.site.wait_for_request(lambda r: r.path == "/game", timeout=30)
        self.assertEqual((request.method, request.target), ("POST", "/game?s=4"))
        self.assertEqual(request.form(), {"user": ["p 1"], "ticket": ["a&b=c/玩家"],
                                          "go": ["yes"]})
        self.assertEqual(request.headers.get("content-type"), "application/x-www-form-urlencoded")
        self.assertEqual(request.headers.get("origin"), self.site.url("/").rstrip("/"))
        self.assertEqual(request.headers.get("referer"), self.site.url("/login"))
        self.launcher_window.wait_hidden()
        # The posted page shows in the game window (the game page's colour below its title
        # bar), and no other window of the program is on the screen.
        def shown() -> bool:
            g = game.geometry()
            return self.screenshot("game").pixel(g.x + g.width // 2, g.y + 200) == GAME_COLOUR
        wait_until(shown, 30, message="the posted game page in the game window")
        self.assertEqual(self.visible_windows(), {game})
        self.assertEqual(len([r for r in self.site.requests if r.path == "/game"]), 1)
        # The game window's browser runs that page: F5 asks for the game address afresh.
        game.activate()
        key("F5")
        reload = self.site.wait_for_request(
            lambda r: r.path == "/game" and r.method == "GET", timeout=30)
        self.assertEqual(reload.target, "/game?s=4")
        self.assertEqual(self.leave_game(game, expect_question=True), 0)

    def test_openmode_form_hands_the_whole_address_to_the_game_window(self) -> None:
        form = ("<form method='post' action='/game?openmode=1&s=9'>"
                "<input type='hidden' name='user' value='p'><button style='display:block;"
                "width:300px;height:60px'>Go</button></form>")
        self.start_road(135, lambda site: login_page([], form))
        self.site.route("/game", page(game_page("Open Mode")))
        self.wait_page_dressed()
        click(PAGE_AREA.x + 100, PAGE_AREA.y + 30)
        game = self.game_window()
        request = self.site.wait_for_request(lambda r: r.path == "/game", timeout=30)
        # OpenGameUrl: a fresh GET of the whole address; the form's body stays behind.
        self.assertEqual((request.method, request.target), ("GET", "/game?openmode=1&s=9"))
        self.assertFalse([r for r in self.site.requests if r.method == "POST"])
        self.assertEqual(self.leave_game(game, expect_question=True), 0)


if __name__ == "__main__":
    unittest.main()
