"""Checks of the GUI test kit itself, against stand-in X clients and programs.

Run inside tests/run_display_test (scripts/test does):
    tests/run_display_test python3 -m unittest discover -s tests/support -p 'test_*.py'
"""

import contextlib
import os
import pathlib
import re
import stat
import subprocess
import tempfile
import threading
import time
import unittest
import urllib.error
import urllib.request

import vornhal_testkit as kit

RUN_DISPLAY_TEST = pathlib.Path(__file__).resolve().parents[1] / "run_display_test"


class WaitUntilTest(unittest.TestCase):
    def test_returns_first_true_value(self):
        values = iter([0, "", None, "found", "later"])
        self.assertEqual(kit.wait_until(lambda: next(values), timeout=5, interval=0.001),
                         "found")

    def test_times_out_as_assertion_with_message(self):
        calls = []
        started = time.monotonic()
        with self.assertRaisesRegex(AssertionError, "the door to open"):
            kit.wait_until(lambda: calls.append(1), timeout=0.2, interval=0.01,
                           message="the door to open")
        self.assertGreaterEqual(time.monotonic() - started, 0.2)
        self.assertGreater(len(calls), 1)

    def test_zero_timeout_still_asks_once(self):
        calls = []
        self.assertTrue(kit.wait_until(lambda: calls.append(1) or True, timeout=0))
        self.assertEqual(len(calls), 1)


class SettleTest(unittest.TestCase):
    """The kit's one wait on a picture: the first of two equal pictures in a row."""

    @staticmethod
    def pictures(*grey_levels):
        from PIL import Image  # pylint: disable=import-outside-toplevel
        return iter([Image.new("RGB", (4, 3), (v, v, v)) for v in grey_levels])

    def test_returns_once_two_pictures_in_a_row_are_equal(self):
        # A shell fading its background in: 104, 128, 135, 138, then still.
        shots = self.pictures(104, 128, 135, 138, 138, 138)
        settled = kit.settle(lambda: next(shots), timeout=5)
        self.assertEqual(settled.getpixel((0, 0)), (138, 138, 138))
        self.assertEqual(next(shots).getpixel((0, 0)), (138, 138, 138), "one picture is left")

    def test_a_picture_that_keeps_changing_times_out(self):
        levels = iter(range(256))
        from PIL import Image  # pylint: disable=import-outside-toplevel
        with self.assertRaisesRegex(AssertionError, "the fade to settle"):
            kit.settle(lambda: Image.new("RGB", (2, 2), (next(levels),) * 3), timeout=0.3,
                       what="the fade")

    def test_same_picture_tells_one_pixel_and_sizes_apart(self):
        from PIL import Image  # pylint: disable=import-outside-toplevel
        a = Image.new("RGB", (4, 3), (9, 9, 9))
        b = a.copy()
        self.assertTrue(kit.same_picture(a, b))
        b.putpixel((3, 2), (9, 9, 10))
        self.assertFalse(kit.same_picture(a, b))
        self.assertFalse(kit.same_picture(a, Image.new("RGB", (3, 4), (9, 9, 9))))


def fetch(url, data=None, method=None, headers=None):
    """Returns (status, body) of one request, also for error statuses."""
    request = urllib.request.Request(url, data=data, method=method, headers=headers or {})
    try:
        with urllib.request.urlopen(request, timeout=10) as response:
            return response.status, response.read()
    except urllib.error.HTTPError as error:
        return error.code, error.read()


class PartnerSiteTest(unittest.TestCase):
    def setUp(self):
        self.site = kit.PartnerSite({
            "/login": kit.page("<p>login</p>"),
            "/echo": lambda r: (201, {"X-Method": r.method}, r.method.encode() + b":" + r.body),
            "/broken": lambda r: 1 / 0,
            "/moved": kit.redirect("/login"),
        }).start()
        self.addCleanup(self.site.close)

    def test_answers_from_routes(self):
        cases = [
            # (method, target, body, expected status, expected body)
            ("GET", "/login", None, 200, b"<p>login</p>"),
            ("GET", "/login?user=a&mac=00", None, 200, b"<p>login</p>"),
            ("POST", "/echo", b"a=1&b=%E4%B8%AD", 201, b"POST:a=1&b=%E4%B8%AD"),
            ("GET", "/missing", None, 404, b"not found"),
            ("GET", "/moved", None, 200, b"<p>login</p>"),  # urllib follows the redirect
        ]
        for method, target, body, status, expected in cases:
            with self.subTest(method=method, target=target):
                self.assertEqual(fetch(self.site.url(target), body, method), (status, expected))

    def test_logs_every_request_in_order(self):
        fetch(self.site.url("/login?mac=0A-1B&x="))
        fetch(self.site.url("/echo"), b"name=Li&game=1", "POST",
              {"Content-Type": "application/x-www-form-urlencoded", "X-Test": "yes"})
        fetch(self.site.url("/nothing"))
        log = self.site.requests
        self.assertEqual([(r.method, r.target) for r in log],
                         [("GET", "/login?mac=0A-1B&x="), ("POST", "/echo"), ("GET", "/nothing")])
        self.assertEqual(log[0].path, "/login")
        self.assertEqual(log[0].query, {"mac": ["0A-1B"], "x": [""]})
        self.assertEqual(log[1].form(), {"name": ["Li"], "game": ["1"]})
        self.assertEqual(log[1].headers["x-test"], "yes")
        self.assertEqual(log[1].headers["content-length"], "14")

    def test_reads_chunked_bodies(self):
        chunks = iter([b"first,", b"second"])
        status, body = fetch(self.site.url("/echo"), chunks, "POST",
                             {"Transfer-Encoding": "chunked"})
        self.assertEqual((status, body), (201, b"POST:first,second"))

    def test_wait_for_request_sees_later_arrivals(self):
        timer = threading.Timer(0.2, fetch, [self.site.url("/login?step=2")])
        timer.start()
        self.addCleanup(timer.join)
        request = self.site.wait_for_request(lambda r: r.query.get("step") == ["2"], timeout=10)
        self.assertEqual(request.target, "/login?step=2")

    def test_wait_for_request_times_out_listing_what_came(self):
        fetch(self.site.url("/login"))
        with self.assertRaisesRegex(AssertionError, r"GET /login"):
            self.site.wait_for_request(lambda r: r.method == "PUT", timeout=0.2)

    def test_failing_handler_answers_500_and_is_kept(self):
        self.assertEqual(fetch(self.site.url("/broken"))[0], 500)
        self.assertEqual(len(self.site.handler_errors), 1)
        self.assertIn("ZeroDivisionError", self.site.handler_errors[0])

    def test_routes_change_while_running(self):
        self.site.route("/login", kit.page("second", status=202))
        self.assertEqual(fetch(self.site.url("/login")), (202, b"second"))


class LauncherTest(unittest.TestCase):
    """Launcher against small shell programs standing in for the binary."""

    def setUp(self):
        self.workdir = pathlib.Path(tempfile.mkdtemp(prefix="kit-launcher-"))
        self.addCleanup(subprocess.run, ["rm", "-rf", str(self.workdir)], check=False)

    def program(self, body):
        path = self.workdir / "program"
        path.write_text("#!/bin/bash\n" + body + "\n")
        path.chmod(path.stat().st_mode | stat.S_IXUSR)
        return str(path)

    def test_reports_exit_status_and_output(self):
        for status in (0, 3):
            with self.subTest(status=status):
                launcher = kit.Launcher(
                    ["one", "two words"], env={"KIT_VALUE": "v", "HOME": None},
                    binary=self.program('echo "$1|$2|$KIT_VALUE|${HOME-unset}"; '
                                        f'echo oops >&2; exit {status}'),
                    workdir=self.workdir).start()
                self.assertEqual(launcher.wait(10), status)
                self.assertEqual(launcher.stdout(), "one|two words|v|unset\n")
                self.assertEqual(launcher.stderr(), "oops\n")
                launcher.close(grace=1)

    def test_wait_times_out_while_running(self):
        launcher = kit.Launcher(binary=self.program("sleep 30"), workdir=self.workdir).start()
        self.addCleanup(launcher.close, 1)
        with self.assertRaises(AssertionError):
            launcher.wait(0.2)
        self.assertTrue(launcher.running)

    def test_kill_ends_the_whole_process_group(self):
        launcher = kit.Launcher(
            binary=self.program("exec -a WebKitWebProcess sleep 60 & sleep 60; wait"),
            workdir=self.workdir).start()
        helpers = kit.wait_until(launcher.helper_processes, 10)
        self.assertEqual([h.name for h in helpers], ["WebKitWebProcess"])
        self.assertEqual(launcher.kill(), -9)
        launcher.close(grace=5)
        self.assertEqual(launcher.related_processes(), [])

    def test_close_fails_on_helpers_left_outside_the_group(self):
        # The helper leaves the process group and outlives the program that started it.
        launcher = kit.Launcher(
            binary=self.program("setsid bash -c 'exec -a WebKitNetworkProcess sleep 60' &\n"
                                "exit 0"),
            workdir=self.workdir).start()
        self.assertEqual(launcher.wait(10), 0)
        kit.wait_until(launcher.helper_processes, 10)
        with self.assertRaisesRegex(AssertionError, r"WebKitNetworkProcess\[\d+\]"):
            launcher.close(grace=0.3)
        kit.wait_until(lambda: not launcher.related_processes(), 5,
                       message="the straggler to be killed")

    def test_other_children_left_in_the_group_are_not_helpers(self):
        launcher = kit.Launcher(binary=self.program("sleep 60 & exit 0"),
                                workdir=self.workdir).start()
        self.assertEqual(launcher.wait(10), 0)
        self.assertEqual(launcher.helper_processes(), [])
        self.assertEqual([p.name for p in launcher.related_processes()], ["sleep"])
        launcher.close(grace=1)
        kit.wait_until(lambda: not launcher.related_processes(), 5)


class LogFaultsTest(unittest.TestCase):
    def test_tells_gtk_and_glib_complaints_from_the_programs_traces(self):
        log = "\n".join([
            "(vornhal:12): Gdk-CRITICAL **: 17:00:00.000: gdk_window_thaw_toplevel_updates: "
            "assertion 'window->update_and_descendants_freeze_count > 0' failed",
            "(vornhal:12): GLib-GObject-WARNING **: 17:00:00.001: invalid cast",
            "(vornhal:12): WARNING **: 17:00:00.002: a warning without a domain",
            "(vornhal:12): vornhal-CRITICAL **: 17:00:00.003: the program's own fault",
            "(vornhal:12): vornhal-WARNING **: 17:00:00.004: load of http://a/ failed",
            "(vornhal:12): vornhal-DEBUG: 17:00:00.005: navigate to http://a/",
            "(vornhal:12): Gdk-WARNING **: 17:00:00.006: Failed to find a keyboard",
            "a line of a page's console",
        ])
        faults = kit.log_faults(log, [re.compile(r"Gdk-WARNING .*keyboard")])
        self.assertEqual([line.split(" **")[0] for line in faults],
                         ["(vornhal:12): Gdk-CRITICAL", "(vornhal:12): GLib-GObject-WARNING",
                          "(vornhal:12): WARNING", "(vornhal:12): vornhal-CRITICAL"])


class XClient:
    """A stand-in X program that logs the events its window receives (xev)."""

    def __init__(self, title, geometry="400x300+200+150"):
        self.log_path = pathlib.Path(tempfile.mkstemp(prefix="kit-xev-")[1])
        with open(self.log_path, "w") as log:
            self.process = subprocess.Popen(
                ["xev", "-geometry", geometry, "-name", title, "-event", "button",
                 "-event", "keyboard", "-event", "structure"], stdout=log,
                stderr=subprocess.DEVNULL)

    def close(self):
        self.process.kill()
        self.process.wait()
        self.log_path.unlink()

    def events(self, kind):
        """(root x, root y, detail) of each logged event of a kind such as ButtonPress."""
        text = self.log_path.read_text()
        found = []
        for block in text.split("\n\n"):
            if block.startswith(kind + " event"):
                root = re.search(r"root:\((-?\d+),(-?\d+)\)", block)
                detail = re.search(r"button (\d+)|keysym 0x[0-9a-f]+, (\w+)", block)
                found.append((int(root.group(1)), int(root.group(2)),
                              detail.group(1) or detail.group(2)))
        return found


@unittest.skipUnless(os.environ.get("DISPLAY"), "needs the display of run_display_test")
class WindowAndInputTest(unittest.TestCase):
    TITLE = "Kit (test) [1.0]"

    def setUp(self):
        self.client = XClient(self.TITLE)
        self.addCleanup(self.client.close)
        self.window = kit.find_window(self.TITLE, timeout=10)

    def test_finds_by_exact_title_only(self):
        self.assertEqual(self.window.name(), self.TITLE)
        cases = [(self.TITLE, [self.window]), (self.TITLE.lower(), []),
                 ("Kit (test)", []), ("Kit .test. .1.0.", [])]
        for title, expected in cases:
            with self.subTest(title=title):
                self.assertEqual(kit.find_windows(title), expected)
        with self.assertRaises(AssertionError):
            kit.find_window("No such window", timeout=0.3)

    def test_pid_filter_uses_the_window_owner(self):
        # xev does not set _NET_WM_PID, so no pid can claim its window.
        self.assertIsNone(self.window.pid())
        self.assertEqual(kit.find_windows(self.TITLE, pid=self.client.process.pid), [])

    def test_geometry_and_move(self):
        self.assertEqual(self.window.geometry(), kit.Rect(200, 150, 400, 300))
        old = self.window.geometry()
        self.window.move(320, 240)
        self.assertEqual(self.window.wait_moved(old), kit.Rect(320, 240, 400, 300))

    def test_visibility_follows_map_state(self):
        self.assertTrue(self.window.is_visible())
        kit.xdotool("windowunmap", str(self.window.id))
        self.window.wait_hidden(5)
        kit.xdotool("windowmap", str(self.window.id))
        self.window.wait_visible(5)
        self.client.process.kill()
        self.window.wait_gone(5)

    def test_pointer_input_lands_at_screen_points(self):
        self.window.activate()
        kit.click(260, 210)
        kit.click(300, 250, button=3)
        kit.drag((230, 180), (500, 400))
        kit.mouse_move(450, 300)
        kit.mouse_down(2)
        kit.mouse_up(2)
        expected_presses = [(260, 210, "1"), (300, 250, "3"), (230, 180, "1"), (450, 300, "2")]
        kit.wait_until(lambda: len(self.client.events("ButtonRelease")) == 4, 5)
        self.assertEqual(self.client.events("ButtonPress"), expected_presses)
        self.assertEqual([e[:2] for e in self.client.events("ButtonRelease")],
                         [(260, 210), (300, 250), (500, 400), (450, 300)])

    def test_keys_reach_the_focused_window(self):
        self.window.activate()
        self.assertTrue(self.window.focused())
        kit.mouse_move(260, 210)
        kit.key("F9", "F5", "Return")
        kit.wait_until(lambda: len(self.client.events("KeyRelease")) >= 3, 5)
        self.assertEqual([e[2] for e in self.client.events("KeyPress")], ["F9", "F5", "Return"])


@unittest.skipUnless(os.environ.get("DISPLAY"), "needs the display of run_display_test")
class ScreenTest(unittest.TestCase):
    def setUp(self):
        self.workdir = pathlib.Path(tempfile.mkdtemp(prefix="kit-screen-"))
        self.addCleanup(subprocess.run, ["rm", "-rf", str(self.workdir)], check=False)

    def test_backdrop_colours_the_screen_and_goes_away(self):
        before = kit.take_screenshot(self.workdir / "before.png")
        self.assertEqual(before.colours(), {kit.ROOT_COLOUR: 1920 * 1080})
        with kit.Backdrop((10, 200, 30)):
            during = kit.take_screenshot(self.workdir / "during.png")
        after = kit.take_screenshot(self.workdir / "after.png")
        self.assertEqual(during.pixel(0, 0), (10, 200, 30))
        self.assertEqual(during.pixel(1919, 1079), (10, 200, 30))
        everything = kit.Rect(0, 0, 1920, 1080)
        self.assertEqual(during.differing_pixels(before, everything), 1920 * 1080)
        self.assertEqual(after.differing_pixels(before, everything), 0)

    def test_regions_count_and_compare(self):
        with kit.Backdrop((0, 0, 255)):
            client = XClient("Kit Screen", geometry="100x50+300+200")
            self.addCleanup(client.close)
            window = kit.find_window("Kit Screen", timeout=10)
            box = window.geometry()
            shot = kit.wait_until(
                lambda: (lambda s: s if s.count(box, (255, 255, 255)) else None)(
                    kit.take_screenshot(self.workdir / "shot.png")), 10)
        # xev's window is white inside a border; the backdrop shows around it.
        self.assertEqual(shot.pixel(box.x + 50, box.y + 25), (255, 255, 255))
        outside = kit.Rect(0, 0, 200, 100)
        self.assertEqual(shot.count(outside, (0, 0, 255)), 200 * 100)
        self.assertEqual(shot.count(outside, (0, 0, 250), tolerance=5), 200 * 100)
        self.assertEqual(shot.count(outside, (0, 0, 250)), 0)
        self.assertEqual(sum(shot.colours(box).values()), box.width * box.height)
        # Compared with a region of pure backdrop, the box differs wherever it is not blue.
        not_blue = box.width * box.height - shot.count(box, (0, 0, 255))
        self.assertGreater(not_blue, 0)
        self.assertEqual(shot.differing_pixels(shot, box, other_origin=(0, 0)), not_blue)
        self.assertEqual(shot.differing_pixels(shot, box), 0)
        with self.assertRaises(ValueError):
            shot.colours(kit.Rect(1920, 0, 10, 10))


@unittest.skipUnless(os.environ.get("DISPLAY"), "needs the display of run_display_test")
class TrayHostTest(unittest.TestCase):
    def test_owns_the_tray_on_its_edge(self):
        with tempfile.TemporaryDirectory() as workdir:
            tray = kit.TrayHost(edge="bottom", workdir=workdir).start()
            try:
                self.assertTrue(kit.system_tray_owned())
                self.assertEqual(tray.geometry().bottom, 1080)
            finally:
                tray.close()
            kit.wait_until(lambda: not kit.system_tray_owned(), 5)


class LauncherTestCaseTest(unittest.TestCase):
    """The base class keeps a failed test's folder as artifacts and removes passing ones."""

    def run_inner(self, body):
        class Inner(kit.LauncherTestCase):
            def test_inner(self):
                (self.workdir / "note.txt").write_text("kept")
                body(self)

        artifacts = pathlib.Path(tempfile.mkdtemp(prefix="kit-artifacts-"))
        self.addCleanup(subprocess.run, ["rm", "-rf", str(artifacts)], check=False)
        previous = os.environ.get("VORNHAL_ARTIFACTS_DIR")
        os.environ["VORNHAL_ARTIFACTS_DIR"] = str(artifacts)
        try:
            test = Inner("test_inner")
            result = unittest.TestResult()
            with open(os.devnull, "w") as devnull, contextlib.redirect_stderr(devnull):
                test.run(result)
        finally:
            if previous is None:
                del os.environ["VORNHAL_ARTIFACTS_DIR"]
            else:
                os.environ["VORNHAL_ARTIFACTS_DIR"] = previous
        kept = sorted(p.relative_to(artifacts).as_posix() for p in artifacts.rglob("*.txt"))
        return result, test.workdir, kept, test.id()

    def test_artifacts_only_for_failures(self):
        def fails_in_subtest(case):
            with case.subTest(step=1):
                case.fail("subtest")

        cases = [
            # (test body, failures + errors reported, artifacts kept)
            (lambda case: None, 0, False),
            (lambda case: case.fail("on purpose"), 1, True),
            (lambda case: 1 / 0, 1, True),
            (fails_in_subtest, 1, True),
            (lambda case: case.skipTest("skipped"), 0, False),
        ]
        for index, (body, problems, keep) in enumerate(cases):
            with self.subTest(case=index):
                result, workdir, kept, inner_id = self.run_inner(body)
                self.assertEqual(len(result.failures) + len(result.errors), problems)
                self.assertFalse(workdir.exists())
                # Kept under the test's id, with characters unfit for a file name replaced.
                expected = ([f"{re.sub(r'[^A-Za-z0-9_.-]', '_', inner_id)}/note.txt"]
                            if keep else [])
                self.assertEqual(kept, expected)


class RunDisplayTestTest(unittest.TestCase):
    """tests/run_display_test, run here inside (and independent of) the current session."""

    PROBE = r"""
        set -e
        echo "display=$DISPLAY"
        echo "home=$HOME"
        echo "dirs=$XDG_CONFIG_HOME|$XDG_DATA_HOME|$XDG_CACHE_HOME|$XDG_RUNTIME_DIR|$XDG_DESKTOP_DIR"
        echo "env=$LANG|$GDK_BACKEND|$NO_AT_BRIDGE|$WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS"
        echo "bus=${DBUS_SESSION_BUS_ADDRESS:+yes}"
        echo "userdirs=$(cat "$XDG_CONFIG_HOME/user-dirs.dirs")"
        echo "desktop=$(test -d "$HOME/Desktop" && echo yes)"
        echo "runtime=$(stat -c %a "$XDG_RUNTIME_DIR")"
        echo "screen=$(xdpyinfo | grep -o 'dimensions: *[0-9x]*' | tr -s ' ')"
        echo "wm=$(xprop -root _NET_SUPPORTING_WM_CHECK | grep -c 'window id' || true)"
        setsid sleep 300 &
        echo "straggler=$!"
        exit "$1"
    """

    def run_probe(self, status, env=None):
        completed = subprocess.run(
            [str(RUN_DISPLAY_TEST), "bash", "-c", self.PROBE, "probe", str(status)],
            capture_output=True, text=True, timeout=120, env={**os.environ, **(env or {})})
        values = dict(line.split("=", 1) for line in completed.stdout.splitlines()
                      if "=" in line)
        return completed.returncode, values

    def test_private_session_and_cleanup(self):
        for status in (0, 7):
            with self.subTest(status=status):
                returned, values = self.run_probe(status)
                self.assertEqual(returned, status)
                home = values["home"]
                self.assertNotEqual(values["display"], os.environ.get("DISPLAY"))
                self.assertEqual(values["dirs"],
                                 f"{home}/.config|{home}/.local/share|{home}/.cache|"
                                 f"{pathlib.Path(home).parent}/runtime|{home}/Desktop")
                self.assertEqual(values["env"], "C.UTF-8|x11|1|1")
                self.assertEqual(values["bus"], "yes")
                self.assertEqual(values["userdirs"], 'XDG_DESKTOP_DIR="$HOME/Desktop"')
                self.assertEqual(values["desktop"], "yes")
                self.assertEqual(values["runtime"], "700")
                self.assertEqual(values["screen"], "dimensions: 1920x1080")
                self.assertEqual(values["wm"], "0")
                self.assertFalse(pathlib.Path(home).parent.exists())
                # Gone, or a zombie that only waits for its new parent to reap it.
                self.assertIsNone(kit.read_process(int(values["straggler"])))

    def test_openbox_on_request(self):
        returned, values = self.run_probe(0, {"VORNHAL_TEST_WM": "openbox"})
        self.assertEqual(returned, 0)
        self.assertEqual(values["wm"], "1")

    def test_screen_size_on_request(self):
        returned, values = self.run_probe(0, {"VORNHAL_TEST_SCREEN": "3840x2160"})
        self.assertEqual((returned, values["screen"]), (0, "dimensions: 3840x2160"))
        returned, values = self.run_probe(0, {"VORNHAL_TEST_SCREEN": "3840"})
        self.assertEqual((returned, values), (2, {}))


if __name__ == "__main__":
    unittest.main()
