"""The engine's renderer switches as the launcher's web process gets them: --safe-graphics turns
compositing off and the road is still drawn (login page and game page on the screen); on a
stack without NVIDIA's driver and without the option nothing is set. Real program under Xvfb,
real WebKit, a loopback partner site; the web process's environment read from /proc."""

from __future__ import annotations

import os
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e"))

import vornhal_testkit as kit  # noqa: E402
from test_game_window import GameWindowTestCase  # noqa: E402

SWITCHES = ("WEBKIT_DISABLE_DMABUF_RENDERER", "WEBKIT_DISABLE_COMPOSITING_MODE")
NVIDIA_DRIVER = any(os.path.isdir(f"/sys/module/{name}") for name in ("nvidia", "nvidia_drm"))


def environment(pid: int) -> dict[str, str]:
    with open(f"/proc/{pid}/environ", "rb") as environ:
        entries = environ.read().decode(errors="replace").split("\0")
    return dict(entry.split("=", 1) for entry in entries if "=" in entry)


class GraphicsStackTest(GameWindowTestCase):
    options: tuple[str, ...] = ()

    def launch(self, *args: str, **options) -> kit.Launcher:
        # The player has set neither switch; the traces land in the launcher's log.
        options["env"] = {"G_MESSAGES_DEBUG": "vornhal", **{name: None for name in SWITCHES}}
        return super().launch(*args, *self.options, **options)

    def assert_web_processes_have(self, switches: dict[str, str]) -> None:
        """Every web process of the launcher runs with exactly these switches set."""
        web = [p.pid for p in self.launcher.helper_processes() if p.name == "WebKitWebProcess"]
        self.assertTrue(web, "the launcher runs no web process")
        for pid in web:
            found = environment(pid)
            self.assertEqual({name: found[name] for name in SWITCHES if name in found}, switches)

    def choice_traces(self) -> list[str]:
        return [line for line in self.launcher.output().splitlines() if "graphics stack:" in line]

    def test_safe_graphics_turns_compositing_off_and_the_road_is_drawn(self) -> None:
        self.options = ("--safe-graphics",)
        # The login page and then the game page show on the screen (open_game waits for each).
        self.open_game()
        self.assert_web_processes_have({"WEBKIT_DISABLE_DMABUF_RENDERER": "1",
                                        "WEBKIT_DISABLE_COMPOSITING_MODE": "1"})
        self.assertEqual(len(self.choice_traces()), 1, self.launcher.output())

    @unittest.skipIf(NVIDIA_DRIVER, "NVIDIA's driver is loaded here: its switch is set")
    def test_nothing_is_set_without_the_option_on_this_stack(self) -> None:
        # The login request comes once the web process runs.
        self.start_road(5, lambda site: "<html><body>login</body></html>")
        self.assert_web_processes_have({})
        self.assertEqual(len(self.choice_traces()), 1, self.launcher.output())


if __name__ == "__main__":
    unittest.main()
