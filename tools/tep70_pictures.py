"""The TEP70's machine-room plan in "data\\tep70\\" (view 1): the locomotive
from above and from the side. The program draws the hand brakes, the end
cocks and the coupler lever over the plan at their registered places, so
the plan leaves those places free and marks them.

The places are the TEP70's registrations (vehicles/tep70/loading.cpp):
bogies at (148, 347) and (950, 347), hand brakes at x 125 and 1233 (y 178),
end cocks at x 38 and 1348 (y 294), the cab's hot rectangle
(53, 109)-(126, 167), the walk-out rectangle (172, 118)-(205, 226), the
coupler lever at (1337, 311) and the view toggle at (662, 0).
"""

from assetkit import panel
from assetkit.paint import Canvas
from assetkit.paths import data_path

FOLDER = "data\\tep70\\"
PLAN_W, PLAN_H = 1400, 440
RED = (176, 48, 40)
STRIPE = (236, 220, 170)
FLOOR = (205, 205, 196)


def plan():
    c = Canvas(PLAN_W, PLAN_H, (228, 228, 220))
    c.text(PLAN_W / 2 + 60, 40, 22, "Тепловоз ТЭП70 — машинное отделение", panel.INK, "c", True)
    # The body from above: the cab on the left, the machine room behind it.
    top, bottom = 96, 270
    c.fill(20, top, 1320, bottom - top, RED)
    c.fill(20, top + 76, 1320, 12, STRIPE)
    c.fill(36, top + 8, 1290, bottom - top - 16, FLOOR)
    rooms = [
        (40, 120, "Кабина", (190, 200, 210)),
        (230, 150, "Выпрямитель", (160, 150, 120)),
        (380, 330, "Дизель 2А-5Д49", (150, 150, 140)),
        (710, 150, "Генератор", (170, 160, 130)),
        (860, 130, "Компрессор", (170, 160, 150)),
        (990, 320, "Холодильная камера", (130, 160, 170)),
    ]
    for x, w, name, colour in rooms:
        c.fill(x, top + 14, w, bottom - top - 28, colour)
        c.rect(x, top + 14, w, bottom - top - 28, (60, 60, 60), 2)
        panel.label(c, x + w / 2, top + 22, name, 14, align="c")
    # The diesel's sixteen cylinders in two rows and the radiator fans.
    for k in range(8):
        for row in (0, 1):
            c.disc(410 + 38 * k, top + 90 + 40 * row, 14, (90, 90, 86))
    for k in range(3):
        panel.fan(c, 1050 + 100 * k, top + 110, 36, 15 * k)
    # The desk (the hot rectangle back to the cab) and the way out.
    c.fill(53, 109, 73, 58, (70, 78, 86))
    panel.label(c, 89, 132, "Пульт", 13, align="c")
    c.fill(172, 118, 33, 108, (110, 90, 70))
    c.rect(172, 118, 33, 108, (40, 30, 20), 2)
    panel.label(c, 188, 236, "Выход", 12, align="c")
    # The side view: frame, rails and the two bogies with their wheels.
    c.fill(10, 300, 1340, 14, (40, 40, 40))
    c.line(0, 420, PLAN_W, 420, (90, 80, 70), 6)
    for x0 in (148, 950):
        c.fill(x0, 347, 300, 30, (50, 50, 50))
        for k in range(3):
            c.disc(x0 + 50 + 100 * k, 390, 28, (70, 70, 70))
            c.circle(x0 + 50 + 100 * k, 390, 28, (30, 30, 30), 3)
    for x in (38, 1348):
        panel.label(c, x, 330, "кран", 11, align="c")
    panel.label(c, 700, 330, "ТЭП70", 22, align="c", bold=True)
    return c


def generate(out_dir, batch):
    batch.save(plan(), data_path(out_dir, FOLDER + "machinnoe.bmp"))
