"""What a page the player does not control can and cannot do, with real WebKit: an
advertisement frame from another site (the partner is served as 127.0.0.1, the advertiser as
localhost: two sites) trying every way to a launch address, launch addresses whose game address
is no web address, a mailto: link, and the privacy of the web data folders. (What pages get
when they ask for downloads, new windows, certificates and permissions is
test_downloads_windows_permissions.py.)"""

from __future__ import annotations

import html
import os
import pathlib
import stat
import time
import unittest

from road_kit import (
    LOADGAME, LOGIN_MARK, LOGIN_MARK_POINT, RoadTestCase, game_page, login_page)
from vornhal_testkit import find_window, key, page, redirect, wait_until

REFUSED_ELSEWHERE = ("launch address refused: it comes neither from the top page nor from a "
                     "frame of its site: ")
REFUSED_NOT_WEB = ("launch address refused: its game address is not an absolute http or https "
                   "address: ")


class LaunchAndSchemeRefusalsTest(RoadTestCase):
    traced = True

    def assert_still_on_the_login_page(self) -> None:
        self.assertTrue(self.launcher_window.is_visible())
        self.assertEqual(self.screenshot("still-login").pixel(*LOGIN_MARK_POINT), LOGIN_MARK)
        self.assertEqual([w for w in self.windows() if w.is_visible()], [self.launcher_window])

    def wait_trace(self, text: str, count: int = 1) -> None:
        wait_until(lambda: self.traces().count(text) >= count, 30,
                   message=f"the launcher never traced {text!r} {count} times:\n"
                           f"{self.traces()}")

    def test_a_frame_of_another_site_cannot_launch_but_the_page_itself_can(self) -> None:
        ads = self.start_partner_site()
        ad = f"http://localhost:{ads.port}"
        # Without any click: a link and a form to launch addresses, a navigation to an
        # openmode=1 address, and one that arrives through a redirect; then a beacon.
        ads.route("/slot", page(
            "<!doctype html><html><body>"
            f'<a id="a" href="{html.escape(LOADGAME + ad + "/phish")}">ad</a>'
            f'<form id="f" action="{html.escape(LOADGAME + ad + "/phish2")}">'
            '<input name="k" value="v"></form><script>'
            "document.getElementById('a').click();"
            "setTimeout(function(){document.getElementById('f').submit();},200);"
            f"setTimeout(function(){{location.href='{ad}/land?openmode=1&t=SECRET';}},400);"
            "setTimeout(function(){location.href='/bounce';},600);"
            "setTimeout(function(){fetch('/done');},1200);"
            "</script></body></html>"))
        ads.route("/bounce", redirect(ad + "/land2?openmode=1&t=SECRET"))
        ads.route("/done", page("ok", "text/plain"))
        frame = (f'<iframe src="{html.escape(ad + "/slot")}" '
                 'style="width:300px;height:60px;border:0"></iframe>')
        self.start_road(135, lambda site: login_page(
            [("Play", LOADGAME + site.url("/game?s=1"))], frame))
        self.site.route("/game", page(game_page("Game")))
        self.wait_page_dressed()
        ads.wait_for_request(lambda r: r.path == "/done", timeout=30)
        for line in (LOADGAME + ad + "/phish", LOADGAME + ad + "/phish2", ad + "/land",
                     ad + "/land2"):
            self.wait_trace(REFUSED_ELSEWHERE + line + "\n")
        # Nothing of the advertisement's launch addresses was loaded or handed over, and the
        # trace named them without their queries.
        self.assertEqual([r.path for r in ads.requests], ["/slot", "/bounce", "/done"])
        self.assertNotIn("SECRET", self.traces())
        self.assert_still_on_the_login_page()

        self.click_link(0)
        self.game_window()
        self.site.wait_for_request(lambda r: r.path == "/game", timeout=30)
        self.launcher_window.wait_hidden()

    def test_file_and_data_game_addresses_hand_nothing_over(self) -> None:
        data = "data:text/html,<title>Data</title><script>document.title='ran'</script>"
        self.start_road(135, lambda site: login_page(
            [("File", LOADGAME + "file:///etc/hostname"), ("Data", LOADGAME + data)]))
        self.wait_page_dressed()
        self.click_link(0)
        self.wait_trace(REFUSED_NOT_WEB + LOADGAME + "file:///etc/hostname\n")
        self.click_link(1)
        self.wait_trace(REFUSED_NOT_WEB, count=2)
        self.assert_still_on_the_login_page()

    def test_a_mailto_link_goes_to_the_desktop_handler_only_after_a_yes(self) -> None:
        # A mail program of the test's own as the desktop's handler for mailto:.
        marker, handler_env = self.desktop_handler("mail-handler", ["mailto"])
        address = "mailto:service@partner.example?subject=account"

        self.site = self.start_partner_site()
        self.site.route("/login", page(login_page([("Mail", address)])))
        self.launcher = self.launch(
            "--channel", "135", "--login-page", self.site.url("/login"),
            env=handler_env)
        self.launcher_window = self.find_window("Vornhal", self.launcher)
        self.wait_page_dressed()

        for answer in ("alt+n", "alt+y"):
            self.click_link(0)
            question = find_window("提示", pid=self.launcher.pid, timeout=30)
            question.activate()
            key(answer)
            question.wait_hidden()
            if answer == "alt+n":
                time.sleep(2)
                self.assertFalse(marker.exists())
        wait_until(marker.exists, 30, message="the desktop's mail handler was not started")
        wait_until(lambda: marker.read_text() == address, 10,
                   message=f"the mail handler got {marker.read_text()!r}")
        self.assert_still_on_the_login_page()

    def test_web_data_folders_are_private_after_a_start(self) -> None:
        # Left behind with the modes anyone may read, as earlier builds made them.
        data_home = self.workdir / "data"
        cache_home = self.workdir / "cache"
        data = data_home / "vornhal"
        cache = cache_home / "vornhal"
        data.mkdir(parents=True, mode=0o755)
        cache.mkdir(parents=True, mode=0o755)
        cookies = data / "cookies.sqlite"
        cookies.touch(mode=0o644)
        for path, mode in ((data, 0o755), (cache, 0o755), (cookies, 0o644)):
            os.chmod(path, mode)

        self.site = self.start_partner_site()
        self.site.route("/login", lambda request: (
            200, {"Content-Type": "text/html; charset=utf-8", "Set-Cookie": "s=1; Path=/"},
            login_page([])))
        self.launcher = self.launch(
            "--channel", "135", "--login-page", self.site.url("/login"),
            env={"XDG_DATA_HOME": str(data_home), "XDG_CACHE_HOME": str(cache_home)})
        self.launcher_window = self.find_window("Vornhal", self.launcher)
        self.wait_page_dressed()

        def mode(path: pathlib.Path) -> int:
            return stat.S_IMODE(path.stat().st_mode)

        self.assertEqual((mode(data), mode(cache), mode(cookies)), (0o700, 0o700, 0o600))


if __name__ == "__main__":
    unittest.main()
