"""The programs the benchmarks set side by side, and how each start is made: this launcher
(`vornhal --login-page URL`), a bare WebKitGTK window (`bench_bare_webkit_window URL`, one
window and one web view, bench/bare_webkit_window.c) and `chromium --app=URL`. Every start gets
a fresh HOME."""

from __future__ import annotations

import contextlib
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
from typing import Iterator

SOURCE = pathlib.Path(__file__).resolve().parents[2]
CHROMIUM_BINARY = "/usr/lib/chromium/chromium"


class Contestant:
    def __init__(self, name: str, program: str, handover: str, binary: str = "",
                 environment: dict[str, str] | None = None) -> None:
        self.name = name
        self.program = program
        # Variables each start of this contestant gets besides the fresh HOME's.
        self.environment = dict(environment or {})
        # How its login page hands over: "client" (a client://loadgame| link) or "plain" (a
        # plain navigation, for a program that knows no such address).
        self.handover = handover
        # The executable itself, where the program started is a wrapper script.
        self.binary = binary or program
        # The figures of each counted start, by round (a round's starts are seconds apart).
        self.rounds: dict[int, dict[str, float]] = {}
        # PSS in MiB per process name (summed over processes of that name), one dict per run.
        self.processes: list[dict[str, float]] = []

    def command(self, url: str, home: pathlib.Path) -> list[str]:
        raise NotImplementedError

    def values(self, what: str) -> list[float]:
        return [figures[what] for figures in self.rounds.values()]

    def stripped_size(self) -> int | None:
        with tempfile.TemporaryDirectory() as folder:
            copy = pathlib.Path(folder) / "program"
            done = subprocess.run(["strip", "--strip-all", "-o", str(copy), self.binary],
                                  capture_output=True)
            if done.returncode != 0:
                return None
            return copy.stat().st_size


class Launcher(Contestant):
    def __init__(self, name: str, program: str) -> None:
        super().__init__(name, program, "client")

    def command(self, url: str, home: pathlib.Path) -> list[str]:
        return [self.program, "--login-page", url]


class BareWindow(Contestant):
    def __init__(self, name: str, program: str, environment: dict[str, str] | None = None) -> None:
        super().__init__(name, program, "client", environment=environment)

    def command(self, url: str, home: pathlib.Path) -> list[str]:
        return [self.program, url]


class Chromium(Contestant):
    """chromium --app, at the launcher window's size unless given another."""

    def __init__(self, name: str, size: tuple[int, int] = (1134, 691),
                 extra_flags: tuple[str, ...] = ()) -> None:
        program = shutil.which("chromium") or "chromium"
        super().__init__(name, program, "plain",
                         CHROMIUM_BINARY if os.path.exists(CHROMIUM_BINARY) else program)
        self.size = size
        self.extra_flags = list(extra_flags)

    @staticmethod
    def installed() -> bool:
        return shutil.which("chromium") is not None

    def command(self, url: str, home: pathlib.Path) -> list[str]:
        flags = [f"--app={url}", f"--user-data-dir={home / 'chromium'}", "--no-first-run",
                 "--no-default-browser-check", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-quic",
                 "--password-store=basic", f"--window-size={self.size[0]},{self.size[1]}"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        return [self.program] + flags + self.extra_flags


# The engine's own switch that turns its compositing off for every view: what the launcher sets
# on a software GL stack.
COMPOSITING_OFF = {"WEBKIT_DISABLE_COMPOSITING_MODE": "1"}


def engine_contestants(build: pathlib.Path, launcher_name: str, with_chromium: bool,
                       other_launcher: str | None = None,
                       chromium_size: tuple[int, int] = (1134, 691),
                       chromium_flags: tuple[str, ...] = (),
                       bare_without_compositing: bool = False) -> list[Contestant]:
    """The launcher, another launcher build when one is given (before/after), the bare window,
    when asked the bare window with the engine's compositing off, and, when asked and
    installed, chromium. The ratios are taken to the first bare window, as the engine comes."""
    contestants: list[Contestant] = [Launcher(launcher_name, str(build / "vornhal"))]
    if other_launcher:
        contestants.append(Launcher("other launcher", str(pathlib.Path(other_launcher).resolve())))
    bare = str(build / "bench" / "bench_bare_webkit_window")
    contestants.append(BareWindow("bare WebKitGTK window", bare))
    if bare_without_compositing:
        contestants.append(BareWindow("bare window, compositing off", bare, COMPOSITING_OFF))
    if with_chromium and Chromium.installed():
        contestants.append(Chromium("chromium --app", chromium_size, chromium_flags))
    elif with_chromium:
        print("chromium is not installed: measuring two contestants", file=sys.stderr)
    return contestants


@contextlib.contextmanager
def fresh_home(prefix: str, extra_env: dict[str, str] | None = None
               ) -> Iterator[tuple[pathlib.Path, dict[str, str]]]:
    """A HOME of its own with its XDG folders and desktop folder, and the environment that
    points there; removed afterwards."""
    with tempfile.TemporaryDirectory(prefix=prefix) as folder:
        home = pathlib.Path(folder)
        env = dict(os.environ)
        env.update({"HOME": str(home), "XDG_CONFIG_HOME": str(home / ".config"),
                    "XDG_DATA_HOME": str(home / ".local/share"),
                    "XDG_CACHE_HOME": str(home / ".cache")})
        env.update(extra_env or {})
        for name in (".config", ".local/share", ".cache", "Desktop"):
            (home / name).mkdir(parents=True, exist_ok=True)
        if os.geteuid() == 0:
            env["WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS"] = "1"
        yield home, env


def start(contestant: Contestant, url: str, home: pathlib.Path,
          env: dict[str, str]) -> subprocess.Popen:
    """Starts the contestant on a login page, its output dropped."""
    return subprocess.Popen(contestant.command(url, home), env={**env, **contestant.environment},
                            cwd=str(home),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def ensure_built(build: pathlib.Path) -> None:
    """Builds the launcher and the bare window in `build` when either is missing."""
    wanted = [build / "vornhal", build / "bench" / "bench_bare_webkit_window"]
    if all(path.exists() for path in wanted):
        return
    if not (build / "CMakeCache.txt").exists():
        subprocess.run(["cmake", "-S", str(SOURCE), "-B", str(build),
                        "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], check=True)
    subprocess.run(["cmake", "--build", str(build), "-j2", "--target", "vornhal",
                    "bench_bare_webkit_window"], check=True)
