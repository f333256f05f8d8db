"""The 2TE10U's machine-room plan in "data\\2te10u\\" (view 1): both sections
from above, section 1 on the top row with its cab on the left, section 2
below it turned round. The program draws the hand brakes, the end cocks and
the coupler lever over the plan at their registered places, so the plan
leaves those places free and marks them.

The places are the 2TE10U's registrations (vehicles/te10u/loading.cpp):
bogies at (125, 405), (884, 405), (133, 882) and (893, 883), hand brakes at
(160, 186) and (1091, 619), end cocks at (46, 362) and (1227, 793), the
cab's hot rectangle (80, 112)-(175, 173), the walk-out rectangle
(366, 136)-(401, 244), the coupler lever at (1212, 810) and the view toggle
at (606, 402).
"""

from assetkit import panel
from assetkit.paint import Canvas
from assetkit.paths import data_path

FOLDER = "data\\2te10u\\"
PLAN_W, PLAN_H = 1280, 960
GREEN = (46, 92, 70)
STRIPE = (228, 196, 80)
FLOOR = (205, 205, 196)


def section(c, top, number, cab_left):
    """One section from above and its running gear beneath."""
    bottom = top + 170
    c.fill(40, top, 1180, bottom - top, GREEN)
    c.fill(40, top + 76, 1180, 12, STRIPE)
    c.fill(56, top + 8, 1150, bottom - top - 16, FLOOR)
    rooms = [(60, 120, "Кабина", (190, 200, 210)),
             (200, 150, "ВВК", (160, 150, 120)),
             (420, 330, "Дизель 10Д100", (150, 150, 140)), (770, 150, "Генератор", (170, 160, 130)),
             (940, 260, "Холодильник", (130, 160, 170))]
    for x, w, name, colour in rooms:
        x = x if cab_left else PLAN_W - x - w
        c.fill(x, top + 14, w, bottom - top - 28, colour)
        c.rect(x, top + 14, w, bottom - top - 28, (60, 60, 60), 2)
        panel.label(c, x + w / 2, top + 22, name, 14, align="c")
    cylinders_x = 450 if cab_left else PLAN_W - 450 - 280
    for k in range(10):
        for row in (0, 1):
            c.disc(cylinders_x + 30 * k, top + 90 + 36 * row, 11, (90, 90, 86))
    panel.label(c, 640, bottom + 6, "Секция %d" % number, 18, align="c", bold=True)


def plan():
    c = Canvas(PLAN_W, PLAN_H, (228, 228, 220))
    c.text(PLAN_W / 2, 30, 22, "Тепловоз 2ТЭ10У — машинное отделение", panel.INK, "c", True)
    section(c, 96, 1, True)
    section(c, 570, 2, False)
    # The desk (the hot rectangle back to the cab) and the way out.
    c.fill(80, 112, 95, 61, (70, 78, 86))
    panel.label(c, 127, 132, "Пульт", 13, align="c")
    c.fill(366, 136, 35, 108, (110, 90, 70))
    c.rect(366, 136, 35, 108, (40, 30, 20), 2)
    panel.label(c, 383, 250, "Выход", 12, align="c")
    # The frames, rails and bogies under both sections.
    for frame_y, bogies in ((380, (125, 884)), (857, (133, 893))):
        c.fill(20, frame_y, 1240, 14, (40, 40, 40))
        c.line(0, frame_y + 110, PLAN_W, frame_y + 110, (90, 80, 70), 6)
        for x0 in bogies:
            c.fill(x0, frame_y + 25, 300, 30, (50, 50, 50))
            for k in range(3):
                c.disc(x0 + 50 + 100 * k, frame_y + 72, 26, (70, 70, 70))
                c.circle(x0 + 50 + 100 * k, frame_y + 72, 26, (30, 30, 30), 3)
    panel.label(c, 46, 330, "кран", 11, align="c")
    panel.label(c, 1227, 760, "кран", 11, align="c")
    return c


def generate(out_dir, batch):
    batch.save(plan(), data_path(out_dir, FOLDER + "machinnoe.bmp"))
