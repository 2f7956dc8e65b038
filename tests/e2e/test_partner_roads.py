"""Channel 17's road (machine identifier in the login address, "client=pc" hand-over, a
loadgame address looked at when it completes), the loading placeholder, and the built-in demo
partner walked from login to game."""

from __future__ import annotations

import pathlib
import time
import unittest

from road_kit import LOADGAME, PAGE_AREA, PAGE_BACKGROUND, RoadTestCase, game_page, login_page
from vornhal_testkit import click, key, page, type_text, wait_until

PLACEHOLDER_GREY = (0xCC, 0xCC, 0xCC)
IFF_LOOPBACK = 0x8
# The demo login page's text boxes.
DEMO_INPUT_BACKGROUND = (0x12, 0x09, 0x05)


def first_adapter_id() -> str:
    """This machine's identifier as the kernel lists its interfaces: the hardware address of
    the non-loopback interface with a 6-byte address and the lowest index, in upper-case hex
    (the line feed the launcher appends is dropped by the engine), or ten zeros without one."""
    adapters = []
    for entry in pathlib.Path("/sys/class/net").iterdir():
        if int((entry / "flags").read_text(), 16) & IFF_LOOPBACK:
            continue
        if (entry / "addr_len").read_text().strip() != "6":
            continue
        adapters.append((int((entry / "ifindex").read_text()), (entry / "address").read_text()))
    if not adapters:
        return "0" * 10
    return min(adapters)[1].strip().replace(":", "").upper()


class Channel17Test(RoadTestCase):
    traced = True

    def test_machine_id_in_login_address_and_client_pc_hand_over(self) -> None:
        self.site = self.start_partner_site()
        self.site.route("/login", page(login_page([("Play", self.site.url("/game?client=pc&s=1"))])))
        self.site.route("/game", page(game_page("Seventeen")))
        self.launcher = self.launch("--channel", "17", "--login-page",
                                    self.site.url("/login?partner=7&mac="))
        self.launcher_window = self.find_window("Vornhal", self.launcher)
        login = self.site.wait_for_request(lambda r: r.path == "/login", timeout=30)
        self.assertEqual(login.query["mac"], [first_adapter_id()])
        self.assertEqual(login.query["partner"], ["7"])
        self.wait_page_dressed()

        self.click_link(0)
        game = self.game_window()
        request = self.site.wait_for_request(lambda r: r.path == "/game", timeout=30)
        self.assertEqual(request.target, "/game?client=pc&s=1")
        self.launcher_window.wait_hidden()
        self.assertEqual(self.leave_game(game, expect_question=True), 0)

    def test_loadgame_address_is_caught_when_it_completes(self) -> None:
        self.site = self.start_partner_site()
        # An ordinary page whose address holds the marker in its query: channel 17 lets it load
        # and looks at it when it has committed, but what the 18-byte cut leaves of it is no web
        # address: nothing is handed over, and the launcher stays, showing that page.
        marked = self.site.url("/marked?x=lient://loadgame|y")
        self.site.route("/marked", page("<html><body>marked</body></html>"))
        self.site.route("/login", page(login_page([("Play", marked)])))
        self.launcher = self.launch("--channel", "17", "--login-page",
                                    self.site.url("/login?mac="))
        self.launcher_window = self.find_window("Vornhal", self.launcher)
        self.site.wait_for_request(lambda r: r.path == "/login", timeout=30)
        self.wait_page_dressed()
        self.click_link(0)
        # The navigation was not cancelled: the site served it, and the catch refused it.
        self.site.wait_for_request(lambda r: r.path == "/marked", timeout=30)
        wait_until(lambda: "launch address refused" in self.traces(), 30,
                   message="the committed marker address was not looked at")
        self.assertIn(self.site.url("/marked") + "\n", self.traces())
        self.assertTrue(self.launcher_window.is_visible())
        self.assertEqual([w for w in self.windows() if w.is_visible()], [self.launcher_window])


    def test_client_loadgame_link_reaches_the_game_when_its_error_page_commits(self) -> None:
        # Channel 17 lets a real loadgame link go ahead. The engine cannot load the address,
        # and commits its error page under it: the launcher hands the game address over then.
        self.site = self.start_partner_site()
        self.site.route("/login", page(login_page([("Play", LOADGAME + self.site.url("/game?s=17"))])))
        self.site.route("/game", page(game_page("Seventeen")))
        self.launcher = self.launch("--channel", "17", "--login-page",
                                    self.site.url("/login?mac="))
        self.launcher_window = self.find_window("Vornhal", self.launcher)
        self.site.wait_for_request(lambda r: r.path == "/login", timeout=30)
        self.wait_page_dressed()
        self.click_link(0)
        game = self.game_window()
        request = self.site.wait_for_request(lambda r: r.path == "/game", timeout=30)
        self.assertEqual((request.method, request.target), ("GET", "/game?s=17"))
        self.launcher_window.wait_hidden()
        self.assertEqual(self.leave_game(game, expect_question=True), 0)


class PlaceholderTest(RoadTestCase):
    def test_placeholder_then_login_page_on_the_dark_background(self) -> None:
        def slow_login(request):
            time.sleep(4)
            return 200, {"Content-Type": "text/html; charset=utf-8"}, "<html><body></body></html>"

        self.site = self.start_partner_site({"/login": slow_login})
        self.launcher = self.launch("--channel", "135", "--login-page", self.site.url("/login"))
        self.find_window("Vornhal", self.launcher)

        def placeholder_shown() -> bool:
            shot = self.screenshot("placeholder")
            top = PAGE_AREA._replace(height=40)
            return (shot.count(top, PLACEHOLDER_GREY, tolerance=60) > 20 and
                    shot.pixel(PAGE_AREA.x + 300, PAGE_AREA.y + 200) == PAGE_BACKGROUND)

        wait_until(placeholder_shown, 20, message="the loading placeholder did not show")
        self.site.wait_for_request(lambda r: r.path == "/login", timeout=30)

        def login_shown() -> bool:
            shot = self.screenshot("login")
            top = PAGE_AREA._replace(height=40)
            return (shot.count(top, PLACEHOLDER_GREY, tolerance=60) == 0 and
                    shot.pixel(PAGE_AREA.x + 300, PAGE_AREA.y + 200) == PAGE_BACKGROUND)

        wait_until(login_shown, 30, message="the login page did not replace the placeholder")


SERVER_FRAME = (0x5A, 0x3D, 0x1A)  # the border of each server on the demo's server list


def server_frame_lines(shot) -> int:
    """Horizontal lines of the servers' frames across the page area."""
    image = shot.crop(PAGE_AREA)
    lines, previous = 0, False
    for y in range(image.height):
        row = sum(1 for x in range(0, image.width, 2) if image.getpixel((x, y)) == SERVER_FRAME)
        long_line = row * 2 > 300
        lines += long_line and not previous
        previous = long_line
    return lines


class DemoPartnerTest(RoadTestCase):
    def test_demo_walks_from_login_to_game(self) -> None:
        self.launcher = self.launch("--demo")
        self.launcher_window = self.find_window("Vornhal", self.launcher, timeout=60)
        # The demo login page's two text boxes have a background of their own; the server list
        # that follows has none there, and the engine shows a page until the next is drawn.
        def boxes_shown() -> bool:
            shot = self.screenshot("demo")
            return all(shot.pixel(PAGE_AREA.x + 338, PAGE_AREA.y + y) == DEMO_INPUT_BACKGROUND
                       for y in (155, 210))
        wait_until(boxes_shown, 60, message="the demo login page did not show")
        # The user name box has the focus; the password box follows it.
        click(PAGE_AREA.x + 338, PAGE_AREA.y + 155)
        type_text("player1")
        click(PAGE_AREA.x + 338, PAGE_AREA.y + 210)
        type_text("secret")
        key("Return")
        wait_until(lambda: not boxes_shown(), 30, message="the server list did not show")
        # All four servers fit the page panel: each one's frame has a top and a bottom line.
        shots: list = []

        def settled() -> bool:
            shots.append(self.screenshot("servers"))
            return len(shots) > 1 and shots[-1].differing_pixels(shots[-2], PAGE_AREA) == 0
        wait_until(settled, 30, interval=0.3, message="the server list to settle")
        self.assertEqual(server_frame_lines(shots[-1]), 8)
        key("Tab")
        key("Return")
        game = self.game_window(timeout=30)
        self.launcher_window.wait_hidden()
        self.assertEqual(self.leave_game(game, expect_question=True), 0)


if __name__ == "__main__":
    unittest.main()
