"""The EP1M's models and textures, in "data\\ep1m\\<LocNum>\\" for the
numbers in LOC_NUMS: the single-section body with its two cabs, three
two-axle bogies and two pantographs, the windscreens, the cab shell, the
desk, the controller and reverser handles, the setpoint knob, the backlight,
the two toggles, the ceiling lamps, the three needles, the vigilance button,
the EPT lamps, the signal lamps of the desk panel and the headlight glow;
"data\\ep1m\\msud.vkx", the display's screen, which all numbers share; and
the speedometer, brake valves and EPK the shell's cab drawing loads from the
locomotive's folder.

Everything is built in the body's frame: x across (positive to the driver's
right), y forward, z up, the rail at z 0. The moving parts, the needles and
the lamps are built around their own pivot or centre, where the cab drawing
(vehicles/ep1m/cab_drawing.cpp) places them; the lamps, the screen and the
lights are built in their places. Slots follow the loader (vehicles/ep1m/loading.cpp).
"""

import os

from assetkit import body_kit, cab_kit, panel
from assetkit.atlas import Atlas
import math

from assetkit.cxx_tables import read_table
from assetkit.mesh import FULL, Mesh, compose, rotate_x, rotate_z, translate
from assetkit.paths import data_path

import chs4_models
import chs8_models
import panel_pictures

LOC_NUMS = ("001", "005")
ASSET_FOLDER = "data\\ep1m\\"

HALF_LENGTH = 11.2
LIVERY = body_kit.Livery(body=(200, 40, 36), stripe=(245, 215, 60), roof=(110, 114, 118), grilles=(70, 40, 36),
                         doors=(175, 36, 32))

# The cab at the front end: x from the right wall to the left, y from the
# back wall to the windscreen, z from the floor to the ceiling.
ROOM = dict(right=1.45, left=-1.45, back=8.3, front=10.8, floor=1.95, ceiling=4.2)
WINDSCREEN_Z = (2.95, 3.85)
DESK_TOP = 2.72
# The instrument face rises from the desk's back edge towards the
# windscreen: from (y, z) of its lower edge to those of its upper edge.
FACE = ((10.235, 2.74), (10.415, 3.0))
FACE_X = (-1.35, 1.45)

# The desk's dials, as the cab drawing (vehicles/ep1m/cab_drawing.cpp) turns
# their needles: pivot, the dial frame's turn about z and tilt about x, the
# needle's angle at 0 and per unit, the scale's marks, the face's radius and
# its caption.
DIALS = read_table(os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "vehicles", "ep1m",
                                "dials_table.h"), "DialRows")


def dial_frame(dial):
    """Places a part modelled about the origin (its face towards -y, up +z)
    on a dial: turned and tilted as the drawing turns the dial's frame (the
    engine turns by -angle about each axis), then moved to the pivot."""
    x, y, z, turn, tilt = dial[:5]
    return compose(rotate_x(-tilt), rotate_z(-turn), translate(x, y, z))


def dial_scale(dial):
    """The face's marks and their places, clockwise from the top: a value v
    stands where the needle points at v."""
    zero, per_unit, first, last, steps = dial[5:10]
    values = [first + (last - first) * k / steps for k in range(steps + 1)]
    marks = ["%g" % v for v in values]
    return -(zero - per_unit * first), -(zero - per_unit * last), marks


# The display's screen and lamps carry their own place: the screen left of
# the meters on the instrument face, the EPT lamps beside their ammeter, the
# signal lamps in a row along the face's upper edge; all where the driver
# sees them from his seat (0.7 m right of the middle, 9.2 m forward).
SCREEN_CENTRE = (0.12, 10.335, 2.89)
EPT_LAMPS = [("lamp_ept_o", 0.2), ("lamp_ept_p", 0.24), ("lamp_ept_t", 0.28)]
EPT_LAMP_YZ = (10.277, 2.8)
SIGNAL_LAMPS = ["lamp_si", "lamp_vuv", "lamp_vip", "lamp_tc3", "lamp_tc2", "lamp_tc1", "lamp_trr",
                "lamp_kk-pchf", "lamp_rkz", "lamp_rn", "lamp_dm2", "lamp_dm1", "lamp_zb", "lamp_ps", "lamp_rz",
                "lamp_gv", "lamp_nch", "lamp_op", "lamp_db", "lamp_v4", "lamp_v3", "lamp_v2", "lamp_v1",
                "lamp_mk2", "lamp_mk1", "lamp_td6", "lamp_td5", "lamp_td4", "lamp_td3", "lamp_td2", "lamp_td1"]
LAMP_ROW = dict(x0=-0.06, dx=0.03, y=10.415, z=3.038)
LAMP_COLOURS = {"lamp_zb": (90, 220, 90), "lamp_ept_o": (240, 240, 230), "lamp_ept_p": (240, 200, 60),
                "lamp_ept_t": (240, 60, 50)}
LAMP_COLOURS.update({"lamp_td%d" % k: (240, 200, 60) for k in range(1, 7)})
RED_LAMP = (235, 50, 40)
# The lenses' places in the desk's picture, which they are drawn with; the
# desk fills it in.
LAMP_UV = {}
LAMP_CAPTIONS = {"lamp_si": "СИ", "lamp_vuv": "ВУВ", "lamp_vip": "ВИП", "lamp_tc3": "ТЦ3", "lamp_tc2": "ТЦ2",
                 "lamp_tc1": "ТЦ1", "lamp_trr": "ТРР", "lamp_kk-pchf": "КК", "lamp_rkz": "РКЗ", "lamp_rn": "РН",
                 "lamp_dm2": "ДМ2", "lamp_dm1": "ДМ1", "lamp_zb": "ЗБ", "lamp_ps": "ПС", "lamp_rz": "РЗ",
                 "lamp_gv": "ГВ", "lamp_nch": "НЧ", "lamp_op": "ОП", "lamp_db": "ДБ", "lamp_v4": "В4",
                 "lamp_v3": "В3", "lamp_v2": "В2", "lamp_v1": "В1", "lamp_mk2": "МК2", "lamp_mk1": "МК1",
                 "lamp_td6": "Т6", "lamp_td5": "Т5", "lamp_td4": "Т4", "lamp_td3": "Т3", "lamp_td2": "Т2",
                 "lamp_td1": "Т1"}


# The face's tilt back from the vertical, degrees.
FACE_TILT = -math.degrees(math.atan2(FACE[1][0] - FACE[0][0], FACE[1][1] - FACE[0][1]))


def folder(number):
    return ASSET_FOLDER + number + "\\"


def save(out_dir, number, name, mesh):
    mesh.save(data_path(out_dir, folder(number) + name + ".vkx"), "EP1M " + name)


def body(out_dir, batch, number):
    section = body_kit.Body(number="ЭП1М-" + number, short_name="ЭП1М", half_length=HALF_LENGTH, half_width=1.55,
                            floor=0.95, eave=3.9, roof=4.2, bogie_centres=(7.4, 0.0, -7.4), axles=2,
                            axle_spacing=2.9, cabs=("front", "rear"), livery=LIVERY, pantographs=(-3.2, 3.2))
    mesh, atlas = body_kit.build(section)
    save(out_dir, number, "ep1m", mesh.transformed(translate(0, 0, -body_kit.RAIL)))
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "kuzov.bmp"))


def windows(out_dir, batch, number):
    """The windscreen: a pane of lightly tinted glass the line shows
    through (the drawing lays it over the world at alpha 254)."""
    panel_pictures.write_tga(data_path(out_dir, folder(number) + "windows.tga"), 16, 16,
                             [[(160, 190, 210, 40)] * 16] * 16)
    r = ROOM
    m = Mesh()
    z0, z1 = WINDSCREEN_Z
    m.quad((r["right"] - 0.05, r["front"] + 0.01, z0), (r["left"] + 0.05, r["front"] + 0.01, z0),
           (r["left"] + 0.05, r["front"] + 0.01, z1), (r["right"] - 0.05, r["front"] + 0.01, z1), FULL)
    save(out_dir, number, "windows", m)


def cab(out_dir, batch, number):
    atlas, uv = cab_kit.lined_room_atlas(wall=(196, 198, 186), line=(170, 172, 160), band=(120, 124, 116),
                                         floor=(74, 66, 58), ceiling=(232, 232, 222), frame=(50, 52, 56),
                                         seat=(44, 48, 66), door=(150, 156, 146), door_at=0.4)
    m = Mesh()
    r = ROOM
    # One windscreen across the cab, 5 cm in from either wall.
    cab_kit.room_shell(m, r, uv, [(r["left"] + 0.05, r["right"] - 0.05)], WINDSCREEN_Z,
                       side_window=(0.3, 1.4, 2.95, 3.75))
    m.box(r["left"], r["front"] - 0.05, WINDSCREEN_Z[0] - 0.06, r["right"], r["front"], WINDSCREEN_Z[0], uv["frame"])
    cab_kit.driver_seat(m, 0.4, 1.0, 8.6, r["floor"], 2.45, 3.1, uv["seat"])
    save(out_dir, number, "cab", m)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "cab.bmp"))


def desk(out_dir, batch, number):
    """The desk with its top and the inclined instrument face, the dials of
    the manometers and meters turned as their needles turn, and the bezels
    of the display and the KLUB."""
    atlas = Atlas(1024, 512, (72, 80, 76))
    body_uv = atlas.swatch((72, 80, 76))
    top = atlas.swatch((46, 50, 48))
    bezel = atlas.swatch((18, 20, 22))
    x0, x1 = FACE_X

    def face(c, x, y, w, h):
        c.fill(x, y, w, h, (40, 46, 44))
        c.text(x + w * 0.03, y + 6, 14, "ЭП1М-" + number, (230, 230, 220), "l", True)
        for name, lx in EPT_LAMPS:
            px = x + w * (lx - x0) / (x1 - x0)
            c.text(px, y + h - 22, 10, name[-1].upper().replace("O", "О").replace("P", "П").replace("T", "Т"),
                   (230, 230, 220), "c", True)
    face_uv = atlas.region(0, 64, 1024, 200, face)

    # The signal lamps' captions under their lenses, on a strip along the
    # front of the instrument face's hood.
    strip_x = (LAMP_ROW["x0"] - LAMP_ROW["dx"] / 2, LAMP_ROW["x0"] + LAMP_ROW["dx"] * (len(SIGNAL_LAMPS) - 0.5))

    def lamp_strip(c, x, y, w, h):
        c.fill(x, y, w, h, (40, 46, 44))
        for k, lamp in enumerate(SIGNAL_LAMPS):
            px = x + w * (k + 0.5) / len(SIGNAL_LAMPS)
            c.text(px, y + h * 0.6, 10, LAMP_CAPTIONS[lamp], (230, 230, 220), "c")
    strip_uv = atlas.region(0, 480, 1024, 32, lamp_strip)
    for colour in sorted(set(LAMP_COLOURS.values()) | {RED_LAMP}):
        LAMP_UV[colour] = atlas.swatch(colour)

    def dial_picture(dial):
        first, last, marks = dial_scale(dial)

        def draw(c, x, y, w, h):
            c.fill(x, y, w, h, (40, 46, 44))
            panel.dial(c, x + w / 2, y + h / 2, w * 0.47, first, last, marks, colour=(245, 243, 230), ticks=5)
            c.text(x + w / 2, y + h * 0.62, 13, dial[11], panel.INK, "c", True)
        return draw
    dial_uv = [atlas.region(128 * (k % 8), 280 + 128 * (k // 8), 120, 120, dial_picture(dial))
               for k, dial in enumerate(DIALS)]
    m = Mesh()
    r = ROOM
    (fy0, fz0), (fy1, fz1) = FACE
    m.box(r["left"] + 0.02, 9.55, r["floor"], r["right"] - 0.02, fy0, DESK_TOP, body_uv, skip=("+z",))
    m.quad((x1, 9.55, DESK_TOP), (x1, fy0, DESK_TOP), (x0, fy0, DESK_TOP), (x0, 9.55, DESK_TOP), top)
    m.quad((x1, fy0, DESK_TOP), (x1, fy0, fz0), (x0, fy0, fz0), (x0, fy0, DESK_TOP), body_uv)
    m.quad((x0, fy0, fz0), (x1, fy0, fz0), (x1, fy1, fz1), (x0, fy1, fz1), face_uv)
    m.box(x0, fy1, r["floor"], x1, fy1 + 0.1, fz1 + 0.06, body_uv)
    sa, sb = strip_x
    m.quad((sa, fy1 - 0.001, fz1), (sb, fy1 - 0.001, fz1), (sb, fy1 - 0.001, fz1 + 0.06), (sa, fy1 - 0.001, fz1 + 0.06),
           strip_uv)
    # The dials sit 4 mm behind their needles' pivots, in the frame the
    # needles turn in: a manometer in its case, a meter on its plate.
    for k, dial in enumerate(DIALS):
        radius = dial[10]
        part = Mesh()
        part.round_face((0, 0.004, 0), (1, 0, 0), (0, 0, 1), radius, dial_uv[k], segments=24)
        if dial[3]:
            part.cylinder((0, 0.005, 0), "y", radius + 0.006, 0.05, bezel, segments=24)
        else:
            part.plane((0, 0.006, 0), (1, 0, 0), (0, 0, 1), 2 * radius + 0.012, 2 * radius + 0.012, bezel)
        m.add(part, dial_frame(dial))
    # The display's bezel around its screen.
    sx, sy, sz = SCREEN_CENTRE
    frame = Mesh()
    frame.box(-0.165, 0.0, -0.125, 0.165, 0.03, 0.125, bezel)
    m.add(frame, compose(rotate_x(FACE_TILT), translate(sx, sy + 0.004, sz)))
    save(out_dir, number, "pult", m)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "pult.bmp"))


def toggle():
    m = Mesh()
    m.box(-0.012, -0.008, 0, 0.012, 0.008, 0.006)
    m.beam((0, 0, 0.006), (0, 0, 0.03), 0.004, 0.004)
    return m


def knob(radius, height):
    m = Mesh()
    m.cylinder((0, 0, 0), "z", radius, height, segments=14)
    m.beam((0, 0, height), (0, radius, height), 0.004, 0.004)
    return m


def screen():
    """The display's screen in its place on the instrument face, 4:3, its
    texture the whole render texture."""
    m = Mesh()
    w, h = 0.3, 0.225
    # The picture's left edge on the driver's left.
    m.quad((w / 2, 0, -h / 2), (-w / 2, 0, -h / 2), (-w / 2, 0, h / 2), (w / 2, 0, h / 2), (1.0, 0.0, 0.0, 1.0))
    return m.transformed(compose(rotate_x(FACE_TILT), translate(*SCREEN_CENTRE)))


def lens(name, radius):
    """A lamp's lens facing the driver, lit in its colour."""
    m = Mesh()
    m.round_face((0, -0.002, 0), (1, 0, 0), (0, 0, 1), radius, LAMP_UV[LAMP_COLOURS.get(name, RED_LAMP)], segments=12)
    return m


def desk_items(out_dir, number):
    save(out_dir, number, "kontroller", chs8_models.handle(0.17, 0.024))
    save(out_dir, number, "reversivka", chs8_models.handle(0.1, 0.016))
    save(out_dir, number, "kontr_skor", knob(0.025, 0.03))
    save(out_dir, number, "tumbler1", toggle())
    save(out_dir, number, "tumbler2", toggle())
    save(out_dir, number, "strelka_man_red", chs8_models.needle(0.06))
    save(out_dir, number, "strelka_man_black", chs8_models.needle(0.06))
    save(out_dir, number, "strelka_amp", chs8_models.needle(0.06))
    m = Mesh()  # the vigilance button on its column
    m.cylinder((0, 0, 0), "z", 0.02, 0.05, segments=10)
    m.cylinder((0, 0, 0.05), "z", 0.035, 0.025, segments=16)
    save(out_dir, number, "rb", m)
    for name, x in EPT_LAMPS:
        save(out_dir, number, name, lens(name, 0.014).transformed(
            compose(rotate_x(FACE_TILT), translate(x, EPT_LAMP_YZ[0] - 0.003, EPT_LAMP_YZ[1]))))
    for k, name in enumerate(SIGNAL_LAMPS):
        save(out_dir, number, name, lens(name, 0.011).transformed(
            translate(LAMP_ROW["x0"] + LAMP_ROW["dx"] * k, LAMP_ROW["y"] - 0.002, LAMP_ROW["z"])))
    # The instruments' backlight: a pane over the desk face, drawn when the
    # cab light is on.
    (fy0, fz0), (fy1, fz1) = FACE
    x0, x1 = FACE_X
    m = Mesh()
    m.quad((x1, fy0 - 0.006, fz0 + 0.004), (x0, fy0 - 0.006, fz0 + 0.004), (x0, fy1 - 0.006, fz1 + 0.004),
           (x1, fy1 - 0.006, fz1 + 0.004), FULL)
    save(out_dir, number, "podsvetka", m)
    m = Mesh()  # the ceiling lamps' lenses
    for x in (-0.7, 0.7):
        m.round_face((x, 9.4, ROOM["ceiling"] - 0.01), (1, 0, 0), (0, -1, 0), 0.12, segments=16)
    save(out_dir, number, "cab_lamps", m)
    # The headlight's glow ahead of the front end, facing forward: seen from
    # ahead, and from the cab only its back, which is not drawn.
    m = Mesh()
    m.plane((0.0, HALF_LENGTH + 0.2, 4.0), (-1, 0, 0), (0, 0, 1), 0.8, 0.8, FULL)
    save(out_dir, number, "loc_lights", m)


def brake_valves(out_dir, batch, number):
    """The speedometer, the brake valves and the EPK the shared cab drawing
    loads from the locomotive's folder; the locomotive brake valve is the
    013, drawn like the 254 with its own picture."""
    chs4_models.speedometer_and_valves(out_dir, batch, folder(number))
    chs4_models.brake_valve_013(out_dir, batch, folder(number))


def generate(out_dir, batch):
    for number in LOC_NUMS:
        body(out_dir, batch, number)
        windows(out_dir, batch, number)
        cab(out_dir, batch, number)
        desk(out_dir, batch, number)
        desk_items(out_dir, number)
        brake_valves(out_dir, batch, number)
    screen().save(data_path(out_dir, ASSET_FOLDER + "msud.vkx"), "EP1M msud.vkx")
