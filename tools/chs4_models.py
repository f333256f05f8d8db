"""The ChS4's models and their textures, in "Data\\chs4\\<LocNum>\\": the body
(two cabs, roof equipment, pantograph bases, two three-axle bogies), the
cab walls and the desk, and the desk's handles, switches, needles, lamps and
radio set; the speedometer and brake valves of the cab.

The body is built in the section's frame: x across (right), y forward,
z up, the rail 0.3 m under z 0. Everything of the cab is built in the desk
frame the cab drawing poses it in (assetkit.cab_kit): x forward, y to the
driver's left, z up, origin at (0.55, 7.8, 3.45) of the section's frame.
Needles, handles and lamps are built around the point the drawing places
them at; the desk, walls, switches, reverser and radio set where they stand.
The packet switch, the reverser and the main-switch dial have a frame for
each position the drawing shows them in.
"""

import math
import os
import shutil

from assetkit import body_kit, cab_kit, panel
from assetkit.atlas import Atlas
from assetkit.cxx_tables import read_table
from assetkit.mesh import FULL, Mesh, compose, rotate_y, rotate_z, translate
from assetkit.paths import data_path
from chs4_pictures import pak_angle

FOLDER = "Data\\chs4\\001\\"

# Section frame: the locomotive is 19 m over its ends, 3 m wide.
HALF_LENGTH = 9.48
HALF_WIDTH = 1.5
FLOOR = 0.85    # top of the underframe
EAVE = 3.85
ROOF = 4.15
RAIL = -0.3
BOGIE_CENTRES = (5.6, -5.6)
AXLE_SPACING = 2.3
PANTOGRAPHS = (4.9, -4.9)  # the pantograph drawing stands at z 4.46 over these
# The side windows of the cabs: from the ends (m) and their height.
CAB_WINDOW_FROM_END = (0.35, 1.15)
CAB_WINDOW_Z = (2.8, 3.55)

# The desk frame in the section's frame.
DESK_ORIGIN = (0.55, 7.8, 3.45)

# Gauges of the desk, from the rows the cab drawing turns their needles by
# (vehicles/chs4/dials_table.h): (y, radius, first angle, last angle,
# marks, label), angles clockwise from the top as the driver sees them (the
# needle at angle a is turned by -a about x, so the mark of value v stands
# at -(zero - per_unit x v)).
def read_gauges():
    rows = read_table(os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "vehicles", "chs4",
                                   "dials_table.h"), "DialRows")
    gauges = []
    for _x, y, _z, zero, per_unit, first, last, steps, radius, label in rows:
        values = [first + (last - first) * k / steps for k in range(steps + 1)]
        gauges.append((y, radius, -(zero - per_unit * first), -(zero - per_unit * last), ["%g" % v for v in values],
                       label))
    return gauges


GAUGES = read_gauges()
GAUGE_X, GAUGE_Z = 1.034, -0.457
# The signal lamps stand across the desk at these y; a row 1.6 m long is
# wider than the driver's view at the instrument panel, so they hang on a
# strip over the windscreens, shifted 0.41 m to the driver's right so the
# row is centred on his view.
LAMP_YS = [-0.42, -0.367, -0.311, 0.73, 0.78, 0.838, 0.21, 0.155, 0.0, 0.412, 0.265, 0.466, 1.035, 1.091, 1.145]
LAMP_SHIFT = -0.41
LAMP_X, LAMP_Z = 1.65, 0.29
LAMP_SIZE = 0.05
PANEL_TILT = 20.0  # the instrument panel leans back from the driver


def panel_x(z):
    """The instrument panel's face: x at height z (it passes 1.045 at the
    needles' height, so the needles stand just in front of the dials)."""
    return 1.045 + math.tan(math.radians(PANEL_TILT)) * (z - GAUGE_Z)


PANEL_RIGHT = (0.0, -1.0, 0.0)  # the driver's right
PANEL_UP = (math.sin(math.radians(PANEL_TILT)), 0.0, math.cos(math.radians(PANEL_TILT)))


def save_model(out_dir, name, mesh, folder=FOLDER, frames=()):
    mesh.save(data_path(out_dir, folder + name), "ChS4 " + name, frames)


# --- The body ------------------------------------------------------------------------

BODY = body_kit.Body(number="ЧС4-001", short_name="ЧС4", half_length=HALF_LENGTH, half_width=HALF_WIDTH,
                     floor=FLOOR, eave=EAVE, roof=ROOF, bogie_centres=BOGIE_CENTRES, axles=3,
                     axle_spacing=AXLE_SPACING, pantographs=PANTOGRAPHS,
                     cab_window_from_end=CAB_WINDOW_FROM_END, cab_window_z=CAB_WINDOW_Z)


def body(out_dir, batch):
    body_kit.save(BODY, out_dir, batch, FOLDER + "chs4.vkx", FOLDER + "chs4.bmp", "ChS4 chs4.vkx")


# --- The cab ----------------------------------------------------------------------------

# The room in the desk frame: back wall, front glass, right and left walls.
ROOM = dict(back=-1.2, front=1.665, right=-0.9, left=1.95, floor=-1.6, ceiling=0.35)
SCREENS = [(-0.75, 0.47), (0.63, 1.85)]  # y ranges of the two windscreens
SCREEN_Z = (-0.6, 0.2)


def walls(out_dir, batch):
    atlas = Atlas(512, 512, (180, 190, 180))
    floor_uv = atlas.swatch((95, 70, 50))
    ceiling_uv = atlas.swatch((225, 225, 215))

    def wall_picture(c, x, y, w, h):
        c.fill(x, y, w, h, (176, 190, 178))
        for k in range(1, 6):
            c.line(x, y + h * k / 6, x + w, y + h * k / 6, (150, 165, 152), 2)
        c.fill(x, y + h * 0.8, w, h * 0.2, (120, 130, 120))

    def back_picture(c, x, y, w, h):
        wall_picture(c, x, y, w, h)
        c.fill(x + w * 0.55, y + h * 0.1, w * 0.25, h * 0.9, (140, 150, 140))
        c.rect(x + w * 0.55, y + h * 0.1, w * 0.25, h * 0.9, (60, 60, 60), 3)
        c.disc(x + w * 0.58, y + h * 0.55, 6, (40, 40, 40))
        c.text(x + w * 0.675, y + h * 0.2, 14, "в машинное", (50, 50, 50), "c")
    wall_uv = atlas.region(0, 64, 256, 256, wall_picture)
    back_uv = atlas.region(256, 64, 256, 256, back_picture)

    m = Mesh()
    r = ROOM
    height = r["ceiling"] - r["floor"]
    width = r["left"] - r["right"]
    depth = r["front"] - r["back"]
    # The walls face into the room.
    screens = [(r["left"] - y1, SCREEN_Z[0] - r["floor"], r["left"] - y0, SCREEN_Z[1] - r["floor"])
               for y0, y1 in SCREENS]
    m.wall((r["front"], r["left"], r["floor"]), (0, -1, 0), (0, 0, 1), width, height, screens, wall_uv)
    # x and z of the side windows: those of the body's cab windows, so the
    # body's side does not show round them.
    side_window = (HALF_LENGTH - CAB_WINDOW_FROM_END[1] - DESK_ORIGIN[1], CAB_WINDOW_Z[0] - DESK_ORIGIN[2],
                   HALF_LENGTH - CAB_WINDOW_FROM_END[0] - DESK_ORIGIN[1], CAB_WINDOW_Z[1] - DESK_ORIGIN[2])
    right_hole = [(r["front"] - side_window[2], side_window[1] - r["floor"], r["front"] - side_window[0],
                   side_window[3] - r["floor"])]
    left_hole = [(side_window[0] - r["back"], side_window[1] - r["floor"], side_window[2] - r["back"],
                  side_window[3] - r["floor"])]
    m.wall((r["front"], r["right"], r["floor"]), (-1, 0, 0), (0, 0, 1), depth, height, right_hole, wall_uv)
    m.wall((r["back"], r["left"], r["floor"]), (1, 0, 0), (0, 0, 1), depth, height, left_hole, wall_uv)
    m.wall((r["back"], r["right"], r["floor"]), (0, 1, 0), (0, 0, 1), width, height, [], back_uv)
    m.quad((r["back"], r["right"], r["floor"]), (r["front"], r["right"], r["floor"]),
           (r["front"], r["left"], r["floor"]), (r["back"], r["left"], r["floor"]), floor_uv)
    m.quad((r["back"], r["left"], r["ceiling"]), (r["front"], r["left"], r["ceiling"]),
           (r["front"], r["right"], r["ceiling"]), (r["back"], r["right"], r["ceiling"]), ceiling_uv)
    # Window frames and the pillar between the windscreens.
    frame = atlas.swatch((60, 60, 60))
    for y0, y1 in SCREENS:
        m.box(r["front"] - 0.04, y0 - 0.03, SCREEN_Z[0] - 0.03, r["front"], y1 + 0.03, SCREEN_Z[0], frame)
        m.box(r["front"] - 0.04, y0 - 0.03, SCREEN_Z[1], r["front"], y1 + 0.03, SCREEN_Z[1] + 0.03, frame)
    # The driver's seat.
    seat = atlas.swatch((70, 50, 40))
    m.box(-0.45, -0.25, -1.6, 0.05, 0.25, -1.15, seat)
    m.box(-0.55, -0.25, -1.15, -0.45, 0.25, -0.55, seat)
    save_model(out_dir, "cab_chs4_stenki.vkx", m)
    batch.save(atlas.canvas(), data_path(out_dir, FOLDER + "cab_chs4_inside.bmp"))


def desk_atlas():
    """The desk's picture: the desk's colours, every dial and the lamps'
    dark lenses. The desk and all its items are drawn with it."""
    atlas = Atlas(1024, 512, (70, 80, 76), swatch_rows=2)
    uv = {
        "desk": atlas.swatch((70, 82, 76)), "top": atlas.swatch((55, 62, 60)), "panel": atlas.swatch((40, 44, 44)),
        "black": atlas.swatch((12, 12, 12)), "white": atlas.swatch((240, 240, 240)),
        "red": atlas.swatch((190, 30, 25)), "knob": atlas.swatch((25, 25, 25)),
        "lens": atlas.swatch((45, 45, 40)), "chrome": atlas.swatch((190, 190, 190)),
        "radio": atlas.swatch((50, 50, 58)), "display": atlas.swatch((20, 40, 20)),
        "lit": atlas.swatch((255, 240, 160)), "yellow": atlas.swatch((230, 200, 40)),
    }
    for k, (y, radius, first, last, marks, text) in enumerate(GAUGES):
        def draw(c, x0, y0, w, h, first=first, last=last, marks=marks, text=text):
            c.fill(x0, y0, w, h, (40, 44, 44))
            panel.dial(c, x0 + w / 2, y0 + h / 2, w * 0.48, first, last, marks, colour=(245, 243, 230), ticks=4)
            c.text(x0 + w / 2, y0 + h * 0.64, 14, text, panel.INK, "c", True)
        col, row = k % 8, k // 8
        uv["gauge%d" % k] = atlas.region(col * 128, 32 + row * 128, 128, 128, draw)
    return atlas, uv


def desk(out_dir, batch):
    atlas, uv = desk_atlas()
    m = Mesh()
    r = ROOM
    top_front, top_back = -0.582, -0.637  # the desk top rises away from the driver

    def top_z(x):
        return top_back + (top_front - top_back) * (x - 0.42) / (1.0 - 0.42)
    # Desk body and its sloping top.
    m.box(0.42, r["right"] + 0.02, r["floor"], 1.0, r["left"] - 0.02, top_back, uv["desk"], skip=("+z",))
    m.quad((0.42, r["left"] - 0.02, top_z(0.42)), (0.42, r["right"] + 0.02, top_z(0.42)),
           (1.0, r["right"] + 0.02, top_z(1.0)), (1.0, r["left"] - 0.02, top_z(1.0)), uv["top"])
    # The instrument panel, leaning back, and the lip over it, both below the
    # driver's line of sight to the track 50 m ahead.
    z0, z1 = top_front, -0.29
    y0, y1 = -0.5, 1.25
    m.quad((panel_x(z0), y1, z0), (panel_x(z0), y0, z0), (panel_x(z1), y0, z1), (panel_x(z1), y1, z1), uv["panel"])
    m.box(panel_x(z1) - 0.02, y0, z1, panel_x(z1) + 0.06, y1, z1 + 0.02, uv["desk"])
    m.box(panel_x(z0), y0, z0 - 0.02, panel_x(z1) + 0.25, y1, z1, uv["desk"], skip=("-x",))
    # Dials just behind the needles, and the dark lenses of the lamps.
    for k, (y, radius, *_rest) in enumerate(GAUGES):
        centre = (panel_x(GAUGE_Z) - 0.003, y, GAUGE_Z)
        m.round_face(centre, PANEL_RIGHT, PANEL_UP, radius, uv["gauge%d" % k])
    # The lamps' strip on the front wall over the windscreens, and their
    # dark lenses.
    strip_y0, strip_y1 = min(LAMP_YS) + LAMP_SHIFT - 0.05, max(LAMP_YS) + LAMP_SHIFT + 0.05
    m.box(LAMP_X, strip_y0, LAMP_Z - 0.045, ROOM["front"], strip_y1, LAMP_Z + 0.045, uv["panel"])
    for y in LAMP_YS:
        m.plane((LAMP_X - 0.002, y + LAMP_SHIFT, LAMP_Z), (0, -1, 0), (0, 0, 1), LAMP_SIZE, LAMP_SIZE, uv["lens"])
    # The stands of the brake valves on the right and the controller's base.
    m.box(0.45, -0.8, top_back, 0.68, -0.35, -0.52, uv["desk"])
    m.cylinder((0.727, 0.057, top_z(0.727)), "z", 0.07, 0.02, uv["knob"], segments=16)
    save_model(out_dir, "cab_chs4_pult.vkx", m)
    batch.save(atlas.canvas(), data_path(out_dir, FOLDER + "cab_pult.tga"))
    return uv


def desk_items(out_dir, uv):
    # Needles: thin, pointing up from their pivot, turned about x.
    for name, length, width, colour in (("cab_strelka_man.vkx", 0.05, 0.004, "black"),
                                        ("Cab_chs_strelka_amp.vkx", 0.037, 0.003, "black"),
                                        ("ukaz_ps.vkx", 0.037, 0.004, "red")):
        m = Mesh()
        m.quad((0, width / 2, -0.008), (0, -width / 2, -0.008), (0, -width / 4, length), (0, width / 4, length),
               uv[colour])
        m.round_face((-0.0005, 0, 0), PANEL_RIGHT, (0, 0, 1), 0.005, uv["chrome"], segments=8)
        save_model(out_dir, name, m)
    # Controller handle: a lever over its pivot, turned about z.
    m = Mesh()
    m.cylinder((0, 0, 0), "z", 0.03, 0.05, uv["knob"], segments=12)
    m.beam((0, 0, 0.05), (-0.16, 0, 0.07), 0.03, 0.025, uv["black"])
    m.cylinder((-0.17, 0, 0.05), "z", 0.025, 0.07, uv["red"], segments=12)
    save_model(out_dir, "cab_chs_kontroller.vkx", m)
    # Packet switch of control 368, where it stands on the desk. Frame n
    # turns the pointer where the switch's picture pakN points, seen from
    # above with forward at the top (clockwise: turned by -angle about z).
    m = Mesh()
    base = (0.80, 0.62, -0.60)
    m.cylinder(base, "z", 0.03, 0.015, uv["panel"], segments=12)
    m.cylinder((base[0], base[1], base[2] + 0.015), "z", 0.018, 0.02, uv["knob"], segments=10)
    positions = []
    for n in range(8):
        pointer = Mesh()
        pointer.box(-0.01, -0.006, 0.035, 0.035, 0.006, 0.045, uv["knob"])
        pointer.box(0.02, -0.003, 0.045, 0.033, 0.003, 0.047, uv["white"])
        positions.append(pointer.transformed(compose(rotate_z(-pak_angle(n)), translate(*base))))
    save_model(out_dir, "Cab_chs_paketnik.vkx", m, frames=positions)
    # Main-switch dial: a round window, lit while the main switch's dial
    # lamps show a state, with its pointer where the desk panel's picture
    # of the dial points: a bar through the middle at a = -45 (no state),
    # 0 (frame 1) and 90 degrees (frame 2), counted on the screen from the
    # right towards the bottom, which on the desk are the driver's right
    # (-y) and the driver (-x).
    m = Mesh()
    m.cylinder((0, 0, 0), "z", 0.035, 0.012, uv["panel"], segments=16)
    states = []
    for a, face in ((-45, "lens"), (0, "white"), (90, "white")):
        state = Mesh()
        state.round_face((0, 0, 0.013), (0, -1, 0), (1, 0, 0), 0.028, uv[face], segments=16)
        dx, dy = -math.sin(math.radians(a)) * 0.025, -math.cos(math.radians(a)) * 0.025
        state.beam((-dx, -dy, 0.0145), (dx, dy, 0.0145), 0.006, 0.003, uv["red"])
        states.append(state)
    save_model(out_dir, "Cab_chs_limb_gv.vkx", m, frames=states)
    # Reverser ahead of the controller, in the driver's view between the
    # main reservoir's dial and the ammeters: its lever leans forward
    # (frame 0, forward), stands up (1, neutral) or leans back (2, backward).
    m = Mesh()
    base_z = -0.637 + 0.055 * (0.85 - 0.42) / (1.0 - 0.42)  # the desk top there
    m.box(0.80, 0.05, base_z, 0.90, 0.13, base_z + 0.04, uv["panel"])
    pivot = (0.85, 0.09, base_z + 0.04)
    levers = []
    for lean in (35.0, 0.0, -35.0):
        lever = Mesh()
        lever.beam((0, 0, 0), (0, 0, 0.08), 0.02, 0.02, uv["black"])
        lever.box(-0.015, -0.015, 0.08, 0.015, 0.015, 0.105, uv["red"])
        levers.append(lever.transformed(compose(rotate_y(lean), translate(*pivot))))
    save_model(out_dir, "Cab_chs_reversivka.vkx", m, frames=levers)
    # Signal lamp: a lens on the lamps' strip for y 0; the drawing shifts it.
    m = Mesh()
    m.plane((LAMP_X - 0.004, LAMP_SHIFT, LAMP_Z), (0, -1, 0), (0, 0, 1), LAMP_SIZE, LAMP_SIZE, FULL)
    save_model(out_dir, "lamp.vkx", m)
    # Radio set on the left of the desk, with two displays 0.449 apart.
    m = Mesh()
    m.box(0.75, 1.0, -0.58, 0.95, 1.8, -0.40, uv["radio"])
    for y in (1.55, 1.101):
        m.plane((0.748, y, -0.47), (0, -1, 0), (0, 0, 1), 0.12, 0.05, uv["display"])
    save_model(out_dir, "rs.vkx", m)
    m = Mesh()
    m.plane((0.746, 1.55, -0.47), (0, -1, 0), (0, 0, 1), 0.12, 0.05, FULL)
    save_model(out_dir, "podsvetka_rs.vkx", m)
    # Vigilance lamp (posed on the panel, turned back by the pose).
    m = Mesh()
    m.round_face((-0.006, 0, 0), (0, -1, 0), (0, 0, 1), 0.018, uv["lit"], segments=12)
    save_model(out_dir, "Cab_chs_pss.vkx", m)


def speedometer_and_valves(out_dir, batch, folder=FOLDER):
    """The recording speedometer, the brake valves and the EPK the shared cab
    drawing loads from a vehicle's folder; other vehicles take them too."""
    atlas, uv = cab_kit.speedometer_atlas(225)
    m = Mesh()  # the case; its dial faces -y, the drawing turns it to the driver
    m.box(-0.1, -0.02, -0.12, 0.1, 0.1, 0.18, uv["case"])
    m.round_face((0, -0.022, 0), (1, 0, 0), (0, 0, 1), 0.085, uv["dial"])
    m.plane((0.0, -0.022, 0.125), (1, 0, 0), (0, 0, 1), 0.12, 0.06, uv["chart"])
    save_model(out_dir, "_skor.vkx", m, folder)
    batch.save(atlas.canvas(), data_path(out_dir, folder + "_skor.bmp"))

    atlas, uv = cab_kit.valve_atlas()
    m = Mesh()  # locomotive brake valve 254: a column under its handle
    m.cylinder((0, 0, -0.36), "z", 0.05, 0.33, uv["body"], segments=14)
    m.cylinder((0, 0, -0.03), "z", 0.07, 0.03, uv["dark"], segments=16)
    save_model(out_dir, "_254pod.vkx", m, folder)
    m = Mesh()
    m.cylinder((0, 0, 0), "z", 0.02, 0.03, uv["steel"], segments=10)
    m.beam((0, 0, 0.02), (-0.2, 0, 0.03), 0.025, 0.02, uv["handle"])
    m.cylinder((-0.21, 0, 0.0), "z", 0.02, 0.06, uv["knob"], segments=10)
    save_model(out_dir, "_254ruk.vkx", m, folder)
    m = Mesh()  # driver's brake valve 395
    m.cylinder((0, 0, -0.5), "z", 0.06, 0.46, uv["body"], segments=14)
    m.cylinder((0, 0, -0.04), "z", 0.09, 0.04, uv["dark"], segments=16)
    m.plane((-0.091, 0, -0.02), (0, -1, 0), (0, 0, 1), 0.05, 0.02, uv["plate"])
    save_model(out_dir, "_395pod.vkx", m, folder)
    m = Mesh()
    m.cylinder((0, 0, 0), "z", 0.025, 0.03, uv["steel"], segments=10)
    m.beam((0, 0, 0.02), (0.25, 0, 0.04), 0.03, 0.022, uv["handle"])
    m.cylinder((0.26, 0, 0.0), "z", 0.022, 0.07, uv["knob"], segments=10)
    save_model(out_dir, "_395ruk.vkx", m, folder)
    batch.save(atlas.canvas(), data_path(out_dir, folder + "_254_395.bmp"))
    m = Mesh()  # the EPK autostop valve with its key
    m.box(-0.09, -0.07, -0.55, 0.09, 0.07, -0.3, uv["body"])
    m.cylinder((0, 0, -0.3), "z", 0.04, 0.06, uv["dark"], segments=12)
    m.box(-0.015, -0.075, -0.42, 0.015, -0.09, -0.38, uv["brass"])
    save_model(out_dir, "_epk.vkx", m, folder)
    batch.save(atlas.canvas(), data_path(out_dir, folder + "_epk.bmp"))


def brake_valve_013(out_dir, batch, folder):
    """The locomotive brake valve 013 of the cabs that have it: drawn like
    the 254 (speedometer_and_valves writes its models into the folder
    first), with its own picture."""
    for part in ("pod", "ruk"):
        shutil.copyfile(data_path(out_dir, folder + "_254%s.vkx" % part),
                        data_path(out_dir, folder + "_013%s.vkx" % part))
    atlas, _uv = cab_kit.valve_atlas()
    batch.save(atlas.canvas(), data_path(out_dir, folder + "_013.bmp"))


def generate(out_dir, batch):
    body(out_dir, batch)
    walls(out_dir, batch)
    uv = desk(out_dir, batch)
    desk_items(out_dir, uv)
    speedometer_and_valves(out_dir, batch)
