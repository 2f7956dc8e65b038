"""The program's identity towards the desktop: every window carries the window class
org.vornhal.Launcher, and the desktop link the launcher writes names the same class in
StartupWMClass, so the desktop groups the windows under the link's icon."""

from __future__ import annotations

import os
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e"))

import vornhal_testkit as kit  # noqa: E402
from road_kit import RoadTestCase, login_page  # noqa: E402

WINDOW_CLASS = "org.vornhal.Launcher"


class AppIdentityTest(RoadTestCase):
    def test_window_class_and_desktop_link_agree(self) -> None:
        link = pathlib.Path(os.environ["HOME"]) / "Desktop" / (
            pathlib.Path(kit.binary_path()).name + ".desktop")
        self.start_road(5, lambda site: login_page([("Play", "about:blank")]))
        wm_class = kit.run_tool("xprop", "-id", str(self.launcher_window.id), "WM_CLASS")
        self.assertEqual(wm_class.split("=", 1)[1].strip(),
                         f'"{WINDOW_CLASS}", "{WINDOW_CLASS}"')
        kit.wait_until(link.exists, 30, message="the desktop link to be written")
        entry = kit.wait_until(lambda: "Terminal=" in link.read_text() and link.read_text(), 10,
                               message="the whole desktop link")
        self.assertIn(f"\nStartupWMClass={WINDOW_CLASS}\n", entry)


if __name__ == "__main__":
    unittest.main()
