"""The ChS4's 2D pictures: the machine-room plan and the views that open from
it, the desk panel, the pictures of its controls and devices, doors,
machines, running gear, the air motor of the tap changer and the signal
lamps of the desk.

Every control, cock, valve, gauge, breaker, device and jumper terminal is
drawn and labelled where the unit's tables (vehicles/chs4/*_table.h)
register it, so the pictures follow the tables.
"""

import os

from assetkit import panel
from assetkit.cxx_tables import read_table
from assetkit.paint import Canvas
from assetkit.paths import data_path

TABLES = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "vehicles", "chs4")
LOC_NUM = "001"  # the shipped settings' LocNum
KEY = panel.KEY
INK = panel.INK

VIEW_SIZES = {
    1: (1024, 600), 2: (1024, 600), 3: (1024, 768), 4: (1024, 768), 5: (1024, 768), 6: (1024, 768),
    7: (1024, 768), 8: (512, 512), 9: (1024, 768), 10: (640, 768), 11: (1024, 768), 12: (1024, 768),
    13: (400, 400), 17: (500, 500), 19: (700, 500), 21: (1024, 400), 22: (800, 600), 24: (200, 800),
    25: (560, 312),
}

CONTROL_NAMES = {
    368: "ГВ / упр.", 396: "Токопр. 1", 402: "Токопр. 2", 418: "Компр. 2", 420: "Компр. 1", 414: "Вентиляторы",
    330: "Авар. набор", 606: "Осв. маш.", 635: "Осв. маш.", 331: "Пакетн. авар. наб.", 8191: "Заряд / ЭПТ",
    608: "Прожектор", 456: "Вспом. компр.", 201: "Вспом. маш. на розетку", 35: "Шунт ВУ1", 36: "Шунт ВУ2",
    8193: "Обход ЭПТ", 8192: "ЭПТ", 1503: "Цепь ЭПК", 850: "Блинкер", 2701: "1", 2702: "2", 2703: "3",
    2704: "4", 860: "Сброс РЗ", 611: "Освещение кабины", 366: "Откл. ГВ", 31: "Отключатель ТП1",
    32: "Отключатель ТП2",
}

SWITCH_NAMES = {
    9712: "Концевой кран задний", 9713: "Концевой кран передний", 983: "ВР локомотива", 9931: "ТМ - 9041",
    9932: "ТМ - 9042", 9881: "ГР - 9041", 9882: "ГР - 9042", 9911: "Реле ТЦ 1", 9901: "ТЦ тел. 1",
    9912: "Реле ТЦ 2", 9902: "ТЦ тел. 2", 982: "Упр. воздух", 985: "Резерв. ТП", 998: "Регулятор вспом.",
    10041: "Вентиль ТП1", 10042: "Вентиль ТП2", 9841: "Вспом. торм. 1", 9842: "Вспом. торм. 2",
    9721: "Разобщ. крана маш.", 9771: "АЛСН", 10011: "АЛСН 2", 99911: "Выпуск ЗР", 1002: "ЗР - 937",
    1021: "937 - 9381", 987: "Песок", 99912: "Выпуск 9171", 10102: "Вентили тел. 1", 10104: "Вентили тел. 2",
    996: "Пневмодвигатель", 99913: "Выпуск 906", 9781: "Кран машиниста", 9811: "Кран 254 (1)",
    9812: "Кран 254 (2)", 986: "Резерв. ГВ", 9991: "Слив ГР 1", 9993: "Слив ГР 2", 9951: "Свисток, тифон",
}

# Short names for the desk panel, where the knobs sit close together.
DESK_NAMES = {
    368: "ГВ", 396: "ТП1", 402: "ТП2", 418: "Компр.2", 420: "Компр.1", 414: "Вент.", 331: "Ав.наб.", 8192: "ЭПТ",
    608: "Прож.", 456: "ВК/песок", 611: "Осв.каб.", 366: "Откл.ГВ",
}

VALVE_NAMES = {
    4711: "Песок 1,4", 4712: "Песок 3,6", 3980: "ТП1", 3990: "ТП2", 1580: "Вентиль А", 1590: "Вентиль Б",
    3121: "Реверсор вперёд", 3122: "Реверсор назад", 13121: "Реверсор назад", 13122: "Реверсор вперёд",
    7121: "Ход", 7122: "Откл.", 17121: "Ход", 17122: "Откл.",
}

DEVICE_NAMES = {
    38034: "РН", 37556: "КРГВ", 37578: "КРГВ", 40612: "В3С", 40656: "В3С", 81012: "Зарядка", 26278: "Стаб.",
    26212: "Стаб.", 26234: "Стаб.", 80312: "Стаб.", 26312: "Стаб.", 37112: "Вент. контр.", 710212: "ОТД2",
    710112: "ОТД1", 710312: "ОТД3", 1710212: "ОТД5", 1710112: "ОТД4", 1710312: "ОТД6", 4311: "ГВ",
    22112: "К1", 22212: "К2", 22312: "К3", 22412: "К4", 22512: "К5", 22612: "К6", 25112: "КВН", 25212: "КНН",
    310232: "Реверсор", 1311032: "Реверсор", 27101: "Пр.", 261612: "850", 8212: "Блинк.", 851212: "Блинк.",
}

VIEW_TITLES = {
    1: "ЧС4-" + LOC_NUM + "  машинное отделение", 2: "Низ кабины 1", 3: "Задняя стенка кабины 1",
    4: "Стенка за кабиной 1", 5: "Шкаф ПР3", 6: "Шкаф ПР1 (тележка 1)", 7: "Шкаф ПР2 (тележка 2)",
    8: "Центральный клеммный набор", 9: "Высоковольтная камера", 10: "Пневматическая панель",
    11: "Стенка за кабиной 2", 12: "Задняя стенка кабины 2", 13: "Вентилятор ВУ", 17: "Вентилятор ТД",
    19: "Вентилятор сглаживающих реакторов", 21: "Счётчики электроэнергии", 22: "Выпрямительная установка",
    24: "Блок 270",
}


def read(name, table):
    return read_table(os.path.join(TABLES, name), table)


class Tables:
    def __init__(self):
        self.controls = read("controls_table.h", "CabControlRows") + read("controls_table.h",
                                                                           "PantographDisconnectorRows")
        self.switches = read("controls_table.h", "CabSwitchRows")
        self.valves = read("air_table.h", "AirValveRows")
        self.gauges = read("air_table.h", "GaugeRows")
        self.breakers = read("breakers_table.h", "BreakerRows")
        self.terminals = read("terminals_table.h", "TerminalRows")
        self.views = read("machine_room_table.h", "CabViewRows")
        self.machines = read("machine_room_table.h", "AuxMachineRows")
        self.devices = read("machine_room_table.h", "DeviceRows")
        self.doors = read("machine_room_table.h", "DoorRows")
        self.heated = read("machine_room_table.h", "HeatedRows")


# The sizes of the pictures written, by their program names, so that a
# view can frame a control's picture where the program will draw it.
PICTURE_SIZES = {}


def save(batch, out_dir, name, canvas):
    PICTURE_SIZES[name] = (canvas.width, canvas.height)
    batch.save(canvas, data_path(out_dir, name))


# --- Pictures of the controls -------------------------------------------------

def pak_angle(n):
    """The pointer of picture pakN, degrees clockwise from the top: 0, 45,
    90 ... with 6 and 7 turned the other way (-90 and -45)."""
    return (45 * n + 180) % 360 - 180


def control_pictures(batch, out_dir):
    for n in range(8):
        c = Canvas(128, 128, KEY)
        panel.knob(c, 0, 0, 128, pak_angle(n))
        save(batch, out_dir, "data\\chs4kvr\\pak%d.bmp" % n, c)
    for n in (0, 1, 2, 7):
        c = Canvas(128, 128, KEY)
        panel.knob(c, 0, 0, 128, pak_angle(n), body=(120, 20, 20))
        save(batch, out_dir, "data\\chs4\\pak%d.bmp" % n, c)
    for folder, colour in (("chs4", panel.RED), ("chs4kvr", (30, 90, 200))):
        for n, pressed in ((1, False), (2, True)):
            c = Canvas(48, 48, KEY)
            panel.push_button(c, 0, 0, 48, pressed, colour)
            save(batch, out_dir, "data\\%s\\knopka%d.bmp" % (folder, n), c)
    for name, up in (("tumb0a", False), ("tumb1a", True), ("tumb0b", False), ("tumb1b", True)):
        c = Canvas(40, 64, KEY)
        panel.toggle(c, 0, 0, 40, 64, up)
        save(batch, out_dir, "data\\loc\\%s.bmp" % name, c)
    for position in (0, 1):
        # The changeover of the auxiliary machines: a lever over two contacts.
        c = Canvas(120, 90, KEY)
        panel.plate(c, 0, 0, 120, 90, screws=False)
        for k, text in enumerate(("ТР", "Роз.")):
            c.disc(25 + 70 * k, 70, 8, panel.BRASS)
            c.text(25 + 70 * k, 44, 12, text, INK, "c")
        tip = (25 + 70 * position, 66)
        c.line(60, 20, tip[0], tip[1], (30, 30, 30), 8)
        c.disc(60, 20, 9, panel.RED)
        save(batch, out_dir, "data\\chs4\\p201_%d.bmp" % position, c)
        # A flexible shunt on the rectifier: hanging loose or bolted on.
        c = Canvas(100, 100, KEY)
        c.fill(10, 10, 24, 80, panel.DARK_STEEL)
        c.fill(66, 10, 24, 80, panel.DARK_STEEL)
        if position:
            c.line(22, 30, 78, 30, panel.BRASS, 10)
            c.line(22, 44, 78, 44, panel.BRASS, 6)
        else:
            c.line(22, 30, 40, 88, panel.BRASS, 8)
        save(batch, out_dir, "data\\chs4\\shunt%d.bmp" % position, c)
        # The pantograph disconnector: its knife earthed (0) or in (1).
        c = Canvas(110, 90, KEY)
        c.fill(0, 60, 110, 30, (90, 90, 90))
        c.disc(20, 60, 8, panel.DARK_STEEL)
        end = (100, 58) if position else (30, 8)
        c.line(20, 60, end[0], end[1], (200, 200, 200), 7)
        c.text(95, 66, 11, "вкл" if position else "", INK, "r")
        c.text(8, 66, 11, "" if position else "земля", panel.RED, "l")
        save(batch, out_dir, "data\\chs4\\otkl_tp%d.bmp" % position, c)
    for n, on in ((1, True), (2, False)):
        # The EPK circuit switch: a horn-shaped lever up (on) or down.
        c = Canvas(80, 80, KEY)
        panel.plate(c, 10, 30, 60, 24, screws=False)
        tip = (40, 4) if on else (40, 76)
        c.line(40, 42, tip[0], tip[1], (20, 20, 20), 10)
        c.disc(tip[0], tip[1], 7, panel.RED)
        save(batch, out_dir, "data\\chs4\\rog%d.bmp" % n, c)


# --- Pictures of the machine-room devices ---------------------------------------

def device_pictures(batch, out_dir):
    states = {-1: ("вкл", panel.GREEN), 0: ("откл", (120, 120, 120)), 1: ("1", panel.YELLOW), 2: ("2", panel.RED)}
    for index in (-1, 0, 1, 2):
        text, colour = states[index]
        # A relay with its contact bar: pulled in (-1) or dropped out (0),
        # and the two forced positions with their pegs.
        c = Canvas(90, 120, KEY)
        panel.plate(c, 0, 0, 90, 120, fill=(60, 60, 60))
        c.fill(20, 15, 50, 40, (170, 120, 40))
        bar_y = 70 if index == -1 else 95
        c.line(15, bar_y, 75, bar_y, (220, 220, 220), 6)
        c.disc(45, 62 if index != 0 else 100, 6, colour)
        c.text(45, 102 if index == -1 else 68, 11, text, (255, 255, 255), "c")
        save(batch, out_dir, "data\\chs4\\rn%d.bmp" % index, c)
    for index in (-1, 0, 1):
        c = Canvas(60, 60, KEY)
        c.disc(30, 30, 26, (50, 50, 50))
        c.disc(30, 30, 18, states[index][1])
        c.text(30, 22, 12, states[index][0], INK, "c")
        save(batch, out_dir, "data\\chs4\\v3c%d.bmp" % index, c)
        c = Canvas(60, 80, KEY)
        panel.toggle(c, 5, 0, 50, 80, index != 0)
        if index == 1:
            c.disc(30, 70, 6, panel.YELLOW)
        save(batch, out_dir, "data\\chs4\\tlb%d.bmp" % index, c)
        c = Canvas(160, 320, KEY)
        panel.plate(c, 0, 0, 160, 320, fill=(70, 70, 70))
        c.fill(40, 30, 80, 120, (160, 110, 40))
        top = 180 if index == -1 else 230
        c.fill(20, top, 120, 24, (220, 220, 220))
        c.disc(80, 290, 14, states[index][1])
        save(batch, out_dir, "data\\chs4\\sm%d.bmp" % index, c)
    for index in (-1, 0, 2):
        # Motor disconnector: knives in, out, or pinned out (2).
        c = Canvas(160, 160, KEY)
        panel.plate(c, 0, 0, 160, 160, fill=(80, 80, 80))
        for k in range(3):
            x = 35 + 45 * k
            c.disc(x, 130, 8, panel.BRASS)
            end = (x, 30) if index == -1 else (x + 35, 60)
            c.line(x, 130, end[0], end[1], (210, 210, 210), 8)
        if index == 2:
            c.disc(80, 90, 12, panel.RED)
        save(batch, out_dir, "data\\chs4\\td_otkl%d.bmp" % index, c)
        # Fuse: in, blown, pulled.
        c = Canvas(60, 100, KEY)
        c.fill(10, 0, 40, 100, (40, 40, 40))
        if index == -1:
            c.fill(18, 15, 24, 70, (230, 230, 210))
        elif index == 0:
            c.fill(18, 15, 24, 70, (120, 60, 30))
            c.line(18, 40, 42, 60, INK, 3)
        save(batch, out_dir, "data\\chs4\\fuse%d.bmp" % index, c)
    c = Canvas(100, 100, KEY)
    panel.dial(c, 50, 50, 46, -90, 90, ["О", "В"])
    save(batch, out_dir, "data\\chs4\\limb.bmp", c)
    c = Canvas(120, 80, KEY)
    c.fill(0, 60, 120, 20, (90, 90, 90))
    c.line(10, 60, 110, 20, (210, 210, 210), 9)
    save(batch, out_dir, "data\\chs4\\nozh1.bmp", c)
    c = Canvas(30, 40, KEY)
    c.fill(3, 3, 24, 34, panel.RED)
    c.fill(3, 3, 24, 10, (255, 255, 255))
    save(batch, out_dir, "data\\chs4\\blinker.bmp", c)
    for index in (-1, 2):
        c = Canvas(140, 40, KEY)
        c.disc(12, 20, 8, panel.BRASS)
        c.disc(128, 20, 8, panel.BRASS)
        if index == -1:
            c.line(12, 20, 128, 20, (200, 30, 30), 5)
        else:
            c.line(12, 20, 60, 36, (200, 30, 30), 5)
            c.line(128, 20, 80, 36, (200, 30, 30), 5)
        save(batch, out_dir, "data\\chs4\\wire%d.bmp" % index, c)


# --- Machines, doors, running gear, air motor, lamps --------------------------------

def machine_pictures(batch, out_dir):
    for stem, size in (("vent_vu", 200), ("vent_td", 200), ("vent_reak", 200), ("vspom", 150)):
        for k in (1, 2, 3):
            c = Canvas(size, size, KEY)
            panel.fan(c, size / 2, size / 2, size * 0.42, 20 * k)
            save(batch, out_dir, "data\\chs4\\%s%d.bmp" % (stem, k), c)
    for stem in ("compr", "compressor"):
        for k in (1, 2, 3):
            save(batch, out_dir, "data\\chs4\\%s%d.bmp" % (stem, k), panel.compressor(k))

    def door(name, w, h, title, tga=False):
        c = Canvas(w, h, (96, 110, 104))
        c.rect(4, 4, w - 8, h - 8, (50, 60, 56), 4)
        c.rect(24, 24, w - 48, h - 48, (70, 82, 76), 2)
        c.fill(w - 40, h / 2 - 30, 14, 60, (40, 40, 40))
        c.text(w / 2, 40, 22, title, (250, 250, 240), "c", True)
        c.fill(w / 2 - 30, 80, 60, 52, panel.YELLOW)
        c.text(w / 2, 86, 34, "!", INK, "c", True)
        save(batch, out_dir, name, c)
    door("data\\chs4\\door_pr.tga", 372, 494, "ПР3", tga=True)
    door("data\\chs4\\door2.bmp", 210, 444, "Панель")
    door("data\\chs4\\door3.bmp", 480, 768, "Клеммы")
    door("data\\chs4\\door4.bmp", 1024, 768, "ВВК: опасно!")

    save(batch, out_dir, "data\\chs4\\telega.bmp", panel.bogie_side(410, 110, (61, 201, 341)))
    save(batch, out_dir, "data\\chs4\\koleso.bmp", panel.wheel())
    for n, applied in ((0, False), (1, True)):
        save(batch, out_dir, "data\\chs4\\handbrake%d.bmp" % n, panel.hand_brake(applied))

    for phase in range(10, 50, 5):
        # The air motor of the tap changer: its rotor turned by the phase.
        save(batch, out_dir, "data\\chs4\\p157_%d.bmp" % phase, panel.air_motor(phase))


LAMPS = [
    ("lamp_mv_td", "МВ ТД", (255, 60, 40)), ("lamp_mv_vu", "МВ ВУ", (255, 60, 40)),
    ("lamp_mv_reak", "МВ СР", (255, 60, 40)), ("lamp_nasos", "НАСОС", (255, 200, 40)),
    ("lamp_0ps", "0 ПС", (80, 255, 80)), ("lamp_ps", "ПС", (255, 255, 230)), ("lamp_850", "850", (255, 60, 40)),
    ("lamp_buh", "РБ", (255, 60, 40)), ("lamp_bb", "ББ", (255, 200, 40)), ("lamp_pesok", "ПЕСОК", (255, 255, 230)),
    ("lamp_vspom", "ВК", (255, 200, 40)), ("lamp_ept_t", "Т", (255, 60, 40)), ("lamp_ept_p", "П", (255, 200, 40)),
    ("lamp_ept_s", "С", (80, 255, 80)), ("lamp_zemlya", "ЗЕМЛЯ", (255, 60, 40)), ("podsvetka_rs", "", (140, 255, 140)),
]


def lamp_textures(batch, out_dir):
    folder = "Data\\chs4\\" + LOC_NUM + "\\"
    for name, text, colour in LAMPS:
        c = Canvas(64, 64, colour)
        c.disc(32, 32, 30, tuple(min(255, v + 40) for v in colour))
        if text:
            c.text(32, 32 - 8, 14 if len(text) <= 3 else 10, text, INK, "c", True)
        save(batch, out_dir, folder + name + ".bmp", c)


# --- The views ----------------------------------------------------------------------

def items_of(rows, view, view_column):
    return [row for row in rows if row[view_column] == view]


def draw_terminals(c, tables, view):
    rows = [r for r in tables.terminals if r[3] == view]
    strips, strip = [], []
    def continues(row, strip):
        """A terminal continues a strip in line with it, a short step on."""
        last = strip[-1]
        dx, dy = abs(row[0] - last[0]), abs(row[1] - last[1])
        if (dx == 0) == (dy == 0) or dx > 60 or dy > 40:
            return False
        if len(strip) > 1:
            return (strip[0][0] == last[0]) == (dx == 0)
        return True
    for row in rows:
        if strip and not continues(row, strip):
            strips.append(strip)
            strip = []
        strip.append(row)
    if strip:
        strips.append(strip)
    for strip in strips:
        panel.terminal_strip(c, [(r[0], r[1]) for r in strip], strip[0][4])
    for strip in strips:
        vertical = len(strip) > 1 and strip[0][0] == strip[1][0]
        for k, row in enumerate(strip):
            wire = row[2] if row[2] else row[6]
            panel.terminal(c, row[0], row[1], row[4])
            r = row[4]
            if vertical:
                c.text(row[0] + r + 3, row[1] - 5, 8, str(wire), (250, 240, 200), "l")
            else:
                c.text(row[0], row[1] + (r + 2 if k % 2 == 0 else -r - 12), 8, str(wire), (250, 240, 200), "c")


def draw_view_items(c, tables, view):
    """Labels and sockets of everything the tables put on the view."""
    switches = [row for row in tables.switches if row[6] == view]
    legend = LEGENDS.get(view)
    for row in switches:
        x, y, scale = row[1], row[2], row[7]
        r = max(8, 100 * scale / 2)
        c.circle(x, y, r + 4, (60, 60, 60), 3)
        text = str(row[0]) if legend else "%s %d" % (SWITCH_NAMES.get(row[0], ""), row[0])
        panel.label(c, x + r + 8, y - 7, text, 10, bold=bool(legend))
    if legend:
        lx, ly = legend
        lines = ["%d  %s" % (row[0], SWITCH_NAMES.get(row[0], "")) for row in switches]
        c.fill(lx, ly, 210, 16 * len(lines) + 10, panel.PAPER)
        c.rect(lx, ly, 210, 16 * len(lines) + 10, INK, 1)
        for k, line in enumerate(lines):
            c.text(lx + 6, ly + 5 + 16 * k, 11, line, INK)
    for row in tables.valves:
        if row[3] != view:
            continue
        # The valve's picture (48 pixels, panel_pictures.py) is drawn from
        # (x, y) at its top left; its body stands behind the middle of it.
        scale = row[7]
        x, y = row[4] + 24 * scale, row[5] + 24 * scale
        c.fill(x - 18 * scale, y - 30 * scale, 36 * scale, 60 * scale, (60, 70, 90))
        panel.label(c, x, y + 34 * scale, VALVE_NAMES.get(row[0], str(row[0])), 10, align="c")
    for row in tables.gauges:
        if row[3] != view:
            continue
        x, y, scale = row[4], row[5], row[6]
        c.disc(x + 128 * scale / 2, y + 128 * scale / 2, 128 * scale / 2 + 6, (50, 50, 50))
        panel.label(c, x + 128 * scale / 2, y + 128 * scale + 8, "ГВ, атм" if row[1] == 906 else "Упр., атм", 10,
                    align="c")
    for row in tables.breakers:
        if row[4] != view:
            continue
        x, y, scale = row[1], row[2], row[6]
        w, h = 64 * scale, 159 * scale
        c.rect(x - 2, y - 2, w + 4, h + 4, (40, 40, 40), 2)
        c.text(x + w / 2, y + h + 4, 9, str(row[0]), INK, "c")
    panel.frame_controls(c, tables.controls, view, PICTURE_SIZES, CONTROL_NAMES)
    for x, y, w, h, text in BLOCKS.get(view, ()):
        panel.plate(c, x, y, w, h, fill=(105, 112, 104))
        c.text(x + w / 2, y + 10, 13, text, (250, 250, 240), "c")
    for row in tables.devices:
        if row[1] != view:
            continue
        x, y = row[5], row[6]
        pictures = [p for p in row[8] if p]
        if pictures:
            pw, ph = PICTURE_SIZES.get(pictures[0], (40, 40))
            c.rect(x - 3, y - 3, pw * row[7] + 6, ph * row[7] + 6, (60, 66, 62), 2)
        name = DEVICE_NAMES.get(abs(row[0]))
        if name:
            panel.label(c, x, y - 14 if y > 20 else y + 4, name, 9)
    for row in tables.machines:
        if row[4] == view and view != 1:
            panel.label(c, row[2], row[3] - 20, "Машина %d" % row[0], 11)
    draw_terminals(c, tables, view)


# The heat of each heated element is written over the plan at its
# rectangle's top left corner (at scale 0.6, some 36 by 15 pixels); the
# plan's own labels keep clear of those values.
HEAT_VALUE_SIZE = (38, 16)


def heat_value_boxes(tables):
    return [(row[1], row[2], row[1] + HEAT_VALUE_SIZE[0], row[2] + HEAT_VALUE_SIZE[1]) for row in tables.heated]


def label_place(cx, ys, text, size, boxes):
    """The first of the heights ys at which a label centred at cx stays
    clear of every box (the last one when none is clear)."""
    half = 0.32 * size * len(text) + 2
    for y in ys:
        if not any(cx + half > x1 and cx - half < x2 and y + size + 2 > y1 and y < y2 for x1, y1, x2, y2 in boxes):
            return y
    return ys[-1]


def plan(tables):
    """View 1: the machine room seen from above, the roof drawn above it."""
    w, h = VIEW_SIZES[1]
    values = heat_value_boxes(tables)
    c = Canvas(w, h, (215, 215, 205))
    panel.label(c, w / 2, 8, VIEW_TITLES[1], 18, align="c", bold=True)
    # The roof line with the pantographs and the main switch.
    c.fill(20, 200, 984, 90, (150, 160, 160))
    c.rect(20, 200, 984, 90, INK, 2)
    c.text(60, 210, 12, "крыша", INK, "l")
    for x in (182, 757):
        c.fill(x - 60, 270, 120, 14, (90, 90, 90))
    c.fill(440, 230, 55, 40, (90, 90, 110))
    c.text(467, 274, 10, "ГВ", INK, "c")
    # The machine room.
    c.fill(0, 300, 1024, 175, (185, 190, 180))
    c.rect(0, 300, 1024, 175, INK, 3)
    c.fill(0, 305, 125, 165, (160, 170, 190))
    c.fill(890, 305, 134, 165, (160, 170, 190))
    c.text(62, 300 + 8, 12, "кабина 1", INK, "c")
    c.text(957, 300 + 8, 12, "кабина 2", INK, "c")
    for number, row in enumerate(tables.views[1:24], start=2):
        x1, y1, x2, y2 = row[1], row[2], row[3], row[4]
        c.fill(x1, y1, x2 - x1, y2 - y1, (120, 140, 130))
        c.rect(x1, y1, x2 - x1, y2 - y1, INK, 1)
        short = PLAN_NAMES.get(number, "")
        y = label_place((x1 + x2) / 2, [(y1 + y2) / 2 - 5, y1 + 3, y2 - 13], short, 9, values)
        c.text((x1 + x2) / 2, y, 9, short, (255, 255, 255), "c")
    side_elevation(c)
    for row in tables.heated:
        element, x1, y1, x2, y2 = row[0], row[1], row[2], row[3], row[4]
        if 50 <= element <= 55:
            c.rect(x1, y1, x2 - x1, y2 - y1, (90, 60, 40), 2)
            label = "ТД%d" % (element - 49)
            c.text((x1 + x2) / 2, label_place((x1 + x2) / 2, [y1 + 4, y2 - 15], label, 11, values), 11, label,
                   INK, "c")
    c.fill(477, 402, 81, 67, (110, 100, 80))
    c.text(517, label_place(517, [420, 450], "Тр-р", 11, values), 11, "Тр-р", (255, 255, 255), "c")
    # Running gear: the rails under the bogies.
    c.fill(0, 585, 1024, 6, (90, 80, 70))
    return c


# Equipment drawn on a view behind what the tables put there: x, y, w, h, name.
BLOCKS = {
    6: [(60, 280, 680, 200, "Отключатели тяговых двигателей"), (60, 540, 500, 180, "Реверсор"),
        (620, 520, 160, 200, "Контакторы ОП")],
    7: [(60, 280, 680, 200, "Отключатели тяговых двигателей"), (60, 540, 500, 180, "Реверсор"),
        (620, 520, 160, 200, "Контакторы ОП")],
    5: [(360, 340, 110, 100, "Предохр."), (610, 380, 400, 80, "Предохранители вспом. машин"),
        (480, 170, 160, 80, "Предохр.")],
    4: [(380, 60, 280, 160, "Блок защиты 850"), (100, 500, 140, 220, "Реле ГВ")],
    3: [(40, 40, 200, 200, "Блинкерные реле")],
    12: [(300, 280, 160, 140, "Лимб ГВ")],
}

# Views crowded with cocks list them in a legend at this place.
LEGENDS = {10: (425, 352), 2: (600, 40)}

PLAN_NAMES = {
    2: "низ", 3: "ст.", 4: "за", 5: "ПР3", 6: "ПР1", 7: "ПР2", 8: "КН", 9: "ВВК", 10: "пн.", 11: "за", 12: "ст.",
    13: "МВ", 14: "МВ", 15: "МВ", 16: "МВ", 17: "ТД", 18: "МВ ТД", 19: "МВ СР", 20: "МВ СР", 21: "сч.", 22: "ВУ1",
    23: "ВУ2", 24: "270",
}


def side_elevation(c):
    """The locomotive seen from the side, above the plan."""
    c.fill(70, 60, 884, 95, (150, 40, 35))
    c.fill(70, 100, 884, 10, (235, 225, 190))
    c.fill(60, 155, 904, 12, (40, 40, 40))
    for x in (80, 930):
        c.fill(x, 70, 30, 26, (40, 50, 70))
    for k in range(12):
        c.fill(200 + 52 * k, 72, 30, 20, (40, 50, 70))
    for centre in (226, 798):
        c.fill(centre - 140, 165, 280, 14, (50, 50, 50))
        for k in (-1, 0, 1):
            c.disc(centre + 110 * k, 180, 16, (30, 30, 30))
    for x in (182, 757):
        c.line(x - 50, 58, x, 30, (60, 60, 60), 3)
        c.line(x + 50, 58, x, 30, (60, 60, 60), 3)
        c.line(x - 40, 30, x + 40, 30, (60, 60, 60), 4)
    c.text(512, 130, 14, "ЧС4", (235, 225, 190), "c", True)


def generic_view(tables, view, title=None, fill=panel.CABINET):
    w, h = VIEW_SIZES[view]
    c = Canvas(w, h, fill)
    panel.cabinet(c, 0, 0, w, h, None, fill)
    panel.label(c, w - 12, h - 28, title or VIEW_TITLES.get(view, ""), 14, align="r", bold=True)
    return c


def view_pictures(batch, out_dir, tables):
    save(batch, out_dir, "data\\chs4\\machinnoe.bmp", plan(tables))
    names = {2: "down_of_cab", 3: "stenka_kab1", 4: "zad_kab1", 5: "pr3", 6: "pr1", 7: "pr2", 8: "ks_proh",
             9: "vvk", 10: "pnevmo", 11: "zad_kab2", 12: "stenka_kab2"}
    for view, name in names.items():
        fill = (170, 175, 165) if view in (2, 3, 4, 11, 12) else panel.CABINET
        c = generic_view(tables, view, fill=fill)
        if view == 9:
            for x, y, w, h, text in ((300, 200, 240, 200, "Главный трансформатор"),
                                     (560, 220, 200, 170, "Переключатель ступеней"),
                                     (400, 60, 180, 90, "Главный выключатель")):
                panel.plate(c, x, y, w, h, fill=(105, 110, 100))
                c.text(x + w / 2, y + h / 2 - 8, 14, text, (250, 250, 240), "c")
            tap_drive_area(c)
            thermometer(c)
        if view == 2:
            panel.pipe(c, [(125, 402), (297, 248), (365, 380), (317, 414), (411, 176)])
        if view == 10:
            panel.pipe(c, [(44, 410), (54, 475), (106, 552), (155, 585), (236, 645)])
            panel.pipe(c, [(237, 230), (218, 252), (148, 243), (178, 243)])
        draw_view_items(c, tables, view)
        save(batch, out_dir, "data\\chs4\\%s.bmp" % name, c)
    for view, name in ((13, "vent_vu"), (17, "vent_td"), (19, "vent_reak")):
        c = generic_view(tables, view)
        machine = [m for m in tables.machines if m[4] == view][0]
        c.circle(machine[2] + 100, machine[3] + 100, 110, INK, 6)
        save(batch, out_dir, "data\\chs4\\%s.bmp" % name, c)
    c = generic_view(tables, 21, fill=(60, 60, 70))
    for k, text in enumerate(("Тяга", "Рекуперация")):
        c.fill(560, 150 + 120 * k, 300, 80, (20, 20, 20))
        c.text(700, 120 + 120 * k, 16, text, (255, 255, 255), "c")
    c.text(845, 260, 14, "кВт·ч", (255, 255, 255), "r")
    save(batch, out_dir, "data\\chs4\\energy_meter.bmp", c)
    c = generic_view(tables, 22)
    for k in range(6):
        c.fill(80 + 110 * k, 160, 80, 300, (90, 60, 50))
        c.text(120 + 110 * k, 470, 12, "плечо %d" % (k + 1), (255, 255, 255), "c")
    save(batch, out_dir, "data\\chs4\\vu.bmp", c)
    c = generic_view(tables, 24, title="Блок 270")
    c.fill(20, 120, 160, 400, (60, 60, 60))
    c.text(100, 300, 14, "Реле", (255, 255, 255), "c")
    c.text(100, 320, 14, "небаланса", (255, 255, 255), "c")
    draw_view_items(c, tables, 24)
    save(batch, out_dir, "data\\chs4\\blok270.bmp", c)
    save(batch, out_dir, "Data\\chs4\\" + LOC_NUM + "\\pult_mouse.bmp", desk_panel(tables))


def tap_drive_area(c):
    """Where the air-motor picture and the hand-drive areas are."""
    c.fill(40, 568, 110, 100, (200, 200, 190))
    c.rect(40, 568, 110, 100, INK, 2)
    c.text(95, 548, 12, "Пневмодвигатель ПС", INK, "c")
    c.text(71, 660, 18, "↺", INK, "c")
    c.text(115, 660, 18, "↻", INK, "c")


def thermometer(c):
    panel.plate(c, 430, 540, 110, 70, fill=(230, 230, 220))
    for k in range(6):
        x = 450 + k * 12
        c.line(x, 562, x - 2, 590, INK, 1)
    c.text(485, 592, 10, "t масла тр-ра", INK, "c")


def desk_switches(tables, view, picture_size, name_of, digit_at):
    """The ChS4 family's switch panel of the desk (view, of picture_size),
    shown alone at the screen bottom: each knob (a "pak" control, whose
    pictures name its position at digit_at) has its positions marked around
    it, and every control its name_of(id) under it."""
    w, h = picture_size
    c = Canvas(w, h, (70, 78, 74))
    c.rect(0, 0, w, h, INK, 3)
    for row in tables.controls:
        if row[5] != view:
            continue
        x, y, scale = row[6], row[7], row[8]
        pictures = [p for p in row[10] if p]
        if pictures and "pak" in pictures[0]:
            size = 128 * scale
            cx, cy = x + size / 2, y + size / 2
            for position, picture in enumerate(pictures):
                n = int(picture[digit_at])
                px, py = panel.point_at(cx, cy, size * 0.46, pak_angle(n))
                c.text(px, py - 4, 8, str(position), (255, 255, 255), "c")
            c.text(cx, y + size - 2, 9, name_of(row[0]), (255, 230, 150), "c")
        else:
            c.text(x + 24, y + 50, 9, name_of(row[0]), (255, 230, 150), "c")
    return c


def desk_panel(tables):
    """View 25: the switch panel of the desk, with the main switch's
    button."""
    c = desk_switches(tables, 25, VIEW_SIZES[25], lambda control: DESK_NAMES.get(control, ""), -5)
    c.disc(497, 46, 20, (40, 40, 40))
    c.text(497, 70, 9, "ГВ", (255, 230, 150), "c")
    return c


def generate(out_dir, batch):
    tables = Tables()
    control_pictures(batch, out_dir)
    device_pictures(batch, out_dir)
    machine_pictures(batch, out_dir)
    lamp_textures(batch, out_dir)
    view_pictures(batch, out_dir, tables)
