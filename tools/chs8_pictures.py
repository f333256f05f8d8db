"""The ChS8's 2D pictures in "data\\chs8\\": the plan of both sections and the
views that open from it, the desk panel that pops up from the bottom of the
screen, the pictures of its controls and machine-room devices, its doors and
covers, the auxiliary machine, the bogie, hand brakes and the air motor of the
tap drive.

Every control, cock, valve, gauge, breaker, device, door and terminal point
is framed and labelled where the unit's tables (vehicles/chs8/*_table.h)
register it, so the pictures follow the tables; the two terminal assemblies
show all their points with the wire each one carries.
"""

import math
import os

from assetkit import panel
from assetkit.cxx_tables import read_table
from assetkit.paint import Canvas
from assetkit.paths import data_path

import chs4_pictures

TABLES = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "vehicles", "chs8")
LOC_NUM = "001"  # the shipped settings' LocNum
FOLDER = "data\\chs8\\"
KEY = panel.KEY
INK = panel.INK
VIEW_W, VIEW_H = 1024, 768
DESK_W, DESK_H = 900, 220


def read(name, table):
    return read_table(os.path.join(TABLES, name), table)


class Tables:
    def __init__(self):
        self.controls = read("controls_table.h", "CabControlRows")
        self.switches = read("air_table.h", "CabSwitchRows")
        self.valves = read("air_table.h", "AirValveRows")
        self.gauges = read("air_table.h", "GaugeRows")
        self.breakers = read("breakers_table.h", "BreakerRows")
        self.terminals = read("terminals_table.h", "TerminalRows")
        self.devices = read("machine_room_table.h", "DeviceRows")
        self.views = read("running_gear_table.h", "CabViewRows")
        self.machines = read("running_gear_table.h", "AuxMachineRows")
        self.doors = read("running_gear_table.h", "DoorRows")
        self.wheelsets = read("running_gear_table.h", "WheelsetRows")
        self.heated = read("running_gear_table.h", "HeatedRows")


PICTURE_SIZES = {}


def save(batch, out_dir, name, canvas):
    PICTURE_SIZES[name] = (canvas.width, canvas.height)
    batch.save(canvas, data_path(out_dir, name))


# --- Controls -------------------------------------------------------------------

def control_pictures(batch, out_dir):
    for n in (0, 1, 2, 3, 6, 7):
        c = Canvas(128, 128, KEY)
        panel.knob(c, 0, 0, 128, chs4_pictures.pak_angle(n), body=(40, 40, 60))
        save(batch, out_dir, FOLDER + "pak%d.bmp" % n, c)
    for n, pressed in ((1, False), (2, True)):
        c = Canvas(48, 48, KEY)
        panel.push_button(c, 0, 0, 48, pressed, (30, 140, 60))
        save(batch, out_dir, FOLDER + "knopka%d.bmp" % n, c)
    for n in range(3):
        # The emergency three-position switch: off, to section 1, to both.
        c = Canvas(90, 90, KEY)
        panel.plate(c, 5, 5, 80, 80, fill=(170, 60, 40), screws=False)
        for k, text in enumerate(("0", "1", "2")):
            x, y = panel.point_at(45, 45, 32, -60 + 60 * k)
            c.text(x, y - 6, 11, text, (255, 255, 255), "c", True)
        x, y = panel.point_at(45, 45, 24, -60 + 60 * n)
        c.line(45, 45, x, y, (20, 20, 20), 9)
        c.disc(45, 45, 8, (20, 20, 20))
        save(batch, out_dir, FOLDER + "avar_sw%d.bmp" % n, c)
    for n, on in ((1, True), (2, False)):
        c = Canvas(80, 80, KEY)
        panel.plate(c, 10, 30, 60, 24, screws=False)
        tip = (40, 4) if on else (40, 76)
        c.line(40, 42, tip[0], tip[1], (20, 20, 20), 10)
        c.disc(tip[0], tip[1], 7, panel.RED)
        save(batch, out_dir, FOLDER + "rog%d.bmp" % n, c)
    for n in (0, 1):
        # The earthing knife of the high-voltage chamber: out or in.
        c = Canvas(140, 100, KEY)
        c.fill(0, 70, 140, 30, (90, 90, 90))
        c.disc(20, 70, 9, panel.DARK_STEEL)
        end = (128, 66) if n else (40, 8)
        c.line(20, 70, end[0], end[1], (220, 220, 220), 8)
        c.text(70, 76, 12, "заземлено" if n else "отключено", (255, 255, 255), "c")
        save(batch, out_dir, FOLDER + "221_%d.bmp" % n, c)
        # The eight-position selector of the control unit: its drum's two
        # faces alternate from step to step (drawn opaque).
        c = Canvas(120, 120, (70, 70, 80))
        c.disc(60, 60, 52, (30, 30, 30))
        for k in range(8):
            x, y = panel.point_at(60, 60, 44, 45 * k)
            c.disc(x, y, 5, panel.YELLOW if k % 2 == n else (120, 120, 120))
        x, y = panel.point_at(60, 60, 36, 45 * n)
        c.line(60, 60, x, y, (240, 240, 240), 8)
        c.text(60, 96, 11, "ПУМ", (255, 255, 255), "c", True)
        save(batch, out_dir, FOLDER + "p560_%d.bmp" % n, c)


# --- Machine-room devices -------------------------------------------------------

def device_pictures(batch, out_dir):
    c = Canvas(30, 40, KEY)
    c.fill(3, 3, 24, 34, panel.RED)
    c.fill(3, 3, 24, 10, (255, 255, 255))
    save(batch, out_dir, FOLDER + "blinker.bmp", c)
    states = {-1: ("вкл", panel.GREEN), 0: ("откл", (120, 120, 120)), 1: ("1", panel.YELLOW), 2: ("2", panel.RED)}
    for index in (-1, 0, 2):
        c = Canvas(60, 100, KEY)
        c.fill(10, 0, 40, 100, (40, 40, 40))
        if index == -1:
            c.fill(18, 15, 24, 70, (230, 230, 210))
        elif index == 0:
            c.fill(18, 15, 24, 70, (120, 60, 30))
            c.line(18, 40, 42, 60, INK, 3)
        save(batch, out_dir, FOLDER + "fuse%d.bmp" % index, c)
    for index in (-1, 0, 1, 2):
        text, colour = states[index]
        c = Canvas(90, 120, (60, 60, 60))
        c.rect(0, 0, 90, 120, INK, 2)
        c.fill(20, 15, 50, 40, (170, 120, 40))
        bar_y = 70 if index == -1 else 95
        c.line(15, bar_y, 75, bar_y, (220, 220, 220), 6)
        c.disc(45, 62 if index != 0 else 100, 6, colour)
        c.text(45, 102 if index == -1 else 68, 11, text, (255, 255, 255), "c")
        save(batch, out_dir, FOLDER + "rn%d.bmp" % index, c)
    for index in (-1, 0, 1):
        c = Canvas(60, 80, KEY)
        panel.toggle(c, 5, 0, 50, 80, index != 0)
        if index == 1:
            c.disc(30, 70, 6, panel.YELLOW)
        save(batch, out_dir, FOLDER + "v40e%d.bmp" % index, c)
    for index in (-1, 0, 2):
        c = Canvas(100, 140, (70, 70, 70))
        c.rect(0, 0, 100, 140, INK, 2)
        c.fill(25, 20, 50, 50, (160, 110, 40))
        c.line(15, 95 if index == -1 else 120, 85, 95 if index == -1 else 120, (220, 220, 220), 7)
        c.disc(50, 80, 8, states[index][1])
        c.text(50, 124, 10, "РП" if index != 2 else "РП откл", (255, 255, 255), "c")
        save(batch, out_dir, FOLDER + "rp700pcl%d.bmp" % index, c)
    # The line contactors' pairs: a contact bar on the left or the right
    # arm, closed, open or pinned open (2), and the arc chutes below them.
    for side in ("l", "r"):
        for index in (-1, 0, 2):
            c = Canvas(160, 200, (80, 80, 84))
            c.rect(0, 0, 160, 200, INK, 2)
            x = 50 if side == "l" else 110
            c.fill(x - 20, 20, 40, 60, (150, 110, 40))
            top = 110 if index == -1 else 140
            c.fill(x - 30, top, 60, 14, (220, 220, 220))
            if index == 2:
                c.disc(x, 170, 10, panel.RED)
            c.text(80, 182, 11, "ЛК", (255, 255, 255), "c", True)
            save(batch, out_dir, FOLDER + "h-t_%s_%d.bmp" % (side, index), c)
        for index in (-1, 0):
            c = Canvas(120, 90, (60, 60, 64))
            c.rect(0, 0, 120, 90, INK, 2)
            for k in range(5):
                c.line(14 + 22 * k, 10, 14 + 22 * k, 80, (30, 30, 30), 5)
            c.disc(60, 45, 12, panel.YELLOW if index == -1 else (90, 90, 90))
            save(batch, out_dir, FOLDER + "h-t_d%s_%d.bmp" % (side, index), c)
    for side, text in (("r", "вперёд"), ("l", "назад")):
        c = Canvas(260, 160, (90, 90, 96))
        c.rect(0, 0, 260, 160, INK, 2)
        c.disc(130, 80, 50, (40, 40, 40))
        angle = 45 if side == "r" else -45
        x, y = panel.point_at(130, 80, 46, angle)
        c.line(130, 80, x, y, (230, 230, 230), 10)
        c.text(130, 136, 13, "Реверсор: " + text, (255, 255, 255), "c", True)
        save(batch, out_dir, FOLDER + "revers_%s.bmp" % side, c)


# --- Machines, doors, running gear, air motor --------------------------------------

def machine_pictures(batch, out_dir):
    for k in (1, 2, 3):
        c = Canvas(150, 150, KEY)
        panel.fan(c, 75, 75, 62, 20 * k)
        save(batch, out_dir, FOLDER + "vspom%d.bmp" % k, c)

    def door(name, w, h, title):
        c = Canvas(w, h, (96, 104, 118))
        c.rect(4, 4, w - 8, h - 8, (50, 56, 66), 4)
        c.rect(24, 24, w - 48, h - 48, (70, 78, 90), 2)
        c.fill(w - 40, h / 2 - 30, 14, 60, (40, 40, 40))
        c.text(w / 2, 40, 22, title, (250, 250, 240), "c", True)
        c.fill(w / 2 - 30, 80, 60, 52, panel.YELLOW)
        c.text(w / 2, 86, 34, "!", INK, "c", True)
        save(batch, out_dir, name, c)
    door(FOLDER + "door_pr.tga", 360, 768, "Шкаф")
    door(FOLDER + "door4.bmp", 1024, 768, "ВВК: опасно!")
    door(FOLDER + "door_stab.bmp", 320, 117, "Стабилизатор")

    save(batch, out_dir, FOLDER + "bogie1.bmp", panel.bogie_side(420, 110, (62, 251)))
    for n in (1, 2):
        for applied in (0, 1):
            save(batch, out_dir, FOLDER + "handbrake%d_%d.bmp" % (n, applied), panel.hand_brake(applied == 1))
    for phase in range(10, 50, 5):
        save(batch, out_dir, FOLDER + "p157_%d.bmp" % phase, panel.air_motor(phase))


# --- The views -----------------------------------------------------------------------

VIEW_TITLES = {
    2: "Низ кабины", 3: "Пневматическая панель, секция 1", 4: "Пневматическая панель, секция 2",
    5: "Стенка за кабиной 1", 6: "Стенка за кабиной 2", 7: "Автоматы и блок 850", 8: "Автоматы и блок 850",
    9: "Юнипульс", 10: "Юнипульс", 11: "Клеммная сборка №1", 12: "Клеммная сборка №2", 13: "Релейный шкаф",
    14: "Релейный шкаф", 15: "Высоковольтная камера", 17: "ПУМ Шкода", 19: "Шкаф ПР1", 20: "Шкаф ПР2",
    23: "Реверсор и контакторы",
}

CONTROL_NAMES = {
    8071: "Батарея", 8072: "Батарея", 3301: "Упр.", 3302: "Упр.", 6131: "Осв.", 2711: "Сброс", 2712: "Сброс",
    8601: "850", 8602: "850", 2691: "Возвр.", 2692: "Возвр.", 26901: "Возвр.", 26902: "Возвр.",
    2211: "Авар.", 2212: "Авар.", 8191: "Заряд", 8193: "ЭПТ", 1503: "ЭПК", 8501: "Блинк.", 8502: "Блинк.",
    22011: "Юнипульс", 22012: "Юнипульс", 2011: "Заземл.", 2012: "Заземл.", 5601: "ПУМ", 5602: "ПУМ",
    3471: "Прож.", 1505: "Безоп.",
}

DESK_NAMES = {
    4561: "Компр.", 3961: "ТП 1", 3971: "ТП 2", 3681: "ГВ", 3691: "Вкл. ГВ", 6081: "Вент.", 4181: "Вспом.",
    4191: "Возб.", 4141: "ПС 1", 4151: "ПС 2", 6151: "Свет", 3661: "Возвр.",
}

# Equipment drawn on a view behind what the tables put there: x, y, w, h, name.
BLOCKS = {
    7: [(560, 10, 450, 230, "Автоматы"), (40, 500, 940, 140, "Блок 850")],
    9: [(300, 120, 420, 240, "Преобразователь Юнипульс")],
    13: [(60, 260, 880, 260, "Реле")],
    15: [(320, 120, 360, 240, "Главный выключатель"), (560, 420, 300, 200, "Главный контроллер")],
    17: [(330, 220, 360, 320, "Пульт управления")],
    19: [(120, 360, 360, 300, "Контакторы")],
    23: [(200, 220, 300, 200, "Реверсор")],
}


def items_on(c, tables, view, source_view):
    """Frames and labels of everything the tables put on a view; twin views
    of the two sections share one picture and its places."""
    del view
    v = source_view
    for row in tables.switches:
        if row[6] == v:
            x, y, scale = row[1], row[2], row[7]
            r = max(8, 50 * scale)
            c.circle(x, y, r + 4, (60, 60, 60), 3)
            panel.label(c, x + r + 8, y - 7, str(row[0]), 10)
    for row in tables.valves:
        if row[3] == v:
            scale = row[7]
            x, y = row[4] + 24 * scale, row[5] + 24 * scale
            c.fill(x - 18 * scale, y - 30 * scale, 36 * scale, 60 * scale, (60, 70, 90))
            panel.label(c, x, y + 34 * scale, str(abs(row[0])), 10, align="c")
    for row in tables.gauges:
        if row[3] == v:
            x, y, scale = row[4], row[5], row[6]
            c.disc(x + 64 * scale, y + 64 * scale, 64 * scale + 6, (50, 50, 50))
    for row in tables.breakers:
        if row[4] == v:
            x, y, scale = row[1], row[2], row[6]
            w, h = 64 * scale, 159 * scale
            c.rect(x - 2, y - 2, w + 4, h + 4, (40, 40, 40), 2)
            c.text(x + w / 2, y + h + 4, 9, str(row[0]), INK, "c")
    panel.frame_controls(c, tables.controls, v, PICTURE_SIZES, CONTROL_NAMES)
    for row in tables.devices:
        if row[1] == v:
            x, y, scale = row[5], row[6], row[7]
            pictures = [p for p in row[8] if p]
            if pictures:
                pw, ph = PICTURE_SIZES.get(pictures[0], (40, 40))
                c.rect(x - 3, y - 3, pw * scale + 6, ph * scale + 6, (60, 66, 62), 2)
            panel.label(c, x, y - 14 if y > 20 else y + 4, str(row[0]), 9)
    for row in tables.machines:
        if row[4] == v and v != 1:
            panel.label(c, row[2], row[3] - 20, "Машина", 11)
    draw_terminals(c, tables, v)


def draw_terminals(c, tables, view):
    """Every terminal point of the view at its place, with its wire."""
    rows = [r for r in tables.terminals if r[3] == view]
    columns = {}
    for row in rows:
        columns.setdefault(row[0], []).append(row)
    for x, column in columns.items():
        top = min(r[1] for r in column) - 10
        bottom = max(r[1] for r in column) + 10
        c.fill(x - 10, top, 20, bottom - top, (40, 40, 40))
    for row in rows:
        panel.terminal(c, row[0], row[1], row[4])
        c.text(row[0] + row[4] + 3, row[1] - 5, 8, str(row[2]), (250, 240, 200), "l")


def generic_view(title, fill=panel.CABINET, w=VIEW_W, h=VIEW_H):
    c = Canvas(w, h, fill)
    panel.cabinet(c, 0, 0, w, h, None, fill)
    panel.label(c, w - 12, h - 28, title, 14, align="r", bold=True)
    return c


def plan(tables):
    """View 1: both sections from above, section 1 over section 2, with the
    side of each under it where the bogies and wheels turn."""
    c = Canvas(VIEW_W, VIEW_H, (215, 215, 205))
    panel.label(c, VIEW_W / 2, 8, "ЧС8-" + LOC_NUM + "  секции 1 и 2", 18, align="c", bold=True)
    for top, bottom, name in ((113, 278, "секция 1"), (492, 658, "секция 2")):
        c.fill(0, top - 6, VIEW_W, bottom - top + 12, (185, 190, 180))
        c.rect(0, top - 6, VIEW_W, bottom - top + 12, INK, 3)
        panel.label(c, 512, top - 30, name, 13, align="c", bold=True)
    c.fill(0, 141, 120, 137, (160, 170, 190))
    c.text(60, 120, 11, "кабина 1", INK, "c")
    c.fill(904, 520, 120, 138, (160, 170, 190))
    c.text(964, 500, 11, "кабина 2", INK, "c")
    for number, row in enumerate(tables.views[1:26], start=2):
        x1, y1, x2, y2 = row[1], row[2], row[3], row[4]
        c.fill(x1, y1, x2 - x1, y2 - y1, (120, 140, 130))
        c.rect(x1, y1, x2 - x1, y2 - y1, INK, 1)
        c.text((x1 + x2) / 2, (y1 + y2) / 2 - 5, 9, str(number), (255, 255, 255), "c")
    for row in tables.heated:
        element, x1, y1, x2, y2 = row[0], row[1], row[2], row[3], row[4]
        c.rect(x1, y1, x2 - x1, y2 - y1, (90, 60, 40), 2)
        c.text((x1 + x2) / 2, y1 + 4, 10, "ТД" if element < 1000 else "ЗУ", INK, "c")
    # Each section's side: the frame, the roof line with its pantograph.
    for frame_y, pant in ((290, (315, 82)), (670, (644, 463))):
        c.fill(20, frame_y, 984, 12, (40, 40, 40))
        c.line(0, frame_y + 75, VIEW_W, frame_y + 75, (90, 80, 70), 5)
        c.fill(pant[0] - 70, pant[1] + 18, 140, 6, (90, 90, 90))
    c.rect(36, 141, 84, 55, (200, 40, 30), 2)
    c.rect(151, 162, 32, 114, (110, 90, 70), 2)
    return c


def desk_panel(tables):
    """View 27: the switch panel of the desk, shown alone at the screen
    bottom, each knob with its positions marked around it."""
    c = Canvas(DESK_W, DESK_H, (70, 78, 84))
    c.rect(0, 0, DESK_W, DESK_H, INK, 3)
    # The two indicator discs, drawn over these rings as rotary handles.
    for cx in (558, 623):
        c.disc(cx, 104, 21, (40, 40, 44))
        for a in (-45, 0, 45):
            px, py = panel.point_at(cx, 104, 26, a)
            c.disc(px, py, 2, (255, 230, 150))
    for row in tables.controls:
        if row[5] != 27:
            continue
        x, y, scale = row[6], row[7], row[8]
        pictures = [p for p in row[10] if p]
        if pictures and "pak" in pictures[0]:
            size = 128 * scale
            cx, cy = x + size / 2, y + size / 2
            for position, picture in enumerate(pictures):
                n = int(picture[-5])
                px, py = panel.point_at(cx, cy, size * 0.5, chs4_pictures.pak_angle(n))
                c.text(px, py - 4, 8, str(position), (255, 255, 255), "c")
            c.text(cx, y + size + 2, 10, DESK_NAMES.get(row[0], ""), (255, 230, 150), "c")
        else:
            c.text(x + 29, y + 60, 10, DESK_NAMES.get(row[0], ""), (255, 230, 150), "c")
    return c


def view_pictures(batch, out_dir, tables):
    save(batch, out_dir, FOLDER + "chs8_sections.bmp", plan(tables))
    done = set()
    for view, row in enumerate(tables.views[1:26], start=2):
        name = row[5]
        if name in done:
            continue
        done.add(name)
        fill = (170, 175, 165) if view in (2, 5, 6) else panel.CABINET
        c = generic_view(VIEW_TITLES.get(view, row[6]), fill)
        for x, y, w, h, text in BLOCKS.get(view, ()):
            panel.plate(c, x, y, w, h, fill=(105, 112, 104))
            c.text(x + w / 2, y + 10, 13, text, (250, 250, 240), "c")
        if view == 15:
            # The air motor's picture is drawn over its shaft at (101, 544),
            # the tap position beside it.
            c.fill(93, 536, 150, 96, (200, 200, 190))
            c.rect(93, 536, 150, 96, INK, 2)
            c.text(144, 516, 12, "Пневмодвигатель ПС", INK, "c")
        if view in (7, 8):
            # The energy meter's counter, read over its window, and the
            # earth relays' flag windows.
            x, y = (478, 372) if view == 7 else (425, 377)
            c.fill(x, y, 64, 20, (20, 20, 20) if view == 7 else (235, 235, 225))
            c.rect(x - 3, y - 3, 70, 26, INK, 2)
            c.text(x + 32, y + 26, 11, "счётчик, кВт·ч", INK, "c")
            for fx, fy, flag in ((68, 156, "РЗ"), (185, 155, "РЗ всп.")):
                c.disc(fx, fy, 9, (30, 30, 30))
                c.circle(fx, fy, 9, (200, 200, 190), 2)
                c.text(fx, fy + 13, 10, flag, INK, "c")
        items_on(c, tables, view, view)
        save(batch, out_dir, name, c)
    save(batch, out_dir, FOLDER + LOC_NUM + "\\pult_mouse.bmp", desk_panel(tables))


def generate(out_dir, batch):
    tables = Tables()
    control_pictures(batch, out_dir)
    device_pictures(batch, out_dir)
    machine_pictures(batch, out_dir)
    view_pictures(batch, out_dir, tables)
