"""The Debian package CPack makes of the build: its name, control fields (dependencies from
dpkg-shlibdeps, the channel in the description), its contents, a stripped program that still
runs, and lintian without errors or warnings."""

from __future__ import annotations

import os
import pathlib
import re
import shutil
import tempfile
import unittest

import packaging_kit as pk


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls) -> None:
        pk.require_environment()
        cls.workdir = pathlib.Path(tempfile.mkdtemp(prefix="vornhal-deb-"))
        result = pk.run([pk.CPACK, "--config", str(pk.BUILD_DIR / "CPackConfig.cmake"),
                         "-G", "DEB", "-B", str(cls.workdir)], cwd=pk.BUILD_DIR)
        if result.returncode != 0:
            raise AssertionError(f"cpack failed:\n{result.stdout}{result.stderr}")
        arch = pk.run(["dpkg", "--print-architecture"]).stdout.strip()
        cls.package = cls.workdir / f"{pk.PROGRAM}_{pk.VERSION}_{arch}.deb"
        cls.arch = arch

    @classmethod
    def tearDownClass(cls) -> None:
        shutil.rmtree(cls.workdir, ignore_errors=True)

    def field(self, name: str) -> str:
        result = pk.run(["dpkg-deb", "--field", str(self.package), name])
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.rstrip("\n")

    def test_file_name_and_control_fields(self) -> None:
        self.assertTrue(self.package.is_file(),
                        f"no {self.package.name} in {sorted(os.listdir(self.workdir))}")
        self.assertEqual(self.field("Package"), pk.PROGRAM)
        self.assertEqual(self.field("Version"), pk.VERSION)
        self.assertEqual(self.field("Architecture"), self.arch)
        self.assertEqual(self.field("Section"), "web")
        depends = {re.sub(r"\s*\(.*\)", "", part.strip())
                   for part in self.field("Depends").split(",")}
        # dpkg-shlibdeps names the libraries' packages, versioned; the engine's web-process
        # sandbox needs its two programs.
        self.assertGreaterEqual(depends, {"libc6", "libgtk-3-0", "libwebkit2gtk-4.1-0",
                                          "libsoup-3.0-0", "libglib2.0-0", "bubblewrap",
                                          "xdg-dbus-proxy"})
        self.assertRegex(self.field("Depends"), r"libc6 \(>= [0-9.]+\)")
        description = self.field("Description")
        self.assertIn(f"channel {pk.CHANNEL}", description)

    def test_contents_are_the_installed_tree_owned_by_root(self) -> None:
        result = pk.run(["dpkg-deb", "--contents", str(self.package)])
        self.assertEqual(result.returncode, 0, result.stderr)
        files = set()
        for line in result.stdout.splitlines():
            mode, owner, _size, _date, _time, name = line.split(None, 5)
            self.assertEqual(owner, "root/root", line)
            if not mode.startswith("d"):
                self.assertTrue(name.startswith("./usr/"), line)
                files.add(name[len("./usr/"):])
        self.assertEqual(files, pk.expected_tree(pk.source_pictures()))

    def test_packed_program_is_stripped_and_runs(self) -> None:
        unpacked = self.workdir / "unpacked"
        result = pk.run(["dpkg-deb", "--extract", str(self.package), str(unpacked)])
        self.assertEqual(result.returncode, 0, result.stderr)
        program = unpacked / "usr/bin" / pk.PROGRAM
        sections = pk.run(["readelf", "--section-headers", str(program)])
        self.assertEqual(sections.returncode, 0, sections.stderr)
        self.assertNotIn(".debug_info", sections.stdout)
        self.assertNotIn(".symtab", sections.stdout)
        version = pk.run([str(program), "--version"])
        self.assertEqual(version.stdout, f"vornhal {pk.VERSION} (channel {pk.CHANNEL})\n",
                         version.stderr)

    def test_lintian_reports_no_error_or_warning(self) -> None:
        result = pk.run(["lintian", "--fail-on", "error,warning", "--tag-display-limit", "0",
                         str(self.package)])
        complaints = [line for line in result.stdout.splitlines()
                      if line.startswith(("E:", "W:"))]
        self.assertEqual(complaints, [], result.stdout)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
