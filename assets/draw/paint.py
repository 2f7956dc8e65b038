"""Drawing helpers shared by the picture scripts: palette, gradients, text, noise and pixel fixes.

Every picture is drawn with cairo; text goes through Pango with the Noto CJK fonts so that the
Latin logo and the Chinese labels come from one font family. Random textures use a fixed seed so
that a regeneration gives the same pixels on the same library versions.

Pictures are drawn in their own pixels at a device scale (SCALE): 1 for name.png, 2 for its twin
name@2x.png, which a window on a screen at a desktop scale of 2 paints one device pixel per pixel.
A surface made by new_surface has SCALE times the pixels in each direction and the device scale
that maps the drawing onto them, so every shape, line and text is drawn anew at the finer
resolution rather than enlarged; per-pixel textures are made at the device resolution.
"""

import math

import cairo
import gi
import numpy as np

gi.require_version("Pango", "1.0")
gi.require_version("PangoCairo", "1.0")
from gi.repository import Pango, PangoCairo  # noqa: E402

SERIF = "Noto Serif CJK SC"
SANS = "Noto Sans CJK SC"

# The device scale pictures are drawn at (set by draw_assets.py).
SCALE = 1


def new_surface(fmt, width, height):
    """A surface for a picture of width x height pixels at the device scale."""
    surface = cairo.ImageSurface(fmt, width * SCALE, height * SCALE)
    surface.set_device_scale(SCALE, SCALE)
    return surface


# Palette: dark stone, antique gold and crimson.
BLACK = (0, 0, 0)
STONE_DEEP = (14, 10, 10)
STONE = (34, 27, 25)
STONE_LIGHT = (58, 47, 42)
GOLD_PALE = (255, 236, 170)
GOLD_LIGHT = (246, 208, 118)
GOLD = (206, 152, 58)
GOLD_DARK = (122, 78, 24)
GOLD_DEEP = (64, 38, 10)
CRIMSON_BRIGHT = (214, 44, 40)
CRIMSON = (150, 18, 24)
CRIMSON_DARK = (78, 6, 12)
CRIMSON_DEEP = (40, 3, 6)
CREAM = (255, 244, 214)
MAROON = (128, 0, 0)

# Flat colour behind the launcher's skinned buttons: the button pictures paint their unused
# corners with it and the background picture fills the strip and socket under them with it, so
# the opaque button rectangles blend in.
BUTTON_BED = (20, 13, 11)


def rgba(colour, alpha=1.0):
    return (colour[0] / 255.0, colour[1] / 255.0, colour[2] / 255.0, alpha)


def source(cr, colour, alpha=1.0):
    cr.set_source_rgba(*rgba(colour, alpha))


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def linear(x0, y0, x1, y1, stops):
    """A linear gradient; stops are (offset, colour) or (offset, colour, alpha)."""
    pattern = cairo.LinearGradient(x0, y0, x1, y1)
    for stop in stops:
        alpha = stop[2] if len(stop) > 2 else 1.0
        pattern.add_color_stop_rgba(stop[0], *rgba(stop[1], alpha))
    return pattern


def radial(cx, cy, r0, r1, stops, fx=None, fy=None):
    pattern = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy,
                                   r1)
    for stop in stops:
        alpha = stop[2] if len(stop) > 2 else 1.0
        pattern.add_color_stop_rgba(stop[0], *rgba(stop[1], alpha))
    return pattern


def metal(x0, y0, x1, y1, bright=1.0):
    """Polished gold: light and dark bands along the gradient axis, as on a curved metal rim."""
    def lift(c):
        return tuple(min(255, round(v * bright)) for v in c)
    return linear(x0, y0, x1, y1, [
        (0.0, lift(GOLD_PALE)),
        (0.22, lift(GOLD)),
        (0.45, lift(GOLD_DARK)),
        (0.62, lift(GOLD_LIGHT)),
        (0.85, lift(GOLD)),
        (1.0, lift(GOLD_DEEP)),
    ])


def polygon(cr, points):
    cr.move_to(*points[0])
    for p in points[1:]:
        cr.line_to(*p)
    cr.close_path()


def rounded_rect(cr, x, y, w, h, r):
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def chamfered_rect(cr, x, y, w, h, c):
    polygon(cr, [(x + c, y), (x + w - c, y), (x + w, y + c), (x + w, y + h - c),
                 (x + w - c, y + h), (x + c, y + h), (x, y + h - c), (x, y + c)])


def diamond(cr, cx, cy, rx, ry):
    polygon(cr, [(cx, cy - ry), (cx + rx, cy), (cx, cy + ry), (cx - rx, cy)])


# ---------------------------------------------------------------------------------------------
# Text


def layout(cr, text, font=SERIF, px=16, bold=True, spacing=0.0):
    lay = PangoCairo.create_layout(cr)
    options = cairo.FontOptions()
    options.set_antialias(cairo.ANTIALIAS_GRAY)
    options.set_hint_style(cairo.HINT_STYLE_NONE)
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    PangoCairo.context_set_font_options(lay.get_context(), options)
    desc = Pango.FontDescription.from_string(font)
    desc.set_weight(Pango.Weight.BOLD if bold else Pango.Weight.NORMAL)
    desc.set_absolute_size(px * Pango.SCALE)
    lay.set_font_description(desc)
    if spacing:
        attrs = Pango.AttrList()
        attrs.insert(Pango.attr_letter_spacing_new(int(spacing * Pango.SCALE)))
        lay.set_attributes(attrs)
    lay.set_text(text, -1)
    return lay


def ink_box(lay):
    ink, _ = lay.get_pixel_extents()
    return ink.x, ink.y, ink.width, ink.height


def text_path(cr, text, cx, cy, font=SERIF, px=16, bold=True, spacing=0.0):
    """Appends the outline of text whose inked box is centred on (cx, cy); returns that box."""
    lay = layout(cr, text, font, px, bold, spacing)
    ix, iy, iw, ih = ink_box(lay)
    ox = cx - iw / 2.0 - ix
    oy = cy - ih / 2.0 - iy
    cr.move_to(ox, oy)
    PangoCairo.layout_path(cr, lay)
    return (ox + ix, oy + iy, iw, ih)


def engraved_text(cr, text, cx, cy, px, fill, font=SERIF, spacing=0.0, outline=CRIMSON_DEEP,
                  outline_width=2.0, shadow=(1.0, 1.5), glow=None):
    """Text with a dark outline, drop shadow, optional coloured glow and a pattern fill."""
    if glow is not None:
        colour, radius, alpha = glow
        for step in range(radius, 0, -1):
            cr.new_path()
            text_path(cr, text, cx, cy, font, px, True, spacing)
            source(cr, colour, alpha / radius)
            cr.set_line_width(step * 2.0)
            cr.set_line_join(cairo.LINE_JOIN_ROUND)
            cr.stroke()
    if shadow is not None:
        cr.new_path()
        text_path(cr, text, cx + shadow[0], cy + shadow[1], font, px, True, spacing)
        source(cr, BLACK, 0.8)
        cr.set_line_width(outline_width)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke_preserve()
        cr.fill()
    cr.new_path()
    box = text_path(cr, text, cx, cy, font, px, True, spacing)
    if outline is not None and outline_width > 0:
        source(cr, outline)
        cr.set_line_width(outline_width)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke_preserve()
    cr.set_source(fill)
    cr.fill()
    return box


# ---------------------------------------------------------------------------------------------
# Textures


def value_noise(width, height, cell, rng, octaves=3):
    """Smooth noise in [0, 1]: random grids interpolated bilinearly, several scales summed."""
    total = np.zeros((height, width), dtype=np.float64)
    weight = 0.0
    amplitude = 1.0
    for _ in range(octaves):
        gh = height // cell + 2
        gw = width // cell + 2
        grid = rng.random((gh, gw))
        ys = np.arange(height) / cell
        xs = np.arange(width) / cell
        y0 = np.floor(ys).astype(int)
        x0 = np.floor(xs).astype(int)
        ty = (ys - y0)[:, None]
        tx = (xs - x0)[None, :]
        ty = ty * ty * (3 - 2 * ty)
        tx = tx * tx * (3 - 2 * tx)
        a = grid[y0][:, x0]
        b = grid[y0][:, x0 + 1]
        c = grid[y0 + 1][:, x0]
        d = grid[y0 + 1][:, x0 + 1]
        total += amplitude * ((a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty)
        weight += amplitude
        amplitude *= 0.5
        cell = max(1, cell // 2)
    return total / weight


def fine_grain(rng, height, width, draw):
    """Independent noise for every device pixel of a picture of height x width pixels, made by
    draw(generator, shape). At scale 1 the numbers come from rng itself. At a higher scale rng
    still gives as many as at scale 1, so whatever is drawn after the texture lies where it lies
    at scale 1, and a generator seeded from them gives one number per device pixel."""
    numbers = draw(rng, (height, width))
    if SCALE == 1:
        return numbers
    seed = np.frombuffer(np.ascontiguousarray(numbers, dtype=np.float64).tobytes(), np.uint64)
    return draw(np.random.default_rng(seed[:8]), (height * SCALE, width * SCALE))


def surface_from_rgb(rgb_array, alpha=None):
    """An ARGB32 surface from an (h, w, 3) float array of 0..255 and an optional (h, w) 0..1 alpha,
    both at the device resolution."""
    h, w, _ = rgb_array.shape
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    surface.set_device_scale(SCALE, SCALE)
    pixels = pixel_view(surface)
    a = np.ones((h, w)) if alpha is None else np.clip(alpha, 0.0, 1.0)
    rgb_clipped = np.clip(rgb_array, 0, 255) * a[:, :, None]
    pixels[:, :, 0] = np.round(rgb_clipped[:, :, 2])
    pixels[:, :, 1] = np.round(rgb_clipped[:, :, 1])
    pixels[:, :, 2] = np.round(rgb_clipped[:, :, 0])
    pixels[:, :, 3] = np.round(a * 255)
    surface.mark_dirty()
    return surface


def stone_texture(width, height, base, rng, cell=48, contrast=0.55, grain=0.10):
    """A mottled stone or leather surface around the base colour, width x height pixels. Its
    smooth noise takes the same random grids at every scale (cells scale with the picture)."""
    n = value_noise(width * SCALE, height * SCALE, cell * SCALE, rng, octaves=4)
    fine = fine_grain(rng, height, width, lambda g, shape: g.random(shape))
    shade = 1.0 + contrast * (n - 0.5) + grain * (fine - 0.5)
    rgb_array = np.empty((height * SCALE, width * SCALE, 3))
    for i in range(3):
        rgb_array[:, :, i] = base[i] * shade
    return surface_from_rgb(rgb_array)


def pixel_view(surface):
    """The surface's pixels as an (h, w, 4) uint8 array in memory order B, G, R, A."""
    surface.flush()
    h = surface.get_height()
    stride = surface.get_stride()
    data = surface.get_data()
    return np.ndarray(shape=(h, stride // 4, 4), dtype=np.uint8, buffer=data)[:, :surface.get_width()]


# ---------------------------------------------------------------------------------------------
# Pixel fixes for colour-keyed windows


def harden_alpha(surface, threshold=128):
    """Makes every pixel fully opaque or fully transparent.

    The launcher window turns pure blue into holes; a half-transparent edge pixel would be blended
    with that blue and show as a blue fringe, so edges are cut hard instead.
    """
    px = pixel_view(surface)
    a = px[:, :, 3].astype(np.float64)
    keep = a >= threshold
    safe = np.where(a > 0, a, 1.0)
    for i in range(3):
        straight = np.clip(np.round(px[:, :, i] * 255.0 / safe), 0, 255)
        px[:, :, i] = np.where(keep, straight, 0).astype(np.uint8)
    px[:, :, 3] = np.where(keep, 255, 0).astype(np.uint8)
    surface.mark_dirty()


def avoid_key_colour(surface):
    """Moves any opaque pure-blue pixel one step off the window's transparent colour key."""
    px = pixel_view(surface)
    key = (px[:, :, 0] == 255) & (px[:, :, 1] == 0) & (px[:, :, 2] == 0)
    if surface.get_format() == cairo.FORMAT_ARGB32:
        key &= px[:, :, 3] == 255
    px[key, 0] = 254
    surface.mark_dirty()


def clear_rows_from(surface, y):
    px = pixel_view(surface)
    px[y * SCALE:, :, :] = 0
    surface.mark_dirty()


def clear_columns_from(surface, x):
    px = pixel_view(surface)
    px[:, x * SCALE:, :] = 0
    surface.mark_dirty()
