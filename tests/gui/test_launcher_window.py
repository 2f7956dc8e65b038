"""The launcher window as a player meets it: its place and shape, its skinned buttons under
real pointer input, dragging, closing, and the page filter, under Xvfb with real WebKit."""

from __future__ import annotations

import pathlib
import time
import unittest

from PIL import Image

import vornhal_testkit as kit

LAUNCHER = kit.Rect(360, 125, 1134, 691)
CLOSE = kit.Rect(LAUNCHER.x + 1050, LAUNCHER.y + 60, 36, 36)
PAGE = kit.Rect(LAUNCHER.x + 370, LAUNCHER.y + 195, 675, 360)
ASSETS = kit.source_dir() / "assets"


def picture_distance(shot: kit.Screenshot, rect: kit.Rect, asset: str) -> float:
    """Mean per-channel difference between a screen region and a picture file."""
    expected = Image.open(ASSETS / asset).convert("RGB")
    actual = shot.crop(rect).convert("RGB")
    total = 0
    for a, b in zip(actual.getdata(), expected.getdata()):
        total += sum(abs(x - y) for x, y in zip(a, b))
    return total / (rect.width * rect.height * 3)


class LauncherWindowTest(kit.LauncherTestCase):
    def start(self, *args: str, login: str = "<html><body>login</body></html>"):
        self.site = self.start_partner_site({"/login": kit.page(login)})
        self.launcher = self.launch("--login-page", self.site.url("/login"), *args)
        self.window = self.find_window("Vornhal", self.launcher, timeout=60)
        return self.window

    def visible_windows(self) -> set[str]:
        """Ids of the launcher process's visible windows, menus and new browser windows too."""
        return set(kit.xdotool("search", "--onlyvisible", "--pid", str(self.launcher.pid),
                               check=False).split())

    def wait_button(self, asset: str) -> None:
        kit.wait_until(lambda: picture_distance(self.screenshot("button"), CLOSE, asset) < 8,
                       15, message=f"the close button to show {asset}")

    def test_place_size_and_shape(self) -> None:
        window = self.start()
        self.assertEqual(window.wait_geometry(lambda g: g == LAUNCHER), LAUNCHER)
        # Painted, with the login page dressed: the page shows white between its commit and its
        # completion, when the launcher darkens it.
        def painted() -> bool:
            shot = self.screenshot()
            return kit.ROOT_COLOUR not in (shot.pixel(CLOSE.x + 18, CLOSE.y + 18),
                                           shot.pixel(PAGE.x + 300, PAGE.y + 300))

        kit.wait_until(painted, 30, message="the launcher to paint")
        shot = self.screenshot("shape")
        # The corners of the picture and the 2-pixel bands beyond it are holes: the white
        # root shows through. The login page area and the frame are the window's own.
        for x, y in [(LAUNCHER.x + 1, LAUNCHER.y + 1), (LAUNCHER.x + 1120, LAUNCHER.y + 300),
                     (LAUNCHER.x + 600, LAUNCHER.y + 689)]:
            self.assertEqual(shot.pixel(x, y), kit.ROOT_COLOUR, (x, y))
        self.assertNotEqual(shot.pixel(PAGE.x + 300, PAGE.y + 300), kit.ROOT_COLOUR)
        # A click in a hole reaches what lies below: here the root, so the launcher never
        # sees it and stays where it is.
        kit.drag((LAUNCHER.x + 1, LAUNCHER.y + 1), (LAUNCHER.x + 201, LAUNCHER.y + 101))
        time.sleep(0.5)
        self.assertEqual(window.geometry(), LAUNCHER)

    def test_close_button_feedback_and_click(self) -> None:
        self.start()
        self.wait_button("close_normal.png")
        kit.mouse_move(CLOSE.x + 18, CLOSE.y + 18)
        self.wait_button("close_over.png")
        kit.mouse_down()
        self.wait_button("close_down.png")
        # Released outside the button: no click, the over picture stays.
        kit.mouse_move(CLOSE.x + 80, CLOSE.y + 200)
        kit.mouse_up()
        self.wait_button("close_over.png")
        time.sleep(0.5)
        self.assertIsNone(self.launcher.poll())
        # A real click closes the launcher at once, with status 0.
        kit.click(CLOSE.x + 18, CLOSE.y + 18)
        self.assertEqual(self.launcher.wait(20), 0)
        self.launcher.wait_helpers_gone()

    def test_close_while_the_page_is_still_loading(self) -> None:
        def never_answers(request: kit.Request) -> kit.Response:
            time.sleep(20)
            return 200, {"Content-Type": "text/html"}, "late"

        self.site = self.start_partner_site({"/login": never_answers})
        self.launcher = self.launch("--login-page", self.site.url("/login"))
        self.find_window("Vornhal", self.launcher, timeout=60)
        self.site.wait_for_request(lambda r: r.path == "/login", timeout=30)
        kit.wait_until(lambda: picture_distance(self.screenshot(), CLOSE, "close_normal.png") < 8,
                       30, message="the close button to show")
        kit.click(CLOSE.x + 18, CLOSE.y + 18)
        self.assertEqual(self.launcher.wait(20), 0)

    def test_dragging_the_picture_moves_the_window(self) -> None:
        window = self.start()
        window.wait_geometry(lambda g: g == LAUNCHER)
        start = (LAUNCHER.x + 560, LAUNCHER.y + 40)  # the logo at the top of the frame
        kit.drag(start, (start[0] - 200, start[1] + 80), steps=20)
        moved = window.wait_moved(LAUNCHER)
        self.assertEqual((moved.x, moved.y), (LAUNCHER.x - 200, LAUNCHER.y + 80))

    def test_page_gets_no_new_window_and_no_context_menu(self) -> None:
        # The page reports every press, context menu and key it receives to the site, so what
        # the launcher's filter keeps from it shows, not only what the engine would do with it.
        login = ("<html><body style='margin:0'><input id='q' autofocus "
                 "style='width:600px;height:40px'><script>"
                 "function report(w){var i=new Image();i.src='/event?what='+w+'&t='+Date.now();}"
                 "document.addEventListener('mousedown',function(e){report('button'+e.button);},true);"
                 "document.addEventListener('contextmenu',function(){report('contextmenu');},true);"
                 "document.addEventListener('keydown',function(e){report((e.ctrlKey?'ctrl-':'')+"
                 "e.key.toLowerCase());},true);"
                 "window.addEventListener('load',function(){report('ready');});"
                 "</script></body></html>")
        self.start(login=login)
        self.site.route("/event", lambda request: (204, {}, b""))

        def reported(what: str, start: int) -> kit.Request:
            return self.site.wait_for_request(
                lambda r: r.path == "/event" and r.query["what"] == [what], timeout=30,
                start=start)

        def events_since(start: int) -> list[str]:
            return [r.query["what"][0] for r in self.site.requests[start:] if r.path == "/event"]

        reported("ready", 0)
        before = self.visible_windows()
        seen = len(self.site.requests)
        kit.click(PAGE.x + 100, PAGE.y + 20)
        reported("button0", seen)  # a left press reaches the page
        # The page as drawn once it has settled (the launcher dresses it after it loaded).
        below_box = kit.Rect(PAGE.x, PAGE.y + 60, PAGE.width, PAGE.height - 60)
        shot = self.screenshot("before-menu", below_box)

        seen = len(self.site.requests)
        kit.key("ctrl+n")
        kit.click(PAGE.x + 300, PAGE.y + 200, button=3)
        kit.key("x")
        kit.click(PAGE.x + 100, PAGE.y + 20)
        # The key and the left press after them arrive in order, so anything the filter let
        # through before them has arrived too.
        reported("x", seen)
        reported("button0", seen)
        events = events_since(seen)
        self.assertIn("x", events)
        for dropped in ("ctrl-n", "button2", "contextmenu"):
            self.assertNotIn(dropped, events)
        self.assertEqual(self.visible_windows(), before)
        # Nothing was drawn over the page either (below the text box, which took the "x").
        self.assertLess(self.screenshot("after-menu", below_box).differing_pixels(shot, below_box), 50)

if __name__ == "__main__":
    unittest.main()
