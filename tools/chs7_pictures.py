"""The ChS7's pictures in "data\\chs7\\": the machine-room plan (view 1)
with both sections from above and their sides below, the bogie and wheel
pictures the plan turns, the hand brakes, and the open louvres the overlay
lays over the plan while the starting resistors are cooled.

The places are the ChS7's registrations (vehicles/chs7/loading.cpp and
overlay.cpp): bogies at (123, 302), (594, 302), (123, 687), (594, 687);
wheelsets at x 181, 371, 651, 842 (y 343 and 728); hand brakes at
(122, 210) and (879, 594); the end cocks at (988, 702) and (33, 318); the
cab's hot rectangle (59, 141)-(143, 193), the walk-out rectangle
(183, 157)-(217, 266); the louvres at (406, 83) and (405, 467); the
uncoupling handle at (966, 714) and the turn-round toggle at (480, 366).
"""

from assetkit import panel
from assetkit.paint import Canvas
from assetkit.paths import data_path

FOLDER = "data\\chs7\\"
PLAN_W, PLAN_H = 1024, 768
BODY = (150, 30, 30)
STRIPE = (235, 225, 190)
FLOOR = (205, 205, 196)
INK = panel.INK
LOUVRES_W, LOUVRES_H = 230, 52


def section(c, top, name, cab_left):
    """One section from above (y top .. top + 150), its side under it."""
    c.fill(20, top, 984, 150, BODY)
    c.fill(20, top + 66, 984, 10, STRIPE)
    c.fill(34, top + 10, 956, 130, FLOOR)
    cab_x = 36 if cab_left else 868
    c.fill(cab_x, top + 14, 120, 122, (190, 200, 210))
    c.rect(cab_x, top + 14, 120, 122, (60, 60, 60), 2)
    panel.label(c, cab_x + 60, top + 20, "Кабина", 12, align="c")
    rooms = [(180, 200, "Пусковые резисторы", (150, 130, 110)), (400, 240, "Реостаты и контакторы", (160, 150, 120)),
             (660, 180, "Компрессор", (170, 160, 150))]
    if not cab_left:
        rooms = [(36 + 1024 - 36 - x - w, w, t, col) for x, w, t, col in rooms]
    for x, w, title, colour in rooms:
        c.fill(x, top + 14, w, 122, colour)
        c.rect(x, top + 14, w, 122, (60, 60, 60), 2)
        panel.label(c, x + w / 2, top + 22, title, 12, align="c")
    for k in range(2):
        panel.fan(c, (720 if cab_left else 300) + 60 * k, top + 96, 24, 20 * k)
    panel.label(c, 512, top - 26, name, 14, align="c", bold=True)
    # The side: frame, rail and the places of the bogies and wheels.
    c.fill(20, top + 180, 984, 12, (40, 40, 40))
    c.line(0, top + 262, PLAN_W, top + 262, (90, 80, 70), 5)


def plan():
    c = Canvas(PLAN_W, PLAN_H, (226, 226, 218))
    panel.label(c, PLAN_W / 2, 8, "Электровоз ЧС7 — машинное отделение", 18, align="c", bold=True)
    section(c, 120, "секция 1", True)
    section(c, 505, "секция 2", False)
    # The desk (back to the cab) and the way out.
    c.fill(59, 141, 84, 52, (70, 78, 86))
    panel.label(c, 101, 158, "Пульт", 12, align="c")
    c.fill(183, 157, 34, 109, (110, 90, 70))
    c.rect(183, 157, 34, 109, (40, 30, 20), 2)
    panel.label(c, 200, 272, "Выход", 11, align="c")
    # Where the louvres open over the resistors: their closed slats.
    for x, y in ((406, 83), (405, 467)):
        c.fill(x, y, LOUVRES_W, LOUVRES_H, (90, 90, 96))
        for k in range(7):
            c.line(x + 6, y + 6 + 7 * k, x + LOUVRES_W - 6, y + 6 + 7 * k, (50, 50, 54), 2)
    for x, y in ((33, 318), (988, 702)):
        panel.label(c, x, y + 24, "кран", 10, align="c")
    return c


def louvres(title):
    """The louvres open: slats turned edge on, the resistors' glow behind."""
    c = Canvas(LOUVRES_W, LOUVRES_H, (40, 40, 44))
    for k in range(7):
        y = 6 + 7 * k
        c.fill(6, y, LOUVRES_W - 12, 4, (230, 120, 40))
        c.line(6, y + 5, LOUVRES_W - 6, y + 5, (170, 170, 176), 2)
    c.text(LOUVRES_W / 2, 16, 13, title, (255, 255, 255), "c", True)
    return c


def pictures():
    files = {FOLDER + "machinnoe.bmp": plan(), FOLDER + "bogie.bmp": panel.bogie_side(420, 110, (62, 251)), FOLDER + "koleso.bmp": panel.wheel(),
             FOLDER + "zhalusi_right.bmp": louvres("жалюзи открыты"), FOLDER + "zhalusi_left.bmp": louvres("жалюзи открыты")}
    for n in (1, 2):
        for applied in (0, 1):
            files[FOLDER + "handbrake%d_%d.bmp" % (n, applied)] = panel.hand_brake(applied == 1)
    return files


def generate(out_dir, batch):
    for name, canvas in pictures().items():
        batch.save(canvas, data_path(out_dir, name))
