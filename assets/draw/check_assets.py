#!/usr/bin/python3
"""Reads the written pictures back and checks what the windows rely on: sizes, the launcher's
opaque and transparent areas, and that no opaque launcher pixel is the pure-blue colour key; for
the pictures drawn for a desktop scale of 2 (name@2x.png) the same at twice the size.

Usage: /usr/bin/python3 assets/draw/check_assets.py [assets-folder]; exits 1 on a failure.
"""

import os
import sys

sys.dont_write_bytecode = True

import cairo
import numpy as np

import paint as p

SIZES = {
    "launcher_background.png": (1115, 691),
    "launcher_icon.png": (202, 46),
    "title_background.png": (400, 30),
    "title_logo.png": (146, 30),
    "tray_icon.png": (16, 16),
    "program_icon.png": (64, 64),
    "program_icon_48.png": (48, 48),
    "program_icon_128.png": (128, 128),
    "program_icon_256.png": (256, 256),
}
for _state in ("normal", "over", "down"):
    SIZES[f"close_{_state}.png"] = (36, 36)
    for _link in ("site", "topup", "service", "forum"):
        SIZES[f"link_{_link}_{_state}.png"] = (130, 60)
    for _glyph in ("menu", "min", "max", "restore", "close"):
        SIZES[f"btn_{_glyph}_{_state}.png"] = (30, 30)

# Pictures drawn onto the colour-keyed launcher window.
LAUNCHER = ["launcher_background.png"] + [
    n for n in SIZES if n.startswith("close_") or n.startswith("link_")]
# Icons come in the sizes of their own names; every other picture also at scale 2.
ICONS = {"program_icon.png", "program_icon_48.png", "program_icon_128.png",
         "program_icon_256.png"}


def load(folder, name):
    surface = cairo.ImageSurface.create_from_png(os.path.join(folder, name))
    px = p.pixel_view(surface)
    rgba = np.stack([px[:, :, 2], px[:, :, 1], px[:, :, 0], px[:, :, 3]], axis=2).astype(int)
    if surface.get_format() == cairo.FORMAT_RGB24:
        rgba[:, :, 3] = 255
    return surface, rgba


def twin(name, scale):
    return name if scale == 1 else name.replace(".png", f"@{scale}x.png")


def check(folder):
    failures = []

    def expect(condition, text):
        if not condition:
            failures.append(text)

    for base, size in SIZES.items():
        for scale in (1,) if base in ICONS else (1, 2):
            name = twin(base, scale)
            path = os.path.join(folder, name)
            if not os.path.exists(path):
                failures.append(f"{name}: missing")
                continue
            surface, rgba = load(folder, name)
            expected = (size[0] * scale, size[1] * scale)
            expect((surface.get_width(), surface.get_height()) == expected,
                   f"{name}: size {surface.get_width()}x{surface.get_height()}, "
                   f"expected {expected}")
            if base in LAUNCHER:
                opaque = rgba[:, :, 3] == 255
                key = (rgba[:, :, 0] == 0) & (rgba[:, :, 1] == 0) & (rgba[:, :, 2] == 255)
                expect(not (opaque & key).any(), f"{name}: opaque pure-blue pixels")
            if base.startswith("link_") or base.startswith("close_") or \
                    base.startswith("btn_") or base.startswith("title_"):
                expect((rgba[:, :, 3] == 255).all(), f"{name}: not opaque everywhere")

    for scale in (1, 2):
        failures += check_background(folder, scale)
    return failures


def check_background(folder, scale):
    """The launcher background's areas, given in the window's pixels, at one scale."""
    failures = []
    name = twin("launcher_background.png", scale)

    def expect(condition, text):
        if not condition:
            failures.append(f"{name}: {text}")

    if not os.path.exists(os.path.join(folder, name)):
        return failures
    _, bg = load(folder, name)
    s = scale
    alpha = bg[:, :, 3]
    expect(np.isin(alpha, (0, 255)).all(), "alpha other than 0 and 255")
    expect((alpha[-3 * s:, :] == 0).all(), "last three rows not transparent")
    login = bg[195 * s:556 * s, 370 * s:1046 * s]
    expect((login[:, :, :3] == 0).all() and (login[:, :, 3] == 255).all(),
           "login area x 370..1045, y 195..555 not opaque black")
    expect(not (bg[195 * s - 1, 370 * s:1046 * s, :3] == 0).all(),
           "black spills above the login area")
    expect(not (bg[195 * s:556 * s, 370 * s - 1, :3] == 0).all(),
           "black spills left of the login area")
    opaque_boxes = {
        "link site": (448, 119, 130, 60), "link top-up": (594, 119, 130, 60),
        "link service": (741, 119, 130, 60), "link forum": (888, 120, 130, 60),
        "close": (1050, 60, 36, 36), "version label": (971, 582, 65, 14),
    }
    for label, (x, y, w, h) in opaque_boxes.items():
        expect((alpha[y * s:(y + h) * s, x * s:(x + w) * s] == 255).all(),
               f"not opaque under {label}")
    # corners of the picture are holes: the outline is not a rectangle
    for x, y in ((0, 0), (1114, 0), (0, 687), (1114, 687), (200, 0), (900, 5)):
        expect((alpha[y * s:(y + 1) * s, x * s:(x + 1) * s] == 0).all(),
               f"({x}, {y}) should be transparent")
    return failures


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(here)
    failures = check(folder)
    for text in failures:
        print("FAIL", text)
    if failures:
        sys.exit(1)
    count = sum(1 if name in ICONS else 2 for name in SIZES)
    print(f"all {count} pictures pass")


if __name__ == "__main__":
    main()
