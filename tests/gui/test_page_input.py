"""What the windows' key filters must leave to the pages, in the launcher's login page and in
the game page alike: text typed through an input method reaches a text box of the page (GTK's
own input method: Ctrl+Shift+U 4e2d space gives 中), and a key press starts a sound. The sound
plays into a null sink of a PulseAudio server of the test's own, whose monitor must hear it;
the page also reports its <audio> element playing."""

from __future__ import annotations

import math
import pathlib
import struct
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e"))

import vornhal_testkit as kit  # noqa: E402
from road_kit import LOADGAME, LOGIN_MARK_HTML, PAGE_AREA, RoadTestCase  # noqa: E402

GAME_WINDOW = kit.Rect(192, 108, 1536, 864)  # no window manager: 80 % of the screen, centred
# The page's text box, at the top-left of each page.
BOX = kit.Rect(20, 20, 300, 40)
TONE_SECONDS = 2.0
HEARD = 1000  # loudest sample of the null sink's monitor; silence is 0


def page(title: str, background: str, extra: str = "") -> str:
    """A page with a focused text box that reports its text, and that plays a tone when the
    key 1 goes down."""
    return (
        f"<!doctype html><html><head><meta charset='utf-8'><title>{title}</title></head>"
        f"<body style='margin:0;background:{background}'>"
        f"<input id='box' autofocus style='position:absolute;left:{BOX.x}px;top:{BOX.y}px;"
        f"width:{BOX.width}px;height:{BOX.height}px;font-size:20px'>{extra}<script>"
        "var box=document.getElementById('box');"
        "function report(path){fetch(path,{cache:'no-store'});}"
        "window.addEventListener('load',function(){report('/ready');});"
        "box.addEventListener('input',function(){"
        "report('/text?value='+encodeURIComponent(box.value));});"
        "document.addEventListener('keydown',function(e){if(e.key!=='1')return;"
        "var tone=new Audio('/tone.wav');"
        "tone.addEventListener('playing',function(){report('/playing');});"
        "tone.play().catch(function(error){report('/refused?why='+encodeURIComponent(error));});"
        "});</script></body></html>")


def tone_wav(seconds: float, rate: int = 22050) -> bytes:
    """A 440 Hz tone, 16-bit mono PCM in a WAV file."""
    count = int(seconds * rate)
    samples = b"".join(struct.pack("<h", int(12000 * math.sin(2 * math.pi * 440 * n / rate)))
                       for n in range(count))
    return struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(samples), b"WAVE", b"fmt ", 16,
                       1, 1, rate, rate * 2, 2, 16, b"data", len(samples)) + samples


class PageInputTest(RoadTestCase):
    def test_input_method_text_and_a_sound_from_a_key_reach_each_page(self) -> None:
        self.sink = kit.NullAudioSink(self.workdir).start()
        self.addCleanup(self.sink.close)
        link = ("<a href='{}' style='position:absolute;left:20px;top:120px;width:300px;"
                "height:60px;background:#335'>Play</a>" + LOGIN_MARK_HTML)
        self.start_road(5, lambda site: page("Login", "#0e0905",
                                             link.format(LOADGAME + site.url("/game"))))
        self.site.route("/game", kit.page(page("Realm of Embers", "#123")))
        self.site.route("/tone.wav", kit.page(tone_wav(TONE_SECONDS), "audio/wav"))
        for route in ("/text", "/playing", "/refused", "/ready"):
            self.site.route(route, lambda request: (204, {}, b""))
        self.wait_page_dressed()

        windows = [
            ("launcher's login page", self.launcher_window, (PAGE_AREA.x, PAGE_AREA.y)),
            ("game page", None, (GAME_WINDOW.x + 2, GAME_WINDOW.y + 2 + 30)),
        ]
        for name, window, page_origin in windows:
            with self.subTest(window=name):
                if window is None:
                    before = len(self.site.requests)
                    kit.click(PAGE_AREA.x + 100, PAGE_AREA.y + 150)  # the Play link
                    window = self.game_window()
                    window.wait_geometry(lambda g: g == GAME_WINDOW, 15)
                    self.site.wait_for_request(lambda r: r.path == "/game", 30, start=before)
                    # Keys typed before the page has loaded its text box go nowhere.
                    self.site.wait_for_request(lambda r: r.path == "/ready", 30, start=before)
                self.check_page(window, page_origin)

    def check_page(self, window: kit.Window, page_origin: tuple[int, int]) -> None:
        window.activate()
        seen = len(self.site.requests)
        # The text box, clicked until the page has loaded and takes the keyboard.
        kit.click(page_origin[0] + BOX.x + 150, page_origin[1] + BOX.y + 20)
        kit.xdotool("key", "--delay", "80", "o", "k", "ctrl+shift+u", "4", "e", "2", "d",
                    "space")
        self.site.wait_for_request(
            lambda r: r.path == "/text" and r.query["value"] == ["ok中"], timeout=20,
            start=seen)

        recording = self.sink.record()
        self.addCleanup(recording.close)
        kit.wait_until(recording.live, 10, message="the sink's monitor to answer")
        self.assertLess(recording.loudest(), HEARD, "sound before the key")
        kit.key("1")
        playing = self.site.wait_for_request(lambda r: r.path in ("/playing", "/refused"),
                                             timeout=20, start=seen)
        self.assertEqual(playing.path, "/playing", playing.query)
        kit.wait_until(lambda: recording.loudest() > HEARD, 10,
                       message="the null sink to hear the tone")
        recording.close()


if __name__ == "__main__":
    unittest.main()
