"""Bad surroundings get a clear result and lose nothing: no display, missing pictures, a desktop
folder that cannot be written, and the desktop shortcut made (once) where it can be."""

from __future__ import annotations

import os
import pathlib
import unittest

import vornhal_testkit as kit

PAGE = kit.Rect(360 + 370, 125 + 195, 675, 360)


class BadInputTest(kit.LauncherTestCase):
    def start_site(self) -> kit.PartnerSite:
        return self.start_partner_site({"/login": kit.page("<html><body>login</body></html>")})

    def test_no_display_is_a_clear_error(self) -> None:
        launcher = self.launch("--version", env={"DISPLAY": None})
        self.assertEqual(launcher.wait(20), 0)
        self.assertRegex(launcher.stdout(), r"^vornhal \d+\.\d+\.\d+ \(channel \d+\)")
        launcher = self.launch(env={"DISPLAY": None}, name="no-display")
        self.assertEqual(launcher.wait(20), 1)
        self.assertIn("cannot open the display", launcher.stderr())
        launcher = self.launch("--channel", "x", name="bad-option")
        self.assertEqual(launcher.wait(20), 2)
        self.assertIn("--channel", launcher.stderr())

    def test_missing_pictures_still_show_the_login_page(self) -> None:
        site = self.start_site()
        empty = self.workdir / "no-pictures"
        empty.mkdir()
        launcher = self.launch("--login-page", site.url("/login"),
                               env={"VORNHAL_ASSETS_DIR": str(empty)})
        site.wait_for_request(lambda r: r.path == "/login", timeout=60)
        # Without its picture the colour-keyed surface is all holes, but the page stays.
        kit.wait_until(lambda: self.screenshot().pixel(PAGE.x + 300, PAGE.y + 200)
                       == (0x0E, 0x09, 0x05), 30, message="the login page to show")
        self.assertIsNone(launcher.poll())

    def test_unwritable_desktop_and_the_shortcut_written_once(self) -> None:
        site = self.start_site()
        home = pathlib.Path(os.environ["HOME"])
        blocked = self.workdir / "desktop-is-a-file"
        blocked.write_text("not a folder")
        config = self.workdir / "config"
        config.mkdir()
        (config / "user-dirs.dirs").write_text(f'XDG_DESKTOP_DIR="{blocked}"\n')
        launcher = self.launch("--login-page", site.url("/login"),
                               env={"XDG_CONFIG_HOME": str(config)}, name="blocked")
        site.wait_for_request(lambda r: r.path == "/login", timeout=60)
        self.assertIsNone(launcher.poll())
        launcher.kill()
        self.assertEqual(blocked.read_text(), "not a folder")

        desktop = home / "Desktop"  # the private session's desktop folder
        desktop.mkdir(parents=True, exist_ok=True)
        link = desktop / (pathlib.Path(kit.binary_path()).name + ".desktop")
        if link.exists():
            link.unlink()
        launcher = self.start_past_the_shortcut(site, "first")
        self.assertTrue(link.exists())
        written, stamp = link.read_text(), link.stat().st_mtime_ns
        launcher.kill()
        self.assertIn("Exec=", written)
        self.assertIn(kit.binary_path(), written)
        self.assertTrue(os.access(link, os.X_OK))
        # A second start finds the link and leaves it as it is: content and time alike.
        launcher = self.start_past_the_shortcut(site, "second")
        launcher.kill()
        self.assertEqual((link.read_text(), link.stat().st_mtime_ns), (written, stamp))
        # An existing file of that name is never replaced.
        link.write_text("mine")
        launcher = self.start_past_the_shortcut(site, "kept")
        launcher.kill()
        self.assertEqual(link.read_text(), "mine")

    def start_past_the_shortcut(self, site: kit.PartnerSite, name: str) -> kit.Launcher:
        """Starts the launcher and waits until it asks for the login page, which it does only
        after its creation handler (desktop shortcut included) has run."""
        seen = len(site.requests)
        launcher = self.launch("--login-page", site.url("/login"), name=name)
        site.wait_for_request(lambda r: r.path == "/login", timeout=60, start=seen)
        self.assertIsNone(launcher.poll())
        return launcher

if __name__ == "__main__":
    unittest.main()
