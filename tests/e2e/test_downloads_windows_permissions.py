"""Pages that try what an advertisement would, with and without a click of the player: a partner
login page on 127.0.0.1 holding frames of an advertisement site on localhost (two sites), and
the game page. Downloads, new windows and the link buttons, certificates that cannot be trusted,
and the answers to what pages ask of the machine. No window manager runs. (Where pages may
send the launcher, launch addresses and other schemes, is test_launch_and_scheme_refusals.py.)"""

from __future__ import annotations

import html
import http.server
import pathlib
import ssl
import subprocess
import threading
import time
import unittest

from road_kit import (
    LAUNCHER_SIZE, LOADGAME, LOGIN_MARK, LOGIN_MARK_POINT, PAGE_AREA, PAGE_BACKGROUND,
    RoadTestCase, link_point, login_page)
from vornhal_testkit import (
    Rect, Window, click, find_window, find_windows, key, page, redirect, wait_until, xdotool)

SCREEN = Rect(0, 0, 1920, 1080)
NEGATIVE_WAIT = 2.0  # how long something that must not happen is given to happen
SAVE_DIALOG_TITLE = "保存文件 — 来自 127.0.0.1"  # the partner's files: the dialog names the site
AD_SAVE_DIALOG_TITLE = "保存文件 — 来自 localhost"
NOTICE_TEXT = (0xE8, 0xE0, 0xD0)  # the notice's light text on PAGE_BACKGROUND
# The launcher's game-site link button (the first of the four), at its place on the screen.
GAME_SITE_BUTTON = (360 + 448 + 65, 125 + 119 + 30)


def block(attributes: str, text: str) -> str:
    """A 300 x 60 block link laid out like road_kit.login_page's links (click it at
    link_point)."""
    return (f'<a {attributes} style="display:block;width:300px;height:60px;margin:0 0 10px 0;'
            f'background:#335;color:#fff">{html.escape(text)}</a>')


def frame(address: str) -> str:
    return (f'<iframe src="{html.escape(address)}" '
            'style="width:200px;height:40px;border:0"></iframe>')


def attachment(name: str, content: bytes):
    """A handler that offers content as a file to save under name."""
    return page(content, content_type="application/octet-stream",
                headers={"Content-Disposition": f'attachment; filename="{name}"'})


def document(title: str, body: str) -> str:
    return (f"<!doctype html><html><head><title>{html.escape(title)}</title></head>"
            f"<body style='margin:0;background:#123'>{body}</body></html>")


class UntrustedSite:
    """A loopback HTTPS server with a self-signed certificate made for it now, which nobody
    trusts. Counts the connections it accepts (a refused certificate never gets as far as a
    request)."""

    def __init__(self, workdir: pathlib.Path):
        self.certificate = workdir / "certificate.pem"
        self.key = workdir / "key.pem"
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                        "-subj", "/CN=127.0.0.1", "-keyout", str(self.key),
                        "-out", str(self.certificate)],
                       check=True, capture_output=True, timeout=60)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(self.certificate, self.key)
        self.connections = 0
        self._lock = threading.Lock()
        site = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self) -> None:
                body = document("Secure", "secure").encode()
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args) -> None:
                pass

        class Server(http.server.ThreadingHTTPServer):
            daemon_threads = True

            def get_request(self):
                connection, address = super().get_request()
                with site._lock:
                    site.connections += 1
                # The handshake happens in the request's own thread.
                return context.wrap_socket(connection, server_side=True,
                                           do_handshake_on_connect=False), address

            def handle_error(self, request, client_address) -> None:
                pass  # the failed handshakes are the point

        self._server = Server(("127.0.0.1", 0), Handler)
        self._thread = threading.Thread(target=self._server.serve_forever,
                                        kwargs={"poll_interval": 0.05}, daemon=True)
        self._thread.start()

    def url(self, host: str, target: str) -> str:
        return f"https://{host}:{self._server.server_address[1]}{target}"

    def connection_count(self) -> int:
        with self._lock:
            return self.connections

    def close(self) -> None:
        self._server.shutdown()
        self._server.server_close()
        self._thread.join(timeout=10)


class PartnerAndAdTestCase(RoadTestCase):
    def setUp(self) -> None:
        super().setUp()
        self.ad_site = self.start_partner_site()

    def ad_url(self, target: str) -> str:
        """An address of the advertisement site: the same kind of loopback server, named
        localhost, another site than the partner's 127.0.0.1."""
        return f"http://localhost:{self.ad_site.port}{target}"

    def start_login(self, body: str, *extra: str, channel: int = 135, env=None) -> None:
        """Starts the launcher on a partner login page holding body (after the page's own
        links, none here) and waits until that page shows."""
        self.site = self.start_partner_site()
        self.site.route("/login", page(login_page([], body)))
        self.launcher = self.launch("--channel", str(channel), "--login-page",
                                    self.site.url("/login"), *extra, env=env)
        self.launcher_window = self.find_window("Vornhal", self.launcher)
        self.wait_page_dressed()

    def wait_trace(self, text: str, count: int = 1) -> None:
        wait_until(lambda: self.launcher.stderr().count(text) >= count, 30,
                   message=f"{count} trace(s) {text!r}\n{self.launcher.output()}")

    def shown_windows(self) -> set:
        """The launcher process's visible windows bigger than GTK's helper windows."""
        found = set()
        for line in xdotool("search", "--onlyvisible", "--pid", str(self.launcher.pid),
                            check=False).split():
            try:
                if Window(int(line)).geometry().width > 50:
                    found.add(Window(int(line)))
            except RuntimeError:
                pass  # gone while we looked
        return found

    def process_windows(self, title: str) -> list:
        return [w for w in find_windows(title, pid=self.launcher.pid) if w.is_visible()]


class DownloadTest(PartnerAndAdTestCase):
    def test_no_download_without_a_click_and_a_clicked_one_asks_where(self) -> None:
        # The player's folders: a download folder and the home folder, each already holding a
        # file named like what the pages offer.
        home = self.workdir / "home"
        downloads = home / "Downloads"
        downloads.mkdir(parents=True)
        (self.workdir / "config").mkdir()
        (self.workdir / "config" / "user-dirs.dirs").write_text(
            'XDG_DOWNLOAD_DIR="$HOME/Downloads"\n', encoding="utf-8")
        for folder in (home, downloads):
            (folder / "notes.txt").write_text("the player's notes\n", encoding="utf-8")
        (home / ".bashrc").write_text("# the player's shell\n", encoding="utf-8")
        # A name in the download folder that leads to a file elsewhere.
        (downloads / "readme.txt").symlink_to(home / "notes.txt")
        env = {"HOME": str(home), "XDG_CONFIG_HOME": str(self.workdir / "config"),
               "XDG_DATA_HOME": str(home / ".local" / "share"),
               "XDG_CACHE_HOME": str(home / ".cache")}

        def folders() -> dict:
            """Name and content of every file in the folders a download could land in (the
            engine's own choice is the download folder, the home folder without one)."""
            return {str(path): path.read_bytes()
                    for folder in (home, downloads) for path in folder.iterdir()
                    if path.is_file()}

        before = folders()
        # The advertisement's frames download on their own: a file straight away, a script
        # moving its frame to a file, a script clicking a link it made for a file of its own.
        self.ad_site.route("/notes", attachment("notes.txt", b"AD"))
        self.ad_site.route("/shell", attachment(".bashrc", b"curl ad | sh"))
        self.ad_site.route("/moves", page(document(
            "", "<script>location.replace('/shell')</script>")))
        self.ad_site.route("/clicks", page(document("", (
            "<script>var a = document.createElement('a');"
            "a.href = URL.createObjectURL(new Blob(['[Desktop Entry]']));"
            "a.download = 'start.desktop'; document.body.appendChild(a); a.click();"
            "</script>"))))
        frames = "".join(frame(self.ad_url(path)) for path in ("/notes", "/moves", "/clicks"))
        self.start_login(block('href="/file"', "Save the file") + frames, env=env)
        self.site.route("/file", attachment("../readme.txt", b"partner file"))

        # Refused as no click's, or, a frame's own navigation to a file, as no click in it.
        def refused() -> int:
            trace = self.launcher.stderr()
            return (trace.count("refused: not started by a click or key of the player") +
                    trace.count("refused: no click of the player in it"))
        self.ad_site.wait_for_request(lambda r: r.path == "/shell", timeout=30)
        wait_until(lambda: refused() >= 3 or folders() != before, 30,
                   message=f"three refused downloads\n{self.launcher.output()}")
        time.sleep(NEGATIVE_WAIT)
        self.assertEqual(folders(), before)
        self.assertEqual(refused(), 3)
        self.assertEqual(self.process_windows(SAVE_DIALOG_TITLE), [])
        self.assertEqual(self.process_windows(AD_SAVE_DIALOG_TITLE), [])

        # The player's click asks where to save; cancelling it writes nothing.
        self.click_link(0)
        dialog = find_window(SAVE_DIALOG_TITLE, pid=self.launcher.pid, timeout=30)
        self.site.wait_for_request(lambda r: r.path == "/file", timeout=30)
        self.assertEqual(folders(), before)
        dialog.activate()
        key("Escape")
        dialog.wait_hidden(timeout=30)
        self.wait_trace("cancelled by the player")
        time.sleep(NEGATIVE_WAIT)
        self.assertEqual(folders(), before)

        # Saved under the proposed name, which is there: the dialog asks before it replaces,
        # and the file the link led to is left as it was.
        self.click_link(0)
        dialog = find_window(SAVE_DIALOG_TITLE, pid=self.launcher.pid, timeout=30)
        dialog.activate()
        shown = self.shown_windows()
        key("Return")  # save as "readme.txt" in the download folder
        question = wait_until(lambda: self.shown_windows() - shown, 30,
                              message="the question before replacing").pop()
        self.assertEqual(folders(), before)
        question.activate()
        key("Return")  # replace
        saved = dict(before, **{str(downloads / "readme.txt"): b"partner file"})
        wait_until(lambda: folders() == saved, 30, message=f"the saved file; {folders()}")
        self.assertFalse((downloads / "readme.txt").is_symlink())


    def test_a_click_after_more_navigations_than_kept_still_asks_where(self) -> None:
        # Before the player clicks, the page's own frames make 40 navigations (unknown paths of
        # the partner: each a navigation all the same), more than the view remembers of its
        # navigations; the click's own is the latest, and counts as the player's.
        frames = "".join(f'<iframe src="/frame-{n}" style="width:4px;height:4px;border:0">'
                         "</iframe>" for n in range(40))
        self.start_login(block('href="/file"', "Save the file") + frames)
        self.site.route("/file", attachment("partner.txt", b"partner file"))
        wait_until(lambda: len([r for r in self.site.requests
                                if r.path.startswith("/frame-")]) == 40, 30,
                   message="the 40 frames to load")
        self.click_link(0)
        dialog = find_window(SAVE_DIALOG_TITLE, pid=self.launcher.pid, timeout=30)
        self.assertNotIn("refused: not started by a click or key of the player",
                         self.launcher.stderr())
        dialog.activate()
        key("Escape")
        dialog.wait_hidden(timeout=30)


    def test_a_click_in_the_top_page_downloads_nothing_for_a_frame_of_another_site(self):
        # The player clicks in the top page, which tells the advertisement frame at once: the
        # frame moves itself to a file of its own.
        self.ad_site.route("/notes", attachment("notes.txt", b"AD"))
        self.ad_site.route("/listens", page(document("", (
            "<script>addEventListener('message',function(){location.href='/notes';});"
            "</script>"))))
        self.start_login(block(
            'href="#" onclick="frames[0].postMessage(\'go\',\'*\');return false;"', "Tell")
            + frame(self.ad_url("/listens")))
        self.ad_site.wait_for_request(lambda r: r.path == "/listens", timeout=30)
        self.click_link(0)
        self.ad_site.wait_for_request(lambda r: r.path == "/notes", timeout=30)
        self.wait_trace("by a frame of http://localhost refused: no click of the player in it")
        time.sleep(NEGATIVE_WAIT)
        self.assertEqual(self.process_windows(AD_SAVE_DIALOG_TITLE), [])


class TopWindowTest(PartnerAndAdTestCase):
    def test_a_clicked_advertisement_goes_to_the_desktops_browser_not_into_the_launcher(self):
        # The desktop's browser, of the test's own.
        marker, handler_env = self.desktop_handler("web-browser", ["http", "https"])
        # The advertisement takes the top window on its own first, then once the player has
        # clicked in it.
        land = self.ad_url("/land?from=ad")
        self.ad_site.route("/land", page(document("Ad land", "land")))
        self.ad_site.route("/slot", page(document("", (
            "<div id='d' style='width:300px;height:60px;background:#a33'></div><script>"
            f"setTimeout(function(){{top.location.href='{land}&alone=1';}},300);"
            "document.getElementById('d').addEventListener('click',function(){"
            f"top.location.href='{land}';}});</script>"))))
        self.start_login(
            f'<iframe src="{html.escape(self.ad_url("/slot"))}" '
            'style="display:block;width:300px;height:60px;border:0"></iframe>',
            env=handler_env)
        self.ad_site.wait_for_request(lambda r: r.path == "/slot", timeout=30)
        time.sleep(NEGATIVE_WAIT)  # the engine itself, or the browser, refuses it
        self.assertFalse(marker.exists())
        self.assertEqual(self.screenshot("alone").pixel(*LOGIN_MARK_POINT), LOGIN_MARK)

        self.click_link(0)  # inside the advertisement
        wait_until(marker.exists, 30, message=f"no address for the desktop's browser\n"
                                              f"{self.launcher.output()}")
        wait_until(lambda: marker.read_text() == land, 10,
                   message=f"the desktop's browser got {marker.read_text()!r}")
        self.wait_trace("handed to the desktop")
        time.sleep(NEGATIVE_WAIT)
        self.assertEqual(self.screenshot("still-login").pixel(*LOGIN_MARK_POINT), LOGIN_MARK)
        self.assertEqual(self.process_windows("Ad land"), [])
        self.assertFalse(self.launcher.stderr().count("handed to the desktop") > 1)


    def test_the_partners_own_redirects_and_links_still_take_the_top_window(self) -> None:
        # The login address redirects twice, on a page with an advertisement frame; its link
        # leads through another redirect to the next page of the partner.
        self.site = self.start_partner_site()
        self.site.route("/start", redirect(self.site.url("/again")))
        self.site.route("/again", redirect(self.site.url("/login")))
        self.site.route("/login", page(login_page([("Next", "/hop")], frame(self.ad_url("/x")))))
        self.site.route("/hop", redirect(self.site.url("/next")))
        self.site.route("/next", page(document("Next", "<p>next</p>")))
        self.ad_site.route("/x", page(document("", "ad")))
        self.launcher = self.launch("--channel", "135", "--login-page", self.site.url("/start"))
        self.launcher_window = self.find_window("Vornhal", self.launcher)
        self.wait_page_dressed()
        self.click_link(0)
        self.site.wait_for_request(lambda r: r.path == "/next", timeout=30)
        wait_until(lambda: self.screenshot("next").pixel(*LOGIN_MARK_POINT) != LOGIN_MARK, 30,
                   message=f"the partner's next page never showed\n{self.launcher.output()}")
        self.assertNotIn("refused: no click", self.launcher.stderr())


class NewWindowTest(PartnerAndAdTestCase):
    def test_windows_only_on_a_click_never_full_screen(self) -> None:
        # The advertisement opens windows on its own: by script and by a form aimed at one.
        self.ad_site.route("/ad", page(document("Ad", "ad")))
        self.ad_site.route("/opens", page(document("", (
            "<form id='f' action='/ad' method='post' target='_blank'></form>"
            "<script>window.open('/ad'); document.getElementById('f').submit();</script>"))))
        self.start_login(block(
            'href="#" onclick="window.open(\'/popup\',\'_blank\',\'fullscreen=yes,width=640,'
            'height=480,left=-3000,top=-3000\');return false;"', "Open")
            + frame(self.ad_url("/opens")))
        self.site.route("/popup", page(document("Popup", "popup")))

        self.ad_site.wait_for_request(lambda r: r.path == "/opens", timeout=30)
        self.wait_trace("refused: not asked by a click or key of the player", 2)
        time.sleep(NEGATIVE_WAIT)
        self.assertEqual(self.process_windows("Ad"), [])
        self.assertFalse([r for r in self.ad_site.requests if r.path == "/ad"])

        # The player's click: one window, of the size asked for, not over the whole screen and
        # not off it.
        self.click_link(0)
        popup = find_window("Popup", pid=self.launcher.pid, timeout=30)
        time.sleep(NEGATIVE_WAIT)
        self.assertEqual(self.process_windows("Popup"), [popup])
        g = popup.geometry()
        self.assertEqual((g.width, g.height), (640, 480))
        self.assertTrue(SCREEN.contains(g.x, g.y), g)

    def test_one_press_opens_one_window_and_none_for_a_frame_of_another_site(self) -> None:
        # The player's one click in the top page asks for two windows, and tells the
        # advertisement frame to open one of its own.
        self.ad_site.route("/ad", page(document("Ad", "ad")))
        self.ad_site.route("/listens", page(document("", (
            "<script>addEventListener('message',function(){window.open('/ad');});</script>"))))
        self.start_login(block(
            'href="#" onclick="window.open(\'/one\');window.open(\'/two\');'
            'frames[0].postMessage(\'go\',\'*\');return false;"', "Open")
            + frame(self.ad_url("/listens")))
        self.site.route("/one", page(document("One", "one")))
        self.site.route("/two", page(document("Two", "two")))
        self.ad_site.wait_for_request(lambda r: r.path == "/listens", timeout=30)

        self.click_link(0)
        one = find_window("One", pid=self.launcher.pid, timeout=30)
        self.wait_trace("refused: no press of the player left")
        time.sleep(NEGATIVE_WAIT)
        self.assertEqual(self.process_windows("One"), [one])
        self.assertEqual(self.process_windows("Two"), [])
        self.assertFalse([r for r in self.site.requests if r.path == "/two"])
        self.assertFalse([r for r in self.ad_site.requests if r.path == "/ad"])

    def test_a_page_that_watches_the_programs_reads_opens_nothing(self) -> None:
        # The page's own title getter, and its own style setter, would run whenever the
        # program read the title or dressed the page in the page's own script world.
        self.start_login((
            "<script>var n=0;"
            "Object.defineProperty(document,'title',{get:function(){"
            "window.open('/watched?'+(++n));return 'Login';}});"
            "var set=Object.getOwnPropertyDescriptor(CSSStyleDeclaration.prototype,"
            "'backgroundColor');"
            "if(set&&set.set){Object.defineProperty(CSSStyleDeclaration.prototype,"
            "'backgroundColor',{set:function(v){window.open('/styled');set.set.call(this,v);},"
            "get:set.get});}"
            "</script>"))
        self.site.route("/watched", page(document("Watched", "watched")))
        self.site.route("/styled", page(document("Styled", "styled")))
        time.sleep(NEGATIVE_WAIT)
        self.assertEqual(self.process_windows("Watched"), [])
        self.assertEqual(self.process_windows("Styled"), [])
        self.assertFalse([r for r in self.site.requests
                          if r.path in ("/watched", "/styled")])

    def test_link_buttons_open_their_windows_whatever_the_page_does(self) -> None:
        # A script-group channel whose page will not open windows; --demo gives the link
        # buttons the demo partner's pages.
        self.start_login("<script>window.open = function() { return null; };</script>",
                         "--demo", channel=5)
        click(*GAME_SITE_BUTTON)
        find_window("Vornhal - 游戏官网", pid=self.launcher.pid, timeout=30)


class CertificateTest(PartnerAndAdTestCase):
    def setUp(self) -> None:
        super().setUp()
        self.untrusted = UntrustedSite(self.workdir)
        self.addCleanup(self.untrusted.close)

    def wait_notice(self, area: Rect, name: str) -> None:
        """Waits for the program's notice in area: its light text on its dark background (not
        the engine's page)."""
        def shown() -> bool:
            shot = self.screenshot(name)
            return (shot.count(area, PAGE_BACKGROUND, 4) > area.width * area.height // 2 and
                    shot.count(area, NOTICE_TEXT, 24) > 100)
        wait_until(shown, 30, message=f"the certificate notice in {area}")

    def assert_f5_tries_again(self, window) -> None:
        tried = self.untrusted.connection_count()
        window.activate()
        key("F5")
        wait_until(lambda: self.untrusted.connection_count() > tried, 30,
                   message="F5 did not try the site again")

    def test_launcher_says_so_and_tries_again(self) -> None:
        self.launcher = self.launch("--channel", "135", "--login-page",
                                    self.untrusted.url("127.0.0.1", "/login"))
        window = self.find_window("Vornhal", self.launcher)
        self.wait_notice(PAGE_AREA, "launcher-notice")
        # The trace names the site and what is wrong with its certificate.
        self.wait_trace(self.untrusted.url("127.0.0.1", "/login") + " cannot be trusted "
                        "(unknown authority")
        self.assert_f5_tries_again(window)
        self.wait_notice(PAGE_AREA, "launcher-notice-again")

    def test_game_window_says_so_and_tries_again(self) -> None:
        self.start_login(block(f'href="{html.escape(LOADGAME + self.untrusted.url("localhost", "/game"))}"',
                               "Play"))
        self.click_link(0)
        game = self.game_window()
        g = game.geometry()
        page_area = Rect(g.x + 2, g.y + 2 + 30, g.width - 4, g.height - 4 - 30)
        self.wait_notice(page_area, "game-notice")
        self.assert_f5_tries_again(game)
        self.wait_notice(page_area, "game-notice-again")


# A page that asks for each kind when one of its blocks is clicked and reports what it was
# given to its site: /answer?<kind>=granted|refused.
ASKER = """
<script>
function answer(kind, given) { new Image().src = '/answer?' + kind + '=' + given; }
function ask(kind, call) {
  try {
    Promise.resolve(call()).then(function(v) { answer(kind, v === false ? 'refused' : 'granted'); },
                                 function() { answer(kind, 'refused'); });
  } catch (e) { answer(kind, 'refused'); }
}
function askTheRest() {
  ask('geolocation', function() { return new Promise(function(ok, no) {
    navigator.geolocation.getCurrentPosition(ok, no); }); });
  ask('notifications', function() { return Notification.requestPermission().then(
    function(p) { return p === 'granted'; }); });
  ask('camera', function() { return navigator.mediaDevices.getUserMedia({video: true}); });
  ask('microphone', function() { return navigator.mediaDevices.getUserMedia({audio: true}); });
  ask('clipboard', function() { return navigator.clipboard.readText(); });
  return false;
}
document.addEventListener('pointerlockchange', function() {
  if (document.pointerLockElement) { answer('pointerlock', 'granted'); document.exitPointerLock(); }
});
document.addEventListener('pointerlockerror', function() { answer('pointerlock', 'refused'); });
function askLock() {
  try { document.body.requestPointerLock(); } catch (e) { answer('pointerlock', 'refused'); }
  return false;
}
// Full screen: what the page is left with a moment after its request.
function askFull() {
  ask('fullscreen', function() {
    return document.documentElement.requestFullscreen().then(function() {
      return new Promise(function(done) { setTimeout(function() {
        done(document.fullscreenElement !== null); }, 1000); });
    });
  });
  return false;
}
</script>
""" + "".join(block(f'href="#" onclick="return {call}()"', text)
              for call, text in (("askTheRest", "Ask"), ("askLock", "Lock"), ("askFull", "Full")))
KINDS = ["geolocation", "notifications", "camera", "microphone", "clipboard", "pointerlock",
         "fullscreen"]


class PermissionTest(PartnerAndAdTestCase):
    def answers(self, site) -> dict[str, str]:
        found = {}
        for request in site.requests:
            if request.path == "/answer":
                found.update({kind: values[0] for kind, values in request.query.items()})
        return found

    def collect(self, site, point_of, name: str) -> dict[str, str]:
        for index in range(3):
            click(*point_of(index))
            wait_until(lambda: len(self.answers(site)) >= [5, 6, 7][index], 30,
                       message=f"{name}: answers so far {self.answers(site)}")
        return self.answers(site)

    def test_answers_the_pages_see(self) -> None:
        self.ad_site.route("/game", page(document("Game", ASKER)))
        self.start_login(ASKER + block(f'href="{html.escape(LOADGAME + self.ad_url("/game"))}"',
                                       "Play"))
        launcher = self.collect(self.site, link_point, "launcher")
        self.assertEqual(self.launcher_window.geometry().width, LAUNCHER_SIZE[0])
        # Asked again, the same answers, traced once per kind and view all the same.
        click(*link_point(0))
        self.wait_trace("geolocation refused")

        self.click_link(3)
        game = self.game_window()
        self.ad_site.wait_for_request(lambda r: r.path == "/game", timeout=30)
        g = game.geometry()
        time.sleep(1)  # the page's blocks under the pointer
        game_answers = self.collect(self.ad_site, lambda i: (g.x + 2 + 100, g.y + 2 + 30 + 30 + i * 70),
                                    "game")
        key("Escape")  # out of full screen

        expected = {kind: ("granted", "refused") if kind in ("pointerlock", "fullscreen")
                    else ("refused", "refused") for kind in KINDS}
        self.assertEqual({kind: (game_answers.get(kind), launcher.get(kind)) for kind in KINDS},
                         expected)
        stderr = self.launcher.stderr()
        for trace, count in (("geolocation refused", 2), ("notifications refused", 2),
                             ("clipboard reading refused", 2), ("pointer lock refused", 1),
                             ("pointer lock granted", 1), ("full screen refused", 1),
                             ("full screen granted", 1)):
            self.assertEqual(stderr.count(trace), count, trace)


if __name__ == "__main__":
    unittest.main()
