"""The launcher's skinned buttons: the round close button (36 x 36) and the four link plaques
(130 x 60), each in three states. They are opaque: the corners outside the ornament are painted
in the same flat colour as the bed the background picture lays under them."""

import math

import cairo

import paint as p

NORMAL, OVER, DOWN = "normal", "over", "down"
STATES = (NORMAL, OVER, DOWN)

LINKS = (
    ("site", "游戏官网"),
    ("topup", "快速充值"),
    ("service", "客服中心"),
    ("forum", "火爆论坛"),
)


def _opaque(width, height):
    surface = p.new_surface(cairo.FORMAT_RGB24, width, height)
    cr = cairo.Context(surface)
    p.source(cr, p.BUTTON_BED)
    cr.paint()
    return surface, cr


CLOSE_BED_RADIUS = 28.0


def close_bed(cr, cx, cy):
    """The round bed the close button sits in. The background picture draws it around the button
    and the button draws the same bed in its corners, so the two meet without a seam."""
    cr.new_path()
    cr.arc(cx, cy, CLOSE_BED_RADIUS, 0, 2 * math.pi)
    p.source(cr, p.BUTTON_BED)
    cr.fill()
    cr.arc(cx, cy, 22.5, 0, 2 * math.pi)
    p.source(cr, p.GOLD_DARK)
    cr.set_line_width(1.2)
    cr.stroke()
    for angle in (0, 90, 180, 270):
        a = math.radians(angle)
        p.diamond(cr, cx + 22.5 * math.cos(a), cy + 22.5 * math.sin(a), 2.6, 2.6)
        p.source(cr, p.GOLD)
        cr.fill()


def close_button(state):
    surface, cr = _opaque(36, 36)
    c = 18.0
    close_bed(cr, c, c)
    press = 0.6 if state == DOWN else 0.0
    bright = {NORMAL: 1.0, OVER: 1.18, DOWN: 0.72}[state]
    # outer dark ring and the gold rim, lit from the top left (from the bottom right when pressed)
    cr.arc(c, c, 17.2, 0, 2 * math.pi)
    p.source(cr, p.GOLD_DEEP if state != OVER else p.GOLD_DARK)
    cr.fill()
    cr.arc(c, c, 16.0, 0, 2 * math.pi)
    if state == DOWN:
        cr.set_source(p.metal(c + 16, c + 16, c - 16, c - 16, bright))
    else:
        cr.set_source(p.metal(c - 16, c - 16, c + 16, c + 16, bright))
    cr.fill()
    # four small studs on the rim
    for angle in (45, 135, 225, 315):
        a = math.radians(angle)
        cr.arc(c + 14.0 * math.cos(a), c + 14.0 * math.sin(a), 1.3, 0, 2 * math.pi)
        p.source(cr, p.GOLD_PALE if state != DOWN else p.GOLD)
        cr.fill()
    # the crimson jewel
    cr.arc(c, c, 12.0, 0, 2 * math.pi)
    p.source(cr, p.GOLD_DEEP)
    cr.fill()
    cr.arc(c, c, 11.0, 0, 2 * math.pi)
    if state == OVER:
        stops = [(0, (255, 110, 80)), (0.45, p.CRIMSON_BRIGHT), (1, p.CRIMSON_DARK)]
    elif state == DOWN:
        stops = [(0, p.CRIMSON), (0.6, p.CRIMSON_DARK), (1, p.CRIMSON_DEEP)]
    else:
        stops = [(0, p.CRIMSON_BRIGHT), (0.55, p.CRIMSON), (1, p.CRIMSON_DEEP)]
    fx, fy = (c - 3, c - 4) if state != DOWN else (c + 2, c + 3)
    cr.set_source(p.radial(c, c, 0, 11.0, stops, fx=fx, fy=fy))
    cr.fill()
    if state == DOWN:
        # inner shadow along the top edge of the pressed jewel
        cr.arc(c, c, 11.0, 0, 2 * math.pi)
        cr.set_source(p.linear(0, c - 11, 0, c, [(0, p.BLACK, 0.6), (1, p.BLACK, 0.0)]))
        cr.fill()
    # the X: dark outline, then gold
    cx = c + press
    cy = c + press
    arm = 5.6
    for width, colour in ((5.2, p.CRIMSON_DEEP), (3.0, None)):
        cr.move_to(cx - arm, cy - arm)
        cr.line_to(cx + arm, cy + arm)
        cr.move_to(cx + arm, cy - arm)
        cr.line_to(cx - arm, cy + arm)
        cr.set_line_width(width)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        if colour is None:
            top = {NORMAL: p.GOLD_PALE, OVER: (255, 252, 230), DOWN: p.GOLD}[state]
            bottom = {NORMAL: p.GOLD, OVER: p.GOLD_LIGHT, DOWN: p.GOLD_DARK}[state]
            cr.set_source(p.linear(0, cy - arm, 0, cy + arm, [(0, top), (1, bottom)]))
        else:
            p.source(cr, colour)
        cr.stroke()
    if state == OVER:
        # a glint on the jewel
        cr.arc(c - 5, c - 6, 2.2, 0, 2 * math.pi)
        p.source(cr, (255, 230, 210), 0.55)
        cr.fill()
    return surface


def _plaque_shape(cr, inset=0.0):
    i = inset
    p.polygon(cr, [(12 + i * 0.6, 3 + i), (118 - i * 0.6, 3 + i), (127 - i, 30), (118 - i * 0.6, 57 - i),
                   (12 + i * 0.6, 57 - i), (3 + i, 30)])


def link_button(label, state):
    surface, cr = _opaque(130, 60)
    bright = {NORMAL: 1.0, OVER: 1.2, DOWN: 0.75}[state]
    shift = 1.0 if state == DOWN else 0.0
    # dark outer edge
    _plaque_shape(cr, -1.2)
    p.source(cr, p.BLACK)
    cr.fill()
    # gold frame
    _plaque_shape(cr, 0.3)
    if state == DOWN:
        cr.set_source(p.metal(0, 57, 0, 3, bright))
    else:
        cr.set_source(p.metal(0, 3, 0, 57, bright))
    cr.fill()
    # dark groove and the crimson field
    _plaque_shape(cr, 3.6)
    p.source(cr, p.GOLD_DEEP)
    cr.fill()
    _plaque_shape(cr, 4.6)
    if state == OVER:
        stops = [(0, (200, 52, 40)), (0.5, p.CRIMSON_BRIGHT), (1, p.CRIMSON)]
    elif state == DOWN:
        stops = [(0, p.CRIMSON_DEEP), (0.5, p.CRIMSON_DARK), (1, (96, 10, 14))]
    else:
        stops = [(0, p.CRIMSON), (0.55, (112, 12, 18)), (1, p.CRIMSON_DARK)]
    cr.set_source(p.linear(0, 8, 0, 52, stops))
    cr.fill()
    # a fine damask of diagonal lines in the field
    cr.save()
    _plaque_shape(cr, 4.6)
    cr.clip()
    for k in range(-60, 140, 6):
        cr.move_to(k, 60)
        cr.line_to(k + 60, 0)
        cr.move_to(k, 0)
        cr.line_to(k + 60, 60)
    p.source(cr, p.BLACK, 0.10)
    cr.set_line_width(1)
    cr.stroke()
    # lighting: a sheen over the top half, or an inner shadow when pressed
    _plaque_shape(cr, 4.6)
    if state == DOWN:
        cr.set_source(p.linear(0, 8, 0, 24, [(0, p.BLACK, 0.55), (1, p.BLACK, 0.0)]))
    else:
        cr.set_source(p.linear(0, 8, 0, 30, [(0, (255, 220, 180), 0.28 if state == OVER else 0.16),
                                             (1, (255, 220, 180), 0.0)]))
    cr.fill()
    if state == OVER:
        cr.set_source(p.radial(65, 30, 0, 60, [(0, (255, 150, 60), 0.35), (1, (255, 150, 60), 0.0)]))
        cr.paint()
    cr.restore()
    # thin inner gold line
    _plaque_shape(cr, 7.5)
    p.source(cr, p.GOLD if state != DOWN else p.GOLD_DARK, 0.85)
    cr.set_line_width(0.8)
    cr.stroke()
    # gems at the two points
    for gx in (9.0, 121.0):
        p.diamond(cr, gx, 30, 4.2, 6.0)
        p.source(cr, p.GOLD_DEEP)
        cr.fill()
        p.diamond(cr, gx, 30, 3.0, 4.6)
        gem = {NORMAL: p.CRIMSON_BRIGHT, OVER: (255, 120, 90), DOWN: p.CRIMSON}[state]
        cr.set_source(p.radial(gx - 0.8, 28.5, 0, 5, [(0, (255, 220, 200)), (0.35, gem),
                                                     (1, p.CRIMSON_DEEP)]))
        cr.fill()
    # the label
    top = {NORMAL: p.GOLD_PALE, OVER: (255, 253, 236), DOWN: p.GOLD_LIGHT}[state]
    mid = {NORMAL: p.GOLD_LIGHT, OVER: p.GOLD_PALE, DOWN: p.GOLD}[state]
    bottom = {NORMAL: p.GOLD, OVER: p.GOLD_LIGHT, DOWN: p.GOLD_DARK}[state]
    fill = p.linear(0, 20, 0, 40, [(0, top), (0.5, mid), (1, bottom)])
    glow = ((255, 170, 60), 4, 0.5) if state == OVER else None
    p.engraved_text(cr, label, 65 + shift, 30 + shift, 19, fill, spacing=1.5,
                    outline=p.CRIMSON_DEEP, outline_width=2.4, shadow=(0.8, 1.2), glow=glow)
    return surface
