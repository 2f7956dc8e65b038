"""Shared pieces of the packaging tests: the build's facts (from ctest's environment), the
installed tree a test is given, and the command-line validators."""

from __future__ import annotations

import configparser
import os
import pathlib
import shutil
import subprocess
import tempfile
from typing import Sequence

BUILD_DIR = pathlib.Path(os.environ.get("VORNHAL_BUILD_DIR", ""))
SOURCE_DIR = pathlib.Path(os.environ.get("VORNHAL_SOURCE_DIR", ""))
VERSION = os.environ.get("VORNHAL_VERSION", "")
CHANNEL = os.environ.get("VORNHAL_CHANNEL", "")
APP_ID = os.environ.get("VORNHAL_APP_ID", "")
CMAKE = os.environ.get("VORNHAL_CMAKE", "cmake")
CPACK = os.environ.get("VORNHAL_CPACK", "cpack")
PROGRAM = "vornhal"
ICON_SIZES = (48, 64, 128, 256)


def require_environment() -> None:
    missing = [name for name, value in (("VORNHAL_BUILD_DIR", BUILD_DIR.name),
                                        ("VORNHAL_SOURCE_DIR", SOURCE_DIR.name),
                                        ("VORNHAL_VERSION", VERSION),
                                        ("VORNHAL_CHANNEL", CHANNEL),
                                        ("VORNHAL_APP_ID", APP_ID)) if not value]
    if missing:
        raise RuntimeError(f"{', '.join(missing)} not set; run the test through ctest")


def run(command: Sequence[str], **options) -> subprocess.CompletedProcess:
    """Runs a command, capturing its output as text; never raises on a failure status."""
    return subprocess.run(list(command), stdin=subprocess.DEVNULL, capture_output=True,
                          text=True, timeout=600, **options)


def expected_tree(assets: Sequence[str]) -> set[str]:
    """The files an installation holds, relative to its prefix."""
    files = {
        f"bin/{PROGRAM}",
        f"share/applications/{APP_ID}.desktop",
        f"share/metainfo/{APP_ID}.metainfo.xml",
        f"share/man/man6/{PROGRAM}.6.gz",
        f"share/doc/{PROGRAM}/copyright",
        f"share/doc/{PROGRAM}/changelog.gz",
    }
    files |= {f"share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES}
    files |= {f"share/vornhal/assets/{name}" for name in assets}
    return files


def source_pictures() -> list[str]:
    return sorted(path.name for path in (SOURCE_DIR / "assets").glob("*.png"))


def files_under(root: pathlib.Path) -> set[str]:
    return {str(path.relative_to(root)) for path in root.rglob("*")
            if path.is_file() or path.is_symlink()}


class Installation:
    """`cmake --install` of the build into a temporary DESTDIR under the given prefix."""

    def __init__(self, prefix: str):
        self.destdir = pathlib.Path(tempfile.mkdtemp(prefix="vornhal-install-"))
        self.prefix_path = prefix
        self.root = self.destdir / prefix.lstrip("/")
        self.result = run([CMAKE, "--install", str(BUILD_DIR), "--prefix", prefix],
                          env={**os.environ, "DESTDIR": str(self.destdir)})

    def path(self, relative: str) -> pathlib.Path:
        return self.root / relative

    def remove(self) -> None:
        shutil.rmtree(self.destdir, ignore_errors=True)


def read_desktop_entry(path: pathlib.Path) -> dict[str, str]:
    """The [Desktop Entry] group's keys, translations included ("Name[zh_CN]")."""
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str  # keys are case-sensitive
    parser.read(path, encoding="utf-8")
    return dict(parser["Desktop Entry"])


def validate_desktop_entry(path: pathlib.Path) -> subprocess.CompletedProcess:
    return run(["desktop-file-validate", str(path)])
