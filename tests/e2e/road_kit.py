"""Shared pieces of the end-to-end tests: a loopback partner whose login page carries launch
links, and helpers to tell the launcher from the game window (both are titled "Vornhal")."""

from __future__ import annotations

import html

from vornhal_testkit import (
    LauncherTestCase, Rect, Window, find_windows, key, page, wait_until)

LAUNCHER_SIZE = (1134, 691)
# The login page's place on the screen: the launcher at (360, 125), its page panel at
# (370, 195) of it, 675 x 360.
PAGE_AREA = Rect(730, 320, 675, 360)
PAGE_BACKGROUND = (0x0E, 0x09, 0x05)
LOADGAME = "c" + "lient://loadgame|"
# Every login page of these tests carries a small square of this colour near its bottom-right
# corner, so the login page can be told from the loading placeholder, which has the same dark
# background but no square.
LOGIN_MARK = (0x00, 0xA0, 0x00)
LOGIN_MARK_HTML = ("<div style='position:fixed;right:10px;bottom:10px;width:20px;height:20px;"
                   "background:#00a000'></div>")
# A point inside the square: the page's view reaches 3 pixels past the 675 x 360 panel.
LOGIN_MARK_POINT = (PAGE_AREA.x + 675 + 3 - 20, PAGE_AREA.y + 360 + 3 - 20)


def login_page(links: list[tuple[str, str]], form: str = "") -> str:
    """A login page with big block links (each 300 x 60 at the page's top-left, one below the
    other) so a click at a known point follows one."""
    items = "".join(
        f'<a id="l{i}" href="{html.escape(href, quote=True)}" style="display:block;'
        f'width:300px;height:60px;margin:0 0 10px 0;background:#335;color:#fff">{html.escape(text)}</a>'
        for i, (text, href) in enumerate(links))
    return ("<!doctype html><html><head><title>Login</title></head>"
            f"<body style='margin:0'>{items}{form}{LOGIN_MARK_HTML}</body></html>")


def link_point(index: int) -> tuple[int, int]:
    """Screen point inside the index-th link of login_page, in the launcher's page."""
    # The browser sits at -2 (or -3 after a document completed) inside the panel.
    return PAGE_AREA.x + 100, PAGE_AREA.y + 30 + index * 70


def game_page(title: str) -> str:
    return (f"<!doctype html><html><head><title>{html.escape(title)}</title></head>"
            "<body style='margin:0;background:#123'><h1 style='color:#fff'>GAME</h1></body></html>")


class RoadTestCase(LauncherTestCase):
    """Starts a partner site and the launcher against it."""

    # The windows' title: the program's name, and the profile after it ("Vornhal (2)") where
    # the launcher runs beside another or on a named profile.
    window_title = "Vornhal"

    def desktop_handler(self, name: str, schemes: list[str]):
        """A program of the test's own as the desktop's handler for the address schemes: it
        writes the address it was given into a file. Returns that file and the environment
        the launcher needs to find the handler."""
        marker = self.workdir / f"{name}.out"
        program = self.workdir / name
        program.write_text(f'#!/bin/sh\nprintf %s "$1" > "{marker}"\n')
        program.chmod(0o755)
        data_home, config_home = self.workdir / "data", self.workdir / "config"
        (data_home / "applications").mkdir(parents=True, exist_ok=True)
        config_home.mkdir(exist_ok=True)
        types = "".join(f"x-scheme-handler/{scheme};" for scheme in schemes)
        (data_home / "applications" / f"test-{name}.desktop").write_text(
            f"[Desktop Entry]\nType=Application\nName=Test {name}\n"
            f"Exec={program} %u\nMimeType={types}\n")
        (config_home / "mimeapps.list").write_text(
            "[Default Applications]\n" + "".join(
                f"x-scheme-handler/{scheme}=test-{name}.desktop\n" for scheme in schemes))
        return marker, {"XDG_DATA_HOME": str(data_home), "XDG_CONFIG_HOME": str(config_home)}

    def start_road(self, channel: int, login_html, *extra: str):
        """Serves login_html(site) at /login and starts the launcher for the channel on it.
        Returns the login request."""
        self.site = self.start_partner_site()
        self.site.route("/login", page(login_html(self.site)))
        self.launcher = self.launch("--channel", str(channel), "--login-page",
                                    self.site.url("/login"), *extra)
        self.launcher_window = self.find_window(self.window_title, self.launcher)
        return self.site.wait_for_request(lambda r: r.path == "/login", timeout=30)

    # Whether the launcher runs with the program's debug traces on (refused launch addresses
    # among them); self.traces() reads them.
    traced = False

    def launch(self, *args: str, **options):
        if self.traced:
            options["env"] = {"G_MESSAGES_DEBUG": "vornhal", **(options.get("env") or {})}
        return super().launch(*args, **options)

    def traces(self) -> str:
        """What the launcher wrote: GLib prints debug traces on standard output, the rest on
        standard error."""
        return self.launcher.stdout() + self.launcher.stderr()

    def windows(self) -> list[Window]:
        return find_windows(self.window_title, pid=self.launcher.pid)

    def game_window(self, timeout: float = 30) -> Window:
        """The visible window of the launcher's process that is not the launcher."""
        found: list[Window] = []

        def check() -> bool:
            for window in self.windows():
                if window.is_visible() and (window.geometry().width,
                                            window.geometry().height) != LAUNCHER_SIZE:
                    found.append(window)
                    return True
            return False

        wait_until(check, timeout, message="the game window did not show")
        return found[0]

    def click_link(self, index: int) -> None:
        from vornhal_testkit import click
        x, y = link_point(index)
        click(x, y)

    def wait_page_dressed(self) -> None:
        """Waits until the login page itself (its mark square) shows on the launcher's dark
        background. The placeholder has the same background, and the site logs the /login
        request before it answers, so neither the background nor the request alone will do."""
        def dressed() -> bool:
            shot = self.screenshot("login")
            return (shot.pixel(*LOGIN_MARK_POINT) == LOGIN_MARK and
                    shot.pixel(PAGE_AREA.x + 600, PAGE_AREA.y + 300) == PAGE_BACKGROUND)
        wait_until(dressed, 30, message="the login page never showed on the dark background")

    def leave_game(self, window: Window, expect_question: bool) -> int:
        """Clicks the game window's close button, answers Yes if asked, returns the status."""
        from vornhal_testkit import click, find_window
        g = window.geometry()
        # Close button: right end of the title bar, 5-pixel margin, inside the 2-pixel frame.
        click(g.x + g.width - 2 - 5 - 15, g.y + 2 + 15)
        if expect_question:
            dialog = find_window("提示", pid=self.launcher.pid, timeout=15)
            dialog.activate()
            key("alt+y")
        return self.launcher.wait(timeout=30)
