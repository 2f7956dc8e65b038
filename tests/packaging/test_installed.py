"""The launcher installed by `cmake --install` into a DESTDIR: the tree, the menu entry and
metainfo checked by their validators, the icons' sizes, the manual page, one version
everywhere, and the installed program run from a relocated prefix under Xvfb, showing its
installed pictures and writing a valid desktop link."""

from __future__ import annotations

import gzip
import os
import pathlib
import shutil
import stat
import unittest
import xml.etree.ElementTree as ElementTree

from PIL import Image, ImageDraw

import packaging_kit as pk
import vornhal_testkit as kit

START_TIMEOUT = 60
# A block of the launcher's background that is opaque and that no control covers; the
# relocated installation's copy of the picture is painted there in MARKER.
MARKER_BOX = (200, 300, 240, 340)
MARKER = (0x17, 0xE8, 0x3A)
# Another such block, left as it is: the screen shows the picture's own colour there.
PLAIN_POINT = (80, 320)


class InstalledTree(unittest.TestCase):
    """One installation under /usr, checked file by file."""

    @classmethod
    def setUpClass(cls) -> None:
        pk.require_environment()
        cls.install = pk.Installation("/usr")
        if cls.install.result.returncode != 0:
            raise AssertionError(f"cmake --install failed:\n{cls.install.result.stdout}"
                                 f"{cls.install.result.stderr}")

    @classmethod
    def tearDownClass(cls) -> None:
        cls.install.remove()

    def test_tree_holds_exactly_the_installed_files(self) -> None:
        self.assertEqual(pk.files_under(self.install.destdir / "usr"),
                         pk.expected_tree(pk.source_pictures()))
        for path in self.install.destdir.rglob("*"):
            mode = stat.S_IMODE(path.stat().st_mode)
            wanted = 0o755 if path.is_dir() or path.name == pk.PROGRAM else 0o644
            self.assertEqual(oct(mode), oct(wanted), path)
        for name in pk.source_pictures():
            self.assertEqual(self.install.path(f"share/vornhal/assets/{name}").read_bytes(),
                             (pk.SOURCE_DIR / "assets" / name).read_bytes(), name)

    def test_menu_entry_is_valid_and_names_the_program(self) -> None:
        path = self.install.path(f"share/applications/{pk.APP_ID}.desktop")
        result = pk.validate_desktop_entry(path)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout + result.stderr, "")
        entry = pk.read_desktop_entry(path)
        self.assertEqual(entry["Type"], "Application")
        self.assertEqual(entry["Exec"], pk.PROGRAM)
        self.assertEqual(entry["Icon"], pk.APP_ID)
        self.assertEqual(entry["StartupWMClass"], pk.APP_ID)
        self.assertEqual(entry["Categories"], "Game;")
        self.assertEqual(entry["X-Vornhal-Version"], pk.VERSION)
        for key in ("Name", "Comment"):
            self.assertTrue(entry[key])
            self.assertTrue(entry[f"{key}[zh_CN]"])
            self.assertNotEqual(entry[key], entry[f"{key}[zh_CN]"])
        # Exec and Icon resolve in the installed tree: the program on the PATH of the prefix,
        # the icon in the theme at every size.
        self.assertTrue(os.access(self.install.path(f"bin/{entry['Exec']}"), os.X_OK))
        for size in pk.ICON_SIZES:
            self.assertTrue(self.install.path(
                f"share/icons/hicolor/{size}x{size}/apps/{entry['Icon']}.png").is_file())

    def test_metainfo_is_valid_and_carries_the_version(self) -> None:
        path = self.install.path(f"share/metainfo/{pk.APP_ID}.metainfo.xml")
        result = pk.run(["appstreamcli", "validate", "--no-net", "--pedantic", str(path)])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        component = ElementTree.parse(path).getroot()
        self.assertEqual(component.get("type"), "desktop-application")
        self.assertEqual(component.findtext("id"), pk.APP_ID)
        launchable = component.find("launchable")
        self.assertEqual((launchable.get("type"), launchable.text),
                         ("desktop-id", f"{pk.APP_ID}.desktop"))
        self.assertEqual(component.findtext("provides/binary"), pk.PROGRAM)
        self.assertEqual(component.find("content_rating").get("type"), "oars-1.1")
        releases = component.findall("releases/release")
        self.assertEqual(releases[0].get("version"), pk.VERSION)
        self.assertRegex(releases[0].get("date"), r"^\d{4}-\d\d-\d\d$")
        self.assertIn(f"channel {pk.CHANNEL}", "".join(component.find("description").itertext()))
        # The screenshot is the one scripts/run takes, kept in packaging/screenshots/ for
        # publishing under the address the metainfo gives, at the size it states.
        image = component.find("screenshots/screenshot/image")
        self.assertRegex(image.text, r"^https://.+/screenshots/launcher\.png$")
        with Image.open(pk.SOURCE_DIR / "packaging/screenshots/launcher.png") as shot:
            self.assertEqual(shot.size, (int(image.get("width")), int(image.get("height"))))

    def test_icons_have_the_size_of_their_folder(self) -> None:
        for size in pk.ICON_SIZES:
            with self.subTest(size=size):
                with Image.open(self.install.path(
                        f"share/icons/hicolor/{size}x{size}/apps/{pk.APP_ID}.png")) as icon:
                    self.assertEqual(icon.format, "PNG")
                    self.assertEqual(icon.size, (size, size))
                    self.assertEqual(icon.mode, "RGBA")
                    # The emblem on a transparent ground: corners clear, centre painted.
                    self.assertEqual(icon.getpixel((0, 0))[3], 0)
                    self.assertEqual(icon.getpixel((size // 2, size // 2))[3], 255)

    def test_manual_page_lists_every_option_and_renders_cleanly(self) -> None:
        page_path = self.install.path(f"share/man/man6/{pk.PROGRAM}.6.gz")
        page = gzip.decompress(page_path.read_bytes()).decode("utf-8")
        self.assertIn(f'"{pk.PROGRAM} {pk.VERSION}"', page.splitlines()[0])
        usage = pk.run([str(self.install.path(f"bin/{pk.PROGRAM}")), "--help"])
        self.assertEqual(usage.returncode, 0, usage.stderr)
        options = {word for line in usage.stdout.splitlines() for word in line.split()
                   if word.startswith("--")}
        self.assertGreaterEqual(options, {"--demo", "--login-page", "--channel", "--version",
                                          "--help"})
        for option in options:
            self.assertIn(option.replace("-", r"\-"), page, option)
        for written in ("$XDG_DESKTOP_DIR", "$XDG_DATA_HOME/vornhal", "$XDG_CACHE_HOME/vornhal"):
            self.assertIn(written, page)
        if shutil.which("man"):
            rendered = pk.run(["man", "--warnings", "-l", str(page_path)],
                              env={**os.environ, "MANWIDTH": "80", "MAN_KEEP_FORMATTING": ""})
            self.assertEqual(rendered.returncode, 0, rendered.stderr)
            self.assertEqual(rendered.stderr, "")
            self.assertIn("--login-page", rendered.stdout)

    def test_installed_program_prints_the_one_version(self) -> None:
        result = pk.run([str(self.install.path(f"bin/{pk.PROGRAM}")), "--version"],
                        env={k: v for k, v in os.environ.items() if k != "DISPLAY"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, f"vornhal {pk.VERSION} (channel {pk.CHANNEL})\n")


class RelocatedProgram(kit.LauncherTestCase):
    """The installation moved to another prefix: the program finds the pictures beside it."""

    def setUp(self) -> None:
        super().setUp()
        pk.require_environment()
        install = pk.Installation("/opt/vornhal-test")
        self.addCleanup(install.remove)
        self.assertEqual(install.result.returncode, 0, install.result.stderr)
        # Moved after installing: nothing may point at the prefix it was installed for.
        self.prefix = self.workdir / "moved" / "prefix"
        self.prefix.parent.mkdir()
        shutil.move(str(install.root), str(self.prefix))
        self.program = self.prefix / "bin" / pk.PROGRAM

    def test_relocated_program_shows_its_installed_pictures_and_writes_a_valid_link(self) -> None:
        background = self.prefix / "share/vornhal/assets/launcher_background.png"
        with Image.open(background) as picture:
            picture = picture.convert("RGBA")
        plain = picture.getpixel(PLAIN_POINT)[:3]
        self.assertEqual(picture.crop(MARKER_BOX).getchannel("A").getextrema(), (255, 255))
        ImageDraw.Draw(picture).rectangle(
            (MARKER_BOX[0], MARKER_BOX[1], MARKER_BOX[2] - 1, MARKER_BOX[3] - 1),
            fill=MARKER + (255,))
        picture.save(background)

        site = self.start_partner_site({"/login": kit.page("<html><body>login</body></html>")})
        desktop = pathlib.Path(os.environ["HOME"]) / "Desktop"
        link = desktop / f"{pk.PROGRAM}.desktop"
        if link.exists():
            link.unlink()
        launcher = self.launch("--login-page", site.url("/login"), binary=str(self.program),
                               env={"VORNHAL_ASSETS_DIR": None})
        window = self.find_window("Vornhal", launcher=launcher, timeout=START_TIMEOUT)
        box = window.geometry()
        marker = kit.Rect(box.x + MARKER_BOX[0] + 4, box.y + MARKER_BOX[1] + 4,
                          MARKER_BOX[2] - MARKER_BOX[0] - 8, MARKER_BOX[3] - MARKER_BOX[1] - 8)

        def pictures_shown() -> bool:
            shot = self.screenshot("installed")
            return (shot.count(marker, MARKER, tolerance=8) == marker.width * marker.height
                    and kit.colour_distance(shot.pixel(box.x + PLAIN_POINT[0],
                                                       box.y + PLAIN_POINT[1]), plain) <= 8)

        kit.wait_until(pictures_shown, START_TIMEOUT, interval=0.5,
                       message="the installed pictures to show in the launcher window")

        kit.wait_until(link.exists, 30, message="the desktop link to be written")
        result = pk.validate_desktop_entry(link)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        entry = pk.read_desktop_entry(link)
        self.assertIn(str(self.program), entry["Exec"])
        self.assertEqual(entry["Icon"],
                         str(self.prefix / "share/vornhal/assets/program_icon.png"))
        # The link and the installed menu entry group the windows under one class.
        self.assertEqual(entry["StartupWMClass"], pk.APP_ID)
        self.assertIsNone(launcher.poll(), launcher.output())


if __name__ == "__main__":
    unittest.main()
