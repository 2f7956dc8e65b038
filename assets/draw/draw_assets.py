#!/usr/bin/python3
"""Draws every picture of the launcher and the game window into the assets folder.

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


def save(surface, folder, name, size):
    if (surface.get_width(), surface.get_height()) != size:
        raise SystemExit(f"{name}: drawn {surface.get_width()}x{surface.get_height()}, "
                         f"expected {size[0]}x{size[1]}")
    surface.write_to_png(os.path.join(folder, name))
    print(f"wrote {name} {size[0]}x{size[1]}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(here)
    rng = np.random.default_rng(SEED)

    save(launcher_background.draw(rng), folder, "launcher_background.png", (1115, 691))
    save(icons.launcher_banner(), folder, "launcher_icon.png", (202, 46))

    for state in launcher_buttons.STATES:
        surface = launcher_buttons.close_button(state)
        p.avoid_key_colour(surface)
        save(surface, folder, f"close_{state}.png", (36, 36))
        for key, label in launcher_buttons.LINKS:
            surface = launcher_buttons.link_button(label, state)
            p.avoid_key_colour(surface)
            save(surface, folder, f"link_{key}_{state}.png", (130, 60))

    save(titlebar.background(rng), folder, "title_background.png", (400, 30))
    save(titlebar.logo(rng), folder, "title_logo.png", (146, 30))
    for name in titlebar.GLYPHS:
        for state in titlebar.STATES:
            save(titlebar.button(name, state, rng), folder, f"btn_{name}_{state}.png", (30, 30))

    save(icons.tray_icon(), folder, "tray_icon.png", (16, 16))
    save(icons.program_icon(64), folder, "program_icon.png", (64, 64))
    save(icons.program_icon(48), folder, "program_icon_48.png", (48, 48))
    save(icons.program_icon(128), folder, "program_icon_128.png", (128, 128))
    save(icons.program_icon(256), folder, "program_icon_256.png", (256, 256))


if __name__ == "__main__":
    main()
