"""A hidden game plays on: while the game window is hidden to the tray with F9, minimised by F9
without a tray, or minimised by its title-bar button, the game page's 100 ms timer fires at its
visible rate, and the page draws no frame. The page counts its own ticks and frames from the
moment it is told it is hidden and reports them with the time passed by its own clock. Real
program under Xvfb, real WebKit, openbox where a window must be minimised."""

from __future__ import annotations

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e"))

import vornhal_testkit as kit  # noqa: E402
from test_game_window import MINIMISE, RESTORED, GameWindowTestCase, button_point, game_page  # noqa: E402

TIMER_MS = 100
HIDDEN_MS = 3000  # how long, by the page's clock, the window stays hidden before the verdict

# Counts the 100 ms timer's ticks and the animation frames from the page's hiding on, and
# reports them every fifth tick while hidden.
COUNTING = (
    "<script>var ticks=0,frames=0,hiddenAt=null;"
    "document.addEventListener('visibilitychange',function(){"
    "if(document.hidden){hiddenAt=performance.now();ticks=0;frames=0;}else{hiddenAt=null;}});"
    "function frame(){if(hiddenAt!==null)frames++;requestAnimationFrame(frame);}"
    "requestAnimationFrame(frame);"
    f"setInterval(function(){{if(hiddenAt===null)return;ticks++;if(ticks%5)return;"
    "fetch('/hidden?ticks='+ticks+'&frames='+frames+'&ms='+Math.round(performance.now()-hiddenAt)"
    f"+'&state='+document.visibilityState,{{cache:'no-store'}});}},{TIMER_MS});"
    "</script>")


def counting_page() -> str:
    return game_page().replace("</body>", COUNTING + "</body>")


class HiddenGameTest(GameWindowTestCase):
    def assert_plays_on_while_hidden(self, hide) -> None:
        window = self.open_game(page=counting_page(), **self.road)
        window.activate()
        hide()
        window.wait_hidden(10)
        report = self.site.wait_for_request(
            lambda r: r.path == "/hidden" and int(r.query["ms"][0]) >= HIDDEN_MS, 60)
        ticks, frames, ms = (int(report.query[name][0]) for name in ("ticks", "frames", "ms"))
        self.assertEqual(report.query["state"], ["hidden"])
        # At the visible rate the page has ticked once per 100 ms; a throttled page ticks once
        # a second at most.
        self.assertGreaterEqual(ticks, 0.8 * ms / TIMER_MS, report.target)
        # Nothing is drawn while hidden (a frame may be on its way as the window goes).
        self.assertLessEqual(frames, 2, report.target)
        self.assertIsNone(self.launcher.poll())

    def test_hidden_to_the_tray_with_f9(self) -> None:
        self.road = {"tray": True}
        self.assert_plays_on_while_hidden(lambda: kit.key("F9"))

    def test_minimised_with_f9_without_a_tray(self) -> None:
        self.road = {"window_manager": True}
        self.assert_plays_on_while_hidden(lambda: kit.key("F9"))

    def test_minimised_with_the_title_bar_button(self) -> None:
        self.road = {"window_manager": True}
        self.assert_plays_on_while_hidden(lambda: kit.click(*button_point(RESTORED, MINIMISE)))


if __name__ == "__main__":
    unittest.main()
