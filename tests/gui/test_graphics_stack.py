"""The engine's renderer switches as the launcher's web process gets them: --safe-graphics turns
compositing off and the road is still drawn (login page and game page on the screen); on a
GPU without NVIDIA's driver and without the option nothing is set. On a software GL stack (the
probe's answer faked with Mesa's own LIBGL_ALWAYS_SOFTWARE, or no render node at all)
compositing goes off for every view and the game page is drawn without GL, and a compositing
switch of the player's is kept and followed. Real program under Xvfb,
real WebKit, a loopback partner site; the web process's environment and threads read from
/proc."""

from __future__ import annotations

import os
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e"))

import vornhal_testkit as kit  # noqa: E402
from test_game_window import GameWindowTestCase  # noqa: E402

SWITCHES = ("WEBKIT_DISABLE_DMABUF_RENDERER", "WEBKIT_DISABLE_COMPOSITING_MODE",
            "WEBKIT_FORCE_COMPOSITING_MODE")
# The engine paints with GL on these threads of the web process, and only when a page is
# composited with GL.
GL_PAINTER = "SkiaGPUWorker"
NVIDIA_DRIVER = any(os.path.isdir(f"/sys/module/{name}") for name in ("nvidia", "nvidia_drm"))
RENDER_NODE = os.path.isdir("/dev/dri") and any(
    name.startswith("renderD") for name in os.listdir("/dev/dri"))


def thread_names(pid: int) -> set[str]:
    names = set()
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/comm", encoding="utf-8", errors="replace") as comm:
            names.add(comm.read().strip())
    return names


def environment(pid: int) -> dict[str, str]:
    with open(f"/proc/{pid}/environ", "rb") as environ:
        entries = environ.read().decode(errors="replace").split("\0")
    return dict(entry.split("=", 1) for entry in entries if "=" in entry)


class GraphicsStackTest(GameWindowTestCase):
    options: tuple[str, ...] = ()
    players: dict[str, str] = {}  # what the player set in the environment

    def launch(self, *args: str, **options) -> kit.Launcher:
        # The player has set no switch but these; the traces land in the launcher's log.
        options["env"] = {"G_MESSAGES_DEBUG": "vornhal", "LIBGL_ALWAYS_SOFTWARE": None,
                          **{name: None for name in SWITCHES}, **self.players}
        return super().launch(*args, *self.options, **options)

    def web_processes(self) -> list[int]:
        web = [p.pid for p in self.launcher.helper_processes() if p.name == "WebKitWebProcess"]
        self.assertTrue(web, "the launcher runs no web process")
        return web

    def assert_web_processes_have(self, switches: dict[str, str]) -> None:
        """Every web process of the launcher runs with exactly these switches set."""
        for pid in self.web_processes():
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
    @unittest.skipUnless(RENDER_NODE, "no GPU render node here: GL is drawn in software")
    def test_nothing_is_set_without_the_option_on_this_stack(self) -> None:
        # The login request comes once the web process runs.
        self.start_road(5, lambda site: "<html><body>login</body></html>")
        self.assert_web_processes_have({})
        self.assertEqual(len(self.choice_traces()), 1, self.launcher.output())

    def assert_game_drawn(self, players: dict[str, str], choice: str, painted_with_gl: bool,
                          switches: dict[str, str]) -> None:
        """With the player's variables, the choice traced once, the switches the web process
        gets, and whether the game page is painted with GL."""
        self.players = players
        self.open_game()
        traces = self.choice_traces()
        self.assertEqual(len(traces), 1, self.launcher.output())
        self.assertIn("Mesa told to draw with llvmpipe", traces[0])
        self.assertTrue(traces[0].endswith(choice), traces[0])
        self.assert_web_processes_have(switches)
        painters = [GL_PAINTER in thread_names(pid) for pid in self.web_processes()]
        self.assertEqual(any(painters), painted_with_gl, painters)

    def test_software_gl_turns_compositing_off_for_every_view(self) -> None:
        self.assert_game_drawn({"LIBGL_ALWAYS_SOFTWARE": "1"},
                               "software GL: no view composited with GL", False,
                               {"WEBKIT_DISABLE_COMPOSITING_MODE": "1"})

    def test_the_players_compositing_switch_wins_over_software_gl(self) -> None:
        players = {"LIBGL_ALWAYS_SOFTWARE": "1", "WEBKIT_FORCE_COMPOSITING_MODE": "1"}
        self.assert_game_drawn(players, "game window as the player's compositing switch says",
                               True, {"WEBKIT_FORCE_COMPOSITING_MODE": "1"})

if __name__ == "__main__":
    unittest.main()
