#!/usr/bin/python3
"""Draws every picture of the launcher and the game window into the assets folder: each window
picture twice, name.png for a desktop scale of 1 and name@2x.png for a scale of 2 (twice the
pixels each way, drawn anew at that resolution), and the program and tray icons at their sizes.

Usage: /usr/bin/python3 assets/draw/draw_assets.py [output-folder]
Needs python3-gi-cairo, gir1.2-pango-1.0, python3-numpy and fonts-noto-cjk.
"""

import os
import sys

sys.dont_write_bytecode = True

import numpy as np

import icons
import launcher_background
import launcher_buttons
import paint as p
import titlebar

SEED = 20240611
SCALES = (1, 2)


def file_name(name, scale):
    return name if scale == 1 else name.replace(".png", f"@{scale}x.png")


def save(surface, folder, name, size, scale=1):
    drawn = (surface.get_width(), surface.get_height())
    expected = (size[0] * scale, size[1] * scale)
    name = file_name(name, scale)
    if drawn != expected:
        raise SystemExit(f"{name}: drawn {drawn[0]}x{drawn[1]}, "
                         f"expected {expected[0]}x{expected[1]}")
    surface.write_to_png(os.path.join(folder, name))
    print(f"wrote {name} {expected[0]}x{expected[1]}")


def window_pictures(folder, scale):
    """The pictures the windows paint, at one device scale. Each scale starts from the same
    seed, so both draw the same picture."""
    p.SCALE = scale
    rng = np.random.default_rng(SEED)

    def put(surface, name, size):
        save(surface, folder, name, size, scale)

    put(launcher_background.draw(rng), "launcher_background.png", (1115, 691))
    put(icons.launcher_banner(), "launcher_icon.png", (202, 46))

    for state in launcher_buttons.STATES:
        surface = launcher_buttons.close_button(state)
        p.avoid_key_colour(surface)
        put(surface, f"close_{state}.png", (36, 36))
        for key, label in launcher_buttons.LINKS:
            surface = launcher_buttons.link_button(label, state)
            p.avoid_key_colour(surface)
            put(surface, f"link_{key}_{state}.png", (130, 60))

    put(titlebar.background(rng), "title_background.png", (400, 30))
    put(titlebar.logo(rng), "title_logo.png", (146, 30))
    for name in titlebar.GLYPHS:
        for state in titlebar.STATES:
            put(titlebar.button(name, state, rng), f"btn_{name}_{state}.png", (30, 30))
    p.SCALE = 1


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(here)

    for scale in SCALES:
        window_pictures(folder, scale)

    # The tray icon for both scales; the other icons come in the sizes their hosts ask for.
    for scale in SCALES:
        save(icons.tray_icon(scale), folder, "tray_icon.png", (16, 16), scale)
    save(icons.program_icon(64), folder, "program_icon.png", (64, 64))
    save(icons.program_icon(48), folder, "program_icon_48.png", (48, 48))
    save(icons.program_icon(128), folder, "program_icon_128.png", (128, 128))
    save(icons.program_icon(256), folder, "program_icon_256.png", (256, 256))


if __name__ == "__main__":
    main()
