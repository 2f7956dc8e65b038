"""Pages whose server cannot be reached: the launcher's login page and the game page show the
program's own notice, readable on the program's dark background, and come back by themselves
when the network is reported back (GLib's network monitor, through the desktop portal of the
test's session bus), or with F5. Channel 17's road, which lets its launch address fail on
purpose, leaves no warning in the log. Real program under Xvfb, real WebKit, loopback sites
that go down (their port refuses connections) and come back on the same port."""

from __future__ import annotations

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import vornhal_testkit as kit  # noqa: E402
from kit_network import MONITOR_ENVIRONMENT, NetworkPortal  # noqa: E402
from road_kit import (  # noqa: E402
    LOADGAME, PAGE_AREA, PAGE_BACKGROUND, RoadTestCase, game_page, login_page)

NO_CONNECTION_TRACE = "failed (server not reached)"
GAME_COLOUR = (0x11, 0x22, 0x33)  # road_kit's game page: background #123


def luminance(colour: kit.Colour) -> float:
    """Relative luminance of an sRGB colour (WCAG 2)."""
    def channel(value: int) -> float:
        c = value / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a: kit.Colour, b: kit.Colour) -> float:
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


class FailedLoadTestCase(RoadTestCase):
    traced = True

    def launch(self, *args: str, **options) -> kit.Launcher:
        options["env"] = {**MONITOR_ENVIRONMENT, **(options.get("env") or {})}
        return super().launch(*args, **options)

    def setUp(self) -> None:
        super().setUp()
        # Before any launcher: the session bus would start the machine's own portal for it.
        self.portal = NetworkPortal(self.workdir).start()
        self.addCleanup(self.portal.close)

    def settled(self, area: kit.Rect, name: str) -> kit.Screenshot:
        """A screenshot once area looks the same in two in a row."""
        shots: list[kit.Screenshot] = []

        def same_twice() -> bool:
            shots.append(self.screenshot(name))
            return len(shots) > 1 and shots[-1].differing_pixels(shots[-2], area) == 0
        kit.wait_until(same_twice, 30, interval=0.3, message=f"the {name} to settle")
        return shots[-1]

    def assert_notice(self, area: kit.Rect, name: str) -> None:
        """The notice covers area on the program's dark background, and its text can be read:
        enough light pixels with a contrast of at least 7:1 to the background."""
        def shown() -> bool:
            shot = self.screenshot(name)
            return (shot.pixel(area.x + 10, area.y + 10) == PAGE_BACKGROUND and
                    shot.pixel(area.right - 10, area.bottom - 10) == PAGE_BACKGROUND and
                    self.readable_pixels(shot, area) > 100)
        kit.wait_until(shown, 30, message=f"the {name} to show")
        shot = self.settled(area, name)
        self.assertGreater(self.readable_pixels(shot, area), 100)
        self.assertEqual(shot.pixel(area.x + 10, area.y + 10), PAGE_BACKGROUND)

    @staticmethod
    def readable_pixels(shot: kit.Screenshot, area: kit.Rect) -> int:
        return sum(n for colour, n in shot.colours(area).items()
                   if contrast(colour, PAGE_BACKGROUND) >= 7)

    def traced_failure(self, site: kit.PartnerSite, path: str) -> None:
        line = f"load of {site.url(path)} {NO_CONNECTION_TRACE}"
        kit.wait_until(lambda: line in self.launcher.stderr(), 15,
                       message=f"the warning {line!r}\n{self.traces()}")


class LoginPageTest(FailedLoadTestCase):

    def test_the_login_page_comes_back_when_the_network_does(self) -> None:
        self.site = self.start_partner_site()
        self.site.route("/login", kit.page(login_page([("Play", self.site.url("/x"))])))
        self.site.close()  # down: its port refuses connections
        self.launcher = self.launch("--channel", "135", "--login-page", self.site.url("/login"))
        self.launcher_window = self.find_window("Vornhal", self.launcher)
        self.assert_notice(PAGE_AREA, "login notice")
        self.traced_failure(self.site, "/login")

        # The site comes back; the desktop says the network is back: no key is pressed.
        self.site.start()
        self.portal.set_available(False)
        self.portal.set_available(True)
        self.site.wait_for_request(lambda r: r.path == "/login", 30)
        self.wait_page_dressed()


class GameWindowTest(FailedLoadTestCase):

    def test_the_game_page_comes_back_with_f5(self) -> None:
        game_site = self.start_partner_site()
        game_site.route("/game", kit.page(game_page("Game")))
        game_site.close()
        self.start_road(5, lambda site: login_page([("Play", LOADGAME + game_site.url("/game"))]))
        self.wait_page_dressed()
        self.click_link(0)
        window = self.game_window()
        g = window.geometry()
        page_area = kit.Rect(g.x + 2, g.y + 2 + 30, g.width - 4, g.height - 4 - 30)
        self.assert_notice(page_area, "game notice")
        self.traced_failure(game_site, "/game")

        game_site.start()
        window.activate()
        kit.key("F5")
        game_site.wait_for_request(lambda r: r.path == "/game", 30)
        kit.wait_until(lambda: self.screenshot("game back").pixel(
            page_area.right - 10, page_area.bottom - 10) == GAME_COLOUR, 30,
            message="the game page to be drawn")


class Channel17Test(FailedLoadTestCase):

    def test_the_caught_launch_address_leaves_no_warning(self) -> None:
        # Channel 17 lets its loadgame link fail on purpose and hands the game over when the
        # engine's error page commits; a frame of another site tries a launch and is refused.
        stranger = self.start_partner_site()
        ad = f"http://localhost:{stranger.port}"
        stranger.route("/ad", kit.page(f"<script>location.href='{ad}/land?client=pc';</script>"))
        self.site = self.start_partner_site()
        self.site.route("/login", kit.page(login_page(
            [("Play", LOADGAME + self.site.url("/game?s=17"))],
            f"<iframe src='{ad}/ad' width=10 height=10></iframe>")))
        self.site.route("/game", kit.page(game_page("Seventeen")))
        # Channel 17's login address gets the machine identifier appended.
        self.launcher = self.launch("--channel", "17", "--login-page",
                                    self.site.url("/login?mac="))
        self.launcher_window = self.find_window("Vornhal", self.launcher)
        stranger.wait_for_request(lambda r: r.path == "/ad", 30)
        self.wait_page_dressed()
        self.click_link(0)
        self.game_window()
        self.site.wait_for_request(lambda r: r.path == "/game", 30)
        # Both are traced at debug level; no warning, and nothing else on standard error.
        kit.wait_until(lambda: "left to fail" in self.launcher.stdout(), 15,
                       message=f"the debug trace of the caught address\n{self.traces()}")
        self.assertIn("launch address refused", self.launcher.stdout())
        self.assertEqual([line for line in self.launcher.stderr().splitlines()
                          if "vornhal" in line], [])
        self.assertNotIn("WARNING", self.traces())


if __name__ == "__main__":
    unittest.main()
