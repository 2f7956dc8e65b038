"""The launcher on a Wayland display alone (no X11): a headless weston compositor, the
launcher on GDK's Wayland backend, at output scales 1 and 2. Window shapes do not exist there,
so the launcher's key colour must become transparent through an alpha channel: its
surroundings show the compositor's background, not a white or black rectangle, and its
outline is its picture's at the device's resolution. Skipped, with the reason, where weston
cannot start. Without a seat in the headless compositor no input reaches the program, so this
lane checks what a player sees when it starts."""

from __future__ import annotations

import os
import pathlib
import re
import shutil
import subprocess
import sys
import unittest
from typing import Optional

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e"))

import vornhal_testkit as kit  # noqa: E402
from road_kit import LAUNCHER_SIZE  # noqa: E402

# The headless compositor has no seat, and GTK asks the missing seat for its keyboard: a line
# of this test's compositor, not of the program.
NO_SEAT = re.compile(r"Gdk-CRITICAL \*\*.*gdk_seat_get_keyboard: assertion 'GDK_IS_SEAT \(seat\)'")
PANEL_HEIGHT = 40  # weston's desktop panel (with its clock) along the top edge
NOISE = 24  # summed channel difference that still counts as the same background pixel


class Weston:
    """A headless weston on its own socket in the runtime folder, screenshots allowed; its
    output has 1920x1080 logical pixels at the given scale. Its desktop shell is told not to
    fade the screen in or animate windows, and every picture of it is a settled one."""

    def __init__(self, workdir: pathlib.Path, scale: int = 1):
        self.workdir = workdir
        self.scale = scale
        self.socket = f"vornhal-{os.getpid()}-{scale}"
        self._process: Optional[subprocess.Popen] = None
        self._shots = 0

    def start(self) -> Optional[str]:
        """Starts weston; returns why it could not start, or None."""
        if not shutil.which("weston") or not shutil.which("weston-screenshooter"):
            return "weston or weston-screenshooter is not installed"
        runtime = pathlib.Path(os.environ.get("XDG_RUNTIME_DIR", ""))
        if not runtime.is_dir():
            return "no XDG_RUNTIME_DIR for the Wayland socket"
        config = self.workdir / f"weston-{self.scale}.ini"
        config.write_text("[shell]\nstartup-animation=none\nanimation=none\n"
                          "close-animation=none\nfocus-animation=none\n")
        with open(self.workdir / "weston.log", "wb") as log:
            self._process = subprocess.Popen(
                ["weston", "--backend=headless-backend.so", "--use-pixman", "--width=1920",
                 "--height=1080", f"--scale={self.scale}", f"--socket={self.socket}", f"--config={config}", "--debug",
                 "--idle-time=0"],
                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        try:
            kit.wait_until(lambda: self._process.poll() is not None
                           or (runtime / self.socket).exists(), 20,
                           message="weston's socket")
            # The desktop shell draws its background after the socket is there.
            kit.wait_until(lambda: self._process.poll() is not None
                           or self.grab().getpixel((960 * self.scale, 800 * self.scale))
                           != (0, 0, 0), 20,
                           message="weston's background")
            self.screenshot()
        except (kit.WaitTimeout, subprocess.CalledProcessError, OSError) as error:
            self.close()
            return f"weston did not come up: {error}"
        if self._process.poll() is not None:
            status = self._process.returncode
            self._process = None
            log = (self.workdir / "weston.log").read_text(errors="replace")[-400:]
            return f"weston exited with status {status}: {log}"
        return None

    def screenshot(self):
        """The compositor's output once it has settled (two equal pictures in a row)."""
        return kit.settle(self.grab, what="weston's output")

    def grab(self):
        """The compositor's output now, as an RGB image (weston-screenshooter names its
        file)."""
        from PIL import Image  # pylint: disable=import-outside-toplevel
        self._shots += 1
        folder = self.workdir / f"shot-{self.scale}-{self._shots}"
        folder.mkdir()
        subprocess.run(["weston-screenshooter"], cwd=folder, check=True, timeout=20,
                       env={**os.environ, "WAYLAND_DISPLAY": self.socket},
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        (path,) = folder.glob("*.png")
        return Image.open(path).convert("RGB")

    def close(self) -> None:
        if self._process is None:
            return
        kit.stop_process(self._process)
        self._process = None


def changed(before, after):
    """255 where two screenshots differ by more than the noise, else 0."""
    from PIL import ImageChops  # pylint: disable=import-outside-toplevel
    difference = ImageChops.difference(before, after).convert("L")
    return difference.point(lambda v: 255 if v * 3 > NOISE else 0)


def changed_box(before, after, scale: int = 1) -> Optional[tuple[int, int, int, int]]:
    """Bounding box (left, top, right, bottom) of the pixels below the panel that changed."""
    box = (0, PANEL_HEIGHT * scale, before.width, before.height)
    found = changed(before.crop(box), after.crop(box)).getbbox()
    if found is None:
        return None
    left, top, right, bottom = found
    return left, top + PANEL_HEIGHT * scale, right, bottom + PANEL_HEIGHT * scale


def skin_mask(alpha):
    """255 where the launcher's background picture is opaque."""
    return alpha.point(lambda a: 255 if a else 0)


def same(a: tuple[int, int, int], b: tuple[int, int, int]) -> bool:
    return sum(abs(x - y) for x, y in zip(a, b)) <= NOISE


class WaylandOnlyTest(kit.LauncherTestCase):
    def test_the_launcher_maps_with_transparent_surroundings(self) -> None:
        for scale in (1, 2):
            with self.subTest(scale=scale):
                self.check_scale(scale)

    def check_scale(self, scale: int) -> None:
        from PIL import Image, ImageChops  # pylint: disable=import-outside-toplevel
        weston = Weston(self.workdir, scale)
        self.addCleanup(weston.close)
        reason = weston.start()
        if reason:
            self.skipTest(f"no headless Wayland compositor here: {reason}")
        background = weston.screenshot()
        launcher = self.launch("--demo", name=f"launcher-{scale}", env={
            "GDK_BACKEND": "wayland", "WAYLAND_DISPLAY": weston.socket, "DISPLAY": None,
            # The tests' software renderer; the program never sets this itself.
            "WEBKIT_DISABLE_DMABUF_RENDERER": "1"}, allowed_log_lines=[NO_SEAT])
        box: Optional[tuple[int, int, int, int]] = None

        def mapped() -> bool:
            nonlocal box
            self.assertIsNone(launcher.poll(), launcher.output())
            self.shot = weston.screenshot()
            box = changed_box(background, self.shot, scale)
            return box is not None and box[2] - box[0] > LAUNCHER_SIZE[0] * scale // 2

        kit.wait_until(mapped, 60, message="the launcher to show on weston")
        self.shot.save(self.workdir / f"launcher-{scale}.png")
        left, top, right, bottom = box
        # The skin is no larger than the window, whatever place the compositor chose.
        self.assertLessEqual(right - left, LAUNCHER_SIZE[0] * scale)
        self.assertLessEqual(bottom - top, LAUNCHER_SIZE[1] * scale)
        # The skin's corners are cut: the corners of what changed still show the background.
        for x, y in ((left, top), (right - 1, top), (left, bottom - 1), (right - 1, bottom - 1)):
            self.assertTrue(same(self.shot.getpixel((x, y)), background.getpixel((x, y))),
                            f"({x}, {y}) shows {self.shot.getpixel((x, y))}, the background "
                            f"{background.getpixel((x, y))}")
        # What shows is the picture drawn for the scale, cut at the device's resolution: the
        # changed pixels are its opaque ones (but for a few that happen to match the
        # background), not those of the scale-1 picture enlarged.
        name = "launcher_background.png" if scale == 1 else "launcher_background@2x.png"
        alpha = Image.open(kit.source_dir() / "assets" / name).getchannel("A")
        opaque = alpha.getbbox()
        self.assertEqual((right - left, bottom - top),
                         (opaque[2] - opaque[0], opaque[3] - opaque[1]))
        origin = (left - opaque[0], top - opaque[1])
        window = (origin[0], origin[1], origin[0] + alpha.width, origin[1] + alpha.height)
        seen = changed(background.crop(window), self.shot.crop(window))
        wrong = ImageChops.difference(seen, skin_mask(alpha)).histogram()[255]
        self.assertLess(wrong, alpha.width * alpha.height // 2000)
        if scale > 1:
            logical = Image.open(kit.source_dir() / "assets" / "launcher_background.png")
            coarse = skin_mask(logical.getchannel("A").resize(alpha.size, Image.NEAREST))
            self.assertGreater(ImageChops.difference(seen, coarse).histogram()[255], 2 * wrong)
        self.assertIsNone(launcher.poll())


if __name__ == "__main__":
    unittest.main()
