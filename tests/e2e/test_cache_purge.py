"""The game menu's "清理缓存" with real WebKit and a loopback partner that counts requests: the
purge empties the web cache, so the reloaded game page fetches its cached script again, and
keeps the cookies, so the player stays logged in, and what the page stored for itself (local
storage, IndexedDB), so the game keeps its saves."""

from __future__ import annotations

import os
import pathlib
import time
import unittest

from road_kit import LOADGAME, RoadTestCase, login_page
from vornhal_testkit import Request, Window, click, key, page, wait_until, xdotool

COOKIE = "player=p1"
# The game page sets a persistent cookie and loads a script that may be cached for an hour.
# Once the script has run it asks for /ran, so a test knows the page has loaded its script,
# from the network or from the cache. It also keeps a save in local storage and in IndexedDB
# (written on its first load) and reports with /found what it finds of the two and the cookie.
STORAGE_SCRIPT = """
var save = localStorage.getItem('save') || '';
if (!save) localStorage.setItem('save', 'level7');
var open = indexedDB.open('saves', 1);
open.onupgradeneeded = function () { open.result.createObjectStore('slots'); };
open.onsuccess = function () {
  var tx = open.result.transaction('slots', 'readwrite');
  var slots = tx.objectStore('slots');
  var read = slots.get('slot1');
  var slot = '';
  read.onsuccess = function () {
    slot = read.result || '';
    if (!slot) slots.put('gold42', 'slot1');
  };
  tx.oncomplete = function () {
    new Image().src = '/found?ls=' + encodeURIComponent(save) + '&idb=' +
        encodeURIComponent(slot) + '&cookie=' + encodeURIComponent(document.cookie);
  };
};
"""
GAME_PAGE = ("<!doctype html><html><head><title>Cache Game</title>"
             "<script src='/app.js'></script></head>"
             "<body style='margin:0;background:#123'><h1 style='color:#fff'>GAME</h1>"
             f"<script>{STORAGE_SCRIPT}</script></body></html>")
APP_SCRIPT = "new Image().src = '/ran?at=' + Date.now();"

MENU_BUTTON_SIZE = 30
MINIMISE_BUTTON_LEFT = 31  # inside the button panel
TITLE_BUTTONS_WIDTH = 124  # the title bar's button panel, right-aligned
TITLE_BAR_RIGHT_MARGIN = 5
FRAME = 2  # the title bar starts this far inside the window


class CachePurgeTest(RoadTestCase):
    def setUp(self) -> None:
        super().setUp()
        self.start_road(1, lambda site: login_page([("Play", LOADGAME + site.url("/game?s=1"))]))
        self.site.route("/game", page(GAME_PAGE, headers={
            "Set-Cookie": f"{COOKIE}; Max-Age=86400; Path=/", "Cache-Control": "no-store"}))
        self.site.route("/app.js", page(APP_SCRIPT, content_type="application/javascript",
                                        headers={"Cache-Control": "max-age=3600"}))
        for path in ("/ran", "/found"):
            self.site.route(path, page(b"", content_type="image/gif",
                                       headers={"Cache-Control": "no-store"}))
        self.wait_page_dressed()
        self.click_link(0)
        self.game = self.game_window()
        self.wait_script_runs(1)
        # The first load found nothing stored and has written its saves.
        self.assertEqual(self.found(1), {"ls": "", "idb": ""})
        self.assertEqual(self.count("/app.js"), 1)
        # The engine writes its disk cache in the background, about a second after a load;
        # the purge can only remove what has been written, so wait until the script is there.
        wait_until(lambda: self.disk_records_naming("/app.js"), 30,
                   message="the script to reach the disk cache")

    @staticmethod
    def disk_records_naming(path: str) -> list[pathlib.Path]:
        """The engine's disk-cache records (in the program's cache folder) whose key names
        `path` of the partner site."""
        folder = pathlib.Path(os.environ["XDG_CACHE_HOME"]) / "vornhal"
        found = []
        for record in folder.rglob("Resource/*"):
            try:
                if record.is_file() and path.encode() in record.read_bytes():
                    found.append(record)
            except OSError:
                pass  # removed while we looked
        return found

    def count(self, path: str) -> int:
        return sum(1 for r in self.site.requests if r.path == path)

    def requests_of(self, path: str) -> list[Request]:
        return [r for r in self.site.requests if r.path == path]

    def found(self, times: int) -> dict[str, str]:
        """What the game page's times-th load found stored: local storage, IndexedDB, and the
        cookie only when it is not there."""
        reports = wait_until(lambda: self.requests_of("/found")[times - 1:], 30,
                             message=f"the game page's storage report {times}")
        query = {name: values[0] for name, values in reports[0].query.items()}
        report = {"ls": query.get("ls", ""), "idb": query.get("idb", "")}
        if COOKIE not in query.get("cookie", ""):
            report["cookie"] = query.get("cookie", "")
        return report

    def wait_script_runs(self, times: int) -> None:
        wait_until(lambda: self.count("/ran") >= times, 30,
                   message=f"the game page's script to run {times} time(s)")

    def reload(self) -> None:
        """F5 in the game window, then waits until the reloaded page's script has run."""
        games, runs = self.count("/game"), self.count("/ran")
        self.game.activate()
        key("F5")
        wait_until(lambda: self.count("/game") > games, 30, message="the game page reloaded")
        self.wait_script_runs(runs + 1)
        time.sleep(0.5)  # a late script request would be counted too

    def menu_windows(self) -> set[str]:
        return set(xdotool("search", "--onlyvisible", "--pid", str(self.launcher.pid),
                           check=False).split())

    def choose_clean_cache(self) -> None:
        """Opens the title-bar menu with its button and clicks its third entry, "清理缓存"."""
        before = self.menu_windows()
        g = self.game.geometry()
        panel_left = g.x + g.width - FRAME - TITLE_BAR_RIGHT_MARGIN - TITLE_BUTTONS_WIDTH
        click(panel_left + MENU_BUTTON_SIZE // 2, g.y + FRAME + 15)
        # The menu opens 150 pixels left of the minimise button and 20 below its top.
        place = (panel_left + MINIMISE_BUTTON_LEFT - 150, g.y + FRAME + 20)

        def opened_menu():
            for window_id in self.menu_windows() - before:
                rect = Window(int(window_id)).geometry()
                if (rect.x, rect.y) == place and rect.height > 30:
                    return Window(int(window_id))
            return None

        menu = wait_until(opened_menu, 10, message=f"the title-bar menu to open at {place}")
        m = menu.geometry()
        # Three visible entries: 刷新, 隐藏/显示, 清理缓存.
        click(m.x + m.width // 2, m.y + m.height * 5 // 6)
        menu.wait_hidden(10)

    def test_reload_without_a_purge_takes_the_script_from_the_cache(self) -> None:
        self.reload()
        self.assertEqual(self.count("/app.js"), 1)

    def test_clean_cache_makes_the_reload_fetch_again_and_keeps_cookie_and_saves(self) -> None:
        self.choose_clean_cache()
        # The script's record is gone from the data folder...
        wait_until(lambda: not self.disk_records_naming("/app.js"), 10,
                   message="the script's disk-cache record to be removed")
        # ...and from the engine's memory in this run: the reloaded page asks for it again,
        # with the cookie the page set, so the player stays logged in.
        self.reload()
        scripts = self.requests_of("/app.js")
        self.assertEqual(len(scripts), 2)
        self.assertIn(COOKIE, scripts[-1].headers.get("cookie", ""))
        self.assertIn(COOKIE, self.requests_of("/game")[-1].headers.get("cookie", ""))
        # The page finds its saves in local storage and IndexedDB, and its cookie.
        self.assertEqual(self.found(2), {"ls": "level7", "idb": "gold42"})


if __name__ == "__main__":
    unittest.main()
