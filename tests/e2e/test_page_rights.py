"""What pages may not take from the player: the screen and the pointer (only the game's own site
and the frames it allowed, announced by the program), the window (print dialogs and dialog loops
of an advertisement), and the machine's memory. The partner is 127.0.0.1, the advertisement and
the game localhost (two sites). No window manager runs."""

from __future__ import annotations

import html
import unittest

from road_kit import LOADGAME, PAGE_AREA, login_page
from test_downloads_windows_permissions import (
    NOTICE_TEXT, PAGE_BACKGROUND, SCREEN, PartnerAndAdTestCase, UntrustedSite, block, document)
from vornhal_testkit import Rect, click, page, wait_until

GAME_BACKGROUND = (0x11, 0x22, 0x33)


def full_screen_button(colour: str) -> str:
    return (f"<div onclick='document.documentElement.requestFullscreen()' "
            f"style='position:fixed;left:0;top:0;width:400px;height:120px;background:{colour}'>"
            "</div>")


class FullScreenTest(PartnerAndAdTestCase):
    def test_a_frame_the_game_did_not_allow_is_taken_out_and_the_game_is_announced(self) -> None:
        # The game page (localhost) allows a frame of 127.0.0.1, which allows one of its own
        # site in turn: that inner frame has the engine's leave, but not the game page's.
        self.start_login(block(f'href="{html.escape(LOADGAME + self.ad_url("/game"))}"', "Play"))
        self.ad_site.route("/game", page(document("Game", (
            "<div onclick='document.documentElement.requestFullscreen()' style='position:fixed;"
            "left:0;top:0;width:400px;height:100px;background:#363'></div>"
            f"<iframe allowfullscreen src='{html.escape(self.partner_url('/outer'))}' "
            "style='position:fixed;left:0;top:200px;width:400px;height:120px;border:0'>"
            "</iframe>"))))
        self.site.route("/outer", page(document("Outer", (
            f"<iframe allowfullscreen src='{html.escape(self.site.url('/inner'))}' "
            "style='position:fixed;left:0;top:0;width:400px;height:120px;border:0'></iframe>"))))
        self.site.route("/inner", page(document("Inner", full_screen_button("#a33"))))
        self.click_link(0)
        game = self.game_window()
        self.site.wait_for_request(lambda r: r.path == "/inner", timeout=30)
        g = game.geometry()
        inner = (g.x + 2 + 200, g.y + 2 + 30 + 260)
        wait_until(lambda: self.screenshot("inner").pixel(*inner) == (0xAA, 0x33, 0x33), 30,
                   message="the inner frame never showed")

        click(*inner)
        self.wait_trace("full screen taken back from a document of http://127.0.0.1")
        wait_until(lambda: game.geometry() == g, 30,
                   message=f"the game window stayed at {game.geometry()}, not {g}")
        self.assertNotIn("已进入全屏", self.launcher.stderr())

        click(g.x + 2 + 200, g.y + 2 + 30 + 50)
        self.wait_trace('"localhost 已进入全屏，按 Esc 退出" shown')
        wait_until(lambda: game.geometry() == SCREEN, 30, message="the game never took the screen")
        # The announcement: a dark band with light text at the top of the screen, over the
        # page's own colour, and gone again after a few seconds.
        band = (SCREEN.width // 2, 32 + 4)
        shot = self.screenshot("announced")
        self.assertNotEqual(shot.pixel(*band), GAME_BACKGROUND)
        self.assertTrue(any(min(shot.pixel(x, y)) > 200
                            for x in range(SCREEN.width // 2 - 200, SCREEN.width // 2 + 200)
                            for y in range(40, 70)), "no light text in the announcement")
        wait_until(lambda: self.screenshot("after").pixel(*band) != shot.pixel(*band), 30,
                   message="the announcement stayed")

    def test_the_pointer_is_kept_only_by_the_game_and_announced(self) -> None:
        lock = "document.body.requestPointerLock()"
        self.start_login(block(f'href="{html.escape(LOADGAME + self.ad_url("/game"))}"', "Play"))
        self.ad_site.route("/game", page(document("Game", (
            f"<div onclick='{lock}' style='position:fixed;left:0;top:0;width:400px;"
            "height:100px;background:#363'></div>"
            f"<iframe src='{html.escape(self.partner_url('/ad'))}' "
            "style='position:fixed;left:0;top:200px;width:400px;height:120px;border:0'>"
            "</iframe>"))))
        self.site.route("/ad", page(document("Ad", (
            f"<div onclick='{lock}' style='position:fixed;left:0;top:0;width:400px;"
            "height:120px;background:#a33'></div>"))))
        self.click_link(0)
        game = self.game_window()
        self.site.wait_for_request(lambda r: r.path == "/ad", timeout=30)
        g = game.geometry()
        ad = (g.x + 2 + 200, g.y + 2 + 30 + 260)
        wait_until(lambda: self.screenshot("ad").pixel(*ad) == (0xAA, 0x33, 0x33), 30,
                   message="the advertisement never showed")
        click(*ad)
        self.wait_trace("pointer lock taken back from a document of http://127.0.0.1")
        self.assertNotIn("已隐藏鼠标指针", self.launcher.stderr())
        click(g.x + 2 + 200, g.y + 2 + 30 + 50)
        self.wait_trace('"localhost 已隐藏鼠标指针，按 Esc 显示" shown')

    def partner_url(self, target: str) -> str:
        return self.site.url(target)


class LockOutTest(PartnerAndAdTestCase):
    def test_an_advertisement_nagging_with_dialogs_and_print_leaves_the_page_usable(self) -> None:
        # Also through a fresh empty frame of its own, whose alert the page did not touch.
        nag = ("<script>setInterval(function(){print();alert('update');confirm('ok?');"
               "prompt('password');var f=document.createElement('iframe');"
               "document.body.appendChild(f);f.contentWindow.alert('fresh');f.remove();},100);"
               "</script>")
        self.ad_site.route("/nag", page(document("Ad", nag)))
        self.ad_site.route("/game", page(document("Game", "")))
        self.start_login(block(f'href="{html.escape(LOADGAME + self.ad_url("/game"))}"', "Play") +
                         f"<iframe src='{html.escape(self.ad_url('/nag'))}'></iframe>")
        self.wait_trace("a dialog of a frame of http://localhost")
        self.wait_trace("not done: the program prints nothing")
        # The page stays as it is, with no dialog drawn in it, while the frame goes on nagging.
        shot = self.screenshot("nagged")
        self.assertEqual(shot.pixel(PAGE_AREA.x + 337, PAGE_AREA.y + 180), PAGE_BACKGROUND)
        self.click_link(0)
        self.game_window()
        self.ad_site.wait_for_request(lambda r: r.path == "/game", timeout=30)

    def test_the_launcher_closes_while_its_page_shows_a_dialog(self) -> None:
        # The dialog comes at the player's click, once the page is seen: the engine dims the
        # page behind a dialog, so one shown before would hide the page it waits for.
        self.start_login(
            "<script>addEventListener('click',function(){alert('hello');});</script>")
        # The engine draws the dialog inside the page, white in the middle of its dark area.
        middle = (PAGE_AREA.x + 337, PAGE_AREA.y + 180)
        click(*middle)
        wait_until(lambda: min(self.screenshot("dialog").pixel(*middle)) > 230, 30,
                   message="no dialog showed")
        g = self.launcher_window.geometry()
        # The launcher's own close button, the round one at the right of its crest.
        click(g.x + 1067, g.y + 77)
        self.assertEqual(self.launcher.wait(timeout=30), 0)

    def test_the_game_window_closes_while_its_page_shows_a_dialog(self) -> None:
        self.ad_site.route("/game", page(document(
            "Game", "<script>setTimeout(function(){alert('hello');},300);</script>")))
        self.start_login(block(f'href="{html.escape(LOADGAME + self.ad_url("/game"))}"', "Play"))
        self.click_link(0)
        game = self.game_window()
        g = game.geometry()
        middle = (g.x + g.width // 2, g.y + 2 + 30 + (g.height - 34) // 2)
        wait_until(lambda: min(self.screenshot("dialog").pixel(*middle)) > 230, 30,
                   message="no dialog showed")
        self.assertEqual(self.leave_game(game, expect_question=True), 0)


class MemoryTest(PartnerAndAdTestCase):
    def test_a_frame_taking_memory_without_end_ends_with_the_notice(self) -> None:
        # 320 MiB a second: the engine looks every 5 s, so the page stays under 2 GiB.
        grow = ("<script>var keep=[];setInterval(function(){"
                "var b=new Uint8Array(16<<20);b.fill(7);keep.push(b);},50);</script>")
        self.ad_site.route("/grow", page(document("Ad", grow)))
        self.start_login(f"<iframe src='{html.escape(self.ad_url('/grow'))}'></iframe>",
                         env={"VORNHAL_WEB_MEMORY_LIMIT_MIB": "400"})
        self.wait_trace("went over its memory limit")
        def noticed() -> bool:
            shot = self.screenshot("notice")
            middle = PAGE_AREA.y + PAGE_AREA.height // 2
            return any(shot.pixel(x, y) == NOTICE_TEXT
                       for x in range(PAGE_AREA.x, PAGE_AREA.x + 675, 2)
                       for y in range(middle - 30, middle + 30, 2))
        wait_until(noticed, 30, message="no notice over the ended page")
        self.assertIsNone(self.launcher.poll())


class CertificateTest(PartnerAndAdTestCase):
    def setUp(self) -> None:
        super().setUp()
        self.untrusted = UntrustedSite(self.workdir)
        self.addCleanup(self.untrusted.close)

    def test_a_page_window_says_so_as_the_main_windows_do(self) -> None:
        address = self.untrusted.url("127.0.0.1", "/offer")
        self.start_login(block(f'href="{html.escape(address)}" target="_blank"', "Offer"))
        self.click_link(0)
        self.wait_trace(address + " cannot be trusted (unknown authority")
        found = []

        def noticed() -> bool:
            for window in self.shown_windows():
                if window == self.launcher_window:
                    continue
                g = window.geometry()
                area = Rect(g.x, g.y, g.width, g.height)
                shot = self.screenshot("page-window")
                if (shot.count(area, PAGE_BACKGROUND, 4) > g.width * g.height // 2 and
                        shot.count(area, NOTICE_TEXT, 24) > 100):
                    found.append(window)
                    return True
            return False
        wait_until(noticed, 30, message="no page window with the certificate notice")

    def test_a_frame_refused_for_its_certificate_is_traced(self) -> None:
        address = self.untrusted.url("localhost", "/frame")
        self.start_login(f"<iframe src='{html.escape(address)}'></iframe>")
        self.wait_trace(address + " cannot be trusted (unknown authority")
        self.assertIn("): not loaded in " + self.site.url("/login"), self.launcher.stderr())


if __name__ == "__main__":
    unittest.main()
