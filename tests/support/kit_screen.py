"""Screenshots of the whole screen and what tests read from them.

Every screenshot a test reads is a settled one: the screen is taken until two pictures in a
row are the same, so a window still being mapped, a page still being drawn or a compositor
still fading in is never compared, whatever the machine's speed."""

from __future__ import annotations

import collections
import os
import pathlib
from typing import Callable, Optional, TypeVar

from kit_common import DEFAULT_TIMEOUT, wait_until
from kit_x11 import Rect, run_tool

__all__ = ["Colour", "ROOT_COLOUR", "colour_distance", "same_picture", "settle", "Screenshot",
           "take_screenshot"]

Picture = TypeVar("Picture")
SETTLE_INTERVAL = 0.1

Colour = tuple[int, int, int]

# run_display_test starts Xvfb with -wr: whatever no window covers is white.
ROOT_COLOUR = (255, 255, 255)


def _pil_image():
    try:
        from PIL import Image  # pylint: disable=import-outside-toplevel
    except ImportError as error:  # pragma: no cover - depends on the machine
        raise RuntimeError("PIL is missing: install python3-pil (scripts/install-deps)") from error
    return Image


def colour_distance(a: Colour, b: Colour) -> int:
    """The largest difference of one channel."""
    return max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2]))


def same_picture(a, b) -> bool:
    """Whether two PIL images (or Screenshots) hold the same pixels."""
    from PIL import ImageChops  # pylint: disable=import-outside-toplevel
    a, b = getattr(a, "image", a), getattr(b, "image", b)
    return a.size == b.size and ImageChops.difference(a, b).getbbox() is None


def settle(grab: Callable[[], Picture], same: Callable[[Picture, Picture], bool] = same_picture,
           timeout: float = DEFAULT_TIMEOUT, what: str = "the screen") -> Picture:
    """Calls `grab` until two pictures in a row are `same` and returns the last one; raises
    WaitTimeout when the picture is still changing after `timeout` seconds. The one wait of
    the kit on a picture: a test never reads the screen half drawn."""
    previous = [grab()]

    def steady():
        current = grab()
        if same(previous[0], current):
            return current
        previous[0] = current
        return None

    return wait_until(steady, timeout, SETTLE_INTERVAL, message=f"{what} to settle")


class Screenshot:
    """An RGB picture of the screen."""

    def __init__(self, path: os.PathLike):
        self.path = pathlib.Path(path)
        with _pil_image().open(self.path) as image:
            self.image = image.convert("RGB")

    @property
    def size(self) -> tuple[int, int]:
        return self.image.size

    def _clip(self, rect: Rect) -> tuple[int, int, int, int]:
        width, height = self.image.size
        left, top = max(0, rect.x), max(0, rect.y)
        right, bottom = min(width, rect.x + rect.width), min(height, rect.y + rect.height)
        if right <= left or bottom <= top:
            raise ValueError(f"rectangle {rect} lies outside the {width}x{height} screenshot")
        return left, top, right, bottom

    def pixel(self, x: int, y: int) -> Colour:
        return self.image.getpixel((x, y))

    def crop(self, rect: Rect):
        return self.image.crop(self._clip(rect))

    def colours(self, rect: Optional[Rect] = None) -> collections.Counter:
        """How many pixels of each colour the rectangle (default: whole screen) holds."""
        region = self.crop(rect) if rect is not None else self.image
        return collections.Counter({colour: count for count, colour
                                    in region.getcolors(maxcolors=region.width * region.height)})

    def count(self, rect: Rect, colour: Colour, tolerance: int = 0) -> int:
        """Pixels in the rectangle within `tolerance` (per channel) of `colour`."""
        return sum(n for c, n in self.colours(rect).items()
                   if colour_distance(c, colour) <= tolerance)

    def differing_pixels(self, other: "Screenshot", rect: Rect,
                         other_origin: Optional[tuple[int, int]] = None,
                         tolerance: int = 0) -> int:
        """Number of pixels of `rect` that differ by more than `tolerance` from the same-sized
        region of `other` at `other_origin` (default: the same place)."""
        mine = self.crop(rect)
        origin = other_origin or (rect.x, rect.y)
        theirs = other.crop(Rect(origin[0], origin[1], rect.width, rect.height))
        if mine.size != theirs.size:
            raise ValueError(f"regions differ in size: {mine.size} and {theirs.size}")
        return sum(1 for a, b in zip(mine.getdata(), theirs.getdata())
                   if colour_distance(a, b) > tolerance)

    def save_region(self, rect: Rect, path: os.PathLike) -> pathlib.Path:
        self.crop(rect).save(path)
        return pathlib.Path(path)


def _grab_screen(path: pathlib.Path) -> Screenshot:
    run_tool("import", "-window", "root", str(path), timeout=DEFAULT_TIMEOUT)
    return Screenshot(path)


def take_screenshot(path: os.PathLike, region: Optional[Rect] = None,
                    timeout: float = DEFAULT_TIMEOUT) -> Screenshot:
    """Saves the whole screen to a PNG file with ImageMagick once it has settled (two equal
    pictures in a row, of `region` only when one is given) and loads it."""
    path = pathlib.Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    if region is None:
        return settle(lambda: _grab_screen(path), timeout=timeout)
    return settle(lambda: _grab_screen(path),
                  lambda a, b: same_picture(a.crop(region), b.crop(region)), timeout,
                  f"the screen at {region}")
