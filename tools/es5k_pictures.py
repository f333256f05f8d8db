"""The 2ES5K's 2D pictures in "data\\2es5k\\": the machine-room plan of both
sections, the vestibule panels with their breakers and section switches,
the breaker panels, the relay panels with their relays and terminal strips,
the bogie, the hand brakes, the section switch's three positions, the relay
contact's three states and the seven screen backgrounds of the
microprocessor display (MSUD).

Every breaker, switch, device, terminal and cock is drawn where the unit's
tables (vehicles/es5k/*_table.h) register it, and every view's click area on
the plan where its row puts it.
"""

import os

from assetkit import panel
from assetkit.cxx_tables import read_table
from assetkit.paint import Canvas
from assetkit.paths import data_path

TABLES = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "vehicles", "es5k")
FOLDER = "data\\2es5k\\"
KEY = panel.KEY
INK = panel.INK

PLAN_W, PLAN_H = 1280, 880
TAMBUR_W, TAMBUR_H = 1660, 760
AZV_W, AZV_H = 600, 720
RELAY_W, RELAY_H = 980, 2300
# A breaker's picture is 64 x 159 pixels at scale 1.
BREAKER_W, BREAKER_H = 64, 159
DISPLAY_W, DISPLAY_H = 518, 389


def read(name, table):
    return read_table(os.path.join(TABLES, name), table)


def save(batch, out_dir, name, canvas):
    batch.save(canvas, data_path(out_dir, name))


def plan(views):
    """View 1: section 1 over section 2, seen from above, each with its cab,
    vestibule, breaker and relay panels, bogies and the end cocks."""
    c = Canvas(PLAN_W, PLAN_H, (214, 214, 204))
    panel.label(c, PLAN_W / 2, 10, "2ЭС5К  секции 1 и 2", 18, align="c", bold=True)
    for top, bottom, name in ((140, 420, "секция 1"), (550, 830, "секция 2")):
        c.fill(30, top, PLAN_W - 60, bottom - top, (186, 190, 180))
        c.rect(30, top, PLAN_W - 60, bottom - top, INK, 3)
        panel.label(c, PLAN_W / 2, top - 26, name, 13, align="c", bold=True)
    # The cab of section 1 and the walkway out of it.
    c.fill(69, 164, 134, 52, (160, 170, 196))
    c.text(136, 180, 12, "в кабину", INK, "c", True)
    c.fill(418, 170, 47, 140, (200, 196, 170))
    c.text(441, 228, 10, "выход", INK, "c")
    titles = {2: "тамбур", 3: "тамбур", 4: "АЗВ", 5: "АЗВ", 6: "реле", 7: "реле"}
    for number, row in enumerate(views, start=1):
        parent, x1, y1, x2, y2 = row[:5]
        if parent != 1:
            continue
        c.fill(x1, y1, x2 - x1, y2 - y1, (120, 138, 126))
        c.rect(x1, y1, x2 - x1, y2 - y1, INK, 2)
        c.text((x1 + x2) / 2, y2 + 4, 10, titles.get(number, ""), INK, "c", True)
    # The machines of each section, drawn as blocks along the body.
    for top in (140, 550):
        for x, w, name in ((560, 150, "трансформатор"), (740, 120, "выпрямитель"), (1050, 100, "компрессор")):
            c.fill(x, top + 200, w, 60, (150, 156, 152))
            c.rect(x, top + 200, w, 60, INK, 1)
            c.text(x + w / 2, top + 222, 10, name, INK, "c")
    # The end cocks: the front one at the cab of section 1, the rear one at
    # the far end of section 2.
    for x, y, name in ((53, 352, "кран 2"), (1227, 763, "кран 3")):
        c.disc(x, y, 12, (60, 60, 60))
        c.text(x, y + 16, 10, name, INK, "c")
    return c


def bogie():
    """A two-axle bogie seen from the side, laid under its wheels on the
    plan (keyed blue around)."""
    c = Canvas(300, 60, KEY)
    c.fill(0, 24, 300, 30, (50, 50, 50))
    c.fill(125, 0, 50, 28, (70, 70, 70))
    for x in (63, 266):
        c.fill(x - 30, 12, 60, 16, (150, 130, 40))
    c.text(150, 31, 13, "тележка", (235, 235, 225), "c")
    return c


def tambur(breakers, switches):
    """Views 2 and 3: the vestibule panel with six small breakers and the
    three section switches."""
    c = Canvas(TAMBUR_W, TAMBUR_H, (200, 204, 196))
    panel.cabinet(c, 20, 20, TAMBUR_W - 40, TAMBUR_H - 40, "Тамбур: автоматы и переключатели секции")
    for row in breakers:
        _id, view1, _view2, x, y, scale = row
        if view1 != 2:
            continue
        w, h = BREAKER_W * scale, BREAKER_H * scale
        panel.plate(c, x - 6, y - 6, w + 12, h + 12, screws=False)
        panel.label(c, x + w / 2, y + h + 10, str(_id // 100), 10, align="c")
    names = {19111: "SA 3101", 19121: "SA 3103", 19131: "SA ПИТ"}
    for row in switches:
        switch_id, view, x, y = row
        if view != 2:
            continue
        panel.plate(c, x - 10, y - 10, 80, 80)
        panel.label(c, x + 30, y + 80, names.get(switch_id, str(switch_id)), 11, align="c")
    panel.label(c, 700, 560, "0 - откл.  1 - вкл.  2 - резерв", 12, align="c")
    return c


def breaker_panel(breakers):
    """Views 4 and 5: the breaker panel of the control circuits."""
    c = Canvas(AZV_W, AZV_H, (196, 200, 190))
    panel.cabinet(c, 10, 10, AZV_W - 20, AZV_H - 20)
    for row in breakers:
        _id, view1, _view2, x, y, scale = row
        if view1 != 4:
            continue
        w, h = BREAKER_W * scale, BREAKER_H * scale
        panel.plate(c, x - 4, y - 4, w + 8, h + 8, screws=False)
        panel.label(c, x + w / 2, y + h + 14, str(_id // 100), 11, align="c")
    panel.label(c, AZV_W / 2, 340, "Автоматы цепей управления", 14, align="c", bold=True)
    return c


def relay_panel(devices, terminals):
    """Views 6 and 7: the relay panel, a relay at each place a contact can
    be forced, and the terminal strips the driver can join with jumpers."""
    c = Canvas(RELAY_W, RELAY_H, (190, 196, 188))
    panel.cabinet(c, 10, 10, RELAY_W - 20, RELAY_H - 20, "Панель реле")
    # The strips run down the panel, one under each column of terminals.
    columns = {}
    for x, y, _element6, _element7 in terminals:
        columns.setdefault(x // 40, []).append((x, y))
    for points in columns.values():
        for k in range(0, len(points), 12):
            panel.terminal_strip(c, points[k:k + 12], 7)
    for x, y, element6, _element7 in terminals:
        panel.terminal(c, x, y, 7)
        c.text(x + 10, y - 5, 8, "Х" if element6 == 999 else str(element6 % 10000), INK)
    # The relays over the strips: a plate with the relay's number, the
    # program lays the contact's picture at its top left.
    places = {}
    for row in devices:
        element, x, y, _twin = row
        places.setdefault((x, y), []).append(abs(element))
    for (x, y), contacts in places.items():
        panel.plate(c, x - 10, y - 10, 180, 120)
        c.text(x + 30, y + 84, 11, "К%d" % (contacts[0] // 1000), INK, "c", True)
        for k, contact in enumerate(contacts):
            c.text(x + 70, y + 6 + k * 22, 9, str(contact), INK)
    return c


def section_switch(position):
    """A section switch's handle at position 0, 1 or 2 (keyed blue)."""
    c = Canvas(60, 60, KEY)
    panel.knob(c, 4, 4, 52, (-60, 0, 60)[position])
    return c


def relay_contact(state):
    """A relay's contact on the relay panel: closed (-1), open (0) or
    forced by the driver (1)."""
    c = Canvas(60, 80, KEY)
    c.fill(0, 0, 60, 80, (60, 64, 70))
    c.rect(0, 0, 60, 80, INK, 2)
    colour = {-1: panel.GREEN, 0: (120, 120, 120), 1: panel.RED}[state]
    c.disc(30, 30, 16, colour)
    c.text(30, 56, 12, {-1: "вкл", 0: "откл", 1: "прин"}[state], (240, 240, 230), "c", True)
    return c


def display_screen(number):
    """The background of one MSUD screen: the frame of its fields, over
    which the display draws its values."""
    titles = {1: "МСУД  2ЭС5К", 2: "Диагностика", 3: "Движение", 4: "Тяга и торможение", 5: "Вспомогательные машины",
              6: "Электрические цепи", 7: "Настройки"}
    c = Canvas(DISPLAY_W, DISPLAY_H, (8, 24, 40))
    c.fill(0, 0, DISPLAY_W, 30, (20, 60, 100))
    c.text(DISPLAY_W / 2, 6, 16, titles[number], (235, 240, 245), "c", True)
    for k in range(4):
        c.rect(12 + k * 126, 44, 116, 70, (90, 150, 200), 2)
    c.rect(12, 126, DISPLAY_W - 24, 200, (90, 150, 200), 2)
    for k in range(7):
        c.fill(12 + k * 72, DISPLAY_H - 50, 64, 40, (30, 70, 110) if k + 1 != number else (70, 130, 190))
        c.text(44 + k * 72, DISPLAY_H - 40, 14, str(k + 1), (235, 240, 245), "c", True)
    return c


def generate(out_dir, batch):
    views = read("equipment_table.h", "ViewRows")
    breakers = read("equipment_table.h", "BreakerRows")
    switches = read("equipment_table.h", "VestibuleSwitchRows")
    devices = read("equipment_table.h", "DeviceRows")
    terminals = read("terminals_table.h", "TerminalRows")
    save(batch, out_dir, FOLDER + "machinnoe.bmp", plan(views))
    save(batch, out_dir, FOLDER + "tambur.bmp", tambur(breakers, switches))
    save(batch, out_dir, FOLDER + "cab_azv.bmp", breaker_panel(breakers))
    save(batch, out_dir, FOLDER + "relay_panel.bmp", relay_panel(devices, terminals))
    save(batch, out_dir, FOLDER + "tel1.bmp", bogie())
    for n in (1, 2):
        for applied in (0, 1):
            save(batch, out_dir, FOLDER + "handbrake%d_%d.bmp" % (n, applied), panel.hand_brake(applied == 1))
    for position in (0, 1, 2):
        save(batch, out_dir, FOLDER + "sa1_%d.bmp" % position, section_switch(position))
    for state in (-1, 0, 1):
        save(batch, out_dir, FOLDER + "rkz%d.bmp" % state, relay_contact(state))
    for number in range(1, 8):
        save(batch, out_dir, FOLDER + "msud%d.bmp" % number, display_screen(number))
