"""The VL82m's 2D pictures in "data\\vl82\\": the machine-room plan of both
sections, the cab breaker panels, the tambour panels, the two high-voltage
chambers and the two pneumatic panels, the bogie, the pictures of the panel
controls in both positions, the relays in their four states, the
current-kind switch's three positions, the fans and the compressor turning;
and the compressor governor "data\\loc\\ak11b_0.bmp" and "_1.bmp".

Every breaker, terminal, control, device, cock and gauge is drawn where the
unit's tables (vehicles/vl82/*_table.h) register it, and every view's click
area on the plan where its row puts it.
"""

import os

from assetkit import panel
from assetkit.cxx_tables import read_table
from assetkit.paint import Canvas
from assetkit.paths import data_path

TABLES = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "vehicles", "vl82")
FOLDER = "data\\vl82\\"
KEY = panel.KEY
INK = panel.INK

PLAN_W, PLAN_H = 1000, 760
# A breaker's picture is 64 x 159 pixels at scale 1.
BREAKER_W, BREAKER_H = 64, 159
# The views' pictures: file, size, title; the section-2 view shows the same.
PICTURES = {
    2: ("kabina.bmp", 1900, 1120, "Кабина: автоматы защиты, панель АЗВ"),
    4: ("tambur.bmp", 2060, 1960, "Тамбур: панель 216"),
    6: ("vvk1.bmp", 1260, 1320, "Высоковольтная камера, сторона 1"),
    8: ("pneumo1.bmp", 1300, 1100, "Пневматический щит"),
    10: ("pneumo2.bmp", 960, 1160, "Пневматическая панель"),
    12: ("vvk2.bmp", 1160, 1320, "Высоковольтная камера, сторона 2"),
}


def read(name, table):
    return read_table(os.path.join(TABLES, name), table)


def save(batch, out_dir, name, canvas):
    batch.save(canvas, data_path(out_dir, name))


def plan(views):
    """View 1: section 1 over section 2 seen from above, each with its cab,
    tambour, high-voltage chambers and pneumatic panels."""
    c = Canvas(PLAN_W, PLAN_H, (214, 214, 204))
    panel.label(c, PLAN_W / 2, 8, "ВЛ82м  секции 1 и 2", 18, align="c", bold=True)
    for top, bottom, name in ((90, 300, "секция 1"), (470, 680, "секция 2")):
        c.fill(60, top, PLAN_W - 120, bottom - top, (186, 190, 180))
        c.rect(60, top, PLAN_W - 120, bottom - top, INK, 3)
        panel.label(c, PLAN_W / 2, top - 26, name, 13, align="c", bold=True)
    # The cab of section 1 and the walkway out of it.
    c.fill(110, 144, 66, 36, (160, 170, 196))
    c.text(143, 150, 11, "кабина", INK, "c", True)
    c.fill(197, 147, 24, 96, (200, 196, 170))
    titles = {2: "АЗВ", 3: "АЗВ", 4: "тамбур", 5: "тамбур", 6: "ВВК", 7: "ВВК", 8: "пневмо", 9: "пневмо",
              10: "пневмо", 11: "пневмо", 12: "ВВК", 13: "ВВК"}
    for number, row in enumerate(views, start=1):
        parent, x1, y1, x2, y2 = row[:5]
        if parent != 1:
            continue
        c.fill(x1, y1, x2 - x1, y2 - y1, (120, 138, 126))
        c.rect(x1, y1, x2 - x1, y2 - y1, INK, 2)
        c.text((x1 + x2) / 2, (y1 + y2) / 2 - 6, 11, titles.get(number, ""), (240, 240, 230), "c", True)
    # The end cocks: the front one at the cab of section 1, the rear one at
    # the far end of section 2; the coupler handle and the turning icon.
    for x, y, name in ((87, 298, "кран 21"), (937, 682, "кран 22")):
        c.disc(x, y, 10, (60, 60, 60))
        c.text(x, y + 12, 10, name, INK, "c")
    return c


def bogie():
    """A two-axle bogie seen from above, laid under its wheels on the plan
    (opaque)."""
    c = Canvas(250, 72, (90, 90, 90))
    c.rect(0, 0, 250, 72, INK, 3)
    c.fill(20, 30, 210, 12, (60, 60, 60))
    c.text(125, 48, 13, "тележка", (235, 235, 225), "c")
    return c


def view_picture(view, breakers, terminals, controls, devices, switches, gauges):
    name, w, h, title = PICTURES[view]
    c = Canvas(w, h, (200, 204, 196))
    panel.cabinet(c, 10, 10, w - 20, h - 20, title)
    # Breakers, each on a plate with its number.
    for row in breakers:
        element, _twin, x, y, view1, _view2, _drawn, scale = row
        if view1 != view:
            continue
        bw, bh = BREAKER_W * scale, BREAKER_H * scale
        panel.plate(c, x - 4, y - 4, bw + 8, bh + 8, screws=False)
        panel.label(c, x + bw / 2, y + bh + 8, str(element // 10), 9, align="c")
    # Terminal blocks: the clamps of each column in strips.
    points = [(x, y) for x, y, _element, v, _radius in terminals if v == view]
    columns = {}
    for x, y in points:
        columns.setdefault(x // 30, []).append((x, y))
    for column in columns.values():
        column.sort(key=lambda p: p[1])
        for k in range(0, len(column), 12):
            panel.terminal_strip(c, column[k:k + 12], 6)
    for x, y, element, v, radius in terminals:
        if v != view:
            continue
        panel.terminal(c, x, y, radius)
        c.text(x + radius + 2, y - 5, 8, "Х" if element == 999 else str(element % 100000), INK)
    # The panel controls: a plate under each picture.
    for row in controls:
        control, cview, x, y = row[:4]
        if cview != view:
            continue
        panel.plate(c, x - 6, y - 6, 76, 76)
        panel.label(c, x + 32, y + 72, str(control), 9, align="c")
    # The relays the driver may force, and the current-kind switch.
    for row in devices:
        element, dview, _forced, _click, x, y = row[:6]
        if dview != view:
            continue
        panel.plate(c, x - 8, y - 8, 140, 130)
        panel.label(c, x + 60, y + 124, str(element), 9, align="c")
    # Cocks and gauges.
    for row in switches:
        switch_id, x, y, _start, _draw, _kind, sview = row[:7]
        if sview != view:
            continue
        c.circle(x, y, 22, INK, 2)
        panel.label(c, x, y + 26, "кран %d" % switch_id, 9, align="c")
    for row in gauges:
        _value, _number, _kind, gview, x, y, scale = row[:7]
        if gview != view:
            continue
        r = 60 * scale
        panel.dial(c, x, y, r, -135, 135, [str(k) for k in range(0, 11, 2)])
        c.text(x, y + r * 0.3, 10, "кгс/см²", INK, "c")
    return name, c


def control_picture(name):
    """A panel control in one of its positions (64 x 64, opaque)."""
    on = name.endswith(("1.bmp", "_norm.bmp", "_vkl.bmp"))
    c = Canvas(64, 64, (150, 156, 152))
    c.rect(0, 0, 64, 64, INK, 2)
    if name.startswith("tumb"):
        panel.toggle(c, 12, 4, 40, 56, on)
    elif name.startswith(("rubilnik", "rub_ab")):
        c.fill(8, 28, 48, 8, (60, 60, 60))
        c.line(16, 32, 48 if on else 30, 32 if on else 8, (200, 40, 30), 6)
        c.text(32, 44, 9, "вкл" if on else "откл", INK, "c", True)
    else:
        panel.knob(c, 8, 8, 48, 45 if on else -45)
    c.disc(56, 8, 5, panel.GREEN if on else panel.RED)
    return c


def relay(state):
    """A relay on a tambour panel: its contact closed, open, forced closed
    or forced open (120 x 110, opaque)."""
    c = Canvas(120, 110, (60, 64, 70))
    c.rect(0, 0, 120, 110, INK, 2)
    colour = {0: panel.GREEN, -1: (130, 130, 130), 2: panel.YELLOW, 1: panel.RED}[state]
    c.disc(60, 40, 24, colour)
    c.text(60, 78, 14, {0: "вкл", -1: "откл", 2: "прин. вкл", 1: "прин. откл"}[state], (240, 240, 230), "c", True)
    return c


def current_kind(position):
    """The current-kind switch's position over its place (keyed nothing:
    opaque): AC, DC or zero."""
    c = Canvas(150, 90, (60, 64, 70))
    c.rect(0, 0, 150, 90, INK, 2)
    c.text(75, 12, 14, "ПРТ", (240, 240, 230), "c", True)
    c.text(75, 44, 20, position, panel.YELLOW, "c", True)
    return c


def governor(closed):
    """The compressor governor on the cab's panel (keyed blue)."""
    c = Canvas(90, 120, KEY)
    panel.plate(c, 5, 5, 80, 110)
    c.disc(45, 45, 26, panel.GREEN if closed else (130, 130, 130))
    c.text(45, 84, 14, "АК-11Б", INK, "c", True)
    return c


def generate(out_dir, batch):
    views = read("equipment_table.h", "ViewRows")
    breakers = read("equipment_table.h", "BreakerRows")
    controls = read("equipment_table.h", "PanelControlRows")
    devices = read("equipment_table.h", "DeviceRows")
    switches = read("equipment_table.h", "CabSwitchRows")
    gauges = read("equipment_table.h", "GaugeRows")
    terminals = read("terminals_table.h", "TerminalRows")
    save(batch, out_dir, FOLDER + "machinnoe.bmp", plan(views))
    save(batch, out_dir, FOLDER + "bogie.bmp", bogie())
    for view in PICTURES:
        name, canvas = view_picture(view, breakers, terminals, controls, devices, switches, gauges)
        save(batch, out_dir, FOLDER + name, canvas)
    pictures = set()
    for row in controls:
        pictures.update(row[6:8])
    for picture in sorted(pictures):
        save(batch, out_dir, picture, control_picture(picture.split("\\")[-1]))
    for state in (-1, 0, 1, 2):
        save(batch, out_dir, FOLDER + "relay1_%d.bmp" % state, relay(state))
    for name, text in (("prt_perem", "~ 25 кВ"), ("prt_post", "= 3 кВ"), ("prt_0", "0")):
        save(batch, out_dir, FOLDER + name + ".bmp", current_kind(text))
    for frame in (1, 2, 3):
        fan = Canvas(90, 90, KEY)
        panel.fan(fan, 45, 45, 36, frame * 20)
        save(batch, out_dir, FOLDER + "vent%d.bmp" % frame, fan)
        save(batch, out_dir, FOLDER + "compr%d.bmp" % frame, panel.compressor(frame))
    for closed in (0, 1):
        save(batch, out_dir, "data\\loc\\ak11b_%d.bmp" % closed, governor(closed == 1))
