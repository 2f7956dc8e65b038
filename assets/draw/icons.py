"""Program icons, the tray icon and the launcher's hidden emblem banner."""

import cairo

import emblem
import paint as p


def program_icon(size):
    """The emblem over crossed swords on a transparent ground, size x size."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    cr = cairo.Context(surface)
    c = size / 2.0
    emblem.emblem(cr, c, c + size * 0.01, size * 0.76, swords=size >= 32)
    return surface


def tray_icon(scale=1):
    """16 x 16 on whole pixels; at scale 2, 32 x 32 drawn anew with smooth edges."""
    size = 16 * scale
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    cr = cairo.Context(surface)
    if scale == 1:
        cr.set_antialias(cairo.ANTIALIAS_NONE)
        emblem.tray_emblem(cr)
    else:
        cr.scale(scale / 2, scale / 2)
        emblem.tray_emblem_fine(cr)
    return surface


def launcher_banner():
    """202 x 46: a crimson ribbon with swallow-tailed ends, the emblem and the game's name."""
    w, h = 202, 46
    surface = p.new_surface(cairo.FORMAT_ARGB32, w, h)
    cr = cairo.Context(surface)
    ribbon = [(4, 8), (198, 8), (186, 23), (198, 38), (4, 38), (16, 23)]
    p.polygon(cr, ribbon)
    p.source(cr, p.CRIMSON_DEEP)
    cr.set_line_width(4)
    cr.set_line_join(cairo.LINE_JOIN_MITER)
    cr.stroke_preserve()
    cr.set_source(p.linear(0, 8, 0, 38, [(0, p.CRIMSON_BRIGHT), (0.45, p.CRIMSON),
                                          (1, p.CRIMSON_DARK)]))
    cr.fill_preserve()
    cr.set_source(p.metal(0, 8, 0, 38))
    cr.set_line_width(1.6)
    cr.stroke()
    # inner stitched line
    cr.move_to(24, 12.5)
    cr.line_to(180, 12.5)
    cr.move_to(24, 33.5)
    cr.line_to(180, 33.5)
    p.source(cr, p.GOLD_LIGHT, 0.7)
    cr.set_line_width(1)
    cr.set_dash([3, 2])
    cr.stroke()
    cr.set_dash([])
    emblem.emblem(cr, 36, 23, 38)
    p.engraved_text(cr, "VORNHAL", 122, 23, 18, p.metal(0, 15, 0, 31), spacing=2,
                    outline_width=2.2, shadow=(1, 1.2))
    return surface
