"""The launcher starts against the built-in demo partner and shows its window."""

import unittest

import vornhal_testkit as kit

# Starting WebKit's helpers and the demo site takes a few seconds on a loaded machine.
START_TIMEOUT = 60


class SmokeTest(kit.LauncherTestCase):
    def test_demo_shows_the_launcher_window(self):
        launcher = self.launch("--demo")
        window = self.find_window("Vornhal", launcher=launcher, timeout=START_TIMEOUT)

        box = window.geometry()
        self.assertGreater(box.width, 0)
        self.assertGreater(box.height, 0)
        screen = kit.Rect(0, 0, 1920, 1080)
        self.assertTrue(screen.contains(*box.centre), f"window centre off screen: {box}")

        # The window really paints something: its area is not just the white root that
        # an unpainted or fully transparent window would leave.
        def painted():
            shot = self.screenshot("launcher")
            return len(shot.colours(box)) > 1 or shot.pixel(*box.centre) != kit.ROOT_COLOUR

        kit.wait_until(painted, START_TIMEOUT, interval=0.5,
                       message="the launcher window to paint")
        self.assertIsNone(launcher.poll(), f"launcher died\n{launcher.output()}")

        # Killing the launcher takes its whole process group, WebKit helpers included.
        launcher.kill()
        window.wait_gone(10)
        launcher.close()


if __name__ == "__main__":
    unittest.main()
