"""The game window's title bar: its stretched background, the small logo and the five 30 x 30
buttons in three states. All share one vertical maroon profile centred on the bar's own colour
(128, 0, 0), so the logo and buttons sit seamlessly on the bar and the one-pixel gaps between the
buttons read as thin separators."""

import cairo
import numpy as np

import emblem
import paint as p

HEIGHT = 30
NORMAL, OVER, DOWN = "normal", "over", "down"
STATES = (NORMAL, OVER, DOWN)
GLYPHS = ("menu", "min", "max", "restore", "close")


def _profile(y):
    """The bar's colour at row y (0..29): lit at the top, maroon in the middle, darker below, with
    a bright line on top and a gold seam along the bottom."""
    if y == 0:
        return (176, 58, 44)
    if y == HEIGHT - 2:
        return (58, 0, 0)
    if y == HEIGHT - 1:
        return (150, 104, 44)
    t = (y - 1) / (HEIGHT - 4)
    top, mid, bottom = (150, 22, 16), p.MAROON, (92, 0, 2)
    return p.mix(top, mid, t * 2) if t < 0.5 else p.mix(mid, bottom, (t - 0.5) * 2)


def _bar_pixels(width, rng, grain=3.0):
    """The bar's pixels at the device resolution: each row of the profile covers p.SCALE rows."""
    rows = np.array([_profile(y) for y in range(HEIGHT)], dtype=np.float64)
    rows = np.repeat(rows, p.SCALE, axis=0)
    rgb = np.repeat(rows[:, None, :], width * p.SCALE, axis=1)
    # brushed-metal streaks: a faint per-row wobble along x, never on the edge lines
    streak = p.fine_grain(rng, HEIGHT, width, lambda g, shape: g.normal(0.0, grain, shape))
    streak[:p.SCALE, :] = 0
    streak[(HEIGHT - 2) * p.SCALE:, :] = 0
    return rgb + streak[:, :, None]


def background(rng):
    w = 400
    surface = p.surface_from_rgb(_bar_pixels(w, rng))
    cr = cairo.Context(surface)
    # a faint embossed chain of diamonds along the face of the bar, each with a gold dot
    for x in range(12, w + 24, 24):
        p.diamond(cr, x + 0.5, 15.5, 7, 9)
    p.source(cr, (255, 170, 140), 0.06)
    cr.set_line_width(1)
    cr.stroke()
    for x in range(12, w + 24, 24):
        p.diamond(cr, x, 14.5, 7, 9)
    p.source(cr, p.BLACK, 0.16)
    cr.stroke()
    for x in range(12, w + 24, 24):
        cr.arc(x, 14.5, 1.1, 0, 6.2832)
    p.source(cr, p.GOLD, 0.3)
    cr.fill()
    return _to_rgb(surface)


def _to_rgb(surface):
    out = cairo.ImageSurface(cairo.FORMAT_RGB24, surface.get_width(), surface.get_height())
    out.set_device_scale(*surface.get_device_scale())
    cr = cairo.Context(out)
    cr.set_source_surface(surface, 0, 0)
    cr.paint()
    p.avoid_key_colour(out)
    return out


def logo(rng):
    w = 146
    surface = p.surface_from_rgb(_bar_pixels(w, rng, grain=2.0))
    cr = cairo.Context(surface)
    emblem.emblem(cr, 14, 14.5, 23)
    p.engraved_text(cr, "VORNHAL", 84, 14.5, 17, p.linear(0, 7, 0, 22, [
        (0, p.GOLD_PALE), (0.5, p.GOLD_LIGHT), (0.75, p.GOLD), (1, p.GOLD_DARK)]),
        spacing=1.8, outline=(50, 0, 0), outline_width=2.0, shadow=(0.7, 1.0))
    return _to_rgb(surface)


def _glyph(cr, name, ox, oy):
    """Appends the glyph's outline path: lines of 2 px on whole pixels for crisp edges."""
    def box(x, y, w, h):
        cr.rectangle(ox + x, oy + y, w, h)

    if name == "menu":
        for y in (9, 14, 19):
            box(9, y, 12, 2)
    elif name == "min":
        box(9, 19, 12, 2)
    elif name == "max":
        box(9, 9, 12, 2)
        box(9, 19, 12, 2)
        box(9, 11, 2, 8)
        box(19, 11, 2, 8)
    elif name == "restore":
        # back window, only its visible top and right edges
        box(12, 7, 10, 2)
        box(20, 9, 2, 8)
        box(18, 15, 2, 2)
        box(12, 9, 2, 2)
        # front window
        box(8, 11, 10, 2)
        box(8, 19, 10, 2)
        box(8, 13, 2, 6)
        box(16, 13, 2, 6)
    elif name == "close":
        cr.move_to(ox + 9.5, oy + 9.5)
        cr.line_to(ox + 20.5, oy + 20.5)
        cr.move_to(ox + 20.5, oy + 9.5)
        cr.line_to(ox + 9.5, oy + 20.5)
    else:
        raise ValueError(name)


def _draw_glyph(cr, name, ox, oy):
    cr.new_path()
    _glyph(cr, name, ox, oy)
    if name == "close":
        cr.set_line_width(2.4)
        cr.set_line_cap(cairo.LINE_CAP_SQUARE)
        cr.stroke()
    else:
        cr.fill()


def button(name, state, rng):
    surface = p.surface_from_rgb(_bar_pixels(30, rng, grain=2.0))
    cr = cairo.Context(surface)
    danger = name == "close"
    if state == OVER:
        # a lit, rounded face behind the glyph
        p.rounded_rect(cr, 2, 2, 26, 25, 4)
        lit = [(0, (230, 80, 60)), (1, (170, 28, 24))] if danger else \
              [(0, (196, 60, 44)), (1, (140, 20, 16))]
        cr.set_source(p.linear(0, 2, 0, 27, lit))
        cr.fill_preserve()
        p.source(cr, p.GOLD_LIGHT, 0.75)
        cr.set_line_width(1)
        cr.stroke()
    elif state == DOWN:
        p.rounded_rect(cr, 2, 2, 26, 25, 4)
        cr.set_source(p.linear(0, 2, 0, 27, [(0, (40, 0, 0)), (1, (86, 6, 6))]))
        cr.fill_preserve()
        p.source(cr, p.GOLD_DARK, 0.9)
        cr.set_line_width(1)
        cr.stroke()
    shift = 1 if state == DOWN else 0
    # shadow, then the glyph itself
    p.source(cr, (30, 0, 0), 0.85)
    _draw_glyph(cr, name, 1 + shift, 1 + shift)
    colour = {NORMAL: (244, 214, 150), OVER: (255, 250, 228), DOWN: (214, 170, 96)}[state]
    p.source(cr, colour)
    _draw_glyph(cr, name, shift, shift)
    return _to_rgb(surface)

