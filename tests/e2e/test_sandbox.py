"""The road run as an ordinary user, with the engine's web-process sandbox on: the test makes a
user of its own (root is needed for that; as root the engine refuses its sandbox), gives it
its own runtime folder, D-Bus session and Xvfb display, and starts the launcher there. The
login page shows, a click on its launch link hands the game over, and the page process runs in a
mount namespace of its own that holds the program's data folder and none of the player's
other files."""

from __future__ import annotations

import html
import os
import pathlib
import pwd
import shutil
import signal
import subprocess
import unittest

from road_kit import LOADGAME, game_page, link_point, login_page
from vornhal_testkit import LauncherTestCase, WaitTimeout, binary_path, page, wait_until

USER = "vornhal-sandbox-test"

SESSION = """#!/bin/sh
# The user's own display, then the launcher on it, in the user's own D-Bus session.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -ac -nolisten tcp 3>"$HOME/display" 2>"$HOME/xvfb.log" &
while [ ! -s "$HOME/display" ]; do sleep 0.05; done
export DISPLAY=":$(cat "$HOME/display")"
exec "$@"
"""


@unittest.skipUnless(os.geteuid() == 0, "making a user of its own needs root")
class SandboxTest(LauncherTestCase):
    def setUp(self) -> None:
        super().setUp()
        subprocess.run(["userdel", "-r", USER], capture_output=True, check=False)
        self.home = pathlib.Path("/tmp") / USER
        shutil.rmtree(self.home, ignore_errors=True)
        subprocess.run(["useradd", "--no-create-home", "--home-dir", str(self.home),
                        "--shell", "/bin/sh", USER], check=True, capture_output=True)
        self.addCleanup(subprocess.run, ["userdel", USER], capture_output=True, check=False)
        self.addCleanup(shutil.rmtree, self.home, True)
        account = pwd.getpwnam(USER)
        self.runtime = self.home / "runtime"
        for folder in (self.home, self.runtime, self.home / ".ssh"):
            folder.mkdir(mode=0o700, exist_ok=True)
            os.chown(folder, account.pw_uid, account.pw_gid)
        self.secret = self.home / ".ssh" / "id_test"
        self.secret.write_text("a key the pages must not read\n")
        os.chown(self.secret, account.pw_uid, account.pw_gid)
        script = self.home / "session.sh"
        script.write_text(SESSION)
        script.chmod(0o755)

    def start(self, login_url: str) -> subprocess.Popen:
        environment = {
            "HOME": str(self.home), "PATH": "/usr/bin:/bin", "LANG": "C.UTF-8",
            "XDG_RUNTIME_DIR": str(self.runtime), "GDK_BACKEND": "x11", "NO_AT_BRIDGE": "1",
        }
        stdout = open(self.workdir / "launcher.stdout.log", "wb")
        stderr = open(self.workdir / "launcher.stderr.log", "wb")
        self.addCleanup(stdout.close)
        self.addCleanup(stderr.close)
        process = subprocess.Popen(
            ["runuser", "-u", USER, "--", "env", "-i",
             *[f"{name}={value}" for name, value in environment.items()],
             "dbus-run-session", "--", str(self.home / "session.sh"), binary_path(),
             "--channel", "135", "--login-page", login_url],
            stdout=stdout, stderr=stderr, start_new_session=True)
        self.addCleanup(self.stop, process)
        return process

    def stop(self, process: subprocess.Popen) -> None:
        # Everything of the user's session goes: the launcher, its engine, Xvfb, the bus (the
        # user is the test's own: all its processes are the test's).
        for pid in self.user_processes():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait(timeout=30)

    def user_processes(self) -> dict[int, str]:
        found = {}
        uid = pwd.getpwnam(USER).pw_uid
        for entry in pathlib.Path("/proc").iterdir():
            if not entry.name.isdigit():
                continue
            try:
                if entry.stat().st_uid != uid:
                    continue
                found[int(entry.name)] = (entry / "cmdline").read_bytes().replace(b"\0", b" ").decode()
            except OSError:
                pass  # gone while we looked
        return found

    def test_the_road_runs_with_the_page_process_sandboxed(self) -> None:
        site = self.start_partner_site()
        site.route("/login", page(login_page([("Play", LOADGAME + site.url("/game"))])))
        site.route("/game", page(game_page("Game")))
        self.start(site.url("/login"))
        site.wait_for_request(lambda r: r.path == "/login", timeout=60)

        display = ":" + (self.home / "display").read_text().strip()
        x, y = link_point(0)

        def clicked_through() -> bool:
            subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"],
                           env={**os.environ, "DISPLAY": display}, check=False)
            try:
                return site.wait_for_request(lambda r: r.path == "/game", timeout=2) is not None
            except WaitTimeout:
                return False
        wait_until(clicked_through, 60, interval=0.5, message="the launch link never handed over")

        processes = self.user_processes()
        launchers = [pid for pid, line in processes.items()
                     if line.startswith(binary_path() + " ")]
        # The page processes themselves, not the bubblewrap processes that start them.
        pages = [pid for pid, line in processes.items()
                 if line.split(" ")[0].endswith("/WebKitWebProcess")]
        self.assertEqual(len(launchers), 1, processes)
        self.assertTrue(pages, processes)
        launcher_mounts = os.readlink(f"/proc/{launchers[0]}/ns/mnt")
        data = self.home / ".local" / "share" / "vornhal"
        for pid in pages:
            self.assertNotEqual(os.readlink(f"/proc/{pid}/ns/mnt"), launcher_mounts)
            root = pathlib.Path(f"/proc/{pid}/root")
            self.assertTrue((root / data.relative_to("/")).is_dir(), f"{data} not in the sandbox")
            self.assertFalse((root / self.secret.relative_to("/")).exists(),
                             "the page process sees the player's key")


if __name__ == "__main__":
    unittest.main()
