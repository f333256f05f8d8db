"""The M62's pictures in "data\\m62\\": the machine-room plan (view 1) with
the locomotive seen from above and from the side, and the bogie picture the
plan shows under it. The program draws the wheelsets, hand brakes, end cocks
and the coupler lever over the plan at their registered places, so the plan
leaves those places free and marks them.

The places are the M62's registrations (vehicles/m62/loading.cpp): bogies at
(148, 347) and (950, 347), wheels centred at y 411, hand brakes at x 181 and
1411 (y 233), end cocks at x 64 and 1555 (y 376), the cab's hot rectangle
(97, 163)-(205, 208) and the walk-out rectangle (224, 164)-(273, 308).
"""

from assetkit import panel
from assetkit.paint import Canvas
from assetkit.paths import data_path

FOLDER = "data\\m62\\"
PLAN_W, PLAN_H = 1620, 500
GREEN = (48, 100, 66)
STRIPE = (225, 190, 60)
FLOOR = (205, 205, 196)


def plan():
    c = Canvas(PLAN_W, PLAN_H, (228, 228, 220))
    c.text(PLAN_W / 2, 10, 22, "Тепловоз М62 — машинное отделение", panel.INK, "c", True)
    # The body from above: cab 1 on the left, the machine room, cab 2.
    top, bottom = 150, 320
    c.fill(40, top, 1540, bottom - top, GREEN)
    c.fill(40, top + 70, 1540, 12, STRIPE)
    c.fill(60, top + 8, 1500, bottom - top - 16, FLOOR)
    rooms = [
        (60, 180, "Кабина 1", (190, 200, 210)),
        (300, 300, "Дизель 14Д40", (150, 150, 140)),
        (600, 200, "Главный генератор", (160, 150, 120)),
        (800, 130, "Компрессор", (170, 160, 150)),
        (930, 150, "Топливный бак", (140, 120, 90)),
        (1080, 250, "Холодильная камера", (130, 160, 170)),
        (1330, 50, "", FLOOR),
        (1380, 180, "Кабина 2", (190, 200, 210)),
    ]
    for x, w, name, colour in rooms:
        c.fill(x, top + 14, w, bottom - top - 28, colour)
        c.rect(x, top + 14, w, bottom - top - 28, (60, 60, 60), 2)
        if name:
            panel.label(c, x + w / 2, top + 40, name, 14, align="c")
    # The diesel's cylinders in two rows and the radiator fans.
    for k in range(8):
        for row in (0, 1):
            c.disc(330 + 34 * k, top + 100 + 36 * row, 13, (90, 90, 86))
    for k in range(3):
        panel.fan(c, 1130 + 75 * k, top + 110, 30, 15 * k)
    # The desk of cab 1 (the hot rectangle back to the cab) and the way out.
    c.fill(97, 163, 108, 45, (70, 80, 76))
    panel.label(c, 151, 185, "Пульт", 13, align="c")
    c.fill(224, 164, 49, 144, (110, 90, 70))
    c.rect(224, 164, 49, 144, (40, 30, 20), 2)
    panel.label(c, 248, 236, "Выход", 12, align="c")
    # The side view: frame, rails, the places of the bogies and the cocks.
    c.fill(30, 330, 1560, 14, (40, 40, 40))
    c.line(0, 463, PLAN_W, 463, (90, 80, 70), 6)
    for x in (64, 1555):
        panel.label(c, x, 440, "кран", 11, align="c")
    panel.label(c, 768, 400, "М62-001", 22, align="c", bold=True)
    return c


def bogie():
    """A three-axle bogie frame from the side, keyed blue around it; the
    wheels (drawn by the program) turn in front of it."""
    c = Canvas(540, 120, panel.KEY)
    dark, spring = (50, 50, 50), (200, 170, 40)
    c.fill(0, 20, 540, 34, dark)
    c.fill(10, 54, 520, 10, (70, 70, 70))
    for x in (61, 267, 465):
        c.fill(x - 22, 0, 44, 22, spring)
        for k in range(4):
            c.line(x - 22, 4 + 5 * k, x + 22, 4 + 5 * k, (120, 100, 20), 2)
        c.fill(x - 40, 56, 80, 30, (80, 80, 80))
    c.fill(240, 0, 60, 20, (90, 90, 90))  # the bolster
    return c


def generate(out_dir, batch):
    batch.save(plan(), data_path(out_dir, FOLDER + "machinnoe.bmp"))
    batch.save(bogie(), data_path(out_dir, FOLDER + "tel.bmp"))
