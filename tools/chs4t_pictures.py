"""The ChS4t's 2D pictures in "data\\chs4t\\": the machine-room plan and the
views that open from it (the walls behind both cabs, the stabiliser, the
cases PR1 and PR2, the relay and terminal assembly with its 242 terminals,
the high-voltage chamber with the tap drive's crank, the pneumatic panel,
case 201), the desk panel and the cab lamps of each locomotive folder, the
pictures of its controls and devices, the stabiliser's cover, the machines,
the bogie, the louvres and the phases of the tap drive's air motor.

The machine room is the ChS4's, so the ChS4's drawings serve for what the
two share (the families of knobs, relays, fuses and machines, under the
ChS4t's names); every control, cock, valve, gauge, relay, device and jumper
terminal is drawn and labelled where the ChS4t's own tables
(vehicles/chs4t/*_table.h) register it.
"""

import os

import chs4_pictures as chs4
from assetkit import panel
from assetkit.cxx_tables import read_table
from assetkit.paint import Canvas

TABLES = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "vehicles", "chs4t")
LOC_NUMS = ("001", "412")
KEY = panel.KEY
INK = panel.INK
OWN = "data\\chs4t\\"

VIEW_SIZES = {
    1: (1240, 620), 3: (1860, 1340), 4: (1140, 1040), 5: (1024, 2010), 6: (1024, 768), 8: (1760, 1900),
    9: (1024, 768), 10: (1100, 1060), 17: (1280, 900), 18: (640, 300),
}

VIEW_TITLES = {
    3: "Стенка за кабиной 1", 4: "Стабилизатор", 5: "Стенка за кабиной 2", 6: "Шкаф ПР1", 8: "Релейный и клеммный набор",
    9: "Высоковольтная камера", 10: "Пневматическая панель", 17: "Шкаф 201",
}

CONTROL_NAMES = {
    807: "Батарея", 330: "Авар. набор", 8191: "Заряд / ЭПТ", 201: "Вспом. маш.", 35: "Шунт ВУ1", 36: "Шунт ВУ2",
    1503: "Цепь ЭПК", 606: "Осв. маш.", 635: "Осв. маш.", 1506: "1506", 1507: "1507", 850: "Блок 850",
    271: "271", 860: "Сброс", 560: "Проверка", 564: "Лампы", 31: "Отключатель ТП1", 32: "Отключатель ТП2",
}

SWITCH_NAMES = dict(chs4.SWITCH_NAMES)
SWITCH_NAMES.update({10013: "10013", 9841: "Вспом. торм. 1", 9842: "Вспом. торм. 2"})

VALVE_NAMES = dict(chs4.VALVE_NAMES)
VALVE_NAMES.update({31311: "Реверсор", 31312: "Реверсор", 31321: "Реверсор", 31322: "Реверсор",
                    71211: "Тяга", 71221: "Торможение", 71212: "Тяга", 71222: "Торможение",
                    -3480: "3480", 3580: "3580"})

DEVICE_NAMES = {
    38034: "РН", 37556: "КРГВ", 37578: "КРГВ", 32934: "329", 32956: "329", 45212: "452", 45234: "452",
    40612: "В3С", 40634: "В3С", 26212: "Стаб.", 26234: "Стаб.", 37112: "371", 32612: "326", 47812: "478",
    32812: "328", 310232: "Реверсор", 1311032: "Реверсор", 710112: "ОТД1", 1710112: "ОТД4", 710212: "ОТД2",
    1710212: "ОТД5", 710312: "ОТД3", 1710312: "ОТД6", 711812: "ТК", 1711812: "ТК", 261612: "850",
    20112: "201", 2716: "Заряд", 2060: "Пр.", 2050: "Пр.", 2040: "Пр.", 2030: "Пр.",
}

# Equipment drawn on a view behind what the tables put there: x, y, w, h, name.
BLOCKS = {
    3: [(900, 770, 900, 420, "Автоматы"), (690, 20, 1110, 500, "Щиток проверки")],
    4: [(440, 560, 600, 300, "Стабилизатор")],
    5: [(100, 20, 320, 500, "Автоматы"), (700, 180, 220, 220, "Блинкерные реле"), (20, 1400, 420, 600, "Клеммы")],
    6: [(0, 220, 440, 560, "Отключатели ТД"), (430, 620, 400, 140, "Реверсор")],
    8: [(80, 240, 1640, 1540, "")],
    17: [(840, 440, 440, 200, "Предохранители"), (540, 20, 200, 200, "Нож 201")],
}
LEGENDS = {10: (40, 40), 2: (600, 40)}

# The ChS4's pictures the ChS4t shows under its own names.
BORROWED = {
    "rn-1": "rn-1", "rn0": "rn0", "rn1": "rn1", "rn2": "rn2", "v3c-1": "v3c-1", "v3c0": "v3c0", "v3c1": "v3c1",
    "tlb-1": "tyco-1", "tlb0": "tyco0", "fuse-1": "fuse-1", "fuse0": "fuse0", "fuse2": "fuse2", "blinker": "blinker",
    "vspom1": "vspom1", "vspom2": "vspom2", "vspom3": "vspom3", "compr1": "compr1", "compr2": "compr2",
    "compr3": "compr3", "compressor1": "compressor1", "compressor2": "compressor2", "compressor3": "compressor3",
}


def read(name, table):
    return read_table(os.path.join(TABLES, name), table)


class Tables:
    """The ChS4t's tables in the columns the ChS4's drawings read."""

    def __init__(self):
        self.controls = (read("controls_table.h", "CabControlRowsTo330") +
                         read("controls_table.h", "CabControlRowsAfter330") +
                         read("controls_table.h", "TapDriveDisconnectorRows"))
        self.switches = read("air_table.h", "CabSwitchRows")
        self.valves = read("air_table.h", "AirValveRows")
        # value, number, kind, view, x, y, scale, rate
        self.gauges = read("air_table.h", "GaugeRows")
        # id, x, y, start, draw, view, kind, scale -> id, x, y, start, view, kind, scale
        self.breakers = [[r[0], r[1], r[2], r[3], r[5], r[6], r[7]] for r in read("relays_table.h", "RelayRows")]
        # x, y, element, view -> x, y, element, view, radius, 0, element
        self.terminals = [r[:4] + [7, 0, r[2]] for r in read("terminals_table.h", "TerminalRows")]
        self.views = read("machine_room_table.h", "CabViewRows")
        self.machines = read("machine_room_table.h", "AuxMachineRows")
        self.devices = read("machine_room_table.h", "DeviceRows")
        self.doors = read("machine_room_table.h", "DoorRows")
        self.heated = read("machine_room_table.h", "HeatedRows")
        self.wheelsets = read("machine_room_table.h", "WheelsetRows")
        self.lines = read("air_table.h", "ValueLineRows")


def save(batch, out_dir, name, canvas):
    chs4.save(batch, out_dir, name, canvas)


def borrowed_pictures(batch, out_dir):
    """The ChS4's relays, indicators, fuses, blinker and machines, under the
    ChS4t's names."""
    saved = chs4.save

    def save_as_chs4t(batch_, out_dir_, name, canvas):
        folder, _, file = name.rpartition("\\")
        stem = file.rsplit(".", 1)[0]
        if folder.lower() == "data\\chs4" and stem in BORROWED:
            saved(batch_, out_dir_, OWN + BORROWED[stem] + ".bmp", canvas)
    chs4.save = save_as_chs4t
    try:
        chs4.device_pictures(batch, out_dir)
        chs4.machine_pictures(batch, out_dir)
    finally:
        chs4.save = saved


def control_pictures(batch, out_dir):
    for n in range(8):
        c = Canvas(128, 128, KEY)
        panel.knob(c, 0, 0, 128, chs4.pak_angle(n))
        save(batch, out_dir, OWN + "pak%db.bmp" % n, c)
    for n in (0, 1, 2, 7):
        c = Canvas(128, 128, KEY)
        panel.knob(c, 0, 0, 128, chs4.pak_angle(n), body=(120, 20, 20))
        save(batch, out_dir, OWN + "pak%da.bmp" % n, c)
    for n, up in ((1, True), (2, False)):
        # The test panel's toggles: a lever up (on) or down.
        c = Canvas(48, 72, KEY)
        panel.toggle(c, 4, 0, 40, 72, up)
        save(batch, out_dir, OWN + "pak%dc.bmp" % n, c)
    for n, pressed in ((1, False), (2, True)):
        c = Canvas(48, 48, KEY)
        panel.push_button(c, 0, 0, 48, pressed, (40, 130, 60))
        save(batch, out_dir, OWN + "knopka%d.bmp" % n, c)
    for n, on in ((1, True), (2, False)):
        # The handle of the changeover 201: down on the winding (1), up off.
        c = Canvas(120, 160, KEY)
        panel.plate(c, 0, 0, 120, 160, screws=False)
        tip = (60, 140) if on else (60, 20)
        c.line(60, 80, tip[0], tip[1], (30, 30, 30), 12)
        c.disc(tip[0], tip[1], 12, panel.RED)
        c.text(60, 70 if on else 90, 12, "вкл" if on else "откл", INK, "c")
        save(batch, out_dir, OWN + "201ruk%d.bmp" % n, c)
    for n in (0, 1):
        # The test selector: its pointer between two marks.
        c = Canvas(96, 96, KEY)
        panel.knob(c, 0, 0, 96, -30 if n == 0 else 30, body=(40, 60, 110))
        save(batch, out_dir, OWN + "p560_%d.bmp" % n, c)


def device_pictures(batch, out_dir):
    # The reverser's indicator of case PR1 / PR2.
    c = Canvas(80, 60, (60, 60, 60))
    c.text(40, 20, 14, "НЗ", (255, 255, 255), "c", True)
    save(batch, out_dir, OWN + "31_nz.bmp", c)
    # The brake switches: running (hod), braking (torm) and cut out (otkl).
    for device in ("7101", "7102", "7103", "7118"):
        for state, text, colour in (("hod", "ход", panel.GREEN), ("torm", "торм.", panel.YELLOW),
                                    ("otkl", "откл.", panel.RED)):
            c = Canvas(200, 260, (80, 80, 80))
            panel.plate(c, 0, 0, 200, 260, fill=(80, 80, 80))
            for k in range(3):
                x = 45 + 55 * k
                c.disc(x, 220, 9, panel.BRASS)
                end = {"hod": (x, 60), "torm": (x + 40, 90), "otkl": (x + 50, 200)}[state]
                c.line(x, 220, end[0], end[1], (215, 215, 215), 9)
            c.disc(100, 30, 14, colour)
            c.text(100, 236, 13, "%s %s" % (device, text), (255, 255, 255), "c")
            save(batch, out_dir, OWN + "%s_%s.bmp" % (device, state), c)
    # The knife of the changeover 201: closed (1) or open (2).
    for n, closed in ((1, True), (2, False)):
        c = Canvas(140, 100, (90, 90, 90))
        c.disc(20, 80, 9, panel.BRASS)
        c.disc(120, 80, 9, panel.BRASS)
        end = (120, 76) if closed else (40, 8)
        c.line(20, 80, end[0], end[1], (210, 210, 210), 9)
        save(batch, out_dir, OWN + "201nozh%d.bmp" % n, c)


def machine_pictures(batch, out_dir):
    save(batch, out_dir, OWN + "bogie.bmp", panel.bogie_side(410, 110, (61, 201, 341)))
    c = Canvas(120, 60, (80, 90, 85))
    for k in range(6):
        c.line(8, 8 + 9 * k, 112, 14 + 9 * k, (40, 45, 42), 4)
    save(batch, out_dir, OWN + "zhalusi.bmp", c)
    for phase in range(10, 50, 5):
        # The tap drive's air motor: its rotor turned by the phase.
        save(batch, out_dir, OWN + "p157_%d.bmp" % phase, panel.air_motor(phase))
    # The stabiliser's cover.
    c = Canvas(572, 243, (96, 110, 104))
    c.rect(4, 4, 564, 235, (50, 60, 56), 4)
    c.text(286, 100, 22, "Стабилизатор", (250, 250, 240), "c", True)
    save(batch, out_dir, OWN + "door_stab.bmp", c)


LAMPS = [
    ("lamp_ept_s", "С", (80, 255, 80)), ("lamp_ept_p", "П", (255, 200, 40)), ("lamp_ept_t", "Т", (255, 60, 40)),
    ("lamp_nasos", "НАСОС", (255, 200, 40)), ("lamp_ps0", "0 ПС", (80, 255, 80)),
    ("lamp_ps_prom", "ПС", (255, 255, 230)), ("lamp_blok850", "850", (255, 60, 40)),
    ("lamp_zemlya", "ЗЕМЛЯ", (255, 60, 40)), ("lamp_380", "380", (255, 200, 40)),
    ("lamp_vspom", "ВК", (255, 200, 40)), ("lamp_pesok", "ПЕСОК", (255, 255, 230)),
    ("lamp_vent1", "МВ1", (255, 60, 40)), ("lamp_vent2", "МВ2", (255, 60, 40)),
    ("lamp_compr1", "К1", (255, 200, 40)), ("lamp_compr2", "К2", (255, 200, 40)),
]


def lamp_textures(batch, out_dir, folder):
    for name, text, colour in LAMPS:
        c = Canvas(64, 64, colour)
        c.disc(32, 32, 30, tuple(min(255, v + 40) for v in colour))
        c.text(32, 32 - 8, 14 if len(text) <= 3 else 10, text, INK, "c", True)
        save(batch, out_dir, folder + name + ".bmp", c)


def plan(tables, loc_num):
    """View 1: the machine room seen from above, the locomotive's side above it."""
    w, h = VIEW_SIZES[1]
    c = Canvas(w, h, (215, 215, 205))
    panel.label(c, w / 2, 8, "ЧС4Т-" + loc_num + "  машинное отделение", 18, align="c", bold=True)
    # The side: body, windows, pantographs over their places on the plan.
    c.fill(60, 60, 1110, 100, (150, 40, 35))
    c.fill(60, 104, 1110, 10, (235, 225, 190))
    for k in range(14):
        c.fill(200 + 60 * k, 72, 34, 22, (40, 50, 70))
    c.text(615, 130, 14, "ЧС4Т", (235, 225, 190), "c", True)
    for x in (329, 817):
        c.line(x - 55, 58, x, 30, (60, 60, 60), 3)
        c.line(x + 55, 58, x, 30, (60, 60, 60), 3)
        c.line(x - 45, 30, x + 45, 30, (60, 60, 60), 4)
    # The machine room.
    c.fill(40, 215, 1160, 170, (185, 190, 180))
    c.rect(40, 215, 1160, 170, INK, 3)
    c.fill(44, 219, 125, 162, (160, 170, 190))
    c.fill(1070, 219, 126, 162, (160, 170, 190))
    c.text(106, 222, 12, "кабина 1", INK, "c")
    c.text(1133, 222, 12, "кабина 2", INK, "c")
    c.fill(188, 247, 35, 118, (200, 200, 185))
    for number, row in enumerate(tables.views[1:17], start=2):
        x1, y1, x2, y2 = row[1], row[2], row[3], row[4]
        if row[0] != 1:
            continue
        c.fill(x1, y1, x2 - x1, y2 - y1, (120, 140, 130))
        c.rect(x1, y1, x2 - x1, y2 - y1, INK, 1)
        c.text((x1 + x2) / 2, (y1 + y2) / 2 - 5, 9, PLAN_NAMES.get(number, ""), (255, 255, 255), "c")
    # Motors, reactors, the transformer and the indicators that heat.
    for row in tables.heated:
        element, x1, y1, x2, y2 = row[0], row[1], row[2], row[3], row[4]
        c.rect(x1, y1, x2 - x1, y2 - y1, (90, 60, 40), 2)
        if 50 <= element <= 55:
            c.text((x1 + x2) / 2, y1 + 4, 11, "ТД%d" % (element - 49), INK, "c")
    # The brake pipe, the main reservoir and the cylinders' lines.
    for row in tables.lines:
        colour = (row[1] & 0xFF, (row[1] >> 8) & 0xFF, (row[1] >> 16) & 0xFF)
        faint = tuple(int(v * 0.35 + 150) for v in colour)
        c.line(row[3], row[4], row[5], row[6], faint, max(1, row[7]))
    # Rails under the running gear.
    c.fill(20, 470, 1200, 6, (90, 80, 70))
    return c


PLAN_NAMES = {2: "низ", 3: "за 1", 4: "стаб.", 5: "за 2", 6: "ПР1", 7: "ПР2", 9: "ВВК", 10: "пн.", 11: "МВ",
              12: "МВ", 13: "СР", 14: "СР", 15: "ВУ1", 16: "ВУ2", 17: "201"}


def generic_view(view, title=None, fill=panel.CABINET):
    w, h = VIEW_SIZES[view]
    c = Canvas(w, h, fill)
    panel.cabinet(c, 0, 0, w, h, None, fill)
    panel.label(c, w - 12, h - 28, title or VIEW_TITLES.get(view, ""), 14, align="r", bold=True)
    return c


def with_chs4t_names(draw):
    """Runs one of the ChS4's drawings with the ChS4t's names and blocks."""
    names = ("CONTROL_NAMES", "SWITCH_NAMES", "VALVE_NAMES", "DEVICE_NAMES", "BLOCKS", "LEGENDS")
    kept = {name: getattr(chs4, name) for name in names}
    for name in names:
        setattr(chs4, name, globals()[name])
    chs4.BLOCKS = {}  # drawn before, behind the equipment
    try:
        draw()
    finally:
        for name, value in kept.items():
            setattr(chs4, name, value)


def view_pictures(batch, out_dir, tables):
    names = {3: "zadcab1", 4: "stabilizator", 5: "zadcab2", 6: "pr1", 8: "ks_relays", 9: "vvk", 10: "pneumo",
             17: "201"}
    for view, name in names.items():
        fill = (170, 175, 165) if view in (3, 5) else panel.CABINET
        c = generic_view(view, fill=fill)
        if view == 3:
            # Where the relay and terminal assembly opens.
            c.rect(627, 653, 278, 649, INK, 3)
            c.text(766, 1250, 14, "Релейный набор", INK, "c", True)
        if view == 9:
            for x, y, w, h, text in ((300, 300, 260, 200, "Главный трансформатор"),
                                     (560, 420, 220, 170, "Переключатель ступеней"),
                                     (380, 40, 180, 90, "Главный выключатель")):
                panel.plate(c, x, y, w, h, fill=(105, 110, 100))
                c.text(x + w / 2, y + h / 2 - 8, 14, text, (250, 250, 240), "c")
            # The air motor of the tap drive and its crank.
            c.fill(40, 560, 200, 110, (200, 200, 190))
            c.rect(40, 560, 200, 110, INK, 2)
            c.text(140, 540, 12, "Пневмодвигатель ПС, рукоятка", INK, "c")
            c.text(90, 640, 22, "↺", INK, "c")
            c.text(190, 640, 22, "↻", INK, "c")
        if view == 10:
            panel.pipe(c, [(167, 496), (106, 587), (224, 694), (342, 649), (476, 681), (526, 731), (634, 792)])
            panel.pipe(c, [(789, 306), (823, 248), (862, 248), (916, 292)])
        # The blocks behind the equipment first, so that every item the
        # tables place shows over them.
        for x, y, w, h, text in BLOCKS.get(view, ()):
            panel.plate(c, x, y, w, h, fill=(105, 112, 104))
            c.text(x + w / 2, y + 10, 13, text, (250, 250, 240), "c")
        with_chs4t_names(lambda: chs4.draw_view_items(c, tables, view))
        save(batch, out_dir, OWN + name + ".bmp", c)


def desk_panel(tables):
    """View 18: the switch panel of the desk, shown alone at the screen
    bottom. Each knob has its positions marked around it."""
    return chs4.desk_switches(tables, 18, VIEW_SIZES[18], lambda control: DESK_NAMES.get(control, str(control)), -6)


DESK_NAMES = {
    368: "ГВ", 396: "ТП1", 402: "ТП2", 418: "Компр.2", 420: "Компр.1", 414: "Вент.", 331: "Ав.наб.", 8192: "ЭПТ",
    608: "Прож.", 456: "ВК/песок", 611: "Осв.каб.", 426: "426", 366: "366",
}


def generate(out_dir, batch):
    tables = Tables()
    borrowed_pictures(batch, out_dir)
    control_pictures(batch, out_dir)
    device_pictures(batch, out_dir)
    machine_pictures(batch, out_dir)
    view_pictures(batch, out_dir, tables)
    save(batch, out_dir, OWN + "machinnoe.bmp", plan(tables, LOC_NUMS[0]))
    for loc_num in LOC_NUMS:
        folder = OWN + loc_num + "\\"
        save(batch, out_dir, folder + "pult_mouse.bmp", desk_panel(tables))
        lamp_textures(batch, out_dir, folder)
