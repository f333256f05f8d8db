"""The ChS4 KVR's 2D pictures in "data\\chs4kvr\\": the machine-room plan
and the views that open from it, the desk panel, the pictures of its
controls and devices, doors, machines, running gear and the air motor of
the tap changer.

The KVR's machine room is the ChS4's, so the ChS4's drawings serve (the
same families of pictures under the KVR's names); every control, cock,
valve, gauge, breaker, device and jumper terminal is drawn and labelled where
the KVR's own tables (vehicles/chs4kvr/*_table.h) register it.
"""

import os

import chs4_pictures as chs4
from assetkit import panel
from assetkit.cxx_tables import read_table
from assetkit.paint import Canvas

TABLES = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "vehicles", "chs4kvr")
LOC_NUM = "001"
KEY = panel.KEY
INK = panel.INK

# The ChS4's pictures the KVR shows under other names.
RENAMED = {"v3c": "v40e", "tlb": "tyco"}


def kvr_name(name):
    """The KVR's name of a picture the ChS4's drawings save."""
    folder, _, file = name.rpartition("\\")
    if folder.lower() == "data\\chs4":
        if file.startswith(("pak", "knopka")):
            return None  # the KVR's own knobs and buttons, which the ChS4's generator draws
        for old, new in RENAMED.items():
            if file.startswith(old):
                file = new + file[len(old):]
        return "data\\chs4kvr\\" + file
    if folder.lower() == "data\\chs4\\" + LOC_NUM:
        return "data\\chs4kvr\\" + LOC_NUM + "\\" + file
    return None


def read(name, table):
    return read_table(os.path.join(TABLES, name), table)


class Tables:
    """The KVR's tables in the columns the ChS4's drawings read."""

    def __init__(self):
        self.controls = read("controls_table.h", "CabControlRows") + read("controls_table.h",
                                                                           "PantographDisconnectorRows")
        self.switches = read("air_table.h", "CabSwitchRows")
        self.valves = read("air_table.h", "AirValveRows")
        self.gauges = read("air_table.h", "GaugeRows")
        # id, x, y, start, view, scale -> id, x, y, start, view, kind, scale
        self.breakers = [row[:5] + [1, row[5]] for row in read("breakers_table.h", "BreakerRows")]
        # x, y, element, view, radius, ... -> x, y, element, view, radius, 0, element
        self.terminals = [row[:5] + [0, row[2]] for row in read("terminals_table.h", "TerminalRows")]
        self.views = read("machine_room_table.h", "CabViewRows")
        self.machines = read("machine_room_table.h", "AuxMachineRows")
        self.devices = read("machine_room_table.h", "DeviceRows")
        self.doors = read("machine_room_table.h", "DoorRows")
        self.heated = read("machine_room_table.h", "HeatedRows")


def save(batch, out_dir, name, canvas):
    chs4.save(batch, out_dir, name, canvas)


def drawings_of_the_chs4(batch, out_dir, tables):
    """The ChS4's drawings, each picture saved under the KVR's name (and the
    ChS4's own, which its generator writes alike)."""
    saved = chs4.save
    original_titles = dict(chs4.VIEW_TITLES)

    def save_as_kvr(batch_, out_dir_, name, canvas):
        kvr = kvr_name(name)
        if kvr:
            saved(batch_, out_dir_, kvr, canvas)
            chs4.PICTURE_SIZES[name] = (canvas.width, canvas.height)
    chs4.save = save_as_kvr
    chs4.VIEW_TITLES[1] = "ЧС4КВР-" + LOC_NUM + "  машинное отделение"
    try:
        chs4.control_pictures(batch, out_dir)
        chs4.device_pictures(batch, out_dir)
        chs4.machine_pictures(batch, out_dir)
        chs4.view_pictures(batch, out_dir, tables)
    finally:
        chs4.save = saved
        chs4.VIEW_TITLES.clear()
        chs4.VIEW_TITLES.update(original_titles)


def own_pictures(batch, out_dir):
    """What only the KVR shows: the cable of the heating winding and the door
    over the terminal strips of the wall behind cab 1."""
    for position in (0, 1):
        c = Canvas(110, 90, KEY)
        c.fill(0, 60, 110, 30, (90, 90, 90))
        c.text(55, 66, 11, "отопл.", (255, 255, 255), "c")
        c.disc(20, 40, 9, panel.BRASS)
        c.disc(90, 40, 9, panel.BRASS)
        end = (90, 40) if position else (60, 8)
        c.line(20, 40, end[0], end[1], (30, 30, 30), 8)
        save(batch, out_dir, "data\\chs4kvr\\cable%d.bmp" % position, c)
    c = Canvas(739, 402, (96, 110, 104))
    c.rect(4, 4, 731, 394, (50, 60, 56), 4)
    c.text(369, 40, 22, "Клеммы", (250, 250, 240), "c", True)
    save(batch, out_dir, "data\\chs4kvr\\door5.bmp", c)


def generate(out_dir, batch):
    tables = Tables()
    drawings_of_the_chs4(batch, out_dir, tables)
    own_pictures(batch, out_dir)
