"""The EP1M's 2D pictures in "data\\ep1m\\": the machine-room plan (view 1)
with the way into the cab, the walkway and the two end cocks, the hand
brake's two pictures and the backgrounds of the microprocessor display's
screens (MSUD), over which the display draws its values; and its own sounds
in "Data\\sound\\ep1m\\" (the machines' sounds are the 2ES5K's).
"""

from assetkit import panel
from assetkit import sound as s
from assetkit import sound_kit as kit
from assetkit.paint import Canvas
from assetkit.paths import data_path

FOLDER = "data\\ep1m\\"
SOUNDS = "Data\\sound\\ep1m\\"
INK = panel.INK
PLAN_W, PLAN_H = 1520, 520
DISPLAY_W, DISPLAY_H = 518, 389
SCREEN_BACK = (6, 22, 44)
FRAME = (90, 150, 200)
TEXT = (235, 240, 245)


def plan():
    """View 1: the body from above with its cab, machine room, bogies and
    the end cocks at both ends; the loader's hot rectangles lead into the cab
    (100, 199 to 147, 245) and along the walkway (209, 200 to 248, 313)."""
    c = Canvas(PLAN_W, PLAN_H, (214, 214, 204))
    panel.label(c, PLAN_W / 2, 10, "ЭП1М  машинное отделение", 18, align="c", bold=True)
    c.fill(40, 160, PLAN_W - 80, 200, (186, 190, 180))
    c.rect(40, 160, PLAN_W - 80, 200, INK, 3)
    c.fill(100, 199, 47, 46, (160, 170, 196))
    c.text(123, 250, 11, "в кабину", INK, "c", True)
    c.fill(209, 200, 39, 113, (200, 196, 170))
    c.text(228, 316, 10, "проход", INK, "c")
    for x, w, name in ((330, 220, "трансформатор"), (600, 160, "выпрямители"), (800, 150, "вентиляторы"),
                       (1000, 120, "компрессор"), (1160, 140, "тормозные резисторы")):
        c.fill(x, 210, w, 90, (150, 156, 152))
        c.rect(x, 210, w, 90, INK, 1)
        c.text(x + w / 2, 245, 11, name, INK, "c")
    c.fill(PLAN_W - 150, 199, 47, 46, (160, 170, 196))
    c.text(PLAN_W - 127, 250, 11, "кабина 2", INK, "c")
    for x, name in ((148, "тележка 1"), (700, "тележка 2"), (1250, "тележка 3")):
        c.fill(x, 372, 160, 30, (60, 60, 60))
        c.text(x + 80, 378, 11, name, (235, 235, 225), "c")
    for x, name in ((47, "кран 2"), (1459, "кран 3")):
        c.disc(x + 7, 389, 12, (60, 60, 60))
        c.text(x + 7, 406, 10, name, INK, "c")
    return c


TITLES = {1: "Основной", 3: "Движение", 4: "Токи ТЭД", 5: "Вспомогательные машины", 6: "Электрические цепи",
          7: "Настройки"}


def display_screen(number, enlarged=False):
    """The background of one MSUD screen: its title, the frames of its
    fields and the row of screen keys."""
    c = Canvas(DISPLAY_W, DISPLAY_H, SCREEN_BACK)
    c.fill(0, 0, DISPLAY_W, 28, (20, 60, 100))
    c.text(DISPLAY_W / 2, 5, 16, "МСУД ЭП1М  " + TITLES[number], TEXT, "c", True)
    if number == 1:
        c.rect(10, 36, 150, 300, FRAME, 2)
        c.text(85, 42, 13, "скорость", TEXT, "c")
        c.rect(170, 36, 338, 140, FRAME, 2)
        c.text(339, 42, 13, "токи и напряжения", TEXT, "c")
        c.rect(170, 186, 338, 150, FRAME, 2)
        c.text(339, 192, 13, "состояние", TEXT, "c")
    elif number == 4:
        for k in range(6):
            c.rect(20 + k * 82, 40, 66, 290, FRAME, 2)
            c.text(53 + k * 82, 312, 13, "ТЭД%d" % (k + 1), TEXT, "c", True)
    else:
        for k in range(4):
            c.rect(12 + k * 126, 40, 116, 70, FRAME, 2)
        c.rect(12, 120, DISPLAY_W - 24, 210, FRAME, 2)
    for k, key in enumerate((1, 3, 4, 5, 6, 7)):
        lit = key == number or (enlarged and key == 1)
        c.fill(12 + k * 84, DISPLAY_H - 44, 74, 36, (70, 130, 190) if lit else (30, 70, 110))
        c.text(49 + k * 84, DISPLAY_H - 36, 14, str(key), TEXT, "c", True)
    return c


def sounds():
    return {
        SOUNDS + "ezda.wav": kit.running(180),
        SOUNDS + "perestuk.wav": kit.rail_joint(181),
        SOUNDS + "vent.wav": kit.fan(182, 190),
        SOUNDS + "tumbler.wav": kit.switch_click(183),
    }


def generate(out_dir, batch):
    batch.save(plan(), data_path(out_dir, FOLDER + "machinnoe.bmp"))
    for applied in (0, 1):
        batch.save(panel.hand_brake(applied == 1), data_path(out_dir, FOLDER + "handbrake1_%d.bmp" % applied))
    for number in TITLES:
        batch.save(display_screen(number), data_path(out_dir, FOLDER + "msud%d.bmp" % number))
    batch.save(display_screen(1, True), data_path(out_dir, FOLDER + "msud1_1.bmp"))
    for name, samples in sounds().items():
        s.save_wav(data_path(out_dir, name), samples)
