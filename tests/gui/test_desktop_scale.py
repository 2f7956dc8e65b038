"""The launcher and the game window at the desktop's scale, on a 3840x2160 screen (ctest gives
this test one): at a scale of 2 every size and place is twice that at scale 1, the launcher's
skin is painted from the pictures drawn for that scale, one device pixel per pixel, its outline
and the holes clicks pass through are cut at the device's resolution, the pages get the device's
pixel ratio and a viewport in CSS pixels of the window's size, and text is drawn at the scale.
The same checks run at both scales; where the design says a size or place, the screen shows it
times the scale."""

from __future__ import annotations

import dataclasses
import pathlib
import sys
import unittest
from typing import Optional

from PIL import Image, ImageChops, ImageStat

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e"))

import vornhal_testkit as kit  # noqa: E402
from road_kit import LOADGAME, RoadTestCase  # noqa: E402

ASSETS = kit.source_dir() / "assets"
SCREEN = (3840, 2160)
# The launcher's design, in its own (logical) pixels.
LAUNCHER = kit.Rect(360, 125, 1134, 691)
PICTURE_WIDTH = 1115  # the background picture; the form's key colour right of it is a hole
PAGE = kit.Rect(370, 195, 675, 360)  # the login page's panel
RIBBON = kit.Rect(60, 110, 370, 75)  # a stretch of the skin: gold rims, emblem, text
TITLE = kit.Rect(2 + 152, 2 + 8, 190, 14)  # the game window's page title, in its title bar
# No window manager: the work area is the screen, in logical pixels; the game window takes
# 80 % of it, centred. In device pixels that is the same at both scales.
GAME_WINDOW = kit.Rect(384, 216, 3072, 1728)
WHITE = (255, 255, 255)

LOGIN = ("<!doctype html><html><head><title>Login</title></head>"
         "<body style='margin:0;background:#0e0905'>"
         "<a id='play' href='{play}' style='display:block;width:300px;height:60px;"
         "background:#335'>Play</a><script>"
         "fetch('/metrics?page=login&ratio='+devicePixelRatio+'&width='+innerWidth);"
         "</script></body></html>")
GAME = ("<!doctype html><html><head><title>Realm of Embers</title></head>"
        "<body style='margin:0;background:#123'><script>"
        "window.addEventListener('load',function(){fetch('/metrics?page=game&ratio='+"
        "devicePixelRatio+'&width='+innerWidth+'&height='+innerHeight);});"
        "</script></body></html>")


@dataclasses.dataclass(frozen=True)
class Scale:
    factor: int

    def rect(self, r: kit.Rect, origin: tuple[int, int] = (0, 0)) -> kit.Rect:
        s = self.factor
        return kit.Rect(origin[0] + r.x * s, origin[1] + r.y * s, r.width * s, r.height * s)

    def picture(self, name: str) -> Image.Image:
        file = name if self.factor == 1 else name.replace(".png", f"@{self.factor}x.png")
        return Image.open(ASSETS / file)

    def coarse_picture(self, name: str) -> Optional[Image.Image]:
        """The picture drawn for scale 1 enlarged to this scale, as a window without pictures
        drawn for the scale shows it; none at scale 1."""
        if self.factor == 1:
            return None
        picture = Image.open(ASSETS / name)
        return picture.resize((picture.width * self.factor, picture.height * self.factor),
                              Image.BILINEAR)


def box(r: kit.Rect) -> tuple[int, int, int, int]:
    return r.x, r.y, r.right, r.bottom


def hole_mask(alpha: Image.Image, width: int, height: int) -> Image.Image:
    """The launcher's holes (255) at a scale, from its background's alpha: every transparent
    pixel, and the form's key colour right of the picture."""
    mask = Image.new("L", (width, height), 255)
    mask.paste(alpha.point(lambda a: 255 if a == 0 else 0), (0, 0))
    return mask


def screen_holes(shot: kit.Screenshot, rect: kit.Rect) -> Image.Image:
    """255 where the screen shows the white root (a hole), else 0."""
    difference = ImageChops.difference(shot.crop(rect), Image.new("RGB", rect[2:], WHITE))
    red, green, blue = difference.split()
    largest = ImageChops.lighter(ImageChops.lighter(red, green), blue)
    return largest.point(lambda v: 255 if v == 0 else 0)


def differing(a: Image.Image, b: Image.Image) -> int:
    return ImageChops.difference(a, b).histogram()[255]


def distance(a: Image.Image, b: Image.Image) -> float:
    """Mean per-channel difference of two pictures of one size."""
    return sum(ImageStat.Stat(ImageChops.difference(a.convert("RGB"), b.convert("RGB"))).mean) / 3


def edge_measure(picture: Image.Image) -> float:
    """How sharp a picture is: the mean brightness step between neighbouring pixels."""
    grey = picture.convert("L")
    w, h = grey.size
    across = ImageChops.difference(grey.crop((1, 0, w, h)), grey.crop((0, 0, w - 1, h)))
    down = ImageChops.difference(grey.crop((0, 1, w, h)), grey.crop((0, 0, w, h - 1)))
    return ImageStat.Stat(across).mean[0] + ImageStat.Stat(down).mean[0]


def hole_beside_skin(alpha: Image.Image, factor: int) -> tuple[tuple[int, int], tuple[int, int]]:
    """A transparent pixel of the picture and an opaque one beside it that lie in the same
    logical pixel (at scale 1: any two neighbours), away from the window's edges."""
    pixels = alpha.load()
    for y in range(60 * factor, alpha.height - 60 * factor):
        for x in range(4 * factor, 300 * factor):
            if pixels[x, y] != 0:
                continue
            for nx, ny in ((x + 1, y), (x, y + 1), (x - 1, y), (x, y - 1)):
                same_logical = (nx // factor, ny // factor) == (x // factor, y // factor)
                if pixels[nx, ny] == 255 and (factor == 1 or same_logical):
                    return (x, y), (nx, ny)
    raise AssertionError("the picture has no hole beside its skin")


def ink_height(shot: kit.Screenshot, rect: kit.Rect) -> int:
    """Rows of light text in a dark rectangle, from the first to the last."""
    image = shot.crop(rect).convert("L")
    rows = [y for y in range(image.height)
            if any(image.getpixel((x, y)) > 170 for x in range(image.width))]
    return rows[-1] - rows[0] + 1 if rows else 0


class DesktopScaleTest(RoadTestCase):
    def setUp(self) -> None:
        super().setUp()
        size = kit.run_tool("xdpyinfo").split("dimensions:")[1].split()[0]
        if size != f"{SCREEN[0]}x{SCREEN[1]}":
            self.skipTest(f"needs a {SCREEN[0]}x{SCREEN[1]} screen (ctest gives one), not {size}")

    def metrics(self, page: str, start: int = 0) -> dict[str, float]:
        request = self.site.wait_for_request(
            lambda r: r.path == "/metrics" and r.query["page"] == [page], timeout=30,
            start=start)
        return {key: float(values[0]) for key, values in request.query.items() if key != "page"}

    def test_windows_pictures_outline_and_pages_at_each_scale(self) -> None:
        title_heights: dict[int, int] = {}
        for factor in (1, 2):
            with self.subTest(scale=factor):
                title_heights[factor] = self.check_scale(Scale(factor))
        if len(title_heights) == 2:
            # Text is drawn at the scale: twice as tall at 2 (within a pixel of hinting).
            self.assertAlmostEqual(title_heights[2], 2 * title_heights[1], delta=2)

    def check_scale(self, scale: Scale) -> int:
        self.site = self.start_partner_site()
        self.site.route("/metrics", lambda request: (204, {}, b""))
        self.site.route("/game", kit.page(GAME))
        self.site.route("/login", kit.page(LOGIN.format(play=LOADGAME + self.site.url("/game"))))
        self.launcher = self.launch("--login-page", self.site.url("/login"),
                                    env={"GDK_SCALE": str(scale.factor)},
                                    name=f"launcher-{scale.factor}")
        window = self.find_window("Vornhal", self.launcher, timeout=60)
        # Place and size: the design times the scale.
        expected = scale.rect(LAUNCHER)
        self.assertEqual(window.wait_geometry(lambda g: g == expected, 15), expected)
        login = self.metrics("login")
        self.assertEqual(login["ratio"], scale.factor)
        self.assertEqual(login["width"], PAGE.width + 6)  # the view overhangs its panel

        background = scale.picture("launcher_background.png")
        coarse = scale.coarse_picture("launcher_background.png")
        ribbon = scale.rect(RIBBON, (expected.x, expected.y))
        drawn = background.crop(box(scale.rect(RIBBON)))
        enlarged = coarse.crop(box(scale.rect(RIBBON))) if coarse is not None else drawn

        def painted() -> bool:
            shown = self.screenshot(f"launcher-{scale.factor}").crop(ribbon)
            return min(distance(shown, drawn), distance(shown, enlarged)) < 3

        kit.wait_until(painted, 30, interval=0.3, message="the launcher's skin to show")
        shot = self.screenshot(f"launcher-{scale.factor}")

        # The skin is the picture drawn for the scale, one device pixel per pixel, as sharp as
        # that picture; the scale-1 picture enlarged would be blurrier and farther off.
        shown = shot.crop(ribbon)
        self.assertLess(distance(shown, drawn), 3)
        self.assertGreater(edge_measure(shown), 0.9 * edge_measure(drawn))
        if coarse is not None:
            self.assertGreater(distance(shown, enlarged), 2 * distance(shown, drawn))
            self.assertLess(edge_measure(enlarged), 0.8 * edge_measure(shown))

        # The outline is the picture's at the device's resolution: the screen's holes are the
        # picture's transparent pixels, and not those of the scale-1 picture enlarged.
        alpha = background.getchannel("A")
        holes = hole_mask(alpha, expected.width, expected.height)
        seen = screen_holes(shot, expected)
        wrong = differing(seen, holes)
        self.assertLess(wrong, 10, "pixels whose hole does not match the picture")
        if coarse is not None:
            # What a window cut in logical pixels would show.
            logical = Image.open(ASSETS / "launcher_background.png").getchannel("A")
            coarse_holes = hole_mask(logical.resize(alpha.size, Image.NEAREST),
                                     expected.width, expected.height)
            self.assertGreater(differing(seen, coarse_holes), 100)

        # A press on a hole passes to what lies below, a press on the skin next to it (within
        # the same logical pixel at scale 2) takes the window with it.
        hole, skin = hole_beside_skin(alpha, scale.factor)
        kit.drag((expected.x + hole[0], expected.y + hole[1]),
                 (expected.x + hole[0] + 200, expected.y + hole[1] + 100))
        self.assertEqual(window.geometry(), expected)
        kit.drag((expected.x + skin[0], expected.y + skin[1]),
                 (expected.x + skin[0] + 200, expected.y + skin[1] + 100), steps=20)
        moved = window.wait_moved(expected)
        self.assertEqual((moved.x, moved.y, moved.width, moved.height),
                         (expected.x + 200, expected.y + 100, expected.width, expected.height))

        # The game page: the device's pixel ratio, a viewport of the window's logical size.
        seen_requests = len(self.site.requests)
        link = scale.rect(kit.Rect(PAGE.x + 100, PAGE.y + 30, 0, 0), (moved.x, moved.y))
        kit.click(link.x, link.y)
        game = self.game_window(scale)
        self.assertEqual(game.wait_geometry(lambda g: g == GAME_WINDOW, 15), GAME_WINDOW)
        page = self.metrics("game", seen_requests)
        self.assertEqual(page["ratio"], scale.factor)
        # The view reaches 3 pixels past the page panel, which lies inside the 2-pixel frame.
        self.assertEqual(page["width"], GAME_WINDOW.width // scale.factor - 4 + 6)

        title = scale.rect(TITLE, (GAME_WINDOW.x, GAME_WINDOW.y))
        heights: list[int] = []
        kit.wait_until(lambda: heights.append(
            ink_height(self.screenshot(f"game-{scale.factor}"), title)) or heights[-1] > 0,
            15, message="the page title to show in the title bar")
        self.launcher.kill()
        return heights[-1]

    def test_the_tray_icon_at_scale_2_is_the_picture_drawn_for_it(self) -> None:
        # trayer draws in device pixels: a 32-pixel tray holds a 16-pixel icon at scale 2.
        tray = self.start_tray_host(height=32)
        scale = Scale(2)
        self.site = self.start_partner_site()
        self.site.route("/metrics", lambda request: (204, {}, b""))
        self.site.route("/game", kit.page(GAME))
        self.site.route("/login", kit.page(LOGIN.format(play=LOADGAME + self.site.url("/game"))))
        self.launcher = self.launch("--login-page", self.site.url("/login"),
                                    env={"GDK_SCALE": "2"})
        window = self.find_window("Vornhal", self.launcher, timeout=60)
        origin = window.wait_geometry(lambda g: g == scale.rect(LAUNCHER), 15)
        self.metrics("login")
        link = scale.rect(kit.Rect(PAGE.x + 100, PAGE.y + 30, 0, 0), (origin.x, origin.y))
        kit.click(link.x, link.y)
        game = self.game_window(scale)
        self.metrics("game")
        game.activate()
        kit.key("F9")
        game.wait_hidden(10)

        def icon() -> Optional[kit.Rect]:
            area = tray.geometry()
            for line in kit.xdotool("search", "--onlyvisible", "--pid", str(self.launcher.pid),
                                    check=False).split():
                g = kit.Window(int(line)).geometry()
                if area.contains(*g.centre) and 20 <= g.width < 100:
                    return g
            return None

        kit.wait_until(icon, 15, message="the tray icon")
        place = tray.geometry()  # the tray's panel, which holds the icon alone
        shots: list[kit.Screenshot] = []

        def settled() -> bool:
            shots.append(self.screenshot("tray"))
            return (len(shots) > 1 and shots[-1].differing_pixels(shots[-2], place) == 0 and
                    len(shots[-1].colours(place)) > 10)
        kit.wait_until(settled, 15, interval=0.3, message="the tray icon to be drawn")
        shot = shots[-1]
        ground = shot.pixel(place.x, place.y)

        def best(name: str) -> tuple[float, Image.Image, Image.Image]:
            """How close the picture, laid on the tray's colour, comes to the screen: the
            status icon may draw it a pixel or two smaller, somewhere in the tray."""
            picture = Image.open(ASSETS / name).convert("RGBA")
            found = []
            for size in ((32, 32), (32, 31), (31, 31), (32, 30), (30, 30)):
                laid = Image.alpha_composite(Image.new("RGBA", size, ground + (255,)),
                                             picture.resize(size, Image.BILINEAR))
                for dx in range(-2, place.width - size[0] + 3):
                    for dy in range(-2, place.height - size[1] + 3):
                        crop = shot.crop(kit.Rect(place.x + dx, place.y + dy, *size))
                        if crop.size == size:
                            found.append((distance(crop, laid), crop, laid))
            return min(found, key=lambda entry: entry[0])

        sharp_distance, shown, _ = best("tray_icon@2x.png")
        enlarged_distance, _, enlarged = best("tray_icon.png")
        # The picture drawn for the scale, as sharp as it is; the 1x one enlarged would be
        # farther off and blurrier.
        self.assertLess(sharp_distance, 12, f"the tray at {place}")
        self.assertGreater(enlarged_distance, 2 * sharp_distance)
        self.assertGreater(edge_measure(shown), 1.1 * edge_measure(enlarged))

    def game_window(self, scale: Scale) -> kit.Window:
        found: list[kit.Window] = []

        def shown() -> bool:
            found[:] = [w for w in self.windows()
                        if w.is_visible() and w.geometry().width == GAME_WINDOW.width]
            return bool(found)

        kit.wait_until(shown, 30, message=f"the game window at scale {scale.factor}")
        return found[0]


if __name__ == "__main__":
    unittest.main()
