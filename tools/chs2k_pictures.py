"""The ChS2K's pictures in "data\\chs2k\\": the two monitors' backgrounds
(their fixed labels and frames on the 512 x 384 grid the monitor drawing
writes on, which are also the still pictures of the weak-computer mode),
the machine-room plan (view 1) and its four close views.

The places are the ChS2K's registrations (vehicles/chs2k/loading.cpp,
monitors.cpp and overlay.cpp): the end cocks at (46, 360) and (1300, 360);
the cab's hot rectangle (76, 186)-(136, 250), the walk-out rectangle
(144, 189)-(181, 324); the close views' rectangles ks (847, 181)-(959, 320),
azv1 (960, 181)-(1097, 246), blok3 (254, 175)-(536, 301), pneumo
(540, 182)-(588, 303); the uncoupling handle at (1286, 385) and the
turn-round toggle at (642, 14).
"""

from assetkit import panel
from assetkit.paint import Canvas
from assetkit.paths import data_path

FOLDER = "data\\chs2k\\"
MW, MH = 512, 384
SCREEN = (10, 22, 40)
FRAME = (70, 110, 150)
LABEL = (150, 190, 220)
PLAN_W, PLAN_H = 1400, 520


def frame(c, x, y, w, h):
    c.rect(x, y, w, h, FRAME, 2)


def monitor1():
    c = Canvas(MW, MH, SCREEN)
    c.fill(0, 0, MW, 24, (20, 40, 70))
    c.text(MW / 2, 4, 14, "МПСУ ЧС2К — тяга", LABEL, "c", True)
    # The clock, the station, the track code.
    frame(c, 40, 28, 100, 48)
    frame(c, 144, 52, 200, 28)
    c.text(150, 30, 12, "станция", LABEL)
    frame(c, 450, 52, 54, 28)
    # The KLUB's speeds, lines, coordinate and entry.
    c.fill(58, 102, 50, 28, (235, 235, 225))
    c.text(60, 88, 11, "Vдоп", LABEL)
    c.text(250, 88, 11, "Vцел", LABEL)
    frame(c, 150, 100, 300, 30)
    c.text(60, 158, 11, "км", LABEL)
    frame(c, 54, 170, 110, 28)
    c.text(226, 128, 11, "КЛУБ", LABEL)
    frame(c, 244, 168, 200, 28)
    # Direction, position, field weakening, mode.
    c.text(40, 212, 14, "Ход", LABEL)
    frame(c, 124, 204, 110, 28)
    c.text(250, 212, 14, "Позиция", LABEL)
    c.text(250, 241, 14, "ОП", LABEL)
    frame(c, 328, 204, 60, 60)
    c.text(408, 212, 14, "Режим", LABEL)
    frame(c, 460, 204, 30, 28)
    # The current rows and the setpoint.
    for y, title in ((275, "I1"), (298, "I2"), (320, "I3"), (342, "Iуст")):
        c.text(14, y - 3, 13, title, LABEL, "l", True)
        c.rect(61, y - 2, 392, 13, (50, 70, 90), 1)
    for k in range(5):
        x = 63 + 97 * k
        c.line(x, 266, x, 358, (40, 60, 80), 1)
        c.text(x, 362, 10, str(200 * k), LABEL, "c")
    c.text(490, 362, 10, "А", LABEL, "c")
    return c


def monitor2():
    c = Canvas(MW, MH, SCREEN)
    c.fill(0, 0, MW, 24, (20, 40, 70))
    c.text(MW / 2, 4, 14, "МПСУ ЧС2К — тормоза и сеть", LABEL, "c", True)
    # A plain scheme of the locomotive: body, pantographs, bogies.
    c.fill(80, 110, 352, 90, (40, 110, 150))
    for x in (150, 360):
        c.line(x - 30, 110, x, 80, LABEL, 3)
        c.line(x, 80, x + 30, 110, LABEL, 3)
        c.line(x - 36, 78, x + 36, 78, LABEL, 3)
    for x in (150, 362):
        for k in (-1, 0, 1):
            c.disc(x + 34 * k, 212, 13, (150, 150, 150))
    c.text(256, 145, 16, "ЧС2К", (235, 230, 210), "c", True)
    for x, title in ((235, "ТМ, атм"), (341, "УР, атм"), (440, "Uкс, кВ")):
        c.text(x + 30, 280, 13, title, LABEL, "c", True)
        frame(c, x - 8, 304, 86, 46)
    return c


def plan():
    c = Canvas(PLAN_W, PLAN_H, (226, 226, 218))
    panel.label(c, PLAN_W / 2, 8, "Электровоз ЧС2К — машинное отделение", 18, align="c", bold=True)
    body, floor = (40, 110, 150), (205, 205, 196)
    c.fill(20, 160, 1360, 180, body)
    c.fill(34, 172, 1332, 156, floor)
    for x, w, title in ((190, 60, "Выход"),):
        c.fill(x - 46, 189, 37, 135, (110, 90, 70))
        panel.label(c, 162, 330, title, 11, align="c")
    # The two cabs.
    for x in (40, 1230):
        c.fill(x, 176, 120 if x == 40 else 130, 148, (190, 200, 210))
        c.rect(x, 176, 120 if x == 40 else 130, 148, (60, 60, 60), 2)
    c.fill(76, 186, 60, 64, (70, 78, 86))
    panel.label(c, 106, 258, "Пульт", 11, align="c")
    rooms = [(254, 175, 282, 126, "Блок 3", (150, 130, 110)), (540, 182, 48, 121, "Пневм.", (160, 170, 150)),
             (847, 181, 112, 139, "Контакторы", (170, 150, 130)), (960, 181, 137, 65, "Автоматы", (200, 190, 150))]
    for x, y, w, h, title, colour in rooms:
        c.fill(x, y, w, h, colour)
        c.rect(x, y, w, h, (60, 60, 60), 2)
        panel.label(c, x + w / 2, y + 8, title, 11, align="c")
    for k in range(3):
        panel.fan(c, 650 + 60 * k, 260, 24, 20 * k)
    # The side under the plan: the frame, the rail and the bogies.
    c.fill(20, 350, 1360, 10, (40, 40, 40))
    for x in (148, 950):
        c.fill(x, 362, 300, 26, (60, 60, 60))
    c.line(0, 420, PLAN_W, 420, (90, 80, 70), 5)
    for x, y in ((46, 360), (1300, 360)):
        panel.label(c, x, y + 28, "кран", 10, align="c")
    return c


def close_view(title, rows):
    """A cabinet seen close up: its title and rows of devices."""
    c = Canvas(800, 600, (200, 200, 192))
    panel.cabinet(c, 40, 40, 720, 520, title)
    for k, row in enumerate(rows):
        y = 120 + 90 * k
        for n, name in enumerate(row):
            x = 90 + 160 * n
            panel.plate(c, x, y, 130, 60)
            panel.label(c, x + 65, y + 20, name, 12, align="c")
    return c


def pictures():
    return {
        FOLDER + "monitor1.bmp": monitor1(),
        FOLDER + "monitor2.bmp": monitor2(),
        FOLDER + "machinnoe.bmp": plan(),
        FOLDER + "ks.bmp": close_view("Контакторы", [["ЛК1", "ЛК2", "ЛК3", "ЛК4"], ["ПС", "ОП1", "ОП2", "ОП3"]]),
        FOLDER + "azv1.bmp": close_view("Автоматы", [["Упр.", "Прож.", "Осв.", "КЛУБ"], ["МВ", "К1", "К2", "ЭПТ"]]),
        FOLDER + "blok3.bmp": close_view("Блок 3", [["БВ", "РП", "РМТ", "РЗ"], ["ТД1", "ТД2", "ТД3", "ТД4"]]),
        FOLDER + "pneumo.bmp": close_view("Пневматика", [["ГР", "ТМ", "УР"], ["ТЦ1", "ТЦ2", "РД"]]),
    }


def generate(out_dir, batch):
    for name, canvas in pictures().items():
        batch.save(canvas, data_path(out_dir, name))
