"""The launcher's background picture, 1115 x 691 with per-pixel transparency.

An irregular carved frame of dark stone rimmed in gold: horned corners, a crest carrying the
game's logo, a round socket for the close button, side bosses and hanging banners. Inside it sit a
painted scene on the left, the bed of the four link buttons, the black area under the login page
and a bottom panel with the usual healthy-gaming notice. Transparent pixels become holes in the
colour-keyed window, so the edges are cut hard (see paint.harden_alpha).
"""

import math

import cairo

import emblem
import launcher_buttons
import paint as p

W, H = 1115, 691

# Places fixed by the window's layout (picture coordinates = window client coordinates).
LOGIN = (370, 195, 676, 361)          # black under the login page, x 370..1045, y 195..555
CLOSE_CENTRE = (1068.0, 78.0)         # close button 36 x 36 at (1050, 60)
CLOSE_BED_RADIUS = launcher_buttons.CLOSE_BED_RADIUS
BUTTON_BED = (436, 110, 594, 80)      # link buttons at x 448..1018, y 119..180
ART = (52, 195, 293, 361)             # painted scene left of the login page
BOTTOM = (52, 574, 1020, 66)          # notice panel under the login page
LAST_TRANSPARENT_ROWS = 3

BODY = (26, 54, 1074, 598)
CREST_CX = 557.0


def _body(cr):
    x, y, w, h = BODY
    p.chamfered_rect(cr, x, y, w, h, 22)


def _crest(cr):
    """The logo's crest: a pointed cartouche with two horns, reaching into the body's top."""
    half = [(0, 11), (22, 18), (58, 20), (104, 22), (146, 24), (166, 12), (178, 27), (212, 36),
            (240, 50), (246, 66), (228, 80), (196, 92), (150, 100), (96, 104), (40, 106),
            (0, 110)]
    right = [(CREST_CX + dx, y) for dx, y in half]
    left = [(CREST_CX - dx, y) for dx, y in reversed(half[1:-1])]
    p.polygon(cr, right + left)


SPIKES = (
    [(26, 150), (20, 76), (12, 14), (66, 28), (150, 54)],
    [(1100, 150), (1104, 76), (1104, 14), (1050, 28), (978, 54)],
    [(26, 560), (18, 626), (12, 676), (64, 666), (150, 652)],
    [(1100, 560), (1104, 626), (1104, 676), (1052, 666), (978, 652)],
)
BOSSES = (
    [(26, 318), (12, 360), (10, 375), (12, 390), (26, 432)],
    [(1100, 318), (1104, 360), (1105, 375), (1104, 390), (1100, 432)],
)


def _corner_spikes(cr):
    for pts in SPIKES:
        p.polygon(cr, pts)


def _side_bosses(cr):
    for pts in BOSSES:
        p.polygon(cr, pts)


def _close_socket(cr):
    cr.new_sub_path()
    cr.arc(CLOSE_CENTRE[0], CLOSE_CENTRE[1], CLOSE_BED_RADIUS + 5, 0, 2 * math.pi)
    cr.close_path()


def _banner(cr, x, top, w, bottom):
    notch = bottom - 16
    p.polygon(cr, [(x, top), (x + w, top), (x + w, bottom), (x + w / 2, notch), (x, bottom)])


def _banners(cr):
    _banner(cr, 150, 646, 62, 676)
    _banner(cr, 900, 646, 62, 676)


def _outline(cr):
    """The whole outline as sub-paths, one per part; for stroking only, since overlapping parts
    of opposite direction would cancel out under a fill."""
    cr.new_path()
    for part in _outline_parts():
        part(cr)


def _outline_parts():
    return (_body, _crest, _corner_spikes, _side_bosses, _close_socket, _banners, _pendant_path)


def _outline_mask():
    """The union of all parts as an alpha mask: each part filled on its own."""
    mask = p.new_surface(cairo.FORMAT_A8, W, H)
    cr = cairo.Context(mask)
    for part in _outline_parts():
        cr.new_path()
        part(cr)
        cr.set_source_rgba(0, 0, 0, 1)
        cr.fill()
    return mask


def _pendant_path(cr):
    emblem.shield_path(cr, CREST_CX, 646, 60)


def gold_rim(cr, path, scale=1.0):
    """A bevelled gold rim centred on a path: stacked strokes from dark and wide to light and
    thin. A caller that fills the inside afterwards keeps only the outer half."""
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    for width, colour in ((18, (12, 6, 4)), (15, p.GOLD_DEEP), (12.5, p.GOLD_DARK), (10, p.GOLD),
                          (6.5, p.GOLD_LIGHT), (3.5, p.GOLD), (1.5, p.GOLD_DARK)):
        cr.new_path()
        path(cr)
        p.source(cr, colour)
        cr.set_line_width(width * scale)
        cr.stroke()


def thin_gold_line(cr, path, width=1.0, alpha=1.0, colour=p.GOLD):
    cr.new_path()
    path(cr)
    p.source(cr, colour, alpha)
    cr.set_line_width(width)
    cr.stroke()


def gem(cr, cx, cy, r, colour=p.CRIMSON_BRIGHT):
    cr.arc(cx, cy, r + 2.2, 0, 2 * math.pi)
    p.source(cr, p.GOLD_DEEP)
    cr.fill()
    cr.arc(cx, cy, r + 1.4, 0, 2 * math.pi)
    cr.set_source(p.metal(cx - r, cy - r, cx + r, cy + r))
    cr.fill()
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    dark = tuple(v // 3 for v in colour)
    cr.set_source(p.radial(cx, cy, 0, r, [(0, (255, 235, 220)), (0.3, colour), (1, dark)],
                           fx=cx - r * 0.35, fy=cy - r * 0.4))
    cr.fill()


def scroll(cr, x, y, sx, sy, size, colour=p.GOLD, alpha=0.9):
    """A corner flourish of two curling tendrils; sx, sy (+1 or -1) mirror it."""
    s = size / 100.0

    def pt(px, py):
        return (x + sx * px * s, y + sy * py * s)

    cr.new_path()
    cr.move_to(*pt(0, 0))
    cr.curve_to(*pt(40, 0), *pt(80, 10), *pt(95, 30))
    cr.curve_to(*pt(104, 44), *pt(92, 58), *pt(80, 50))
    cr.curve_to(*pt(70, 43), *pt(78, 32), *pt(86, 36))
    cr.move_to(*pt(0, 0))
    cr.curve_to(*pt(0, 40), *pt(10, 80), *pt(30, 95))
    cr.curve_to(*pt(44, 104), *pt(58, 92), *pt(50, 80))
    cr.curve_to(*pt(43, 70), *pt(32, 78), *pt(36, 86))
    cr.move_to(*pt(12, 12))
    cr.curve_to(*pt(36, 20), *pt(48, 30), *pt(52, 52))
    cr.curve_to(*pt(30, 48), *pt(20, 36), *pt(12, 12))
    p.source(cr, (10, 4, 2), 0.8)
    cr.set_line_width(4.0 * s * 1.2 + 1.2)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.stroke_preserve()
    p.source(cr, colour, alpha)
    cr.set_line_width(2.2 * s * 1.2 + 0.4)
    cr.stroke()


def _stone(cr, rng):
    texture = p.stone_texture(W, H, p.STONE, rng, cell=64, contrast=0.7, grain=0.16)
    cr.set_source_surface(texture, 0, 0)
    cr.paint()
    # crimson warmth rising from the bottom and a dark vignette toward the edges
    cr.set_source(p.linear(0, 300, 0, 691, [(0, p.CRIMSON_DARK, 0.0), (1, p.CRIMSON_DARK, 0.55)]))
    cr.paint()
    cr.set_source(p.radial(557, 360, 200, 700, [(0, p.BLACK, 0.0), (1, p.BLACK, 0.55)]))
    cr.paint()
    # an engraved lattice of fine diamonds
    for k in range(-700, 1800, 28):
        cr.move_to(k, 0)
        cr.line_to(k + 691, 691)
        cr.move_to(k, 691)
        cr.line_to(k + 691, 0)
    p.source(cr, p.BLACK, 0.16)
    cr.set_line_width(1.2)
    cr.stroke()
    for k in range(-700, 1800, 28):
        cr.move_to(k + 1, 0)
        cr.line_to(k + 692, 691)
    p.source(cr, p.GOLD, 0.035)
    cr.set_line_width(1)
    cr.stroke()


def _frame(cr, rng):
    gold_rim(cr, _outline)
    stone = p.new_surface(cairo.FORMAT_ARGB32, W, H)
    _stone(cairo.Context(stone), rng)
    cr.set_source_surface(stone, 0, 0)
    cr.mask_surface(_outline_mask(), 0, 0)


def _horn(cr, pts):
    """A spike of the outline as a two-faced bronze blade: a lit and a shaded face meeting on a
    ridge from the tip to the middle of its base. Only the part outside the body shows."""
    base1, side1, tip, side2, base2 = pts
    mid = ((base1[0] + base2[0]) / 2.0, (base1[1] + base2[1]) / 2.0)
    cr.save()
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    cr.rectangle(0, 0, W, H)
    _body(cr)
    cr.clip()
    cr.set_fill_rule(cairo.FILL_RULE_WINDING)
    for face, lit in (([base1, side1, tip, mid], True), ([tip, side2, base2, mid], False)):
        p.polygon(cr, face)
        if lit:
            stops = [(0, (236, 192, 106)), (0.5, (150, 100, 40)), (1, (70, 42, 14))]
        else:
            stops = [(0, (150, 104, 44)), (0.5, (82, 50, 18)), (1, (30, 16, 6))]
        cr.set_source(p.linear(tip[0], tip[1], mid[0], mid[1], stops))
        cr.fill()
    # an engraved groove down each face
    for side in (side1, side2):
        cr.move_to(tip[0] * 0.8 + mid[0] * 0.2, tip[1] * 0.8 + mid[1] * 0.2)
        cr.line_to(side[0] * 0.4 + mid[0] * 0.6, side[1] * 0.4 + mid[1] * 0.6)
    p.source(cr, p.GOLD_DEEP, 0.8)
    cr.set_line_width(1.2)
    cr.stroke()
    cr.move_to(*tip)
    cr.line_to(*mid)
    p.source(cr, p.GOLD_PALE, 0.8)
    cr.set_line_width(1.2)
    cr.stroke()
    cr.restore()


def _horns(cr):
    for pts in SPIKES + BOSSES:
        _horn(cr, pts)


def _body_trim(cr):
    """The body's own rim, drawn over the horns and banners, and its inner borders."""
    gold_rim(cr, _body)
    x, y, w, h = BODY

    def inner(c):
        p.chamfered_rect(c, x + 13.5, y + 13.5, w - 27, h - 27, 14)

    def inner2(c):
        p.chamfered_rect(c, x + 17.5, y + 17.5, w - 35, h - 35, 12)

    thin_gold_line(cr, inner, 2.0, 0.9, p.GOLD_DARK)
    thin_gold_line(cr, inner2, 1.0, 0.6, p.GOLD)
    # flourishes in the free inner corners
    scroll(cr, x + 24, y + 24, 1, 1, 44)
    scroll(cr, x + w - 24, y + h - 24, -1, -1, 40)
    scroll(cr, x + 24, y + h - 24, 1, -1, 40)
    # gems set into the horns and the side bosses
    for cx, cy in ((38, 45), (1081, 45), (38, 652), (1081, 652)):
        gem(cr, cx, cy, 5.5)
    gem(cr, 18, 375, 4.0)
    gem(cr, 1101, 375, 3.0)


def _banners_art(cr):
    for bx in (150, 900):
        cr.save()
        cr.new_path()
        _banner(cr, bx, 646, 62, 676)
        cr.clip()
        cr.set_source(p.linear(bx, 0, bx + 62, 0, [(0, p.CRIMSON_DARK), (0.35, p.CRIMSON),
                                                   (0.6, p.CRIMSON_BRIGHT), (1, p.CRIMSON_DARK)]))
        cr.paint()
        for fold in (0.3, 0.7):
            cr.move_to(bx + 62 * fold, 646)
            cr.line_to(bx + 62 * fold, 676)
        p.source(cr, p.BLACK, 0.25)
        cr.set_line_width(3)
        cr.stroke()
        cr.restore()
        cr.new_path()
        _banner(cr, bx, 646, 62, 676)
        p.source(cr, p.GOLD)
        cr.set_line_width(2)
        cr.stroke()
        emblem.v_path(cr, bx + 31, 663, 18)
        cr.set_source(p.metal(0, 654, 0, 672))
        cr.fill()


def _crest_art(cr):
    cr.new_path()
    _crest(cr)
    cr.set_source(p.radial(CREST_CX, 40, 10, 260, [(0, (140, 20, 22)), (0.5, p.CRIMSON_DARK),
                                                   (1, p.CRIMSON_DEEP)]))
    cr.fill()
    # fine vertical velvet ribs
    cr.save()
    _crest(cr)
    cr.clip()
    for x in range(300, 820, 5):
        cr.move_to(x, 0)
        cr.line_to(x, 120)
    p.source(cr, p.BLACK, 0.12)
    cr.set_line_width(2)
    cr.stroke()
    cr.restore()
    gold_rim(cr, _crest, 0.8)
    cr.new_path()
    _crest(cr)
    cr.set_line_width(1)
    p.source(cr, p.GOLD_DEEP)
    cr.stroke()
    # gems on the horns and the tip
    gem(cr, CREST_CX, 22, 4.0)
    gem(cr, CREST_CX - 166, 24, 3.0)
    gem(cr, CREST_CX + 166, 24, 3.0)


def _logo(cr):
    cy = 47
    fill = p.linear(0, cy - 26, 0, cy + 26, [(0, (255, 250, 220)), (0.3, p.GOLD_LIGHT),
                                             (0.5, p.GOLD), (0.56, p.GOLD_DARK),
                                             (0.7, p.GOLD_LIGHT), (1, p.GOLD_DARK)])
    # a crimson fire glow behind the letters
    p.engraved_text(cr, "VORNHAL", CREST_CX, cy, 54, fill, spacing=7, outline=(30, 4, 2),
                    outline_width=4.0, shadow=(2, 3), glow=((255, 70, 30), 10, 0.55))
    # the Chinese subtitle on a small dark band between two gold rules
    sub_y = 89
    for sx in (-1, 1):
        x0 = CREST_CX + sx * 92
        x1 = CREST_CX + sx * 200
        cr.move_to(x0, sub_y)
        cr.line_to(x1, sub_y)
        p.source(cr, p.BLACK, 0.7)
        cr.set_line_width(3.5)
        cr.stroke()
        cr.move_to(x0, sub_y)
        cr.line_to(x1, sub_y)
        cr.set_source(p.linear(x0, 0, x1, 0, [(0, p.GOLD_LIGHT), (1, p.GOLD_DARK, 0.0)]))
        cr.set_line_width(1.5)
        cr.stroke()
        p.diamond(cr, x0 + sx * 8, sub_y, 5, 4)
        cr.set_source(p.metal(0, sub_y - 4, 0, sub_y + 4))
        cr.fill()
    p.chamfered_rect(cr, CREST_CX - 86, sub_y - 11, 172, 22, 8)
    p.source(cr, (20, 2, 4), 0.85)
    cr.fill_preserve()
    p.source(cr, p.GOLD_DARK)
    cr.set_line_width(1)
    cr.stroke()
    p.engraved_text(cr, "沃恩哈尔 · 永恒王座", CREST_CX, sub_y, 14,
                    p.linear(0, sub_y - 8, 0, sub_y + 8, [(0, p.GOLD_PALE), (1, p.GOLD)]),
                    spacing=2, outline=None, outline_width=0, shadow=(1, 1))


def _close_bed(cr):
    cx, cy = CLOSE_CENTRE
    cr.new_path()
    cr.arc(cx, cy, CLOSE_BED_RADIUS + 3.5, 0, 2 * math.pi)
    cr.set_source(p.metal(cx - 30, cy - 30, cx + 30, cy + 30))
    cr.fill()
    cr.arc(cx, cy, CLOSE_BED_RADIUS + 1.0, 0, 2 * math.pi)
    p.source(cr, p.GOLD_DEEP)
    cr.fill()
    launcher_buttons.close_bed(cr, cx, cy)


def _button_bed(cr):
    x, y, w, h = BUTTON_BED

    def rim(c):
        c.rectangle(x - 0.5, y - 0.5, w + 1, h + 1)

    gold_rim(cr, rim, 0.55)
    cr.rectangle(x, y, w, h)
    p.source(cr, p.BUTTON_BED)
    cr.fill()
    # studs between the buttons (gaps at 578..594, 724..741, 871..888)
    for gx in (586, 732.5, 879.5):
        p.diamond(cr, gx, 150, 5, 9)
        cr.set_source(p.metal(gx - 5, 141, gx + 5, 159))
        cr.fill()
    # end caps
    for gx in (x + 6, x + w - 6):
        p.diamond(cr, gx, 150, 3.5, 7)
        cr.set_source(p.metal(gx - 4, 143, gx + 4, 157))
        cr.fill()


def _news_ribbon(cr):
    """A crimson ribbon left of the button bed announcing a new server."""
    x0, x1, y0, y1 = 60, 420, 122, 178
    mid = (y0 + y1) / 2

    def shape(c):
        p.polygon(c, [(x0, y0), (x1, y0), (x1 - 14, mid), (x1, y1), (x0, y1), (x0 + 14, mid)])

    gold_rim(cr, shape, 0.45)
    cr.new_path()
    shape(cr)
    cr.set_source(p.linear(0, y0, 0, y1, [(0, p.CRIMSON_BRIGHT), (0.5, p.CRIMSON),
                                          (1, p.CRIMSON_DARK)]))
    cr.fill()
    emblem.emblem(cr, x0 + 44, mid, 44)
    p.engraved_text(cr, "新服火爆开启", 258, mid - 6, 24,
                    p.linear(0, mid - 18, 0, mid + 6, [(0, p.GOLD_PALE), (0.6, p.GOLD_LIGHT),
                                                       (1, p.GOLD)]),
                    spacing=3, outline=p.CRIMSON_DEEP, outline_width=3, shadow=(1, 1.5),
                    glow=((255, 160, 40), 5, 0.35))
    p.engraved_text(cr, "万人同服 · 决战王城", 258, mid + 16, 12,
                    p.linear(0, mid + 10, 0, mid + 22, [(0, p.CREAM), (1, p.GOLD_LIGHT)]),
                    spacing=2, outline=None, outline_width=0, shadow=(1, 1))


def _mountains(cr, rng, x, y, w, base, height, colour, jag):
    cr.move_to(x, y + 400)
    px = x
    points = []
    while px <= x + w + 20:
        points.append((px, base - height * (0.4 + 0.6 * rng.random())))
        px += jag * (0.6 + 0.8 * rng.random())
    cr.line_to(x, points[0][1])
    for i, (mx, my) in enumerate(points):
        cr.line_to(mx, my if i % 2 else my + height * 0.3)
    cr.line_to(x + w + 20, y + 400)
    cr.close_path()
    p.source(cr, colour)
    cr.fill()


def _castle(cr, base_x, base_y, colour):
    parts = [
        # (x, width, height, spire height)
        (0, 18, 70, 30), (16, 44, 48, 0), (30, 20, 104, 46), (58, 16, 62, 24),
        (72, 36, 40, 0), (100, 14, 84, 34), (112, 30, 34, 0),
    ]
    for dx, w, h, spire in parts:
        x = base_x + dx
        cr.rectangle(x, base_y - h, w, h)
        if spire:
            p.polygon(cr, [(x - 3, base_y - h), (x + w / 2, base_y - h - spire),
                           (x + w + 3, base_y - h)])
        else:
            for bx in range(0, int(w), 6):
                cr.rectangle(x + bx, base_y - h - 4, 3, 4)
    p.source(cr, colour)
    cr.fill()
    # lit windows
    windows = [(6, 44), (36, 80), (42, 64), (36, 44), (62, 40), (104, 60), (104, 40), (84, 30),
               (24, 30), (120, 26)]
    for dx, h in windows:
        cr.rectangle(base_x + dx, base_y - h, 3, 5)
    p.source(cr, (255, 196, 90))
    cr.fill()
    # a flag on the keep
    cr.move_to(base_x + 40, base_y - 150)
    cr.line_to(base_x + 40, base_y - 166)
    p.source(cr, colour)
    cr.set_line_width(1.5)
    cr.stroke()
    p.polygon(cr, [(base_x + 40, base_y - 166), (base_x + 54, base_y - 162),
                   (base_x + 40, base_y - 158)])
    p.source(cr, p.CRIMSON_BRIGHT)
    cr.fill()


def _dragon(cr, x, y, s, colour):
    """A dragon in flight, as a silhouette; (x, y) is its shoulder, s its scale."""
    def pt(px, py):
        return (x + px * s, y + py * s)

    # far wing
    cr.move_to(*pt(4, -2))
    cr.curve_to(*pt(16, -22), *pt(34, -34), *pt(52, -40))
    cr.curve_to(*pt(46, -30), *pt(44, -22), *pt(46, -14))
    cr.curve_to(*pt(38, -16), *pt(32, -12), *pt(30, -6))
    cr.curve_to(*pt(22, -8), *pt(16, -4), *pt(14, 2))
    cr.close_path()
    # near wing
    cr.move_to(*pt(-4, -2))
    cr.curve_to(*pt(-14, -26), *pt(-30, -44), *pt(-50, -52))
    cr.curve_to(*pt(-44, -40), *pt(-44, -30), *pt(-40, -22))
    cr.curve_to(*pt(-34, -22), *pt(-28, -18), *pt(-26, -10))
    cr.curve_to(*pt(-18, -12), *pt(-12, -6), *pt(-10, 2))
    cr.close_path()
    p.source(cr, colour)
    cr.fill()
    # body, neck and tail as tapering strokes
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for (a, b, c, d), width in (
            (((-2, 2), (10, 4), (20, 8), (30, 14)), 7),
            (((26, 12), (40, 20), (56, 16), (70, 26)), 3.5),
            (((66, 24), (76, 32), (86, 28), (94, 34)), 1.6),
            (((-2, 2), (-14, 0), (-22, -8), (-30, -12)), 4)):
        cr.move_to(*pt(*a))
        cr.curve_to(*pt(*b), *pt(*c), *pt(*d))
        cr.set_line_width(width * s)
        cr.stroke()
    # head and horns
    p.polygon(cr, [pt(-28, -16), pt(-42, -14), pt(-46, -10), pt(-34, -8), pt(-26, -8)])
    p.polygon(cr, [pt(-28, -15), pt(-24, -22), pt(-30, -16)])
    # tail tip
    p.polygon(cr, [pt(92, 31), pt(100, 30), pt(96, 38)])
    cr.fill()


def _scene(cr, rng):
    x, y, w, h = ART
    cr.save()
    cr.rectangle(x, y, w, h)
    cr.clip()
    # dusk sky
    cr.set_source(p.linear(0, y, 0, y + h, [(0, (14, 4, 12)), (0.35, (52, 10, 22)),
                                            (0.62, (150, 38, 24)), (0.72, (226, 118, 52)),
                                            (0.8, (120, 30, 20)), (1, (30, 6, 8))]))
    cr.paint()
    # stars
    for _ in range(60):
        sx = x + rng.random() * w
        sy = y + rng.random() * h * 0.4
        cr.arc(sx, sy, 0.4 + rng.random() * 0.9, 0, 2 * math.pi)
        p.source(cr, p.CREAM, 0.3 + 0.6 * rng.random())
        cr.fill()
    # a blood moon with its halo
    mx, my = x + 196, y + 92
    cr.set_source(p.radial(mx, my, 30, 130, [(0, (255, 150, 80), 0.5), (1, (255, 80, 40), 0.0)]))
    cr.paint()
    cr.arc(mx, my, 42, 0, 2 * math.pi)
    cr.set_source(p.radial(mx, my, 0, 42, [(0, (255, 232, 190)), (0.7, (250, 180, 110)),
                                           (1, (214, 100, 60))], fx=mx - 10, fy=my - 12))
    cr.fill()
    for _ in range(7):
        cr.arc(mx - 30 + rng.random() * 60, my - 30 + rng.random() * 60, 3 + rng.random() * 7, 0,
               2 * math.pi)
        p.source(cr, (180, 80, 50), 0.25)
        cr.fill()
    # drifting clouds
    for cy, alpha in ((y + 120, 0.55), (y + 150, 0.45), (y + 76, 0.35)):
        for _ in range(6):
            cx = x + rng.random() * w
            cr.save()
            cr.translate(cx, cy + rng.normal(0, 5))
            cr.scale(40 + rng.random() * 40, 5 + rng.random() * 4)
            cr.arc(0, 0, 1, 0, 2 * math.pi)
            cr.restore()
            p.source(cr, (40, 8, 14), alpha)
            cr.fill()
    _dragon(cr, x + 150, y + 112, 0.9, (18, 4, 6))
    # distant ranges, then the castle's cliff
    _mountains(cr, rng, x, y, w, y + 262, 70, (96, 30, 30), 22)
    _mountains(cr, rng, x, y, w, y + 282, 48, (60, 16, 20), 16)
    _castle(cr, x + 24, y + 262, (20, 6, 8))
    cliff = [(x, y + h), (x, y + 262), (x + 30, y + 258), (x + 80, y + 262), (x + 150, y + 258),
             (x + 178, y + 270), (x + 190, y + 300), (x + 230, y + 320), (x + w, y + 330),
             (x + w, y + h)]
    p.polygon(cr, cliff)
    p.source(cr, (16, 5, 6))
    cr.fill()
    # rising embers
    for _ in range(90):
        ex = x + rng.random() * w
        ey = y + h * (0.45 + 0.55 * rng.random())
        r = 0.5 + rng.random() * 1.4
        cr.arc(ex, ey, r * 2.4, 0, 2 * math.pi)
        p.source(cr, (255, 120, 40), 0.12)
        cr.fill()
        cr.arc(ex, ey, r, 0, 2 * math.pi)
        p.source(cr, (255, 200 - int(rng.random() * 90), 80), 0.5 + 0.5 * rng.random())
        cr.fill()
    # caption over a dark foot
    cr.set_source(p.linear(0, y + h - 110, 0, y + h, [(0, p.BLACK, 0.0), (1, p.BLACK, 0.85)]))
    cr.rectangle(x, y + h - 110, w, 110)
    cr.fill()
    p.engraved_text(cr, "全新资料片", x + w / 2, y + h - 70, 14,
                    p.linear(0, y + h - 78, 0, y + h - 62, [(0, p.CREAM), (1, p.GOLD_LIGHT)]),
                    spacing=6, outline=None, outline_width=0, shadow=(1, 1))
    p.engraved_text(cr, "龙焰觉醒", x + w / 2, y + h - 38, 40,
                    p.linear(0, y + h - 60, 0, y + h - 16, [(0, (255, 246, 200)),
                                                            (0.45, p.GOLD_LIGHT), (0.55, p.GOLD),
                                                            (1, (200, 90, 30))]),
                    spacing=6, outline=(40, 4, 2), outline_width=3.5, shadow=(2, 2),
                    glow=((255, 80, 20), 8, 0.6))
    cr.restore()
    # its frame
    def rim(c):
        c.rectangle(x - 0.5, y - 0.5, w + 1, h + 1)
    gold_rim(cr, rim, 0.6)


def _login_frame(cr):
    x, y, w, h = LOGIN

    def rim(c):
        c.rectangle(x - 0.5, y - 0.5, w + 1, h + 1)

    gold_rim(cr, rim, 0.8)
    # small gems on the frame's corners
    for gx, gy in ((x - 4, y - 4), (x + w + 3, y - 4), (x - 4, y + h + 3), (x + w + 3, y + h + 3)):
        gem(cr, gx, gy, 3.5)
    cr.rectangle(x, y, w, h)
    p.source(cr, p.BLACK)
    cr.fill()


def _right_column(cr):
    """The narrow strip right of the login page: a chain of gems and a rune groove."""
    x = 1077
    cr.move_to(x, 210)
    cr.line_to(x, 545)
    p.source(cr, p.BLACK, 0.6)
    cr.set_line_width(6)
    cr.stroke()
    cr.move_to(x, 210)
    cr.line_to(x, 545)
    p.source(cr, p.GOLD_DARK)
    cr.set_line_width(1.5)
    cr.stroke()
    for gy in range(232, 545, 52):
        p.diamond(cr, x, gy, 6, 10)
        cr.set_source(p.metal(x - 6, gy - 10, x + 6, gy + 10))
        cr.fill()
        gem(cr, x, gy, 2.4)


def _bottom_panel(cr):
    x, y, w, h = BOTTOM

    def shape(c):
        p.chamfered_rect(c, x, y, w, h, 12)

    cr.new_path()
    shape(cr)
    cr.set_source(p.linear(0, y, 0, y + h, [(0, (26, 10, 10), 0.92), (1, (10, 4, 4), 0.95)]))
    cr.fill()
    thin_gold_line(cr, shape, 1.2, 0.9, p.GOLD_DARK)
    # healthy-gaming notice, as printed on every licensed game's start screen
    lines = ("抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。",
             "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。")
    for i, line in enumerate(lines):
        cy = y + 22 + i * 20
        p.engraved_text(cr, line, 640, cy, 13,
                        p.linear(0, cy - 7, 0, cy + 7, [(0, (236, 214, 170)), (1, (196, 160, 100))]),
                        font=p.SANS, spacing=1, outline=None, outline_width=0, shadow=(1, 1))
    # flourishes at both ends
    for cx, sx in ((330, -1), (950, 1)):
        cr.move_to(cx, y + h / 2)
        cr.line_to(cx + sx * 40, y + h / 2)
        p.source(cr, p.GOLD_DARK)
        cr.set_line_width(1.2)
        cr.stroke()
        p.diamond(cr, cx + sx * 46, y + h / 2, 5, 5)
        cr.set_source(p.metal(0, y + h / 2 - 5, 0, y + h / 2 + 5))
        cr.fill()
    emblem.emblem(cr, 200, y + h / 2, 46)
    # a small seal under the (hidden) version label at 971..1035 x 582..595
    p.chamfered_rect(cr, 966, 580, 76, 18, 5)
    p.source(cr, p.CRIMSON_DARK)
    cr.fill_preserve()
    p.source(cr, p.GOLD_DARK)
    cr.set_line_width(1)
    cr.stroke()
    p.engraved_text(cr, "VORNHAL", 1004, 589, 10, p.linear(0, 584, 0, 594, [(0, p.GOLD_PALE),
                                                                          (1, p.GOLD)]),
                    spacing=1.5, outline=None, outline_width=0, shadow=(0.6, 0.6))


def _pendant_art(cr):
    cr.new_path()
    emblem.emblem(cr, CREST_CX, 646, 56)


def draw(rng):
    surface = p.new_surface(cairo.FORMAT_ARGB32, W, H)
    cr = cairo.Context(surface)
    _frame(cr, rng)
    _horns(cr)
    _banners_art(cr)
    _body_trim(cr)
    _pendant_art(cr)
    _crest_art(cr)
    _logo(cr)
    _close_bed(cr)
    _button_bed(cr)
    _news_ribbon(cr)
    _scene(cr, rng)
    _bottom_panel(cr)
    _right_column(cr)
    _login_frame(cr)
    p.harden_alpha(surface)
    p.clear_rows_from(surface, H - LAST_TRANSPARENT_ROWS)
    p.avoid_key_colour(surface)
    return surface
