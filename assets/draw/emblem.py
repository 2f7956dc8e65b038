"""The game's emblem: a crimson shield with a gold rim and a gold "V", optionally over crossed
swords. Used by the program and tray icons, the hidden banner and the title-bar logo."""

import math

import cairo

import paint as p


def shield_path(cr, cx, cy, h):
    """A heater shield of height h centred on (cx, cy), with a raised crown at the top."""
    w = h * 0.82
    top = cy - h / 2.0
    bottom = cy + h / 2.0
    left = cx - w / 2.0
    right = cx + w / 2.0
    shoulder = top + h * 0.09
    cr.move_to(left, shoulder)
    cr.curve_to(cx - w * 0.26, shoulder, cx - w * 0.12, top + h * 0.05, cx, top)
    cr.curve_to(cx + w * 0.12, top + h * 0.05, cx + w * 0.26, shoulder, right, shoulder)
    cr.line_to(right, cy + h * 0.02)
    cr.curve_to(right, cy + h * 0.28, cx + w * 0.22, cy + h * 0.40, cx, bottom)
    cr.curve_to(cx - w * 0.22, cy + h * 0.40, left, cy + h * 0.28, left, cy + h * 0.02)
    cr.close_path()


def v_path(cr, cx, cy, h):
    """The "V" sigil, a bold chevron with small serifs."""
    s = h / 100.0
    pts = [(-27, -26), (-8, -26), (-8, -21), (-12, -21), (0, 14), (12, -21), (8, -21), (8, -26),
           (27, -26), (27, -21), (23, -21), (4, 30), (-4, 30), (-23, -21), (-27, -21)]
    p.polygon(cr, [(cx + x * s, cy + y * s) for x, y in pts])


def sword(cr, x0, y0, x1, y1, width):
    """A straight sword from hilt end (x0, y0) to point (x1, y1)."""
    angle = math.atan2(y1 - y0, x1 - x0)
    length = math.hypot(x1 - x0, y1 - y0)
    cr.save()
    cr.translate(x0, y0)
    cr.rotate(angle)
    w = width
    # blade
    p.polygon(cr, [(length * 0.28, -w / 2), (length * 0.92, -w / 2), (length, 0),
                   (length * 0.92, w / 2), (length * 0.28, w / 2)])
    cr.set_source(p.linear(0, -w / 2, 0, w / 2, [(0, (236, 232, 222)), (0.5, (150, 146, 140)),
                                                 (1, (92, 88, 84))]))
    cr.fill_preserve()
    p.source(cr, (40, 30, 28))
    cr.set_line_width(max(0.6, w * 0.12))
    cr.stroke()
    # grip and pommel
    cr.rectangle(length * 0.06, -w * 0.32, length * 0.2, w * 0.64)
    p.source(cr, (70, 30, 20))
    cr.fill()
    cr.arc(length * 0.05, 0, w * 0.55, 0, 2 * math.pi)
    cr.set_source(p.metal(0, -w, 0, w))
    cr.fill()
    # cross guard
    cr.rectangle(length * 0.25, -w * 1.5, w * 0.7, w * 3.0)
    cr.set_source(p.metal(0, -w * 1.5, 0, w * 1.5))
    cr.fill_preserve()
    p.source(cr, p.GOLD_DEEP)
    cr.set_line_width(max(0.6, w * 0.12))
    cr.stroke()
    cr.restore()


def emblem(cr, cx, cy, h, swords=False, bright=1.0):
    """The full emblem centred on (cx, cy); h is the shield's height."""
    if swords:
        reach = h * 0.6
        width = h * 0.11
        sword(cr, cx - reach, cy + reach, cx + reach * 0.92, cy - reach * 0.92, width)
        sword(cr, cx + reach, cy + reach, cx - reach * 0.92, cy - reach * 0.92, width)
    rim = max(1.0, h * 0.07)
    # dark outer edge
    cr.new_path()
    shield_path(cr, cx, cy, h)
    p.source(cr, p.CRIMSON_DEEP)
    cr.set_line_width(rim + max(1.0, h * 0.03) * 2)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke()
    # gold rim
    shield_path(cr, cx, cy, h)
    cr.set_source(p.metal(cx - h / 2, cy - h / 2, cx + h / 2, cy + h / 2, bright))
    cr.set_line_width(rim)
    cr.stroke_preserve()
    # crimson field
    cr.set_source(p.radial(cx - h * 0.12, cy - h * 0.2, 0, h * 0.7,
                           [(0, p.CRIMSON_BRIGHT), (0.55, p.CRIMSON), (1, p.CRIMSON_DEEP)]))
    cr.fill()
    # sigil
    if h >= 24:
        cr.new_path()
        v_path(cr, cx + h * 0.015, cy + h * 0.025, h * 0.92)
        p.source(cr, p.BLACK, 0.55)
        cr.fill()
    v_path(cr, cx, cy, h * 0.92)
    cr.set_source(p.linear(0, cy - h * 0.3, 0, cy + h * 0.3,
                           [(0, p.GOLD_PALE), (0.5, p.GOLD_LIGHT), (1, p.GOLD)]))
    cr.fill_preserve()
    if h >= 24:
        p.source(cr, p.GOLD_DEEP)
        cr.set_line_width(max(0.6, h * 0.012))
        cr.stroke()
    cr.new_path()


def tray_emblem(cr):
    """The emblem redrawn for 16 x 16 on whole pixels, so that it stays crisp: a dark edge, a
    one-pixel gold rim, the crimson field and a two-pixel "V"."""
    outline = {0: (1, 14), 9: (1, 14), 10: (1, 14), 11: (2, 13), 12: (3, 12), 13: (4, 11),
               14: (5, 10), 15: (6, 9)}
    for y in range(1, 9):
        outline[y] = (0, 15)

    def rows(shrink, first, last, colour):
        for y in range(first, last + 1):
            x0, x1 = outline[y]
            x0 += shrink
            x1 -= shrink
            if x1 >= x0:
                cr.rectangle(x0, y, x1 - x0 + 1, 1)
        p.source(cr, colour)
        cr.fill()

    rows(0, 0, 15, p.GOLD_DEEP)
    rows(1, 1, 14, p.GOLD)
    rows(2, 2, 13, p.CRIMSON)
    cr.rectangle(2, 1, 12, 1)
    p.source(cr, p.GOLD_PALE)
    cr.fill()
    cr.rectangle(3, 2, 10, 1)
    p.source(cr, p.CRIMSON_BRIGHT)
    cr.fill()
    sigil = {3: (3, 4, 5, 10, 11, 12), 4: (4, 5, 10, 11), 5: (4, 5, 10, 11), 6: (5, 6, 9, 10),
             7: (5, 6, 9, 10), 8: (6, 7, 8, 9), 9: (7, 8)}
    for y, xs in sigil.items():
        for x in xs:
            cr.rectangle(x, y, 1, 1)
    p.source(cr, p.GOLD_PALE)
    cr.fill()


def tray_emblem_fine(cr):
    """The tray emblem drawn anew for 32 x 32 (a desktop scale of 2): the outline of the 16 x 16
    one with smooth edges, a one-pixel dark edge, a two-pixel gold rim, the crimson field with
    its highlight, and a "V" of four-pixel strokes."""
    outline = [(2, 0), (30, 0), (32, 2), (32, 18), (30, 22), (20, 32), (12, 32), (2, 22),
               (0, 18), (0, 2)]

    def shrunk(inset):
        # Moved towards the centre line and the middle of the shield by inset pixels.
        cx, cy = 16.0, 15.0
        points = []
        for x, y in outline:
            dx, dy = x - cx, y - cy
            length = max(abs(dx), abs(dy)) or 1.0
            points.append((x - inset * dx / length, y - inset * dy / length))
        return points

    for inset, colour in ((0.0, p.GOLD_DEEP), (1.0, p.GOLD), (3.0, p.CRIMSON)):
        p.polygon(cr, shrunk(inset))
        p.source(cr, colour)
        cr.fill()
    cr.rectangle(4, 2, 24, 1.5)
    p.source(cr, p.GOLD_PALE)
    cr.fill()
    cr.rectangle(5, 4, 22, 1.5)
    p.source(cr, p.CRIMSON_BRIGHT)
    cr.fill()
    cr.move_to(7, 7)
    cr.line_to(16, 21)
    cr.line_to(25, 7)
    cr.set_line_width(4)
    cr.set_line_join(cairo.LINE_JOIN_MITER)
    p.source(cr, p.GOLD_PALE)
    cr.stroke()
