"""The ChS8's models and textures, in "data\\chs8\\<LocNum>\\": the bodies of
its two sections (each with its cab at its outer end, one pantograph and two
two-axle bogies), the roofs with the main breaker and its knife, the cab
shell and the desk with its dials, the windows, the controller and reverser
handles with their shadows, the rheostatic-brake handle, needles, the
indicator disc, the packet switch, the cocks, the lamps, and the textures
they are drawn with; and the speedometer, brake valves and EPK every cab
draws alike.

Everything is built in the cab frame the ChS8's cab drawing uses
(vehicles/chs8/cab_layout.h keeps the same numbers): x across (positive to
the driver's side, the right), y forward, z up, the rail at z -0.3 (the
drawing raises its frame 0.3 m). Section 2's body and roof are drawn in the
section's own frame, the rail at z 0, and are built 0.3 m higher.

The engine turns a model by -a about each axis for a turn of a, in the
order z, y, x on the model's points. Moving parts are built around their
pivot. A needle built pointing up turned by a about y points at -a degrees
clockwise from the top as the driver sees it: the pressure needles sweep
from -134 degrees at 0 atm, the meters from -115 to -122 degrees. The lamps
are lit lenses modelled in place over the dark lenses of the panels; the
drawing lights them by their alpha.
"""

import math
import os

from assetkit import body_kit, cab_kit, dial_kit, panel
from assetkit.cxx_tables import read_table
from assetkit.atlas import Atlas
from assetkit.mesh import FULL, Mesh, compose, insulator, rotate_x, rotate_y, rotate_z, translate
from assetkit.paint import Canvas
from assetkit.paths import data_path

import chs4_models
import panel_pictures

LOC_NUM = "001"
FOLDER = "data\\chs8\\" + LOC_NUM + "\\"

HALF_LENGTH = 8.2
ROOF = 4.39  # the pantograph bases' tops at 4.7, 5.0 m above the rail
LIVERY = body_kit.Livery(body=(40, 70, 150), stripe=(235, 225, 190), roof=(120, 124, 126), grilles=(40, 50, 80),
                         doors=(36, 60, 130))
# The wheelsets of section 1 at y 5.421, 2.441, -2.549 and -5.529.
BODY = body_kit.Body(number="ЧС8-" + LOC_NUM, short_name="ЧС8", half_length=HALF_LENGTH, half_width=1.5,
                     floor=0.85, eave=3.85, roof=ROOF, bogie_centres=(3.931, -4.039), axles=2, axle_spacing=2.98,
                     cabs=("front",), livery=LIVERY, pantographs=(2.4,))
# Section 2 stands turned round: its pantograph is 2.4 m behind its middle
# in its own frame.
BODY_2 = body_kit.Body(number="ЧС8-" + LOC_NUM, short_name="ЧС8", half_length=HALF_LENGTH, half_width=1.5,
                       floor=0.85, eave=3.85, roof=ROOF, bogie_centres=(3.931, -4.039), axles=2, axle_spacing=2.98,
                       cabs=("front",), livery=LIVERY, pantographs=(-2.4,))
SECTION_FRAME = translate(0, 0, 0.3)

# The cab: x from the right wall to the left, y from the back wall to the
# windscreen, z from the floor to the ceiling.
ROOM = dict(right=1.45, left=-1.45, back=5.6, front=7.9, floor=2.2, ceiling=4.15)
SCREEN_Z = (3.17, 3.9)
SCREENS = [(0.08, 1.35), (-1.35, -0.08)]

# --- Poses, as the cab drawing (vehicles/chs8/cab_layout.h) places them -----------

KNIFE = (-0.46, -0.99, 4.62)
KNIFE_LENGTH = 0.45
# From the seat the driver sees the desk's far part only, next to the
# instrument panel: the handles, discs and packet switches stand there.
CONTROLLER = (0.58, 7.16, 3.064)
REVERSER = (0.42, 7.15, 3.056)
RHEOSTAT = (0.74, 7.14, 3.053)
DISCS_ON_DESK = [(0.385, 7.27, 3.073), (0.452, 7.27, 3.073)]
# Discs C and D on the panel under the tap numbers' window, at DISC_U up it.
DISC_U = -0.065
DISCS_ON_PANEL = [(0.352, 7.3326, 3.1029), (0.418, 7.3326, 3.1029)]
DISC_RADIUS = 0.03
KLUB = (1.175, 7.09, 3.36)
SPEEDOMETER = (1.157, 7.069, 3.535)
CAB_SIGNAL = (0.005, 7.664, 3.55)
KLUB_CAB_SIGNAL = (0.002, 7.467, 3.572)
LOCO_VALVE = (1.282, 6.814, 3.305)
DRIVER_VALVE = (1.064, 6.853, 3.151)

# The desk top rises 8.5 degrees away from the driver.
DESK_FRONT, DESK_SLOPE = 6.70, math.tan(math.radians(8.5))


def desk_z(y):
    return 3.04 + (y - 7.055) * DESK_SLOPE


# The instrument panel, leaning back 32 degrees: the meters' needles pivot
# on a line at y 7.367, z 3.158; u runs up the panel from there.
PANEL_TILT = 32.0
METER_Y, METER_Z = 7.367, 3.158
METER_XS = [0.786, 0.728, 0.670, 0.612, 0.554, 0.496, 0.285, 0.225, 0.165, 0.105, 0.045, -0.025, -0.115]
PANEL_X = (-0.98, 0.86)
PANEL_U = (-0.095, 0.17)
LAMP_U = 0.09      # the row of indicator lamps
VIGILANCE_U = 0.145
# The indicator lamps of section 1, one model a pair; section 2's row lies
# 0.601 m to the left, and the drawing sets each model 5 mm nearer.
LAMP_PAIRS = [("lamp_vspom", "ВСП", (250, 210, 60)), ("lamp_blok850", "850", (255, 60, 40)),
              ("lamp_nasos", "НАС", (250, 210, 60)), ("lamp_compr", "КОМ", (250, 210, 60)),
              ("lamp_vent_tr", "ВТР", (250, 210, 60)), ("lamp_vent_2", "В2", (250, 210, 60)),
              ("lamp_vent_1", "В1", (250, 210, 60)), ("lamp_zem_sil", "ЗЕМ", (255, 60, 40)),
              ("lamp_zem_vspom", "ЗВП", (255, 60, 40)), ("lamp_380", "380", (80, 255, 80))]
# The pairs close enough that section 2's row, 0.601 m to the left, stays in
# the driver's view.
PAIR_XS = [0.831 - 0.039 * k for k in range(len(LAMP_PAIRS))]
SECOND_ROW = 0.601
# Single lamps on the lamp row, between the two rows of pairs.
SINGLE_LAMPS = [("lamp_sign", 0.27, (255, 235, 180)), ("lamp_otpusk", 0.315, (90, 230, 90)),
                ("lamp_ept_s", 0.36, (255, 255, 230)), ("lamp_ept_p", 0.405, (90, 230, 90)),
                ("lamp_ept_t", 0.45, (255, 60, 40))]
# The vigilance lamp where it shows a late acknowledgement; the alarm
# lights it 0.246 and 0.877 m to the left, still in the driver's view.
VIGILANCE_X = 0.76
VIGILANCE_OFFSETS = [0.0, -0.246, -0.877]
TAP_WINDOW = (0.322, 0.445)

# The pressure gauges on their panel turned 15 degrees towards the driver
# and leaning back 32.5: pivots in the order drawn (main reservoir,
# equalising reservoir, brake pipe, brake cylinder, air-valve volume).
PRESSURE_TURN, PRESSURE_TILT = 15.0, 32.5
PRESSURE_PIVOTS = [(0.965, 7.333, 3.19), (1.096, 7.298, 3.19), (0.886, 7.298, 3.106), (1.016, 7.263, 3.106),
                   (1.147, 7.228, 3.106)]
# The dials' scales: the needle's turn at 0 and per unit, the face's values,
# steps, the factor its marks are written by and its label, for the
# pressure gauges in the order of PRESSURE_PIVOTS and the meters in the
# order of METER_XS (vehicles/chs8/dials_table.h).
DIALS_TABLE = os.path.join(dial_kit.ROOT, "vehicles", "chs8", "dials_table.h")
PRESSURE_DIALS = read_table(DIALS_TABLE, "PressureDialRows")
METER_DIALS = read_table(DIALS_TABLE, "MeterRows")
METER_RADIUS = 0.026


def meter_radius(k):
    """The spares' needles are drawn 1.25 times as long."""
    return 0.04 if k >= len(METER_XS) - 2 else METER_RADIUS


# Packet switches: (x, y, z, tilt).
PACKET_SWITCHES = ([(0.325 - 0.055 * k, 7.28, 3.0736, -8.5) for k in range(6)]
                   + [(0.325 - 0.055 * k, 7.20, 3.0617, -8.5) for k in range(6)]
                   + [(0.325 - 0.055 * k, 7.12, 3.0497, -8.5) for k in range(4)]
                   + [(0.05, 7.12, 3.0497, -8.5), (0.83, 7.22, 3.0647, -8.5), (0.95, 7.295, 2.98, -97.0)])
CONSOLE_TOP = 2.70  # the stand of the brake valves, right of the desk


def engine_turn(angle_x=0.0, angle_y=0.0, angle_z=0.0, at=(0.0, 0.0, 0.0)):
    """A model point as the engine places it turned by (x, y, z) at a pose."""
    return compose(rotate_z(-angle_z), rotate_y(-angle_y), rotate_x(-angle_x), translate(*at))


def panel_point(x, u, depth=0.0):
    """A point of the instrument panel: x across, u up its face from the
    meters' pivots, depth behind the pivots' plane."""
    t = math.radians(PANEL_TILT)
    return (x, METER_Y + u * math.sin(t) + depth * math.cos(t), METER_Z + u * math.cos(t) - depth * math.sin(t))


PANEL_RIGHT = (1.0, 0.0, 0.0)
PANEL_UP = (0.0, math.sin(math.radians(PANEL_TILT)), math.cos(math.radians(PANEL_TILT)))


def pressure_frame(pivot):
    """From a pressure dial's own frame (x right, z up, -y to the driver) to
    the cab."""
    return compose(rotate_x(-PRESSURE_TILT), rotate_z(-PRESSURE_TURN), translate(*pivot))


# --- Bodies and roofs -------------------------------------------------------------

def save_model(out_dir, name, mesh):
    mesh.save(data_path(out_dir, FOLDER + name), "ChS8 " + name)


def save_picture(batch, out_dir, name, canvas):
    batch.save(canvas, data_path(out_dir, FOLDER + name))


def bodies(out_dir, batch):
    # Section 1's body is drawn in the cab frame, section 2's in its own.
    for name, body, place in (("kuzov_a.vkx", BODY, None), ("kuzov_b.vkx", BODY_2, SECTION_FRAME)):
        mesh, atlas = body_kit.build(body)
        save_model(out_dir, name, mesh.transformed(place) if place else mesh)
    save_picture(batch, out_dir, "kuzov.bmp", atlas.canvas())


def roofs(out_dir, batch):
    c, (steel, porcelain, copper, knife) = body_kit.roof_quarters((120, 124, 126), (60, 60, 64), (150, 90, 60),
                                                                  (190, 120, 60), (200, 200, 200))
    save_picture(batch, out_dir, "roof.bmp", c)
    kx, ky, kz = KNIFE
    # Where the knife's blade meets its contact when the breaker is closed
    # (turned -57 degrees).
    tip = engine_turn(angle_z=-57.0)((0.0, KNIFE_LENGTH, 0.0))
    for name, pantograph_y, place in (("roof.vkx", 2.4, None), ("roof_b.vkx", -2.4, SECTION_FRAME)):
        m = Mesh()
        # The main breaker's tank under the knife's hinge, its contact post,
        # and the bus from the pantograph.
        m.box(kx - 0.3, ky - 0.35, ROOF - 0.05, kx + 0.3, ky + 0.35, kz - 0.17, steel)
        m.add(insulator((kx, ky, kz - 0.17), 0.15, porcelain))
        m.box(kx - 0.04, ky - 0.04, kz - 0.03, kx + 0.04, ky + 0.04, kz, steel)
        m.add(insulator((kx + tip[0], ky + tip[1], ROOF - 0.05), kz - ROOF + 0.02, porcelain))
        m.box(kx + tip[0] - 0.04, ky + tip[1] - 0.04, kz - 0.03, kx + tip[0] + 0.04, ky + tip[1] + 0.04, kz + 0.02,
              copper)
        m.beam((0, pantograph_y, 4.55), (kx + tip[0], ky + tip[1], kz), 0.04, 0.04, copper)
        for y in (-6.0, 6.0):
            m.box(-0.6, y - 0.8, ROOF - 0.05, 0.6, y + 0.8, ROOF + 0.1, steel)
        save_model(out_dir, name, m.transformed(place) if place else m)
    # The main breaker's knife, hinged at its near end, lying along y while
    # open.
    m = Mesh()
    m.beam((0, 0, 0), (0, KNIFE_LENGTH, 0), 0.05, 0.025, knife)
    m.cylinder((0, 0, -0.02), "z", 0.035, 0.04, steel, segments=10)
    save_model(out_dir, "gv.vkx", m)


# --- The cab shell, desk and windows -------------------------------------------------

def cab_atlas():
    atlas, uv = cab_kit.lined_room_atlas(wall=(176, 186, 196), line=(150, 160, 172), band=(110, 120, 134),
                                         floor=(92, 72, 52), ceiling=(226, 226, 214), frame=(55, 55, 60),
                                         seat=(70, 50, 40), door=(140, 150, 160))
    uv["steel"] = atlas.swatch((120, 124, 128))
    uv["red"] = atlas.swatch((190, 40, 30))
    uv["black"] = atlas.swatch((20, 20, 20))
    for name, _caption, colour in LAMP_PAIRS:
        uv["lit " + name] = atlas.swatch(colour)
    return atlas, uv


def cab(out_dir, batch):
    atlas, uv = cab_atlas()
    m = Mesh()
    r = ROOM
    cab_kit.room_shell(m, r, uv, SCREENS, SCREEN_Z, side_window=(0.25, 1.4, 3.2, 3.85))
    cab_kit.windscreen_frames(m, r, SCREENS, SCREEN_Z, uv["frame"])
    # The driver's seat.
    cab_kit.driver_seat(m, 0.35, 0.85, 5.95, r["floor"], 2.85, 3.45, uv["seat"])
    # The cocks' pipes low on the right wall, the wiper cocks' plate.
    m.beam((r["right"] - 0.05, 5.65, 2.45), (r["right"] - 0.05, 6.5, 2.45), 0.04, 0.04, uv["steel"])
    m.box(-0.08, r["front"] - 0.03, 3.9, 0.08, r["front"], 4.02, uv["frame"])
    # The indicator lamps' captions are too small to read from the seat:
    # the lit lenses of the pairs, in place (their models are drawn 5 mm
    # nearer, and once more a row to the left).
    for (name, _caption, _colour), x in zip(LAMP_PAIRS, PAIR_XS):
        lamp = Mesh()
        centre = panel_point(x, LAMP_U, -0.002)
        lamp.round_face((centre[0], centre[1] + 0.005, centre[2]), PANEL_RIGHT, PANEL_UP, 0.012, uv["lit " + name],
                        segments=12)
        save_model(out_dir, name + ".vkx", lamp)
    save_model(out_dir, "cab.vkx", m)
    save_picture(batch, out_dir, "cab.bmp", atlas.canvas())
    # The inside of the machine-room door and the cab's small fittings.
    c = Canvas(256, 256, (150, 160, 172))
    c.rect(20, 20, 216, 216, (60, 60, 60), 4)
    c.text(128, 110, 18, "ЧС8", (40, 40, 40), "c", True)
    save_picture(batch, out_dir, "inside.bmp", c)


def desk_atlas():
    atlas = Atlas(1024, 512, (60, 70, 80), swatch_rows=2)
    colours = {"desk": (60, 70, 80), "top": (45, 50, 58), "panel": (36, 42, 48), "black": (12, 12, 12),
               "white": (245, 245, 245), "chrome": (190, 190, 190), "knob": (25, 25, 25), "handle": (30, 30, 34),
               "lens": (55, 45, 40), "window": (8, 8, 8), "glow": (255, 240, 200), "steel": (110, 114, 118),
               "red": (190, 30, 25), "housing": (50, 56, 62)}
    uv = {name: atlas.swatch(colour) for name, colour in colours.items()}
    for name, _x, colour in SINGLE_LAMPS:
        uv["lit " + name] = atlas.swatch(colour)
    uv["lit pss"] = atlas.swatch((255, 70, 50))
    # Each face drawn from its needle's row; a spare meter's without numbers.
    for k, (zero, per_unit, first, last, steps, shown, label) in enumerate(PRESSURE_DIALS + METER_DIALS):
        draw = dial_kit.painter(zero, per_unit, first, last, steps, label, ground=(36, 42, 48), ticks=4, shown=shown)
        if not label:
            a, b, marks = dial_kit.scale(zero, per_unit, first, last, steps)

            def draw(c, x0, y0, w, h, a=a, b=b, marks=marks):
                c.fill(x0, y0, w, h, (36, 42, 48))
                panel.dial(c, x0 + w / 2, y0 + h / 2, min(w, h) * 0.47, a, b, [""] * len(marks),
                           colour=(245, 243, 230), ticks=4)
        uv["dial%d" % k] = atlas.region((k % 8) * 128, 64 + (k // 8) * 128, 128, 128, draw)

    def disc(c, x0, y0, w, h):
        c.fill(x0, y0, w, h, (36, 42, 48))
        c.disc(x0 + w / 2, y0 + h / 2, w * 0.48, (220, 220, 210))
        c.circle(x0 + w / 2, y0 + h / 2, w * 0.48, panel.INK, 2)
        c.line(x0 + w / 2, y0 + h / 2, x0 + w / 2, y0 + 6, (200, 30, 25), 6)
        for a in (-45, 0, 45):
            px, py = panel.point_at(x0 + w / 2, y0 + h / 2, w * 0.44, a)
            c.disc(px, py, 3, panel.INK)
    uv["disc"] = atlas.region(512, 320, 64, 64, disc)

    def plate(c, x0, y0, w, h):
        c.fill(x0, y0, w, h, (36, 42, 48))
        c.text(x0 + w / 2, y0 + h * 0.2, 16, "ЧС8", (230, 230, 220), "c", True)
    uv["plate"] = atlas.region(576, 320, 128, 64, plate)
    return atlas, uv


def on_panel_face(m, x, u, radius, uv, depth=0.004, segments=24):
    m.round_face(panel_point(x, u, depth), PANEL_RIGHT, PANEL_UP, radius, uv, segments=segments)


def desk(out_dir, batch):
    atlas, uv = desk_atlas()
    m = Mesh()
    r = ROOM
    left, right = -1.0, 0.87
    # The desk's body and its sloping top, up to the instrument panel.
    bottom = panel_point(0.0, PANEL_U[0], 0.005)
    m.box(left, DESK_FRONT, r["floor"], right, bottom[1], desk_z(DESK_FRONT), uv["desk"], skip=("+z",))
    m.quad((right, DESK_FRONT, desk_z(DESK_FRONT)), (right, bottom[1], bottom[2]), (left, bottom[1], bottom[2]),
           (left, DESK_FRONT, desk_z(DESK_FRONT)), uv["top"])
    # The instrument panel and the hood over it, sloping to the windscreen.
    top = panel_point(0.0, PANEL_U[1], 0.005)
    m.quad((right, bottom[1], bottom[2]), (right, top[1], top[2]), (left, top[1], top[2]),
           (left, bottom[1], bottom[2]), uv["panel"])
    m.quad((right, top[1], top[2]), (right, r["front"] - 0.02, SCREEN_Z[0] - 0.02),
           (left, r["front"] - 0.02, SCREEN_Z[0] - 0.02), (left, top[1], top[2]), uv["top"])
    m.box(left, bottom[1], r["floor"], right, r["front"] - 0.02, bottom[2] - 0.01, uv["desk"], skip=("-y",))
    # The meters, the dark window of the tap numbers and signal lamps, the
    # lamps' dark lenses, the discs C and D sit on the panel.
    for k, x in enumerate(METER_XS):
        on_panel_face(m, x, 0.0, meter_radius(k), uv["dial%d" % (len(PRESSURE_DIALS) + k)])
    window = panel_point((TAP_WINDOW[0] + TAP_WINDOW[1]) / 2, -0.012, 0.004)
    m.plane(window, PANEL_RIGHT, PANEL_UP, TAP_WINDOW[1] - TAP_WINDOW[0], 0.045, uv["window"])
    for x in PAIR_XS + [x - SECOND_ROW for x in PAIR_XS] + [x for _name, x, _colour in SINGLE_LAMPS]:
        on_panel_face(m, x, LAMP_U, 0.013, uv["lens"], 0.003, 12)
    for x, y, z in DISCS_ON_PANEL:
        on_panel_face(m, x, DISC_U, DISC_RADIUS + 0.004, uv["chrome"], 0.0045, 20)
    plate = panel_point(-0.75, PANEL_U[1] - 0.03, 0.004)
    m.plane(plate, PANEL_RIGHT, PANEL_UP, 0.3, 0.04, uv["plate"])
    # The handles' bases on the desk top.
    for (x, y, z), radius in ((CONTROLLER, 0.09), (REVERSER, 0.05), (RHEOSTAT, 0.05)):
        m.cylinder((x, y, desk_z(y) - 0.01), "z", radius, z - desk_z(y) + 0.005, uv["top"], segments=18)
    # The stand of the brake valves right of the desk, the loco valve's
    # pedestal, the cabinet under the pressure gauges.
    m.box(right, 6.52, r["floor"], r["right"] - 0.02, 7.35, CONSOLE_TOP, uv["desk"])
    lx, ly, lz = LOCO_VALVE
    m.box(lx - 0.07, ly - 0.07, CONSOLE_TOP, lx + 0.07, ly + 0.07, lz - 0.36, uv["desk"])
    m.box(0.83, 7.30, CONSOLE_TOP, 1.32, 7.42, 3.05, uv["desk"])
    # The pressure gauges' panel, turned towards the driver.
    place = pressure_frame(PRESSURE_PIVOTS[2])
    corners = [(-0.07, 0.004, -0.065), (0.34, 0.004, -0.065), (0.34, 0.004, 0.16), (-0.07, 0.004, 0.16)]
    m.quad(*[place(p) for p in corners], uv["panel"])
    for k, pivot in enumerate(PRESSURE_PIVOTS):
        dial_place = pressure_frame(pivot)
        dial = Mesh()
        dial.round_face((0, 0.003, 0), (1, 0, 0), (0, 0, 1), 0.048, uv["dial%d" % k])
        dial.cylinder((0, 0.003, 0), "y", 0.052, -0.006, uv["chrome"], segments=20, caps=False)
        m.add(dial, dial_place)
    save_model(out_dir, "pult.vkx", m)
    save_picture(batch, out_dir, "pult.bmp", atlas.canvas())
    # The windows: panes of lightly tinted glass the world shows through.
    panel_pictures.write_tga(data_path(out_dir, FOLDER + "okna.tga"), 16, 16, [[(160, 190, 210, 40)] * 16] * 16)
    m = Mesh()
    for x0, x1 in SCREENS:
        m.quad((x1, r["front"] - 0.01, SCREEN_Z[0]), (x0, r["front"] - 0.01, SCREEN_Z[0]),
               (x0, r["front"] - 0.01, SCREEN_Z[1]), (x1, r["front"] - 0.01, SCREEN_Z[1]))
    save_model(out_dir, "okna.vkx", m)
    return uv


# --- Handles, needles, switches and lamps ----------------------------------------

def handle(length, knob_radius, shadow=False):
    """A plain handle on its shaft, pointing forward (+y) from the pivot; a
    shadow is the same outline flat on the desk top. (The 2ES5K's desk
    takes these.)"""
    m = Mesh()
    if shadow:
        m.quad((-0.02, 0, 0), (0.02, 0, 0), (0.02, length, 0), (-0.02, length, 0))
        m.round_face((0, length, 0.001), (1, 0, 0), (0, 1, 0), knob_radius, segments=12)
        return m
    m.cylinder((0, 0, 0), "z", 0.02, 0.06, segments=10)
    m.beam((0, 0, 0.05), (0, length, 0.05), 0.025, 0.02)
    m.cylinder((0, length, 0.05), "z", knob_radius, 0.05, segments=12)
    return m


def needle(length, uv=FULL):
    """A needle pointing up from its pivot in the dial's plane, facing -y."""
    m = Mesh()
    w = 0.004
    m.quad((-w / 2, -0.001, -0.008), (w / 2, -0.001, -0.008), (w / 4, -0.001, length), (-w / 4, -0.001, length), uv)
    m.round_face((0, -0.0015, 0), (1, 0, 0), (0, 0, 1), 0.005, uv, segments=8)
    return m


def lens(radius=0.016):
    m = Mesh()
    m.round_face((0, -0.002, 0), (1, 0, 0), (0, 0, 1), radius, segments=12)
    return m


def desk_handle(length, knob_radius, uv, shadow=False):
    """A handle of the ChS8's desk on its shaft, pointing back to the driver
    (-y) from the pivot; a shadow is the same outline flat on the desk
    top."""
    m = Mesh()
    if shadow:
        m.quad((-0.02, 0, 0.002), (-0.02, -length, 0.002), (0.02, -length, 0.002), (0.02, 0, 0.002))
        m.round_face((0, -length, 0.003), (1, 0, 0), (0, 1, 0), knob_radius, segments=12)
        return m
    m.cylinder((0, 0, 0), "z", 0.02, 0.06, uv["chrome"], segments=10)
    m.beam((0, 0, 0.05), (0, -length, 0.05), 0.025, 0.02, uv["handle"])
    m.cylinder((0, -length, 0.05), "z", knob_radius, 0.05, uv["knob"], segments=12)
    return m


def lit_lens(centre, uv, radius=0.012):
    m = Mesh()
    m.round_face(centre, PANEL_RIGHT, PANEL_UP, radius, uv, segments=12)
    return m


# The lamps' own pictures, loaded by the locomotive.
LAMP_TEXTURES = [("lamp_blok850.bmp", "850", (255, 60, 40)), ("lamp_compr.bmp", "КОМПР", (255, 200, 40)),
                 ("lamp_zem_sil.bmp", "ЗЕМЛЯ", (255, 60, 40)), ("lamp_zem_vp.bmp", "ЗЕМ.ВП", (255, 60, 40)),
                 ("lamp_380.bmp", "380", (80, 255, 80))]


def desk_items(out_dir, batch, uv):
    save_model(out_dir, "kontroller.vkx", desk_handle(0.14, 0.022, uv))
    save_model(out_dir, "kontroller_shad.vkx", desk_handle(0.14, 0.022, uv, shadow=True))
    save_model(out_dir, "reversivka.vkx", desk_handle(0.1, 0.016, uv))
    save_model(out_dir, "reversivka_shad.vkx", desk_handle(0.1, 0.016, uv, shadow=True))
    # The rheostatic brake's handle stands up and leans back and forth, short
    # enough to leave the meters behind it in the driver's view.
    m = Mesh()
    m.cylinder((0, 0, 0), "z", 0.025, 0.03, uv["chrome"], segments=10)
    m.beam((0, 0, 0.02), (0, 0, 0.08), 0.018, 0.018, uv["handle"])
    m.cylinder((0, 0, 0.08), "z", 0.02, 0.03, uv["red"], segments=12)
    save_model(out_dir, "reostat_kontr.vkx", m)
    # Needles: the pressure needle white, tinted black or red by the drawing.
    save_model(out_dir, "strelka_man.vkx", needle(0.04, uv["white"]))
    save_model(out_dir, "strelka_amp.vkx", needle(0.022, uv["black"]))
    # An indicator disc, flat, with its marks and pointer.
    m = Mesh()
    m.round_face((0, 0, 0.002), (1, 0, 0), (0, 1, 0), DISC_RADIUS, uv["disc"], segments=24)
    save_model(out_dir, "limb.vkx", m)
    # A packet switch: a knob with a pointer, upright on the panel.
    m = Mesh()
    m.cylinder((0, 0, 0), "z", 0.02, 0.02, uv["knob"], segments=12)
    m.box(-0.005, -0.022, 0.02, 0.005, 0.022, 0.035, uv["knob"])
    m.box(-0.004, -0.024, 0.0345, 0.004, -0.012, 0.036, uv["white"])
    save_model(out_dir, "paketnik.vkx", m)
    # The isolating and feed cocks: a plug with its handle.
    for name in ("raz_kran.vkx", "pit_kran.vkx"):
        m = Mesh()
        m.cylinder((0, 0, -0.02), "z", 0.015, 0.04, uv["steel"], segments=8)
        m.beam((0, 0, 0.015), (0.09, 0, 0.015), 0.015, 0.012, uv["red"])
        save_model(out_dir, name, m)
    # The single lamps in place on the lamp row; the vigilance lamp where it
    # shows a late acknowledgement.
    for name, x, _colour in SINGLE_LAMPS:
        save_model(out_dir, name + ".vkx", lit_lens(panel_point(x, LAMP_U, -0.002), uv["lit " + name]))
    for name in ("pss.vkx",):
        save_model(out_dir, name, lit_lens(panel_point(VIGILANCE_X, VIGILANCE_U, -0.003), uv["lit pss"], 0.013))
    save_model(out_dir, "propusk.vkx", lit_lens(panel_point(VIGILANCE_X + 0.06, VIGILANCE_U, -0.003), uv["lit pss"]))
    # The vigilance device's lamp housing (no KLUB): a strip over the panel
    # with the dark lenses, and the plain cab signal's post.
    m = Mesh()
    strip = panel_point(VIGILANCE_X - 0.44, VIGILANCE_U, 0.001)
    m.plane(strip, PANEL_RIGHT, PANEL_UP, 1.0, 0.04, uv["housing"])
    for dx in VIGILANCE_OFFSETS:
        m.round_face(panel_point(VIGILANCE_X + dx, VIGILANCE_U, -0.001), PANEL_RIGHT, PANEL_UP, 0.014, uv["lens"],
                     segments=12)
    x, y, z = CAB_SIGNAL
    m.box(x - 0.03, y - 0.03, SCREEN_Z[0] + 0.05, x + 0.03, y + 0.03, z, uv["housing"])
    save_model(out_dir, "pss_lamps.vkx", m)
    # The KLUB's bracket from the valve stand and the post of its cab signal.
    m = Mesh()
    x, y, z = KLUB
    m.box(x - 0.04, y - 0.04, CONSOLE_TOP, x + 0.04, y + 0.04, z - 0.11, uv["steel"])
    m.box(x - 0.1, y - 0.06, z - 0.13, x + 0.1, y + 0.06, z - 0.11, uv["steel"])
    x, y, z = KLUB_CAB_SIGNAL
    m.box(x - 0.03, y - 0.03, panel_point(0, PANEL_U[1])[2] - 0.01, x + 0.03, y + 0.03, z, uv["steel"])
    save_model(out_dir, "bil_pom_krep.vkx", m)
    # The instrument lighting: a warm sheen over the instrument panel.
    m = Mesh()
    centre = panel_point((PANEL_X[0] + PANEL_X[1]) / 2, (PANEL_U[0] + PANEL_U[1]) / 2, -0.004)
    m.plane(centre, PANEL_RIGHT, PANEL_UP, PANEL_X[1] - PANEL_X[0], PANEL_U[1] - PANEL_U[0], uv["glow"])
    save_model(out_dir, "podsvetka.vkx", m)
    for name, text, colour in LAMP_TEXTURES:
        c = Canvas(64, 64, colour)
        c.disc(32, 32, 30, tuple(min(255, v + 40) for v in colour))
        c.text(32, 24, 10 if len(text) > 3 else 14, text, panel.INK, "c", True)
        save_picture(batch, out_dir, name, c)
    # The headlight's glow in front of section 1's cab, facing ahead only:
    # seen from the seat through the windscreen its back is culled, and no
    # pane of light hangs over the line.
    m = Mesh()
    centre = (0.0, HALF_LENGTH + 0.2, 4.0 * ROOF / 4.15)
    m.plane(centre, (-1, 0, 0), (0, 0, 1), 0.8, 0.8, FULL)
    save_model(out_dir, "lights.vkx", m)


def generate(out_dir, batch):
    bodies(out_dir, batch)
    roofs(out_dir, batch)
    cab(out_dir, batch)
    uv = desk(out_dir, batch)
    desk_items(out_dir, batch, uv)
    # The speedometer, brake valves and EPK the shared cab drawing loads from
    # the vehicle's folder.
    chs4_models.speedometer_and_valves(out_dir, batch, FOLDER)
