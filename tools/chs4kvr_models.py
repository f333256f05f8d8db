"""The ChS4 KVR's models and cab textures in "data\\chs4kvr\\001\\": the
ChS4's body with its two pantographs (the KVR's number on the sides); the
KVR's own cab shell and desk, its handles, packet switches, indicator discs,
needles, lamps, the windows, the headlight glow, the backlights, the main
switch's knife, the cocks and the shadows of the two handles; and the
speedometer and brake valves the shell draws. Model slots follow the loader
(vehicles/chs4kvr/loading.cpp).

Everything is built in the section's frame the cab drawing
(vehicles/chs4kvr/cab_drawing.cpp) poses the cab in: x across (positive to
the driver's right), y forward, z up, the rail 0.3 m under z 0. The driver's
eye is at (0.6, 8.0, 3.45). The turned parts are modelled about their
pivots, which the drawing takes from vehicles/chs4kvr/desk_table.h and
dials_table.h; the desk is built under those same rows. The engine turns a
part by -angle about each axis (RotateX, then RotateY, then RotateZ), so a
pose here is that sequence.
"""

import math
import os
from dataclasses import replace

import chs4_models as chs4
import panel_pictures
from assetkit import body_kit, cab_kit, panel
from assetkit.atlas import Atlas
from assetkit.cxx_tables import read_table
from assetkit.mesh import FULL, Mesh, compose, rotate_x, rotate_z, translate
from assetkit.paint import Canvas
from assetkit.paths import data_path

FOLDER = "data\\chs4kvr\\001\\"
TABLES = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "vehicles", "chs4kvr")

BODY = replace(chs4.BODY, number="ЧС4КВР-001", short_name="ЧС4КВР")

# The dials (pivot, the needle's angle at 0 and per unit, the scale, the
# face's radius and caption) and the places of the desk's turned parts.
DIALS = read_table(os.path.join(TABLES, "dials_table.h"), "DialRows")
PARTS = {row[0]: tuple(row[1:]) for row in read_table(os.path.join(TABLES, "desk_table.h"), "PartPlaces")}
PACKET_SWITCHES = read_table(os.path.join(TABLES, "desk_table.h"), "PacketSwitchRows")
DIAL_TILT = 32.0
DESK_TILT = 8.0


def desk_top(y):
    """The desk top rises away from the driver by 8 degrees."""
    return 2.95 + 0.1405 * (y - 8.3)


# The room: x from the left wall to the right, y from the back wall to the
# foot of the windscreens, z from the floor to the ceiling. The windscreens
# lean back 29 degrees, as their wipers do, from their foot to the ceiling.
ROOM = dict(left=-1.45, right=1.45, back=7.0, front=9.5, floor=1.95, ceiling=3.95)
SCREEN_FOOT = (9.47, 3.25)  # y, z of the windscreens' lower edge
SCREEN_LEAN = 29.0
SCREENS = [(-1.38, -0.08), (0.08, 1.38)]  # x ranges of the two panes
SIDE_WINDOW = (8.1, 9.0, 3.05, 3.85)  # y and z ranges of the side windows


def screen_top_y():
    return SCREEN_FOOT[0] - (ROOM["ceiling"] - SCREEN_FOOT[1]) * math.tan(math.radians(SCREEN_LEAN))


def screen_up():
    """Along the leaning windscreens, from their foot to their top."""
    a = math.radians(SCREEN_LEAN)
    return (0.0, -math.sin(a), math.cos(a))


# The instrument panel leans back 32 degrees through the needles' pivots;
# a point on it is given by x, the height above the pivots' line along the
# panel, and the depth behind them.
PANEL_PIVOT = (9.0, 3.19)
PANEL_LOW, PANEL_HIGH = -0.15, 0.155  # along the panel from the pivots' line
PANEL_X = (ROOM["left"] + 0.02, ROOM["right"] - 0.02)


def on_panel(x, up, depth=0.0):
    return compose(rotate_x(-DIAL_TILT), translate(x, PANEL_PIVOT[0], PANEL_PIVOT[1]))((0.0, depth, up))


# The lamps on the panel over the dials: the three EPT lamps, then the
# thirteen indicator lamps in the loader's order, from the driver's straight
# ahead towards the left; the radio set's display at the panel's left end.
LAMP_UP = 0.088
LAMPS = ["lamp_ept_s", "lamp_ept_p", "lamp_ept_t", "lamp_blok850", "lamp_zemlya", "lamp_buhgolc", "lamp_vent_td",
         "lamp_vent_vu", "lamp_vent_reak", "lamp_nasos", "lamp_zamedl_ps", "lamp_ps0", "lamp_ps_prom", "lamp_380",
         "lamp_vspom", "lamp_pesok"]
LAMP_X0, LAMP_DX = 0.56, -0.03
LAMP_COLOURS = {"lamp_ept_s": (250, 250, 235), "lamp_ept_p": (250, 210, 60), "lamp_ept_t": (240, 60, 45)}
LAMP_CAPTIONS = {"lamp_ept_s": "С", "lamp_ept_p": "П", "lamp_ept_t": "Т", "lamp_blok850": "850", "lamp_zemlya": "З",
                 "lamp_buhgolc": "Б", "lamp_vent_td": "ВТ", "lamp_vent_vu": "ВВ", "lamp_vent_reak": "ВР",
                 "lamp_nasos": "Н", "lamp_zamedl_ps": "ЗП", "lamp_ps0": "0", "lamp_ps_prom": "ПП", "lamp_380": "380",
                 "lamp_vspom": "ВК", "lamp_pesok": "П"}
RADIO = (0.0, 0.095, 0.15, 0.045)  # x, height along the panel, width and height of its display
VIGILANCE_LAMPS = [(-0.378, 3.296), (0.671, 3.295), (0.949, 3.296)]  # where the drawing puts them, y 9.003


def save(out_dir, name, mesh):
    mesh.save(data_path(out_dir, FOLDER + name + ".vkx"), "ChS4 KVR " + name)


# --- The cab shell ---------------------------------------------------------------------

def shell(out_dir, batch):
    atlas = Atlas(512, 256, (176, 190, 178), swatch_rows=2)
    uv = {"wall": atlas.swatch((176, 190, 178)), "floor": atlas.swatch((95, 70, 50)),
          "ceiling": atlas.swatch((225, 225, 215)), "frame": atlas.swatch((60, 60, 60)),
          "seat": atlas.swatch((70, 50, 40)), "body": atlas.swatch((110, 116, 120)),
          "lever": atlas.swatch((200, 30, 25))}

    def back_wall(c, x, y, w, h):
        c.fill(x, y, w, h, (176, 190, 178))
        for k in range(1, 6):
            c.line(x, y + h * k / 6, x + w, y + h * k / 6, (150, 165, 152), 2)
        c.fill(x + w * 0.55, y + h * 0.1, w * 0.25, h * 0.9, (140, 150, 140))
        c.rect(x + w * 0.55, y + h * 0.1, w * 0.25, h * 0.9, (60, 60, 60), 3)
        c.disc(x + w * 0.58, y + h * 0.55, 6, (40, 40, 40))
        c.text(x + w * 0.675, y + h * 0.2, 14, "в машинное", (50, 50, 50), "c")
    uv["back"] = atlas.region(0, 64, 256, 192, back_wall)

    m = Mesh()
    r = ROOM
    width, height = r["right"] - r["left"], r["ceiling"] - r["floor"]
    foot_y, foot_z = SCREEN_FOOT
    top_y = screen_top_y()
    # The front wall under the windscreens, and the windscreens' leaning
    # frame with the two panes open in it.
    m.wall((r["left"], r["front"], r["floor"]), (1, 0, 0), (0, 0, 1), width, foot_z - r["floor"], [], uv["wall"])
    m.quad((r["left"], foot_y, foot_z), (r["right"], foot_y, foot_z), (r["right"], r["front"], foot_z),
           (r["left"], r["front"], foot_z), uv["frame"])
    lean = (ROOM["ceiling"] - foot_z) / math.cos(math.radians(SCREEN_LEAN))
    panes = [(x0 - r["left"], 0.03, x1 - r["left"], lean - 0.03) for x0, x1 in SCREENS]
    m.wall((r["left"], foot_y, foot_z), (1, 0, 0), screen_up(), width, lean, panes, uv["frame"])
    # The side walls with their windows, closed towards the leaning front.
    y0, y1, z0, z1 = SIDE_WINDOW
    depth = top_y - r["back"]
    for x, right in ((r["left"], (0, 1, 0)), (r["right"], (0, -1, 0))):
        start = r["back"] if x < 0 else top_y
        hole = (y0 - r["back"], z0 - r["floor"], y1 - r["back"], z1 - r["floor"]) if x < 0 else \
            (top_y - y1, z0 - r["floor"], top_y - y0, z1 - r["floor"])
        m.wall((x, start, r["floor"]), right, (0, 0, 1), depth, height, [hole], uv["wall"])
        u0, v0, u1, v1 = uv["wall"]
        mid = ((u0 + u1) / 2, (v0 + v1) / 2)
        m.face([((x, top_y, r["floor"]), mid), ((x, r["front"], r["floor"]), mid), ((x, r["front"], foot_z), mid),
                ((x, foot_y, foot_z), mid), ((x, top_y, r["ceiling"]), mid)])
    m.wall((r["right"], r["back"], r["floor"]), (-1, 0, 0), (0, 0, 1), width, height, [], uv["back"])
    m.quad((r["left"], r["back"], r["floor"]), (r["right"], r["back"], r["floor"]),
           (r["right"], r["front"], r["floor"]), (r["left"], r["front"], r["floor"]), uv["floor"])
    m.quad((r["left"], top_y, r["ceiling"]), (r["right"], top_y, r["ceiling"]),
           (r["right"], r["back"], r["ceiling"]), (r["left"], r["back"], r["ceiling"]), uv["ceiling"])
    # The driver's seat behind the desk.
    cab_kit.driver_seat(m, 0.35, 0.85, 7.4, r["floor"], 2.45, 3.05, uv["seat"])
    save(out_dir, "cab", m)
    batch.save(atlas.canvas(), data_path(out_dir, FOLDER + "cab.bmp"))

    # A cock (drawn with the shell's picture): a short body and its lever.
    m = Mesh()
    m.cylinder((-0.05, 0, 0), "x", 0.025, 0.1, uv["body"], segments=10)
    m.beam((0, 0, 0.02), (0, 0, 0.12), 0.02, 0.01, uv["lever"])
    save(out_dir, "kran", m)


def windows(out_dir):
    """The panes: lightly tinted glass the line shows through (the drawing
    lays them over the world at alpha 254)."""
    panel_pictures.write_tga(data_path(out_dir, FOLDER + "okna.tga"), 16, 16, [[(160, 190, 210, 40)] * 16] * 16)
    m = Mesh()
    up = screen_up()
    foot_y, foot_z = SCREEN_FOOT
    lean = (ROOM["ceiling"] - foot_z) / math.cos(math.radians(SCREEN_LEAN))
    for x0, x1 in SCREENS:
        centre = ((x0 + x1) / 2, foot_y + up[1] * lean / 2 + 0.005, foot_z + up[2] * lean / 2)
        m.plane(centre, (1, 0, 0), up, x1 - x0, lean - 0.06, FULL)
    y0, y1, z0, z1 = SIDE_WINDOW
    for x in (ROOM["left"] - 0.005, ROOM["right"] + 0.005):
        m.plane((x, (y0 + y1) / 2, (z0 + z1) / 2), (0, 1, 0), (0, 0, 1), y1 - y0, z1 - z0, FULL)
    save(out_dir, "okna", m)


# --- The desk -----------------------------------------------------------------------------

def dial_scale(dial):
    """The first and last mark's angle, clockwise from the top as the driver
    sees the face, and the marks: the needle at angle a (turned by -a about
    the dial's axis) points a degrees anticlockwise from the top."""
    zero, per_unit, first, last, steps = dial[3:8]
    values = [first + (last - first) * k / steps for k in range(steps + 1)]
    return -(zero - per_unit * first), -(zero - per_unit * last), ["%g" % v for v in values]


def desk_atlas():
    atlas = Atlas(1024, 512, (70, 80, 76), swatch_rows=2)
    colours = {"desk": (70, 82, 76), "top": (55, 62, 60), "panel": (40, 44, 44), "black": (12, 12, 12),
               "white": (240, 240, 240), "red": (190, 30, 25), "knob": (25, 25, 25), "lens": (45, 45, 40),
               "chrome": (190, 190, 190), "radio": (50, 50, 58), "display": (20, 40, 20), "lit": (255, 240, 160),
               "bezel": (30, 32, 32), "dial_gv": (235, 235, 225)}
    uv = {name: atlas.swatch(colour) for name, colour in colours.items()}
    for name in LAMPS:
        uv["lit " + name] = atlas.swatch(LAMP_COLOURS.get(name, (240, 70, 50)))
    for k, dial in enumerate(DIALS):
        first, last, marks = dial_scale(dial)

        def draw(c, x0, y0, w, h, first=first, last=last, marks=marks, text=dial[9]):
            c.fill(x0, y0, w, h, (40, 44, 44))
            panel.dial(c, x0 + w / 2, y0 + h / 2, w * 0.48, first, last, marks, colour=(245, 243, 230), ticks=4)
            c.text(x0 + w / 2, y0 + h * 0.64, 14, text, panel.INK, "c", True)
        uv["dial%d" % k] = atlas.region((k % 8) * 128, 32 + (k // 8) * 128, 128, 128, draw)

    def captions(c, x0, y0, w, h):
        c.fill(x0, y0, w, h, (40, 44, 44))
        for k, name in enumerate(LAMPS):
            c.text(x0 + w * (k + 0.5) / len(LAMPS), y0 + 2, 14, LAMP_CAPTIONS[name], (235, 235, 225), "c", True)
    uv["captions"] = atlas.region(0, 300, 1024, 20, captions)

    def plate(c, x0, y0, w, h):
        c.fill(x0, y0, w, h, (40, 44, 44))
        c.text(x0 + w / 2, y0 + 4, 16, "ЧС4КВР", (235, 235, 225), "c", True)
    uv["plate"] = atlas.region(0, 330, 256, 28, plate)
    return atlas, uv


def panel_quad(m, x0, x1, up0, up1, depth, uv):
    corners = [on_panel(x0, up0, depth), on_panel(x1, up0, depth), on_panel(x1, up1, depth), on_panel(x0, up1, depth)]
    m.quad(*corners, uv)


def desk(out_dir, batch):
    atlas, uv = desk_atlas()
    m = Mesh()
    r = ROOM
    left, right = PANEL_X
    panel_foot = on_panel(0.0, PANEL_LOW, 0.006)
    panel_head = on_panel(0.0, PANEL_HIGH, 0.006)
    # The desk body across the cab, its top rising to the panel's foot; on
    # the right, under the brake valves, a lower stand.
    front_y = panel_foot[1]
    m.box(left, 8.3, r["floor"], 0.93, front_y, desk_top(8.3), uv["desk"], skip=("+z",))
    m.quad((left, 8.3, desk_top(8.3)), (0.93, 8.3, desk_top(8.3)), (0.93, front_y, desk_top(front_y)),
           (left, front_y, desk_top(front_y)), uv["top"])
    m.box(0.93, 8.62, r["floor"], right, front_y, desk_top(8.62), uv["desk"], skip=("+z",))
    m.quad((0.93, 8.62, desk_top(8.62)), (right, 8.62, desk_top(8.62)), (right, front_y, desk_top(front_y)),
           (0.93, front_y, desk_top(front_y)), uv["top"])
    m.box(0.93, 8.235, r["floor"], right, 8.62, 2.65, uv["desk"])
    # The speedometer's column under its case.
    m.cylinder((1.123, 8.72, desk_top(8.72)), "z", 0.03, 3.2 - desk_top(8.72), uv["black"], segments=10)
    # The instrument panel leaning back through the needles' pivots, and the
    # dash from its head to the windscreens' foot.
    panel_quad(m, left, right, PANEL_LOW, PANEL_HIGH, 0.006, uv["panel"])
    foot_y, foot_z = SCREEN_FOOT
    m.quad((left, panel_head[1], panel_head[2]), (right, panel_head[1], panel_head[2]), (right, foot_y, foot_z),
           (left, foot_y, foot_z), uv["top"])
    m.quad((left, front_y, desk_top(front_y)), (right, front_y, desk_top(front_y)),
           (right, panel_foot[1], panel_foot[2]), (left, panel_foot[1], panel_foot[2]), uv["top"])
    # The dials under the needles, each ringed by its bezel.
    for k, dial in enumerate(DIALS):
        x, y, z, radius = dial[0], dial[1], dial[2], dial[8]
        face = Mesh()
        face.round_face((0.0, 0.003, 0.0), (1, 0, 0), (0, 0, 1), radius, uv["dial%d" % k])
        face.cylinder((0.0, -0.004, 0.0), "y", radius + 0.004, 0.009, uv["bezel"], segments=24, caps=False)
        m.add(face, compose(rotate_x(-DIAL_TILT), translate(x, y, z)))
    # The lamps' dark lenses and their captions under them, the radio set's
    # display, the name plate.
    for k, name in enumerate(LAMPS):
        lens = Mesh()
        lens.round_face((0.0, 0.002, 0.0), (1, 0, 0), (0, 0, 1), 0.011, uv["lens"], segments=12)
        m.add(lens, compose(rotate_x(-DIAL_TILT), translate(*on_panel(LAMP_X0 + LAMP_DX * k, LAMP_UP))))
    half = -LAMP_DX / 2
    panel_quad(m, LAMP_X0 + LAMP_DX * (len(LAMPS) - 1) - half, LAMP_X0 + half, LAMP_UP - 0.032, LAMP_UP - 0.015,
               0.004, uv["captions"])
    rx, rup, rw, rh = RADIO
    panel_quad(m, rx - rw / 2 - 0.01, rx + rw / 2 + 0.01, rup - rh / 2 - 0.01, rup + rh / 2 + 0.01, 0.004, uv["radio"])
    panel_quad(m, rx - rw / 2, rx + rw / 2, rup - rh / 2, rup + rh / 2, 0.003, uv["display"])
    panel_quad(m, 0.70, 0.92, PANEL_HIGH - 0.04, PANEL_HIGH - 0.008, 0.004, uv["plate"])
    # The vigilance lamps' housings from the panel to their lenses.
    for x, z in VIGILANCE_LAMPS:
        m.cylinder((x, 9.003, z), "y", 0.02, 0.07, uv["bezel"], segments=12)
    # The heating dial's block at the panel's foot, and the main-switch dial's
    # window in the desk top.
    hx, hy, hz = PARTS["heating disc"]
    m.box(hx - 0.045, hy + 0.001, desk_top(hy + 0.02) - 0.01, hx + 0.045, hy + 0.03, hz + 0.045, uv["desk"])
    save(out_dir, "pult", m)
    batch.save(atlas.canvas(), data_path(out_dir, FOLDER + "pult.bmp"))
    return uv


def needle(length, width, colour, uv):
    """Points up from its pivot in the dial's plane, facing the driver."""
    m = Mesh()
    m.quad((-width / 2, -0.001, -0.008), (width / 2, -0.001, -0.008), (width / 4, -0.001, length),
           (-width / 4, -0.001, length), uv[colour])
    m.round_face((0, -0.0015, 0), (1, 0, 0), (0, 0, 1), 0.004, uv["chrome"], segments=8)
    return m


def desk_items(out_dir, uv):
    for name, length, width, colour in (("strelka_man", 0.036, 0.004, "black"), ("ukaz_ps", 0.034, 0.004, "red"),
                                        ("strelka_amp1", 0.034, 0.003, "black"),
                                        ("strelka_amp2", 0.034, 0.003, "black")):
        save(out_dir, name, needle(length, width, colour, uv))
    # The packet switch: a base and a knob with its pointer forward at 0.
    m = Mesh()
    m.cylinder((0, 0, -0.01), "z", 0.026, 0.01, uv["panel"], segments=12)
    m.box(-0.007, -0.025, 0.0, 0.007, 0.025, 0.02, uv["knob"])
    m.box(-0.002, 0.012, 0.02, 0.002, 0.024, 0.021, uv["white"])
    save(out_dir, "paketnik", m)
    # The controller's handle, 4.3 cm over the desk at its upper height: a
    # lever back towards the driver with its knob; its shadow lies on the
    # desk top under it.
    m = Mesh()
    m.cylinder((0, 0, -0.043), "z", 0.03, 0.05, uv["knob"], segments=12)
    m.beam((0, 0, 0.0), (0, -0.15, 0.02), 0.03, 0.022, uv["black"])
    m.cylinder((0, -0.16, 0.0), "z", 0.022, 0.07, uv["red"], segments=12)
    save(out_dir, "kontroller", m)
    m = Mesh()
    m.plane((0.0, -0.08, 0.002), (1, 0, 0), (0, 1, 0), 0.04, 0.16, FULL)
    m.round_face((0.0, -0.16, 0.002), (1, 0, 0), (0, 1, 0), 0.022, FULL, segments=12)
    save(out_dir, "kontroller_shad", m)
    # The reverser's lever, 3 cm over the desk, back towards the driver; its
    # shadow on the desk top.
    m = Mesh()
    m.cylinder((0, 0, -0.03), "z", 0.025, 0.035, uv["knob"], segments=10)
    m.beam((0, 0, 0.0), (0, -0.11, 0.015), 0.022, 0.018, uv["black"])
    m.box(-0.016, -0.135, -0.005, 0.016, -0.105, 0.04, uv["red"])
    save(out_dir, "reversivka", m)
    m = Mesh()
    m.plane((0.0, -0.065, -0.028), (1, 0, 0), (0, 1, 0), 0.03, 0.13, FULL)
    save(out_dir, "reversivka_shad", m)
    # An indicator disc: its window with a bar across, on both faces (the
    # main-switch disc lies on the desk, the heating disc stands upright).
    m = Mesh()
    m.cylinder((0, 0, 0), "z", 0.035, 0.012, uv["panel"], segments=16)
    for side in (1, -1):
        z = 0.013 if side > 0 else -0.001
        m.round_face((0, 0, z), (side, 0, 0), (0, 1, 0), 0.028, uv["dial_gv"], segments=16)
        m.beam((-0.0177, -0.0177, z + 0.0015 * side), (0.0177, 0.0177, z + 0.0015 * side), 0.006, 0.003, uv["red"])
    save(out_dir, "limb", m)
    # The lamps' lit faces over their lenses.
    for k, name in enumerate(LAMPS):
        m = Mesh()
        m.round_face((0.0, 0.0, 0.0), (1, 0, 0), (0, 0, 1), 0.012, uv["lit " + name], segments=12)
        save(out_dir, name, m.transformed(compose(rotate_x(-DIAL_TILT),
                                                  translate(*on_panel(LAMP_X0 + LAMP_DX * k, LAMP_UP, -0.001)))))
    # The vigilance lamp's lens, leaning back 27 degrees as its glow does.
    m = Mesh()
    m.round_face((0, 0, 0), (1, 0, 0), (0, 0, 1), 0.018, uv["lit"], segments=12)
    save(out_dir, "pss", m.transformed(rotate_x(-27.0)))


def backlights(out_dir):
    """The gauge backlight, a lit strip along the panel under the dials, and
    the radio set's backlight over its display; both drawn with
    "podsvetka.bmp"."""
    m = Mesh()
    panel_quad(m, -0.09, 1.2, PANEL_LOW + 0.01, PANEL_LOW + 0.025, -0.002, FULL)
    save(out_dir, "podsvetka", m)
    m = Mesh()
    rx, rup, rw, rh = RADIO
    panel_quad(m, rx - rw / 2, rx + rw / 2, rup - rh / 2, rup + rh / 2, 0.0, FULL)
    save(out_dir, "podsvetka_rs", m)
    light = Canvas(64, 64, (255, 220, 150))
    light.disc(32, 32, 24, (255, 245, 210))
    return light


def outside_parts(out_dir):
    # The headlight's glow: a disc ahead of the cab, facing forward (from
    # the cab only its back shows, which is not drawn).
    m = Mesh()
    m.round_face((0, 9.8, 3.9), (-1, 0, 0), (0, 0, 1), 0.5, FULL, segments=20)
    save(out_dir, "lights", m)
    # The main switch's knife on the roof, turned about its hinge by the drawing.
    m = Mesh()
    m.beam((0, 0, 4.3), (0.9, 0, 4.3), 0.08, 0.05, FULL)
    m.cylinder((0, 0, 4.15), "z", 0.06, 0.15, FULL, segments=10)
    save(out_dir, "nozh_gv", m)


def generate(out_dir, batch):
    body_kit.save(BODY, out_dir, batch, FOLDER + "kuzov.vkx", FOLDER + "kuzov.bmp", "ChS4 KVR kuzov.vkx")
    shell(out_dir, batch)
    windows(out_dir)
    uv = desk(out_dir, batch)
    desk_items(out_dir, uv)
    batch.save(backlights(out_dir), data_path(out_dir, FOLDER + "podsvetka.bmp"))
    outside_parts(out_dir)
    # The recording speedometer, the brake valves and the EPK, which the
    # shell's cab drawing loads from the locomotive's folder.
    chs4.speedometer_and_valves(out_dir, batch, FOLDER)
