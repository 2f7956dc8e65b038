"""Window options carried in the game address, as a player sees them once the launcher has
handed the game over: the game window's size and place, and the page title in its title bar.
No window manager runs, so the work area is the whole 1920 x 1080 screen."""

from __future__ import annotations

import html
import unittest

from road_kit import LOADGAME, RoadTestCase, login_page
from vornhal_testkit import Rect, Screenshot, Window, page, wait_until

RESTORED = Rect(192, 108, 1536, 864)  # 80 % of the work area, centred
MAXIMISED = Rect(0, 0, 1920, 1080)  # the work area
TITLE = "Realm of Embers"
PAGE_COLOUR = (0x11, 0x22, 0x33)
BORDER_COLOUR = (0xFF, 0x00, 0xFF)


def game_page(title: str) -> str:
    """A game page whose body has a wide magenta border: the game window removes it when it
    dresses the completed page, and sets the title bar's text in the same step."""
    return ("<!doctype html><html><head><title>" + html.escape(title) + "</title></head>"
            "<body style='margin:0;background:#123;border:24px solid #f0f'></body></html>")


def title_area(window: Rect) -> Rect:
    """Where the page title is drawn: 152 px into the title bar, which starts 2 px inside the
    window; the text is 14 px high at 8 px from the bar's top."""
    return Rect(window.x + 2 + 152, window.y + 2 + 4, 190, 22)


def light_pixels(shot: Screenshot, rect: Rect) -> int:
    """Pixels of the light title text colour (the bar itself is dark red)."""
    return sum(n for colour, n in shot.colours(rect).items() if min(colour) >= 160)


class GameRoadTestCase(RoadTestCase):
    def open_game(self, channel: int, query: str) -> Window:
        """Follows a loadgame link to /game?<query> on the channel; returns the game window
        once the site has served the game page."""
        self.start_road(channel, lambda site: login_page(
            [("Play", LOADGAME + site.url("/game?" + query))]))
        self.site.route("/game", page(game_page(TITLE)))
        self.wait_page_dressed()
        self.click_link(0)
        window = self.game_window()
        self.site.wait_for_request(lambda r: r.path == "/game")
        return window

    def dressed_screenshot(self, window: Rect) -> Screenshot:
        """Waits until the game page shows without its border and returns that screenshot."""
        # The page area starts below the 30-px title bar, inside the window's 2-px margin.
        point = (window.x + 2 + 12, window.y + 2 + 30 + 200)
        found: list[Screenshot] = []

        def dressed() -> bool:
            found[:] = [self.screenshot("game")]
            return found[0].pixel(*point) == PAGE_COLOUR

        wait_until(dressed, 30, message="the game page to show without its border")
        return found[0]


class WindowOptionsTest(GameRoadTestCase):
    CASES = [
        # (channel, game address query, window geometry, title shown)
        (5, "server=1", RESTORED, True),
        (5, "server=1&windowsize=max", MAXIMISED, True),
        (5, "server=1&titlemode=hide", RESTORED, False),
        (5, "windowsize=max&titlemode=hide", MAXIMISED, False),
        # The options are matched case-sensitively.
        (5, "WINDOWSIZE=MAX&TITLEMODE=HIDE", RESTORED, True),
        # Anywhere in the address, also inside another parameter's value.
        (5, "next=x%26titlemode=hide", RESTORED, False),
        # Channel 6 maximises and hides the title whatever the address says.
        (6, "server=1", MAXIMISED, False),
    ]

    def test_size_place_and_title_follow_the_address(self) -> None:
        for channel, query, geometry, title_shown in self.CASES:
            with self.subTest(channel=channel, query=query):
                window = self.open_game(channel, query)
                self.assertEqual(window.wait_geometry(lambda g, e=geometry: g == e, 15), geometry)
                shot = self.dressed_screenshot(geometry)
                area = title_area(geometry)
                if title_shown:
                    wait_until(lambda: light_pixels(self.screenshot("title"), area) > 40, 10,
                               message="the page title in the title bar")
                else:
                    self.assertEqual(light_pixels(shot, area), 0)
                    # The title would have been drawn with the dressing; give the bar a moment
                    # to repaint and look once more.
                    self.assertFalse(self._title_appears(area, seconds=1.0))
                self.launcher.close()

    def test_a_maximised_start_draws_its_first_frame_maximised(self) -> None:
        self.start_road(5, lambda site: login_page(
            [("Play", LOADGAME + site.url("/game?windowsize=max"))]))
        self.site.route("/game", page(game_page(TITLE)))
        self.wait_page_dressed()
        self.click_link(0)
        # Looked at as soon as it maps: already at the work area's size, and every frame shows
        # the page (the empty one, then the game's body) alike near the top-left and beyond
        # where a page laid out at the restored size would end (1536 x 838 from the corner).
        window = self.game_window()
        self.assertEqual(window.geometry(), MAXIMISED)
        inside = (2 + 240, 32 + 300)
        beyond = (2 + 1536 + 150, 32 + 838 + 100)
        shots: list[Screenshot] = []

        def dressed_and_settled() -> bool:
            shot = self.screenshot("game-max")
            shots.append(shot)
            self.assertEqual(shot.pixel(*inside), shot.pixel(*beyond),
                             f"a frame of the page at another size: {shot.path}")
            return (len(shots) > 1 and shot.pixel(*inside) == PAGE_COLOUR and
                    shot.differing_pixels(shots[-2], MAXIMISED) == 0)

        wait_until(dressed_and_settled, 30, interval=0.05,
                   message="the game page to be drawn and settle")
        self.assertEqual(window.geometry(), MAXIMISED)

    def _title_appears(self, area: Rect, seconds: float) -> bool:
        try:
            wait_until(lambda: light_pixels(self.screenshot("title"), area) > 0, seconds,
                       interval=0.2)
        except AssertionError:
            return False
        return True


if __name__ == "__main__":
    unittest.main()
