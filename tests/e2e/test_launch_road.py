"""The whole road from the login page to the game and out, with real WebKit, real input and
a loopback partner site that sees every request."""

from __future__ import annotations

import html
import unittest

from road_kit import LOADGAME, PAGE_AREA, RoadTestCase, game_page, login_page
from vornhal_testkit import click, page


class LaunchRoadTest(RoadTestCase):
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

    def test_posted_loadgame_form_opens_the_game_with_a_get_and_no_body(self) -> None:
        # A form posted to the launch address. The engine hands the launcher the navigation's
        # method but no body, and no headers for an address it cannot load itself, so the game
        # request is a GET of the game address with only what a browser adds for a post from
        # the login page (Referer and Origin): nothing of the form itself reaches the site.
        def form(site) -> str:
            action = html.escape(LOADGAME + site.url("/game?s=4"), quote=True)
            return (f"<form method='post' action='{action}'>"
                    "<input type='hidden' name='user' value='p'><button style='display:block;"
                    "width:300px;height:60px'>Go</button></form>")
        self.start_road(5, lambda site: login_page([], form(site)))
        self.site.route("/game", page(game_page("Posted")))
        self.wait_page_dressed()
        click(PAGE_AREA.x + 100, PAGE_AREA.y + 30)
        game = self.game_window()
        request = self.site.wait_for_request(lambda r: r.path == "/game", timeout=30)
        self.assertEqual((request.method, request.target, request.body), ("GET", "/game?s=4", b""))
        for header in ("content-type", "content-length"):
            self.assertNotIn(header, request.headers)
        self.assertEqual(request.headers.get("origin"), self.site.url("/").rstrip("/"))
        self.assertEqual(request.headers.get("referer"), self.site.url("/login"))
        self.assertFalse([r for r in self.site.requests if r.method == "POST"])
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
