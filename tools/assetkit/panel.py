"""Drawing of the 2D views and of the small pictures that the program lays
over them: cabinet walls, labels, terminal strips, pipes, knobs, buttons,
toggles, fans and dials. Everything draws onto an assetkit.paint.Canvas.

Pictures laid over a view are keyed blue (KEY): the program loads them with
blue as the transparent colour, so whatever is KEY does not show.
"""

import math

KEY = (0, 0, 255)

INK = (25, 25, 25)
PAPER = (236, 232, 214)
STEEL = (150, 156, 152)
DARK_STEEL = (92, 98, 96)
BRASS = (196, 160, 70)
RED = (200, 40, 30)
GREEN = (40, 150, 60)
YELLOW = (230, 200, 40)
CABINET = (118, 138, 126)
CABINET_DARK = (78, 94, 86)


def point_at(cx, cy, radius, degrees):
    """A point on a circle, 0 degrees up, clockwise."""
    a = math.radians(degrees)
    return cx + radius * math.sin(a), cy - radius * math.cos(a)


def plate(c, x, y, w, h, fill=STEEL, edge=DARK_STEEL, screws=True):
    c.fill(x, y, w, h, fill)
    c.rect(x, y, w, h, edge, 2)
    if screws and w > 30 and h > 30:
        for sx, sy in ((x + 7, y + 7), (x + w - 7, y + 7), (x + 7, y + h - 7), (x + w - 7, y + h - 7)):
            c.disc(sx, sy, 3, edge)


def cabinet(c, x, y, w, h, title=None, fill=CABINET):
    """The inside of an equipment case: a back wall with a frame and a title
    plate."""
    c.fill(x, y, w, h, fill)
    for k in range(0, h, 40):
        c.line(x, y + k, x + w, y + k, CABINET_DARK, 1)
    c.rect(x, y, w, h, INK, 3)
    if title:
        label(c, x + w / 2, y + 8, title, 16, align="c", bold=True)


def label(c, x, y, text, size=12, colour=INK, align="l", box=PAPER, bold=False):
    """A text on a small plate; x is the left end, the middle or the right
    end by align, y the top."""
    text = str(text)
    width = len(text) * size * (0.66 if bold else 0.6) + 8
    left = {"l": x - 3, "c": x - width / 2, "r": x - width + 3}[align]
    if box:
        c.fill(left, y - 2, width, size + 6, box)
        c.rect(left, y - 2, width, size + 6, INK, 1)
    c.text(x, y, size, text, colour, align, bold)


def terminal(c, x, y, radius, text=None):
    """A screw terminal centred at (x, y) with its wire number beside it."""
    r = max(3, radius - 2)
    c.disc(x, y, r + 2, DARK_STEEL)
    c.disc(x, y, r, BRASS)
    c.line(x - r + 1, y, x + r - 1, y, INK, 1)
    if text is not None:
        c.text(x, y + r + 2, 8, text, INK, "c")


def terminal_strip(c, points, radius):
    """The insulating bar under a run of terminals (points in order)."""
    if len(points) < 2:
        return
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    pad = radius + 4
    c.fill(min(xs) - pad, min(ys) - pad, max(xs) - min(xs) + 2 * pad, max(ys) - min(ys) + 2 * pad + 10,
           (60, 50, 40))


def pipe(c, points, colour=(70, 70, 70), width=6):
    for (x1, y1), (x2, y2) in zip(points, points[1:]):
        c.line(x1, y1, x2, y2, colour, width)
        c.line(x1, y1, x2, y2, (130, 130, 130), max(1, width // 3))


def knob(c, x, y, size, degrees, body=(30, 30, 30), pointer=(235, 235, 235), background=None):
    """A rotary switch knob in the square (x, y, size), its pointer turned
    clockwise from the top by degrees."""
    if background:
        c.fill(x, y, size, size, background)
    cx, cy = x + size / 2, y + size / 2
    r = size * 0.42
    c.disc(cx, cy, r, (70, 70, 70))
    c.disc(cx, cy, r * 0.86, body)
    tip = point_at(cx, cy, r * 0.95, degrees)
    tail = point_at(cx, cy, r * 0.55, degrees + 180)
    c.line(tail[0], tail[1], tip[0], tip[1], body, int(size * 0.2))
    c.line(cx, cy, tip[0], tip[1], pointer, max(2, int(size * 0.06)))


def push_button(c, x, y, size, pressed, colour=RED, background=None):
    if background:
        c.fill(x, y, size, size, background)
    cx, cy = x + size / 2, y + size / 2
    c.disc(cx, cy, size * 0.45, (60, 60, 60))
    inner = size * (0.30 if pressed else 0.36)
    shade = tuple(int(v * (0.65 if pressed else 1.0)) for v in colour)
    c.disc(cx, cy, inner, shade)
    if not pressed:
        c.disc(cx - inner * 0.3, cy - inner * 0.3, inner * 0.3, tuple(min(255, v + 70) for v in colour))


def toggle(c, x, y, w, h, up, background=None):
    """A toggle switch: its lever up or down."""
    if background:
        c.fill(x, y, w, h, background)
    c.fill(x + w * 0.15, y + h * 0.3, w * 0.7, h * 0.4, (50, 50, 50))
    cx, cy = x + w / 2, y + h / 2
    tip_y = y + h * 0.08 if up else y + h * 0.92
    c.line(cx, cy, cx, tip_y, (210, 210, 210), max(3, int(w * 0.22)))
    c.disc(cx, tip_y, w * 0.16, (230, 230, 230))


def fan(c, cx, cy, r, degrees, blades=6, colour=(60, 70, 80)):
    c.circle(cx, cy, r + 4, INK, 3)
    for k in range(blades):
        a = degrees + k * 360 / blades
        tip = point_at(cx, cy, r, a)
        side = point_at(cx, cy, r * 0.8, a + 22)
        c.line(cx, cy, tip[0], tip[1], colour, int(r * 0.22))
        c.line(cx, cy, side[0], side[1], colour, int(r * 0.16))
    c.disc(cx, cy, r * 0.18, (180, 180, 180))


def dial(c, cx, cy, r, first_angle, last_angle, marks, colour=PAPER, ticks=10):
    """A round scale: marks (texts) spread from first_angle to last_angle
    (degrees clockwise from the top)."""
    c.disc(cx, cy, r, colour)
    c.circle(cx, cy, r, INK, max(1, int(r / 20)))
    n = len(marks)
    for k in range(ticks * (n - 1) + 1):
        a = first_angle + (last_angle - first_angle) * k / (ticks * (n - 1))
        outer = point_at(cx, cy, r * 0.92, a)
        inner = point_at(cx, cy, r * (0.74 if k % ticks == 0 else 0.84), a)
        c.line(inner[0], inner[1], outer[0], outer[1], INK, 2 if k % ticks == 0 else 1)
    for k, text in enumerate(marks):
        a = first_angle + (last_angle - first_angle) * k / max(1, n - 1)
        px, py = point_at(cx, cy, r * 0.58, a)
        size = max(8, int(r * 0.2))
        c.text(px, py - size / 2, size, text, INK, "c")


def frame_controls(c, controls, view, sizes, names):
    """Frames each control of the view on a cab view's picture, at its
    place and scale and at the size of its first picture (sizes by program
    name), with its name from names (its id where names has none) under it.
    controls: the rows of a unit's panel-control table."""
    for row in controls:
        if row[5] != view:
            continue
        x, y, scale = row[6], row[7], row[8]
        pictures = [p for p in row[10] if p]
        pw, ph = sizes.get(pictures[0], (48, 48)) if pictures else (48, 48)
        pw, ph = pw * scale, ph * scale
        c.rect(x - 2, y - 2, pw + 4, ph + 4, (45, 45, 45), 2)
        label(c, x + pw / 2, y + ph + 4, names.get(row[0], str(row[0])), 10, align="c")


def air_motor(phase):
    """The tap changer's air motor (86 x 80) at a phase from 10 to 45: its
    rotor turned a quarter for every 10 of phase, its first arm red."""
    from assetkit.paint import Canvas
    c = Canvas(86, 80, (200, 200, 190))
    c.rect(0, 0, 86, 80, INK, 2)
    c.circle(43, 40, 30, INK, 3)
    angle = (phase - 10) / 40 * 360
    for k in range(4):
        x, y = point_at(43, 40, 26, angle + 90 * k)
        c.line(43, 40, x, y, (150, 40, 30) if k == 0 else INK, 5 if k == 0 else 3)
    c.text(43, 66, 10, "фаза %d" % phase, INK, "c")
    return c


def hand_brake(applied):
    """A hand-brake wheel on a plan view: its lamp red while applied, green
    while released (40 x 40). Loaded without a transparent colour: the wheel
    sits on its plate."""
    from assetkit.paint import Canvas
    c = Canvas(40, 40, (170, 170, 160))
    c.rect(0, 0, 40, 40, INK, 1)
    c.circle(20, 20, 16, (40, 40, 40), 5)
    c.line(20, 20, 20, 4, (40, 40, 40), 4)
    c.disc(20, 20, 7, RED if applied else GREEN)
    return c


def bogie_side(width, height, springs):
    """A bogie's frame from the side on a plan view, keyed blue around (width
    x height): the side frame, the bolster over its middle and a spring at
    each x of springs, the wheels (drawn by the program) turning in front."""
    from assetkit.paint import Canvas
    c = Canvas(width, height, KEY)
    c.fill(0, 20, width, 34, (50, 50, 50))
    c.fill(width / 2 - 25, 0, 50, 26, (70, 70, 70))
    for x in springs:
        c.fill(x - 30, 10, 60, 18, (150, 130, 40))
    c.text(width / 2, 60, 14, "тележка", (255, 255, 255), "c")
    return c


def wheel():
    """A wheel on a plan view, its spoke showing it turn (128 x 128)."""
    from assetkit.paint import Canvas
    c = Canvas(128, 128, KEY)
    c.disc(64, 64, 62, (40, 40, 40))
    c.disc(64, 64, 50, (110, 110, 110))
    c.disc(64, 64, 12, (40, 40, 40))
    c.line(64, 64, 64, 18, (230, 200, 40), 8)
    return c


def compressor(frame):
    """A compressor seen from the side, frame 1 to 3 of its turning: three
    cylinders with their pistons, the crank and the motor."""
    from assetkit.paint import Canvas
    c = Canvas(210, 213, KEY)
    plate(c, 5, 60, 200, 140, fill=(60, 90, 130))
    for cyl in range(3):
        x = 30 + 60 * cyl
        c.fill(x, 15, 40, 60, (90, 90, 90))
        piston = 20 + ((frame + cyl) % 3) * 12
        c.fill(x + 4, piston, 32, 10, (200, 200, 200))
    c.disc(105, 140, 40, (40, 40, 40))
    a = math.radians(120 * frame)
    c.line(105, 140, 105 + 34 * math.cos(a), 140 + 34 * math.sin(a), (220, 220, 220), 6)
    c.text(105, 185, 14, "Компрессор", (255, 255, 255), "c")
    return c
