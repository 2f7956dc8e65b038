"""Several launchers on one home folder, each on data folders of its own. A loopback partner's
login page gives the browser an account cookie and hands over to a game page that saves a
counter to a cookie, local storage and IndexedDB every 200 ms and reports each save IndexedDB
confirmed; on each load it first reports what it finds stored."""

from __future__ import annotations

import contextlib
import os
import pathlib
import re
import signal
import subprocess
import unittest

from road_kit import LOADGAME, PAGE_AREA, PAGE_BACKGROUND, RoadTestCase, login_page
from vornhal_testkit import (
    Launcher, Request, binary_path, find_windows, key, page, wait_until)

GAME_COLOUR = (0x11, 0x22, 0x33)
GAME_SCRIPT = """
var who = new URLSearchParams(location.search).get('who');
function report(path, query) { new Image().src = path + '?who=' + who + '&' + query; }
function cookie(name) {
  var found = document.cookie.match(new RegExp('(?:^|; )' + name + '=([^;]*)'));
  return found ? found[1] : '';
}
var stored = {ls: localStorage.getItem('save') || '', cookie: cookie('save')};
var open = indexedDB.open('saves', 1);
open.onupgradeneeded = function () { open.result.createObjectStore('slots'); };
open.onerror = function () { report('/failed', 'what=open'); };
open.onsuccess = function () {
  var db = open.result;
  var read = db.transaction('slots').objectStore('slots').get('slot');
  read.onsuccess = function () {
    report('/found', 'ls=' + stored.ls + '&cookie=' + stored.cookie + '&idb=' +
           (read.result || ''));
    var n = 0;
    setInterval(function () {
      n += 1;
      var value = who + ':' + n, saved = n;
      document.cookie = 'save=' + value + '; Max-Age=86400; Path=/';
      localStorage.setItem('save', value);
      var tx = db.transaction('slots', 'readwrite');
      tx.objectStore('slots').put(value, 'slot');
      tx.oncomplete = function () { report('/saved', 'n=' + saved); };
      tx.onabort = function () { report('/failed', 'what=put'); };
    }, 200);
  };
};
"""
GAME_PAGE = ("<!doctype html><html><head><title>Saving Game</title></head>"
             "<body style='margin:0;background:#123'><h1 style='color:#fff'>GAME</h1>"
             f"<script>{GAME_SCRIPT}</script></body></html>")
# A login page of another account that stays on the screen, in a colour of its own.
STAY_COLOUR = (0xAA, 0x00, 0x00)
STAY_PAGE = ("<!doctype html><html><body><div style='position:fixed;left:0;top:0;width:100%;"
             "height:100%;background:#a00'></div></body></html>")


class ProfilesTest(RoadTestCase):
    def setUp(self) -> None:
        super().setUp()
        self.homes = {"XDG_DATA_HOME": str(self.workdir / "data"),
                      "XDG_CACHE_HOME": str(self.workdir / "cache")}
        self.site = self.start_partner_site()
        self.site.route("/login", self.login)
        self.site.route("/stay", page(STAY_PAGE))
        self.site.route("/game", page(GAME_PAGE, headers={"Cache-Control": "no-store"}))
        for path in ("/found", "/saved", "/failed"):
            self.site.route(path, page(b"", content_type="image/gif",
                                       headers={"Cache-Control": "no-store"}))

    def login(self, request: Request):
        """The login page of account `user`: it sets the account cookie unless the browser
        already sends one; its link hands over to the game."""
        who, user = request.query["who"][0], request.query["user"][0]
        headers = {"Content-Type": "text/html; charset=utf-8", "Cache-Control": "no-store"}
        if "account=" not in request.headers.get("cookie", ""):
            headers["Set-Cookie"] = f"account={user}; Max-Age=86400; Path=/"
        # The game is on a site of its own ("localhost" beside the login's 127.0.0.1), as a
        # partner's game server is: the engine may give its page a web process of its own.
        game = self.site.url(f"/game?who={who}").replace("//127.0.0.1:", "//localhost:")
        return 200, headers, login_page([("Play", LOADGAME + game)])

    def start(self, who: str, user: str, *extra: str, binary: str | None = None,
              args_before: tuple[str, ...] = (), play: bool = True, **options) -> Launcher:
        launcher = self.launch(*args_before, "--channel", "1", "--login-page",
                               self.site.url(f"/login?who={who}&user={user}"), *extra,
                               binary=binary, name=f"launcher-{who}", **options)
        self.site.wait_for_request(lambda r: r.path == "/login" and r.query["who"] == [who], 30)
        if play:
            # A launcher window maps above those before it: the click reaches the newest.
            self.wait_page_dressed()
            self.click_link(0)
        return launcher

    def of(self, path: str, who: str) -> list[Request]:
        return [r for r in self.site.requests if r.path == path and r.query["who"] == [who]]

    def found(self, who: str, times: int) -> dict[str, str]:
        """What the game page of `who` found stored on its times-th load."""
        reports = wait_until(lambda: self.of("/found", who)[times - 1:], 30,
                             message=f"the storage report {times} of launcher {who}")
        return {name: values[0] for name, values in reports[0].query.items() if name != "who"}

    def last_saved(self, who: str) -> int:
        return max((int(r.query["n"][0]) for r in self.of("/saved", who)), default=0)

    def wait_saves(self, who: str, count: int) -> int:
        """Waits until `count` more saves of `who` were confirmed; returns the last one."""
        first = self.last_saved(who)
        wait_until(lambda: self.last_saved(who) >= first + count, 30,
                   message=f"{count} saves of launcher {who}")
        return self.last_saved(who)

    def end_with(self, launcher: Launcher, sig: int) -> None:
        """Sends the launcher (its process alone, not its helpers) the signal: it ends with
        status 0 and its helpers go too."""
        os.kill(launcher.pid, sig)
        self.assertEqual(launcher.wait(30), 0, launcher.output())
        launcher.wait_helpers_gone(15)

    def assert_saves_kept(self, found: dict[str, str], who: str, last: int) -> None:
        """Every store holds this launcher's own save, at least as late as the last one the
        page was told had succeeded."""
        for store in ("ls", "cookie", "idb"):
            owner, _, n = found[store].partition(":")
            self.assertEqual(owner, who, f"{store}: {found}")
            self.assertGreaterEqual(int(n), last, f"{store}: {found}")

    def test_two_accounts_keep_their_logins_and_saves(self) -> None:
        first = self.start("1", "A")
        self.assertEqual(self.found("1", 1), {"ls": "", "cookie": "", "idb": ""})
        second = self.start("2", "B")
        # The second launcher does not see the first's login: it has folders of its own.
        self.assertEqual(self.found("2", 1), {"ls": "", "cookie": "", "idb": ""})
        self.assertEqual(self.of("/login", "2")[0].headers.get("cookie", ""), "")
        self.window_title = "Vornhal (2)"
        self.launcher = second
        self.game_window()
        last = {"1": self.wait_saves("1", 5), "2": self.wait_saves("2", 5)}
        # SIGTERM and SIGHUP end the program as the exit question's Yes does.
        self.end_with(first, signal.SIGTERM)
        self.end_with(second, signal.SIGHUP)

        # Started again in the same order, each launcher finds its own account and saves.
        for who, user in (("1", "A"), ("2", "B")):
            self.start(who, user)
            self.assertEqual(self.of("/login", who)[1].headers.get("cookie"), f"account={user}")
            self.assert_saves_kept(self.found(who, 2), who, last[who])
        self.assertEqual([r.target for r in self.site.requests if r.path == "/failed"], [])

    def test_a_second_start_of_a_running_profile_brings_its_window_to_the_front(self) -> None:
        alice = self.start("1", "A", "--profile", "alice")
        self.window_title = "Vornhal (alice)"
        alice_game = self.game_window()
        self.wait_saves("1", 1)
        # Another account's launcher covers alice's game window.
        bob = self.launch("--channel", "1", "--login-page", self.site.url("/stay"),
                          "--profile", "bob", name="bob")
        self.find_window("Vornhal (bob)", bob)
        point = (PAGE_AREA.x + PAGE_AREA.width // 2, PAGE_AREA.y + PAGE_AREA.height // 2)
        g = alice_game.geometry()
        self.assertTrue(g.x <= point[0] < g.x + g.width and g.y <= point[1] < g.y + g.height)
        self.wait_colour(point, STAY_COLOUR)
        helpers = {p.pid for p in alice.helper_processes()}

        again = Launcher(["--channel", "1", "--login-page", self.site.url("/stay"),
                          "--profile", "alice"], env=self.homes, workdir=self.workdir,
                         name="alice-again")
        again.start()
        self.addCleanup(again.close)
        self.assertEqual(again.wait(30), 0, again.output())
        self.wait_colour(point, GAME_COLOUR)
        # The second start ended without an engine of its own, and alice's engine goes on.
        self.assertEqual(again.related_processes(), [])
        self.assertEqual({p.pid for p in alice.helper_processes()}, helpers)
        self.assertEqual((again.stdout(), again.stderr()), ("", ""))
        self.assertEqual(self.of("/login", "1")[1:], [])
        self.assertIsNone(alice.poll())

    def test_a_network_process_that_ends_is_said_and_f5_brings_the_saves_back(self) -> None:
        self.start("1", "A")
        game = self.game_window()
        self.wait_saves("1", 2)
        (network,) = [p for p in self.launcher.helper_processes()
                      if p.name == "WebKitNetworkProcess"]
        os.kill(network.pid, signal.SIGKILL)
        g = game.geometry()
        centre = (g.x + g.width // 2, g.y + g.height // 2)
        self.wait_colour(centre, PAGE_BACKGROUND)
        self.assertIn("the network process", self.launcher.stderr())
        game.activate()
        key("F5")
        self.found("1", 2)
        self.wait_saves("1", 3)
        self.assertEqual([r.target for r in self.site.requests if r.path == "/failed"], [])

    def test_a_data_folder_that_cannot_be_written_is_said_and_its_saves_kept(self) -> None:
        first = self.start("1", "A")
        self.found("1", 1)
        last = self.wait_saves("1", 3)
        self.end_with(first, signal.SIGINT)
        data = pathlib.Path(self.homes["XDG_DATA_HOME"]) / "vornhal"
        before = {p: p.read_bytes() for p in data.rglob("*") if p.is_file()}

        if os.geteuid() == 0:
            # Root writes through file modes: the folder is mounted read-only for this run.
            mount = f"mount --bind {data} {data} && mount -o remount,bind,ro {data}"
            stuck = self.start("1", "A", binary="unshare", play=False, args_before=(
                "-m", "sh", "-c", f'{mount} && exec "$0" "$@"', binary_path()))
        else:
            data.chmod(0o500)
            self.addCleanup(data.chmod, 0o700)
            stuck = self.start("1", "A", play=False)
        notice = self.find_window("提示", stuck, timeout=30)
        self.assertIn(f"the data folder {data} cannot be written", stuck.stderr())
        self.assertTrue(notice.is_visible())
        self.end_with(stuck, signal.SIGTERM)
        if os.geteuid() != 0:
            data.chmod(0o700)
        self.assertEqual({p: p.read_bytes() for p in before if p.exists()}, before)

        loads = len(self.of("/found", "1"))
        self.start("1", "A")
        self.assert_saves_kept(self.found("1", loads + 1), "1", last)

    @unittest.skipUnless(os.geteuid() == 0, "mounts a small file system for the launcher")
    def test_a_disk_that_fills_while_playing_is_said(self) -> None:
        data = pathlib.Path(self.homes["XDG_DATA_HOME"]) / "vornhal"
        data.mkdir(parents=True)
        mount = f"mount -t tmpfs -o size=4m,mode=0700 tmpfs {data}"
        # The cookie store says on standard error what the full disk refused.
        player = self.start("1", "A", binary="unshare", args_before=(
            "-m", "sh", "-c", f'{mount} && exec "$0" "$@"', binary_path()),
            allowed_log_lines=[re.compile(r"libsoup-WARNING \*\*.*Failed to execute query")])
        self.game_window()
        self.wait_saves("1", 2)
        self.assertEqual(find_windows("提示", pid=player.pid), [])
        # The launcher's own view of its data folder, through its mount namespace.
        filler = pathlib.Path(f"/proc/{player.pid}/root") / str(data).lstrip("/") / "filler"
        with open(filler, "wb") as out, contextlib.suppress(OSError):
            while True:
                out.write(b"\0" * 65536)
                out.flush()
        self.find_window("提示", player, timeout=30)
        self.assertIn(f"the data folder {data} cannot be written: No space left on device",
                      player.stderr())

    def launch(self, *args: str, **options) -> Launcher:
        """Every launcher of the test runs on the test's own home folders."""
        self.launcher = super().launch(*args, env=self.homes, **options)
        return self.launcher

    def wait_colour(self, point: tuple[int, int], colour: tuple[int, int, int]) -> None:
        """Waits until the screen shows `colour` at `point` in two screenshots in a row."""
        seen: list[tuple[int, int, int]] = []

        def settled() -> bool:
            seen.append(self.screenshot("screen").pixel(*point))
            return seen[-2:] == [colour, colour]
        wait_until(settled, 30, message=f"{colour} at {point} (the last picture: screen.png)")


if __name__ == "__main__":
    unittest.main()
