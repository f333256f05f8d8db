"""The VL80t's 2D pictures in "data\\vl80t\\": the plan of both sections and
the views that open from it (panel 215, the vestibules, the reverser
chambers, the corridors, the high-voltage chambers and the pneumatic panel),
the pictures of its switches and machines, the bogie and the wheel; and the
charger's breaker it shows from "data\\loc\\".

Every control, cock, relay, device and terminal point is framed and labelled
where the unit's tables (vehicles/vl80t/*_table.h) register it, so the
pictures follow the tables; the terminal strips show all their points with
the wire each one carries. Section 2's views are section 1's pictures.
"""

import os

from assetkit import panel
from assetkit.cxx_tables import read_table
from assetkit.paint import Canvas
from assetkit.paths import data_path

TABLES = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "vehicles", "vl80t")
FOLDER = "data\\vl80t\\"
KEY = panel.KEY
INK = panel.INK


def read(name, table):
    return read_table(os.path.join(TABLES, name), table)


class Tables:
    def __init__(self):
        self.controls = read("controls_table.h", "PanelControlRows")
        self.switches = read("air_table.h", "CabSwitchRows")
        self.relays = read("relays_table.h", "RelayRows")
        self.terminals = read("terminals_table.h", "TerminalRows")
        self.devices = read("machine_room_table.h", "DeviceRows")
        self.views = read("machine_room_table.h", "CabViewRows")
        self.machines = read("machine_room_table.h", "AuxMachineRows")
        self.wheelsets = read("running_gear_table.h", "WheelsetRows")


PICTURE_SIZES = {}


def save(batch, out_dir, name, canvas):
    PICTURE_SIZES[name] = (canvas.width, canvas.height)
    batch.save(canvas, data_path(out_dir, name))


# --- Controls, machines and running gear ---------------------------------------

def control_pictures(batch, out_dir):
    for n in (0, 1):
        # The blinds of the cab windows: open or drawn.
        c = Canvas(60, 40, (150, 170, 190))
        c.rect(0, 0, 60, 40, INK, 2)
        for k in range(8 if n else 2):
            c.fill(2, 2 + 5 * k, 56, 3, (90, 80, 70))
        c.text(30, 26, 10, "штора", INK, "c")
        save(batch, out_dir, FOLDER + "blok_shtor%d.bmp" % n, c)
        for name, size in (("tumb%d.bmp", 64), ("tumb%da.bmp", 56)):
            c = Canvas(size, size, (90, 100, 96))
            panel.toggle(c, size * 0.2, size * 0.1, size * 0.6, size * 0.8, n == 1)
            save(batch, out_dir, FOLDER + name % n, c)
        # The battery knife switch: open or closed.
        c = Canvas(120, 90, (110, 110, 104))
        c.fill(10, 60, 100, 20, (60, 60, 60))
        c.disc(24, 70, 8, panel.DARK_STEEL)
        end = (100, 66) if n else (40, 8)
        c.line(24, 70, end[0], end[1], (220, 220, 220), 8)
        c.text(60, 78, 10, "АБ вкл." if n else "АБ откл.", (255, 255, 255), "c")
        save(batch, out_dir, FOLDER + "rub_ab_%d.bmp" % n, c)
    for n in (1, 2):
        # The three-pole switch of the section's control: to the section or
        # to the other.
        c = Canvas(100, 100, (110, 110, 104))
        panel.plate(c, 5, 5, 90, 90, fill=(150, 150, 140), screws=False)
        for k in range(3):
            x = 25 + 25 * k
            end = (x, 15) if n == 1 else (x, 85)
            c.line(x, 50, end[0], end[1], (230, 230, 230), 6)
            c.disc(x, 50, 5, panel.DARK_STEEL)
        c.text(50, 44, 11, "1" if n == 1 else "2", panel.RED, "c", True)
        save(batch, out_dir, FOLDER + "rub_3p_%d.bmp" % n, c)
    for n in (1, 2):
        # A knife switch of corridor 2 (red is see-through): in or out.
        c = Canvas(90, 140, KEY)
        c.fill(30, 100, 30, 30, (60, 60, 60))
        c.disc(45, 115, 8, panel.DARK_STEEL)
        end = (45, 10) if n == 1 else (80, 100)
        c.line(45, 115, end[0], end[1], (220, 220, 220), 9)
        c.disc(end[0], end[1], 7, panel.RED)
        save(batch, out_dir, FOLDER + "rubilnik%d.bmp" % n, c)
    for n in (0, 1):
        # The charger's automatic breaker AK-11B: off or on.
        c = Canvas(70, 120, KEY)
        panel.plate(c, 0, 0, 70, 120, fill=(40, 40, 44), screws=False)
        c.fill(25, 30 if n else 60, 20, 30, (235, 235, 235))
        c.text(35, 96, 10, "АК-11Б", (255, 255, 255), "c", True)
        save(batch, out_dir, "data\\loc\\ak11b_%d.bmp" % n, c)


def machine_pictures(batch, out_dir):
    for k in (1, 2, 3):
        # A fan seen from above, small enough to sit inside its room.
        c = Canvas(64, 64, KEY)
        panel.fan(c, 32, 32, 28, 20 * k)
        save(batch, out_dir, FOLDER + "vent%d.bmp" % k, c)
        # A compressor: its crankcase with the flywheel turning.
        c = Canvas(96, 80, KEY)
        c.fill(8, 20, 80, 50, (60, 80, 130))
        c.rect(8, 20, 80, 50, INK, 2)
        for x in (20, 44, 68):
            c.fill(x - 8, 4, 16, 18, (90, 90, 90))
        panel.fan(c, 48, 46, 18, 40 * k, blades=4, colour=(30, 30, 30))
        save(batch, out_dir, FOLDER + "compr%d.bmp" % k, c)
        # The phase splitter, large on its vestibule: a machine with its
        # shaft turning.
        c = Canvas(220, 160, KEY)
        c.fill(20, 30, 180, 100, (70, 80, 90))
        c.rect(20, 30, 180, 100, INK, 3)
        panel.fan(c, 110, 80, 40, 30 * k, blades=4, colour=(200, 200, 200))
        c.text(110, 136, 12, "расщепитель фаз", (255, 255, 255), "c", True)
        save(batch, out_dir, FOLDER + "fr%d.bmp" % k, c)
    save(batch, out_dir, FOLDER + "bogie.bmp", panel.bogie_side(360, 100, (52, 228)))
    save(batch, out_dir, FOLDER + "koleso.bmp", panel.wheel())


# --- The views ------------------------------------------------------------------------

VIEW_TITLES = {
    2: "Панель автоматов 215", 4: "Тамбур", 6: "Реверсоры, камера 1", 8: "Коридор 1",
    10: "Высоковольтная камера", 12: "Коридор 2", 14: "Реверсоры, камера 2", 16: "Пневматическая панель",
}
VIEW_SIZES = {
    2: (1400, 1520), 4: (1760, 1340), 6: (1420, 1520), 8: (2460, 1790), 10: (1000, 1320), 12: (1300, 1620),
    14: (1000, 700), 16: (1560, 1830),
}
CONTROL_NAMES = {22711: "Осв.", 22713: "Обогр.", 22715: "Вент. 1", 22717: "Вент. 2", 22719: "Вент. 3",
                 22611: "Компр. 1", 22613: "Компр. 2", 22615: "Компр. 3", 2161: "Батарея", 3161: "Упр.",
                 1111: "ГВ", 1261: "Ступени"}
# Equipment drawn on a view behind what the tables put there: x, y, w, h, name.
BLOCKS = {
    2: [(300, 500, 900, 400, "Блок реле")],
    4: [(1400, 380, 500, 300, "")],
    6: [(300, 300, 800, 700, "Реверсоры и тормозные переключатели")],
    10: [(450, 200, 450, 800, "Главный выключатель")],
    14: [(200, 150, 600, 400, "Линейные контакторы")],
    16: [(80, 200, 700, 1200, "Электропневматические вентили")],
}


def items_on(c, tables, view):
    """Frames and labels of everything the tables put on a view (section 1's
    of a pair; the twin view shows the same picture)."""
    for row in tables.switches:
        if row[5] == view:
            x, y, scale = row[1], row[2], row[6]
            r = max(8, 50 * scale)
            c.circle(x, y, r + 4, (60, 60, 60), 3)
            panel.label(c, x + r + 8, y - 7, str(row[0]), 10)
    for row in tables.relays:
        if row[3] == view:
            x, y, scale = row[1], row[2], row[4]
            w, h = 64 * scale, 159 * scale
            c.rect(x - 2, y - 2, w + 4, h + 4, (40, 40, 40), 2)
            c.text(x + w / 2, y + h + 4, 10, str(row[0]), INK, "c")
    for row in tables.controls:
        if row[5] == view:
            x, y, scale = row[6], row[7], row[8]
            pictures = [p for p in row[10] if p]
            pw, ph = PICTURE_SIZES.get(pictures[0], (48, 48)) if pictures else (48, 48)
            pw, ph = pw * scale, ph * scale
            c.rect(x - 3, y - 3, pw + 6, ph + 6, (45, 45, 45), 2)
            panel.label(c, x + pw / 2, y + ph + 6, CONTROL_NAMES.get(row[0], str(row[0])), 11, align="c")
    for row in tables.devices:
        if row[1] == view:
            x, y, scale = row[5], row[6], row[7]
            pw, ph = PICTURE_SIZES.get(row[8], (70, 120))
            c.rect(x - 3, y - 3, pw * scale + 6, ph * scale + 6, (60, 66, 62), 2)
            panel.label(c, x, y - 16, "Заряд АБ", 10)
    for row in tables.machines:
        if row[3] == view and view != 1:
            panel.label(c, row[1], row[2] - 24, "Расщепитель фаз", 12)
    draw_terminals(c, tables, view)


def draw_terminals(c, tables, view):
    """Every terminal point of the view at its place, with its wire: the
    strips run down the columns (or along the rows) the points share."""
    rows = [r for r in tables.terminals if r[3] == view]
    columns, lines = {}, {}
    for row in rows:
        columns.setdefault(row[0], []).append(row)
        lines.setdefault(row[1], []).append(row)
    if len(columns) <= len(lines):
        for x, column in columns.items():
            top, bottom = min(r[1] for r in column) - 12, max(r[1] for r in column) + 12
            c.fill(x - 11, top, 22, bottom - top, (40, 40, 40))
    else:
        for y, line in lines.items():
            left, right = min(r[0] for r in line) - 12, max(r[0] for r in line) + 12
            c.fill(left, y - 11, right - left, 22, (40, 40, 40))
    for row in rows:
        panel.terminal(c, row[0], row[1], row[4])
        if len(columns) <= len(lines):
            c.text(row[0] + row[4] + 5, row[1] - 6, 9, str(row[2]), (250, 240, 200), "l")
        else:
            c.text(row[0], row[1] + (row[4] + 2 if row[1] % 2 else -row[4] - 12), 8, str(row[2]), INK, "c")


def view_picture(tables, view, title):
    w, h = VIEW_SIZES[view]
    c = Canvas(w, h, panel.CABINET)
    panel.cabinet(c, 0, 0, w, h, None, panel.CABINET)
    panel.label(c, w - 16, h - 34, title, 18, align="r", bold=True)
    for x, y, bw, bh, text in BLOCKS.get(view, ()):
        panel.plate(c, x, y, bw, bh, fill=(105, 112, 104))
        if text:
            c.text(x + bw / 2, y + 12, 16, text, (250, 250, 240), "c")
    items_on(c, tables, view)
    return c


def plan(tables):
    """View 1: both sections from above, section 1 on the left, and their
    side below with the bogies, wheels and hand brakes."""
    w, h = 1960, 440
    c = Canvas(w, h, (215, 215, 205))
    panel.label(c, w / 2, 6, "ВЛ80т  секции 1 и 2", 18, align="c", bold=True)
    for left, right, name in ((20, 960, "секция 1"), (1000, 1940, "секция 2")):
        c.fill(left, 130, right - left, 180, (185, 190, 180))
        c.rect(left, 130, right - left, 180, INK, 3)
        panel.label(c, (left + right) / 2, 108, name, 13, align="c", bold=True)
    c.fill(20, 141, 100, 168, (160, 170, 190))
    c.text(70, 300, 11, "кабина 1", INK, "c")
    c.fill(1840, 141, 100, 168, (160, 170, 190))
    c.text(1890, 300, 11, "кабина 2", INK, "c")
    for number, row in enumerate(tables.views[1:], start=2):
        x1, y1, x2, y2 = row[1], row[2], row[3], row[4]
        c.fill(x1, y1, x2 - x1, y2 - y1, (120, 140, 130))
        c.rect(x1, y1, x2 - x1, y2 - y1, INK, 1)
        c.text((x1 + x2) / 2, (y1 + y2) / 2 - 5, 10, str(number), (255, 255, 255), "c")
    # The side: frame and rails under the bogies, the roof line with the
    # pantographs.
    c.fill(20, 336, 1920, 10, (40, 40, 40))
    c.line(0, 400, w, 400, (90, 80, 70), 5)
    for x in (167, 1734):
        c.fill(x - 60, 150, 120, 6, (90, 90, 90))
    c.rect(36, 141, 84, 55, (200, 40, 30), 2)
    c.rect(190, 190, 17, 107, (110, 90, 70), 2)
    items_on(c, tables, 1)
    return c


def view_pictures(batch, out_dir, tables):
    save(batch, out_dir, FOLDER + "machinnoe.bmp", plan(tables))
    done = set()
    for view, row in enumerate(tables.views[1:], start=2):
        name = row[5]
        if name in done:
            continue
        done.add(name)
        save(batch, out_dir, name, view_picture(tables, view, VIEW_TITLES.get(view, row[6])))


def generate(out_dir, batch):
    tables = Tables()
    control_pictures(batch, out_dir)
    machine_pictures(batch, out_dir)
    view_pictures(batch, out_dir, tables)
