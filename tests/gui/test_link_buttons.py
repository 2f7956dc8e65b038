"""The launcher's four link buttons under real clicks: a channel of the shell group hands each
address to the desktop's default handler (a stand-in registered for the test), a channel of
the script group opens each page in a new browser window of the launcher, row 121's forum
replaces the launcher's own page, and a channel without a row does nothing."""

from __future__ import annotations

import pathlib
import re
import shlex
import time
import unittest

import vornhal_testkit as kit

LAUNCHER = kit.Rect(360, 125, 1134, 691)
PAGE = kit.Rect(LAUNCHER.x + 370, LAUNCHER.y + 195, 675, 360)
# The four buttons in slot order (game site, top-up, customer service, forum), each 130 x 60,
# at their places inside the launcher window, with the label drawn into their pictures.
BUTTONS = [kit.Rect(LAUNCHER.x + x, LAUNCHER.y + y, 130, 60)
           for x, y in [(448, 119), (594, 119), (741, 119), (888, 120)]]
LABELS = ["游戏官网", "快速充值", "客服中心", "火爆论坛"]
# The demo partner's page for each slot.
DEMO_PATHS = ["/site/game", "/site/topup", "/site/service", "/site/forum"]

LOGIN_COLOUR = (0x22, 0xAA, 0x66)
PLACEHOLDER_GREY = (0xCC, 0xCC, 0xCC)
# A plain login page of one colour (a block, since the launcher paints the page's background
# its own colour); the picture it asks for last tells that it has loaded.
LOGIN_PAGE = ("<!doctype html><html><head><title>Login</title></head><body style='margin:0'>"
              "<div style='height:1000px;background:#22aa66'></div>"
              "<img src='/loaded' width='1' height='1'></body></html>")
NEGATIVE_WAIT = 2.0  # how long a click is given to show an effect it must not have
PARKED_Y = LAUNCHER.bottom + 4  # where new windows are moved, clear of the launcher


# Channel 135's four link addresses (game site, top-up, customer service, forum), written out
# here so that a changed table row shows as a failure.
CHANNEL_135_LINKS = [
    "https://www.saingonteath.example/vornhal/",
    "https://pay.saingonteath.example/vornhal/topup",
    "https://help.saingonteath.example/vornhal/",
    "https://forum.saingonteath.example/vornhal/",
]


def distinct_colours(shot: kit.Screenshot, rect: kit.Rect) -> int:
    return len(shot.colours(rect))


class LinkButtonsTest(kit.LauncherTestCase):
    def setUp(self) -> None:
        super().setUp()
        self.opened_log = self.workdir / "opened.log"
        self.environment = self.register_default_handler()

    def register_default_handler(self) -> dict[str, str]:
        """A stand-in default web browser in the test's own XDG folders: a desktop entry for
        the http and https schemes whose program appends each address it gets to a log."""
        data, config = self.workdir / "xdg-data", self.workdir / "xdg-config"
        (data / "applications").mkdir(parents=True)
        config.mkdir()
        recorder = self.workdir / "record-address"
        recorder.write_text("#!/bin/sh\nprintf '%s\\n' \"$1\" >> "
                            + shlex.quote(str(self.opened_log)) + "\n", encoding="utf-8")
        recorder.chmod(0o755)
        (data / "applications" / "vornhal-test-recorder.desktop").write_text(
            "[Desktop Entry]\nType=Application\nName=Address recorder\nNoDisplay=true\n"
            f"Exec={recorder} %u\n"
            "MimeType=x-scheme-handler/http;x-scheme-handler/https;\n", encoding="utf-8")
        (config / "mimeapps.list").write_text(
            "[Default Applications]\n"
            "x-scheme-handler/http=vornhal-test-recorder.desktop\n"
            "x-scheme-handler/https=vornhal-test-recorder.desktop\n", encoding="utf-8")
        return {"XDG_DATA_HOME": str(data), "XDG_CONFIG_HOME": str(config)}

    def opened(self) -> list[str]:
        """The addresses the stand-in handler got so far, in order."""
        if not self.opened_log.exists():
            return []
        return self.opened_log.read_text(encoding="utf-8").splitlines()

    def wait_opened(self, count: int) -> list[str]:
        return kit.wait_until(lambda: len(self.opened()) >= count and self.opened(), 20,
                              message=f"{count} address(es) at the default handler")

    def start(self, channel: int, *extra: str) -> None:
        """Starts the launcher for the channel on a loopback login page and waits until the
        page has loaded and shows."""
        self.site = self.start_partner_site({
            "/login": kit.page(LOGIN_PAGE),
            "/loaded": kit.page(b"", content_type="image/gif")})
        self.launcher = self.launch("--channel", str(channel), "--login-page",
                                    self.site.url("/login"), *extra, env=self.environment)
        self.window = self.find_window("Vornhal", self.launcher, timeout=60)
        self.window.wait_geometry(lambda g: g == LAUNCHER)
        self.site.wait_for_request(lambda r: r.path == "/loaded", timeout=30)
        kit.wait_until(lambda: self.screenshot("login").count(PAGE, LOGIN_COLOUR, 8)
                       > PAGE.width * PAGE.height // 2, 30, message="the login page to show")

    def click_button(self, slot: int) -> None:
        x, y = BUTTONS[slot].centre
        kit.click(x, y)

    def process_windows(self) -> set[kit.Window]:
        """The launcher process's visible windows that are bigger than GTK's helper windows."""
        found = set()
        for line in kit.xdotool("search", "--onlyvisible", "--pid", str(self.launcher.pid),
                                check=False).split():
            window = kit.Window(int(line))
            try:
                size = window.geometry()
            except RuntimeError:
                continue  # gone while we looked
            if size.width > 50 and size.height > 50:
                found.add(window)
        return found

    def new_windows_titled(self, title: str, known: set[kit.Window]) -> list[kit.Window]:
        return [w for w in self.process_windows() - known if w.name() == title]

    def assert_page_kept(self) -> None:
        self.assertGreater(self.screenshot("page-kept").count(PAGE, LOGIN_COLOUR, 8),
                           PAGE.width * PAGE.height // 2, "the launcher's page changed")

    def test_shell_channel_hands_each_address_to_the_default_handler(self) -> None:
        self.start(135)
        links = CHANNEL_135_LINKS
        windows = self.process_windows()
        for slot in range(4):
            self.click_button(slot)
            # One call per click, in button order, with the row's address for that button.
            self.assertEqual(self.wait_opened(slot + 1), links[:slot + 1])
        self.assertEqual(len(set(links)), 4)
        # Nothing is remembered between clicks: a second click opens the address again.
        self.click_button(1)
        self.assertEqual(self.wait_opened(5), links + [links[1]])
        time.sleep(NEGATIVE_WAIT)
        self.assertEqual(len(self.opened()), 5)
        self.assertEqual(self.process_windows(), windows)
        self.assert_page_kept()

    def test_script_channel_opens_each_page_in_a_new_launcher_window(self) -> None:
        # --demo points the links at the built-in partner's pages; the login page stays ours.
        self.start(5, "--demo")
        known = self.process_windows()
        for slot, label in enumerate(LABELS):
            self.click_button(slot)
            title = f"Vornhal - {label}"
            found = kit.wait_until(lambda: self.new_windows_titled(title, known), 30,
                                   message=f"a new window showing {title!r}")
            self.assertEqual(len(found), 1)
            popup = found[0]
            # The window shows the page: text and artwork, not an empty surface.
            kit.wait_until(lambda: distinct_colours(self.screenshot("popup"), popup.geometry())
                           > 20, 30, message=f"{title!r} to paint its page")
            # Then out of the way, below the launcher, so the next button can be clicked.
            popup.move(0, PARKED_Y)
            popup.wait_geometry(lambda g: (g.x, g.y) == (0, PARKED_Y))
            known.add(popup)
        # Each click opens a further window: a second click opens a second one.
        self.click_button(0)
        second = kit.wait_until(lambda: self.new_windows_titled(f"Vornhal - {LABELS[0]}", known),
                                30, message="a second game-site window")
        self.assertEqual(len(second), 1)
        kit.wait_until(lambda: distinct_colours(self.screenshot("popup"), second[0].geometry())
                       > 20, 30, message="the second window to paint its page")
        second[0].move(0, PARKED_Y)
        second[0].wait_geometry(lambda g: (g.x, g.y) == (0, PARKED_Y))
        self.assertEqual(len([w for w in self.process_windows()
                              if w.name() == f"Vornhal - {LABELS[0]}"]), 2)
        # No address went to the shell and the launcher kept its page.
        self.assertEqual(self.opened(), [])
        self.assert_page_kept()

    def test_forum_of_row_121_replaces_the_launcher_page(self) -> None:
        self.start(121, "--demo")
        windows = self.process_windows()
        for slot in range(3):
            self.click_button(slot)
        opened = self.wait_opened(3)
        # The demo's pages on its loopback address, in button order.
        self.assertEqual(len(opened), 3)
        base = re.match(r"^http://127\.0\.0\.1:\d+", opened[0])
        self.assertIsNotNone(base, opened)
        self.assertEqual(opened, [base.group(0) + path for path in DEMO_PATHS[:3]])
        self.assert_page_kept()

        before = self.screenshot("before-forum")
        self.click_button(3)
        kit.wait_until(lambda: self.screenshot("forum").count(PAGE, LOGIN_COLOUR, 8) == 0, 30,
                       message="the forum page to replace the login page")
        after = self.screenshot("forum-shown")
        self.assertGreater(after.differing_pixels(before, PAGE, tolerance=8),
                           PAGE.width * PAGE.height // 2)
        self.assertGreater(distinct_colours(after, PAGE), 20)
        # The forum went neither to the shell nor to a window of its own.
        time.sleep(NEGATIVE_WAIT)
        self.assertEqual(len(self.opened()), 3)
        self.assertEqual(self.process_windows(), windows)

    def test_channel_without_a_row_ignores_every_button(self) -> None:
        # Without a row there is no login page either: the launcher shows its empty page.
        self.launcher = self.launch("--channel", "74", "--demo", env=self.environment)
        self.find_window("Vornhal", self.launcher, timeout=60).wait_geometry(
            lambda g: g == LAUNCHER)
        # The loading placeholder's grey text at the top of the page is the last thing the
        # launcher draws there.
        kit.wait_until(lambda: self.screenshot("placeholder").count(
            PAGE._replace(height=40), PLACEHOLDER_GREY, tolerance=60) > 20, 30,
            message="the loading placeholder to show")
        settled = self.screenshot("settled", LAUNCHER)
        windows = self.process_windows()
        for slot in range(4):
            self.click_button(slot)
        kit.mouse_move(LAUNCHER.x + 560, LAUNCHER.y + 40)  # off the buttons: no hover picture
        time.sleep(NEGATIVE_WAIT)
        self.assertEqual(self.opened(), [])
        self.assertEqual(self.process_windows(), windows)
        self.assertEqual(self.screenshot("after").differing_pixels(settled, PAGE), 0)


if __name__ == "__main__":
    unittest.main()
