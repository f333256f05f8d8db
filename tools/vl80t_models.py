"""The VL80t's models and textures, in "data\\vl80t\\<LocNum>\\" for number
1422 (with the electro-pneumatic brake equipment), 1423 (without) and 001,
the shipped settings' number (without, as every number but 1422 and 1818): the
bodies of its two sections (each with its cab at its outer end, one
pantograph and two two-axle bogies), the cab shell and the desk with its
dials, the controller and reverser handles, toggles, needles, lamps, the
headlight glow, the electro-pneumatic brake's panel and valve handle, and the
textures they are drawn with; and the speedometer, brake valves and EPK every
cab draws alike.

Everything is built in the section's frame: x across (positive to the
driver's right), y forward, z up, the rail at z 0. The moving parts are built
around their own pivot, where the cab drawing places and turns them.
"""

from assetkit import body_kit, cab_kit, dial_kit, panel
from assetkit.atlas import Atlas
from assetkit.mesh import FULL, Mesh, compose, rotate_x, translate
from assetkit.paint import Canvas
from assetkit.paths import data_path

import chs4_models
import chs8_models

LOC_NUMS = ("1422", "1423", "001")

HALF_LENGTH = 8.0
ROOF = 4.15
LIVERY = body_kit.Livery(body=(70, 96, 70), stripe=(230, 200, 60), roof=(110, 114, 116), grilles=(40, 56, 40),
                         doors=(60, 84, 60))

# The cab: x from the right wall to the left, y from the back wall to the
# windscreen, z from the floor to the ceiling (section frame).
ROOM = dict(right=1.45, left=-1.45, back=5.4, front=7.6, floor=2.0, ceiling=4.1)
SCREEN_Z = (3.0, 3.75)
SCREENS = [(0.08, 1.35), (-1.35, -0.08)]
DESK_TOP = 2.93
DESK_FRONT = 6.52
CONTROLLER_Z = 3.026
# The dials lean back 33 degrees, as the cab drawing turns the needles
# (vehicles/vl80t/cab_drawing.cpp), and face the driver.
DIAL_TILT = 33.0
BOARD_CENTRE = (0.66, 6.963, 3.163)
BOARD_HALF_WIDTH = 0.58
BOARD_LOW, BOARD_HIGH = -0.18, 0.22
def table_dial(row):
    """A row of the dials' table (vehicles/vl80t/dials_table.h) as the face
    takes it: pivot x, y, z, radius, caption, the marks as (text, the
    needle's turn there) and ticks between marks."""
    x, y, z, zero, per_unit, square, first, last, steps, shown, ticks, radius, caption = row
    values = [first + (last - first) * k / steps for k in range(steps + 1)]
    marks = [("%g" % round(v * shown, 6), zero - per_unit * v * (1.0 + square * v)) for v in values]
    return (x, y, z, radius, caption, marks, ticks)


# Each dial where its needle stands, from the rows the needles are turned by.
DIALS = [table_dial(row) for row in dial_kit.dial_rows("vl80t")]
# The signal panel's lamps, three columns by six rows, centred here.
SIGNAL_PANEL = (0.2285, 6.942, 3.161)


def folder(loc_num):
    return "data\\vl80t\\" + loc_num + "\\"


def bodies(out_dir, batch, loc_num):
    body = body_kit.Body(number="ВЛ80т-" + loc_num, short_name="ВЛ80т", half_length=HALF_LENGTH, half_width=1.5,
                         floor=0.85, eave=3.85, roof=ROOF, bogie_centres=(4.0, -4.0), axles=2, axle_spacing=3.0,
                         cabs=("front",), livery=LIVERY, pantographs=(-2.5,))
    body_kit.save_twin(body, out_dir, batch, folder(loc_num), ("vl80t_a.vkx", "vl80t_b.vkx"), "VL80t")


def cab(out_dir, batch, loc_num):
    atlas, uv = cab_kit.lined_room_atlas(wall=(190, 196, 180), line=(160, 168, 150), band=(120, 130, 112),
                                         floor=(90, 70, 50), ceiling=(226, 226, 214), frame=(55, 55, 60),
                                         seat=(70, 50, 40))
    m = Mesh()
    r = ROOM
    cab_kit.room_shell(m, r, uv, SCREENS, SCREEN_Z)
    cab_kit.driver_seat(m, 0.35, 0.85, 5.75, r["floor"], 2.45, 3.05, uv["seat"])
    m.save(data_path(out_dir, folder(loc_num) + "kab.vkx"), "VL80t kab.vkx")
    batch.save(atlas.canvas(), data_path(out_dir, folder(loc_num) + "kab.tga"))


def dial_face(c, x, y, w, h, caption, marks, ticks=1):
    """One dial painted so that the needle reads it: each mark (text, turn)
    stands where the needle turned that many degrees about y points. The
    engine turns clockwise seen from the axis's positive end, so seen from
    the driver's seat a positive turn goes anticlockwise."""
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) * 0.46
    c.disc(cx, cy, r, (245, 243, 230))
    c.circle(cx, cy, r, panel.INK, max(1, int(r / 20)))
    size = max(8, int(r * 0.19))
    for k, (text, turn) in enumerate(marks):
        a = -turn
        outer = panel.point_at(cx, cy, r * 0.92, a)
        inner = panel.point_at(cx, cy, r * 0.74, a)
        c.line(inner[0], inner[1], outer[0], outer[1], panel.INK, 2)
        if k + 1 < len(marks) and ticks > 1:
            for t in range(1, ticks):
                b = -(turn + (marks[k + 1][1] - turn) * t / ticks)
                p, q = panel.point_at(cx, cy, r * 0.92, b), panel.point_at(cx, cy, r * 0.84, b)
                c.line(q[0], q[1], p[0], p[1], panel.INK, 1)
        if text:
            px, py = panel.point_at(cx, cy, r * 0.58, a)
            c.text(px, py - size / 2, size, text, panel.INK, "c")
    c.text(cx, cy + r * 0.32, max(9, int(r * 0.2)), caption, panel.INK, "c", True)


# The desk texture's flat colours; every part drawn in the desk's texture
# takes its colour from here, the cab light's glow the pale one.
DESK_SWATCHES = {"body": (60, 70, 62), "top": (46, 52, 48), "board": (34, 38, 36), "light": (255, 250, 225)}


def desk_atlas():
    atlas = Atlas(1024, 512, DESK_SWATCHES["body"])
    for colour in DESK_SWATCHES.values():
        atlas.swatch(colour)
    return atlas


def desk_swatch(atlas, name):
    return atlas.swatch(DESK_SWATCHES[name])


def desk(out_dir, batch, loc_num):
    atlas = desk_atlas()
    body_uv, top_uv, board_uv = (desk_swatch(atlas, name) for name in ("body", "top", "board"))
    desk_swatch(atlas, "light")
    cells = []
    for k, (_x, _y, _z, _r, caption, marks, ticks) in enumerate(DIALS):
        cells.append(atlas.region((k % 10) * 100, 64 + (k // 10) * 100, 100, 100,
                                  lambda c, x, y, w, h, cap=caption, m=marks, t=ticks: dial_face(c, x, y, w, h, cap,
                                                                                                 m, t)))

    def signal_panel(c, x, y, w, h):
        c.fill(x, y, w, h, (26, 28, 27))
        for row in range(6):
            for col in range(3):
                c.disc(x + w * (0.2 + 0.3 * col), y + h * (0.1 + 0.16 * row), 7, (64, 64, 64))

    panel_uv = atlas.region(0, 300, 90, 200, signal_panel)

    def name_plate(c, x, y, w, h):
        c.fill(x, y, w, h, (34, 38, 36))
        c.text(x + w / 2, y + 4, 18, "ВЛ80т-" + loc_num, (230, 230, 220), "c", True)

    plate_uv = atlas.region(100, 300, 400, 28, name_plate)
    m = Mesh()
    r = ROOM
    m.box(r["left"] + 0.02, DESK_FRONT, r["floor"], r["right"] - 0.02, 7.3, DESK_TOP, body_uv, skip=("+z",))
    m.quad((r["left"] + 0.02, DESK_FRONT, DESK_TOP), (r["right"] - 0.02, DESK_FRONT, DESK_TOP),
           (r["right"] - 0.02, 7.3, DESK_TOP), (r["left"] + 0.02, 7.3, DESK_TOP), top_uv)
    # The controller's and reverser's pedestal, under their pivot.
    m.box(0.39, DESK_FRONT, DESK_TOP, 0.54, 6.64, CONTROLLER_Z - 0.005, board_uv)
    # The instrument board leans back at the needles' tilt; the board's
    # foot is boxed in down to the desk top.
    bx, by, bz = BOARD_CENTRE
    board = Mesh()
    board.quad((-BOARD_HALF_WIDTH, 0.006, BOARD_LOW), (BOARD_HALF_WIDTH, 0.006, BOARD_LOW),
               (BOARD_HALF_WIDTH, 0.006, BOARD_HIGH), (-BOARD_HALF_WIDTH, 0.006, BOARD_HIGH), board_uv)
    board.quad((-0.2, 0.005, BOARD_HIGH - 0.035), (0.2, 0.005, BOARD_HIGH - 0.035),
               (0.2, 0.005, BOARD_HIGH - 0.005), (-0.2, 0.005, BOARD_HIGH - 0.005), plate_uv)
    m.add(board, compose(rotate_x(-DIAL_TILT), translate(bx, by, bz)))
    foot_y, foot_z = board_point(BOARD_LOW)
    m.box(bx - BOARD_HALF_WIDTH, foot_y + 0.01, DESK_TOP, bx + BOARD_HALF_WIDTH, 7.3, foot_z, body_uv)
    for (x, y, z, radius, _caption, _marks, _ticks), cell in zip(DIALS, cells):
        face = Mesh()
        face.quad((-radius, 0.003, -radius), (radius, 0.003, -radius), (radius, 0.003, radius),
                  (-radius, 0.003, radius), cell)
        m.add(face, compose(rotate_x(-DIAL_TILT), translate(x, y, z)))
    sx, sy, sz = SIGNAL_PANEL
    lamps = Mesh()
    lamps.quad((-0.075, 0.004, -0.17), (0.075, 0.004, -0.17), (0.075, 0.004, 0.17), (-0.075, 0.004, 0.17), panel_uv)
    m.add(lamps, compose(rotate_x(-DIAL_TILT), translate(sx, sy, sz)))
    m.save(data_path(out_dir, folder(loc_num) + "pult.vkx"), "VL80t pult.vkx")
    batch.save(atlas.canvas(), data_path(out_dir, folder(loc_num) + "pult.bmp"))


def board_point(local_z):
    """Where a point of the board's centre line lies in the cab."""
    import math
    t = math.radians(DIAL_TILT)
    _bx, by, bz = BOARD_CENTRE
    return by + local_z * math.sin(t), bz + local_z * math.cos(t)


def toggle():
    m = Mesh()
    m.box(-0.012, -0.008, -0.004, 0.012, 0.008, 0.004)
    m.beam((0, 0, 0.0), (0, 0, 0.03), 0.005, 0.005)
    return m


def desk_items(out_dir, batch, loc_num):
    def save(name, mesh):
        mesh.save(data_path(out_dir, folder(loc_num) + name), "VL80t " + name)
    save("kontroller.vkx", chs8_models.handle(0.16, 0.022))
    save("reversivka.vkx", chs8_models.handle(0.1, 0.016))
    save("tumbler.vkx", toggle())
    save("tumbler2.vkx", toggle())
    save("strelka_amp.vkx", chs8_models.needle(0.045))
    save("strelka_amp2.vkx", chs8_models.needle(0.045))
    save("strelka_man.vkx", chs8_models.needle(0.05))
    save("strelka_up.vkx", chs8_models.needle(0.04))
    # The lamps' lenses wear the pale swatch, so that the colour the cab
    # drawing gives them shows as it is.
    lens = Mesh()
    lens.round_face((0, -0.002, 0), (1, 0, 0), (0, 0, 1), 0.014, desk_swatch(desk_atlas(), "light"), segments=12)
    save("lamp.vkx", lens)
    # The electro-pneumatic brake's panel with its three lamps, and the
    # valve handle of the driver's brake valve with the brake's contacts.
    m = Mesh()
    m.box(-0.08, -0.01, -0.04, 0.08, 0.0, 0.04)
    save("ept.vkx", m)
    save("_395ept.vkx", chs8_models.handle(0.12, 0.02))
    c = Canvas(128, 64, (40, 40, 40))
    for k, (text, colour) in enumerate((("О", (240, 240, 240)), ("П", (255, 200, 40)), ("Т", (255, 60, 40)))):
        c.disc(22 + 42 * k, 32, 16, colour)
        c.text(22 + 42 * k, 24, 14, text, panel.INK, "c", True)
    batch.save(c, data_path(out_dir, folder(loc_num) + "ept.bmp"))
    # The headlight's glow in front of the cab, and its beam on the track.
    # The cab light's glow: the ceiling lamp's diffuser, drawn over the cab
    # while the light is on, in the desk texture's pale swatch.
    light = desk_swatch(desk_atlas(), "light")
    m = Mesh()
    m.round_face((0.0, 6.2, ROOM["ceiling"] - 0.01), (1, 0, 0), (0, -1, 0), 0.16, light, segments=16)
    save("lights.vkx", m)
    m = Mesh()
    m.plane((0.0, HALF_LENGTH + 6.0, 0.3), (1, 0, 0), (0, 1, 0), 3.0, 10.0, FULL)
    save("lights_proj.vkx", m)


def device_367(out_dir, batch, folder, comment):
    """Device 367, the brake valve's cut-out: a grey body with its red lever;
    comment heads the model, before its name."""
    atlas = Atlas(64, 64, (120, 120, 120), swatch_rows=2)
    body_uv, lever = atlas.swatch((110, 116, 120)), atlas.swatch((200, 30, 25))
    m = Mesh()
    m.box(-0.06, -0.05, -0.08, 0.06, 0.05, 0.06, body_uv)
    m.cylinder((0, 0, 0.06), "z", 0.02, 0.03, body_uv, segments=10)
    m.beam((0, 0, 0.09), (0.12, 0, 0.09), 0.02, 0.015, lever)
    m.save(data_path(out_dir, folder + "_367.vkx"), comment + " _367.vkx")
    batch.save(atlas.canvas(), data_path(out_dir, folder + "_367.bmp"))


def generate(out_dir, batch):
    for loc_num in LOC_NUMS:
        bodies(out_dir, batch, loc_num)
        cab(out_dir, batch, loc_num)
        desk(out_dir, batch, loc_num)
        desk_items(out_dir, batch, loc_num)
        # The speedometer, brake valves and EPK every cab draws alike, which
        # the shell loads from the number's folder.
        chs4_models.speedometer_and_valves(out_dir, batch, folder(loc_num))
        device_367(out_dir, batch, folder(loc_num), "VL80t")
