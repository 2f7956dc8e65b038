"""Partner and game pages on two loopback hosts, handled as a browser handles them: the game
request's Referer (and Origin for a form post), new windows from the game page sharing its
login, cookies of a page framed from another host, a page's full-screen request, and the demo
login form whole in the launcher's page panel. The partner is served as 127.0.0.1, the game
host as localhost: two origins and two sites. No window manager runs."""

from __future__ import annotations

import html
import unittest

from road_kit import LOADGAME, LOGIN_MARK_HTML, PAGE_AREA, RoadTestCase, login_page
from vornhal_testkit import (
    PartnerSite, Rect, Window, click, find_window, key, page, wait_until)

PAGE_COLOUR = (0x11, 0x22, 0x33)
SCREEN = Rect(0, 0, 1920, 1080)


def block(element_id: str, attributes: str, text: str, tag: str = "a") -> str:
    """A 300 x 60 block, the blocks one below the other 10 px apart from the page's corner."""
    return (f'<{tag} id="{element_id}" {attributes} style="display:block;box-sizing:border-box;'
            f'width:300px;height:60px;margin:0 0 10px 0;padding:0;border:0;background:#335;'
            f'color:#fff;font:16px sans-serif">{html.escape(text)}</{tag}>')


def game_document(title: str, blocks: str = "") -> str:
    return (f"<!doctype html><html><head><title>{html.escape(title)}</title></head>"
            f"<body style='margin:0;background:#123'>{blocks}</body></html>")


def with_cookie(cookie: str, body: str):
    """A handler that serves body and sets cookie (a fresh Set-Cookie each time)."""
    return lambda request: (200, {"Content-Type": "text/html; charset=utf-8",
                                  "Set-Cookie": cookie}, body)


class TwoHostTestCase(RoadTestCase):
    def setUp(self) -> None:
        super().setUp()
        self.game_site = self.start_partner_site()

    def game_url(self, target: str) -> str:
        """The game host's address: the same loopback server, named localhost."""
        return f"http://localhost:{self.game_site.port}{target}"

    def block_point(self, window: Rect, index: int) -> tuple[int, int]:
        """Screen point inside the index-th block of the game page (below the 30-px title bar,
        inside the 2-px frame)."""
        return window.x + 2 + 100, window.y + 2 + 30 + 30 + index * 70

    def open_game(self, login_html, game_html: str, game_cookie: str = "") -> Window:
        """Starts the road on channel 135 with login_html(site), follows its first block to the
        game host's /game and returns the game window once the game page was served."""
        handler = (with_cookie(game_cookie, game_html) if game_cookie else page(game_html))
        self.game_site.route("/game", handler)
        self.start_road(135, login_html)
        self.wait_page_dressed()
        self.click_link(0)
        window = self.game_window()
        self.game_site.wait_for_request(lambda r: r.path == "/game", timeout=30)
        return window

    def wait_page_colour(self, point: tuple[int, int], name: str) -> None:
        wait_until(lambda: self.screenshot(name).pixel(*point) == PAGE_COLOUR, 30,
                   message=f"the game page did not show at {point}")


class RefererTest(TwoHostTestCase):
    def test_game_server_sees_the_login_page_as_referer(self) -> None:
        def link_login(site: PartnerSite) -> str:
            return login_page([("Play", LOADGAME + self.game_url("/game?s=1"))])

        def form_login(site: PartnerSite) -> str:
            # The page's policy lets the whole address go to another host; a form that posts.
            form = (f'<form method="post" action="{html.escape(LOADGAME + self.game_url("/game?s=2"))}"'
                    ' style="margin:0"><input type="hidden" name="k" value="v">'
                    + block("go", 'type="submit"', "Play", tag="button") + "</form>")
            return ("<!doctype html><html><head><title>Login</title>"
                    '<meta name="referrer" content="unsafe-url"></head>'
                    f"<body style='margin:0'>{form}{LOGIN_MARK_HTML}</body></html>")

        cases = [
            # The browser default (strict-origin-when-cross-origin): the partner's origin.
            ("link, default policy", link_login, "/login",
             lambda site: site.url("/"), None),
            ("form post, unsafe-url meta", form_login, "/login?from=menu",
             lambda site: site.url("/login?from=menu"), lambda site: site.base_url),
        ]
        for name, login_html, login_target, referer, origin in cases:
            with self.subTest(name):
                self.game_site = self.start_partner_site()
                self.game_site.route("/game", page(game_document("Game")))
                self.site = self.start_partner_site()
                self.site.route("/login", page(login_html(self.site)))
                self.launcher = self.launch("--channel", "135", "--login-page",
                                            self.site.url(login_target))
                self.launcher_window = self.find_window("Vornhal", self.launcher)
                self.site.wait_for_request(lambda r: r.path == "/login", timeout=30)
                self.wait_page_dressed()
                self.click_link(0)
                self.game_window()
                request = self.game_site.wait_for_request(lambda r: r.path == "/game",
                                                          timeout=30)
                self.assertEqual(request.headers.get("referer"), referer(self.site))
                if origin is None:
                    self.assertNotIn("origin", request.headers)
                else:
                    self.assertEqual(request.headers.get("origin"), origin(self.site))
                self.launcher.close()


class NewWindowTest(TwoHostTestCase):
    def test_window_open_and_blank_target_open_windows_that_keep_the_login(self) -> None:
        blocks = (block("topup", 'href="/topup" target="_blank"', "Top up") +
                  block("service", 'href="#" onclick="window.open(\'/service\',\'svc\','
                        '\'width=640,height=480\');return false;"', "Service"))
        game = self.open_game(lambda site: login_page([("Play", LOADGAME + self.game_url("/game"))]),
                              game_document("Game", blocks), game_cookie="session=g42; Path=/")
        self.game_site.route("/topup", page(game_document("Topup")))
        self.game_site.route("/service", page(game_document("Service")))
        g = game.geometry()
        self.wait_page_colour((g.x + 2 + 400, g.y + 2 + 30 + 100), "game")

        for index, path, title in ((0, "/topup", "Topup"), (1, "/service", "Service")):
            with self.subTest(path):
                click(*self.block_point(g, index))
                request = self.game_site.wait_for_request(lambda r, p=path: r.path == p,
                                                          timeout=30)
                self.assertIn("session=g42", request.headers.get("cookie", ""))
                popup = find_window(title, pid=self.launcher.pid, timeout=30)
                self.assertNotEqual(popup, game)
                self.assertTrue(game.is_visible())

        # F5 in a window the page opened is that window's: the game page is not reloaded.
        # F5 in the game window then reloads it, so exactly one more game request follows.
        served = len([r for r in self.game_site.requests if r.path == "/game"])
        popup.activate()
        key("F5")
        game.activate()
        key("F5")
        wait_until(lambda: len([r for r in self.game_site.requests if r.path == "/game"])
                   > served, 30, message="F5 in the game window did not reload the game")
        self.assertEqual(len([r for r in self.game_site.requests if r.path == "/game"]),
                         served + 1)


class FramedCookieTest(TwoHostTestCase):
    def test_a_frame_from_another_host_keeps_its_cookie(self) -> None:
        # The frame sets its cookie, then moves on to a second page of its host, which must
        # get the cookie back.
        self.game_site.route("/frame", with_cookie(
            "framed=f7; Path=/",
            "<!doctype html><html><body><script>location.replace('/frame2')</script></body></html>"))
        self.game_site.route("/frame2", page("<!doctype html><html><body>in</body></html>"))

        def login_html(site: PartnerSite) -> str:
            frame = (f'<iframe src="{html.escape(self.game_url("/frame"))}" '
                     'style="width:300px;height:100px;border:0"></iframe>')
            return login_page([("Play", "#")], frame)

        self.start_road(135, login_html)
        first = self.game_site.wait_for_request(lambda r: r.path == "/frame", timeout=30)
        self.assertNotIn("framed=f7", first.headers.get("cookie", ""))
        second = self.game_site.wait_for_request(lambda r: r.path == "/frame2", timeout=30)
        self.assertIn("framed=f7", second.headers.get("cookie", ""))


class FullScreenTest(TwoHostTestCase):
    def test_full_screen_request_hides_the_title_bar_and_esc_restores(self) -> None:
        blocks = block("full", 'href="#" onclick="document.documentElement.requestFullscreen();'
                       'return false;"', "Full screen")
        game = self.open_game(lambda site: login_page([("Play", LOADGAME + self.game_url("/game"))]),
                              game_document("Game", blocks))
        before = game.geometry()
        title_point = (before.x + 2 + 700, before.y + 2 + 15)
        self.wait_page_colour((before.x + 2 + 700, before.y + 2 + 30 + 100), "game")
        self.assertNotEqual(self.screenshot("title").pixel(*title_point), PAGE_COLOUR)

        for road in ("Esc", "F5"):
            with self.subTest(road):
                click(*self.block_point(before, 0))
                game.wait_geometry(lambda r: r == SCREEN, timeout=30)
                # The page alone: its colour where the title bar was, at the screen's top.
                self.wait_page_colour((700, 5), "full")
                if road == "Esc":
                    key("Escape")
                else:
                    served = len([r for r in self.game_site.requests if r.path == "/game"])
                    key("F5")
                    wait_until(lambda: len([r for r in self.game_site.requests
                                            if r.path == "/game"]) > served, 30,
                               message="F5 in full screen did not reload the game")
                game.wait_geometry(lambda r: r == before, timeout=30)
                self.wait_page_colour((before.x + 2 + 700, before.y + 2 + 30 + 100), "restored")
                self.assertNotEqual(self.screenshot("title").pixel(*title_point), PAGE_COLOUR)


class DemoLoginFitsTest(RoadTestCase):
    def test_the_whole_demo_login_form_shows_in_the_page_panel(self) -> None:
        self.launcher = self.launch("--demo")
        self.launcher_window = self.find_window("Vornhal", self.launcher, timeout=60)
        # The login button (a gold band some 30 px high) shows whole, well above the panel's
        # lower edge; before, the page was taller than the panel and the button was cut there.
        panel = PAGE_AREA
        x = panel.x + 180  # inside the button, left of its text

        def gold(colour) -> bool:
            r, g, b = colour
            return r >= 170 and g >= 120 and b <= 130 and r - b >= 80

        def form_whole() -> bool:
            shot = self.screenshot("demo-login")
            # The longest run of gold rows (the focused name box has a thin gold border too).
            run: list[int] = []
            longest: list[int] = []
            for y in range(panel.y, panel.bottom):
                run = run + [y] if gold(shot.pixel(x, y)) else []
                longest = max(longest, run, key=len)
            return len(longest) >= 24 and longest[-1] <= panel.bottom - 30

        wait_until(form_whole, 60, message="the demo login button is not whole in the panel")


if __name__ == "__main__":
    unittest.main()
