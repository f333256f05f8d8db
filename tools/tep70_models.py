"""The TEP70's 23 models and four textures, in "data\\tep70\\<LocNum>\\" for
the two numbers the shipped data offers: 001 with the recording speedometer
and the cab signal's vigilance device, 176 with the KLUB. In each folder
also the speedometer, brake valves, EPK and device 367 that the shared cab
drawing loads for every vehicle.

Everything is built in the cab frame the TEP70's cab drawing uses: x across
(positive to the driver's side, the right), y forward, z up, the rail at
z -0.3 (the drawing raises its frame 0.3 m). Moving parts are built around
the point the drawing places them at and turned there as the engine turns
them: the needles about y on dials tilted 20 degrees about x (57 on the
console), the handles about z on shafts tilted -20 degrees, the toggles
about x. A needle at rotation r points at a0 - r degrees clockwise from the
top as the driver sees it, where a0 is the direction it is modelled in.
The needles' turns, their models' directions and the dial faces come from
one table, vehicles/tep70/dials_table.h.
"""

import math

from assetkit import body_kit, cab_kit, dial_kit, panel
from assetkit.atlas import Atlas
from assetkit.mesh import FULL, Mesh, rotate_x
from assetkit.paths import data_path

import chs4_models
import make_klub_assets

NUMBERS = ["001", "176"]

# --- Poses, as the cab drawing (vehicles/tep70/cab_drawing.cpp) places them -------

# The handles, the toggles and the vigilance button stand on bases over the
# desk top, high enough that the driver sees them over the desk's edge,
# where they hide no dial behind them.
CONTROLLER = (0.72, 10.0, 2.66)
REVERSER = (0.47, 10.0, 2.66)
TOGGLES = [(0.16, 9.98, 2.72), (0.24, 9.98, 2.72)]
# The vigilance button stands on the brake valves' stand, right of the
# diesel's console, on a base high enough to show over the driver's brake
# valve's handle.
VIGILANCE_BUTTON = (1.12, 10.12, 2.78)
STAND_TOP = 2.7
PANEL_TILT = 20.0
CONSOLE_TILT = 57.0
# The KLUB or the speedometer, left of the driver and turned to him.
INSTRUMENT = (0.15, 10.12, 2.84)
# The vigilance device's lamp block, without a KLUB, on the panel's top
# edge over the manometers.
VIGILANCE_BLOCK = (0.56, 10.2, 2.87)

# The dials: pivot (x, y, z), tilt, the needle model's direction, the
# needle's turn at 0 and per unit, the face's values, steps and marks per
# unit, its radius and label (vehicles/tep70/dials_table.h).
DIALS = dial_kit.dial_rows("tep70")
AIR, CYLINDER, EQUALISING, AMMETER, HIGH_VOLTS, LOW_VOLTS, WATER, OIL_TEMPERATURE, OIL, FUEL = range(10)
# Needle models: the direction each is built pointing in (clockwise from
# the top as the driver sees it), as the table gives it.
NEEDLE_REST = {"strelka_black.vkx": DIALS[AIR][4], "strelka_red.vkx": DIALS[AIR][4],
               "strelka_amp.vkx": DIALS[AMMETER][4], "strelka_temp.vkx": DIALS[WATER][4],
               "strelka_davl.vkx": DIALS[OIL][4]}


# Lamps on the panel's top edge: model name, x, lit colour, caption; the
# first four over the ammeter, with their captions on a strip under them.
LAMP_Z = 2.885
LAMP_Y = 10.235
LAMPS = [
    ("lamp_zb.vkx", 0.29, (255, 60, 40), "ЗБ"),
    ("lamp_ept_s.vkx", 0.35, (255, 255, 230), "ЭПТ"),
    ("lamp_ept_p.vkx", 0.41, (90, 230, 90), "П"),
    ("lamp_ept_t.vkx", 0.47, (255, 60, 40), "Т"),
    ("pss.vkx", 0.66, (255, 70, 50), "ЭПК"),
    ("propusk.vkx", 0.74, (250, 210, 40), "ПРОП"),
]
LAMP_CAPTIONS = (0.38, 2.857, 0.24, 0.022)  # centre x, z, width and height of the strip

# The room: x from the right wall to the left, y from the back wall to the
# windscreen, z from the floor to the ceiling.
ROOM = dict(right=1.4, left=-1.4, back=8.3, front=10.3, floor=1.78, ceiling=3.68)
SCREEN_Z = (2.9, 3.6)
SCREENS = [(0.06, 1.3), (-1.3, -0.06)]  # x ranges of the two windscreens


def folder(number):
    return "data\\tep70\\%s\\" % number


def save_model(out_dir, number, name, mesh):
    mesh.save(data_path(out_dir, folder(number) + name), "TEP70 " + name)


def tilted(tilt):
    """The right, up and into-the-panel directions of a face tilted back."""
    turn = rotate_x(-tilt)
    return turn((1, 0, 0)), turn((0, 0, 1)), turn((0, 1, 0))


def on_face(p, back_of, depth):
    return tuple(p[i] + back_of[i] * depth for i in range(3))


# --- The body ---------------------------------------------------------------------------

LIVERY = body_kit.Livery(body=(176, 48, 40), stripe=(236, 220, 170), roof=(96, 98, 100), grilles=(70, 40, 36),
                         doors=(150, 42, 36))
EXHAUST_Y = 1.5


def body(out_dir, batch, number):
    shape = body_kit.Body(number="ТЭП70-" + number, short_name="ТЭП70", half_length=10.4, half_width=1.55,
                         floor=0.85, eave=3.66, roof=3.96, bogie_centres=(6.24, -6.24), axles=3, axle_spacing=2.17,
                         cabs=("front",), livery=LIVERY)
    mesh, atlas = body_kit.build(shape)
    red = atlas.swatch(LIVERY.body)
    dark = atlas.swatch((35, 35, 35))
    grille = atlas.swatch(LIVERY.grilles)
    glass = atlas.swatch((60, 80, 96))
    cream = atlas.swatch(LIVERY.stripe)
    # The streamlined nose: the cab's front leans forward to a rounded
    # buffer beam, under a sloping windscreen.
    hl, hw = shape.half_length, shape.half_width
    nose = 0.55

    def both(p0, p1, p2, p3, uv):
        mesh.quad(p0, p1, p2, p3, uv)
        mesh.quad(p3, p2, p1, p0, uv)
    both((hw, hl, shape.floor), (-hw, hl, shape.floor), (-hw, hl + nose, shape.floor + 0.9),
         (hw, hl + nose, shape.floor + 0.9), red)
    both((hw, hl + nose, shape.floor + 0.9), (-hw, hl + nose, shape.floor + 0.9), (-hw, hl + 0.3, 2.75),
         (hw, hl + 0.3, 2.75), red)
    both((hw, hl + 0.3, 2.75), (-hw, hl + 0.3, 2.75), (-hw, hl, shape.eave), (hw, hl, shape.eave), glass)
    mesh.box(-hw, hl + 0.25, 1.4, hw, hl + nose + 0.02, 1.5, cream)
    for side in (-1, 1):
        both((side * hw, hl, shape.floor), (side * hw, hl + nose, shape.floor + 0.9), (side * hw, hl + 0.3, 2.75),
             (side * hw, hl, shape.eave), red)
        mesh.cylinder((side * 0.9, hl + nose + 0.01, 1.7), "y", 0.12, 0.05, atlas.swatch((250, 250, 220)),
                      segments=12)
    # The exhaust stack over the diesel and the radiator grilles on the roof.
    mesh.cylinder((0, EXHAUST_Y, shape.roof - 0.1), "z", 0.22, 0.16, dark, segments=12)
    for y0 in (-8.5, -6.2):
        mesh.box(-0.9, y0, shape.roof - 0.12, 0.9, y0 + 2.0, shape.roof + 0.05, grille)
    mesh.save(data_path(out_dir, folder(number) + "kuzov.vkx"), "TEP70 kuzov.vkx")
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "kuzov.bmp"))


# --- The cab shell ----------------------------------------------------------------------

def cab_shell(out_dir, batch, number):
    atlas = Atlas(512, 256, (170, 180, 172), swatch_rows=2)
    uv = {"wall": atlas.swatch((176, 188, 180)), "floor": atlas.swatch((96, 74, 52)),
          "ceiling": atlas.swatch((228, 228, 216)), "frame": atlas.swatch((55, 55, 55)),
          "seat": atlas.swatch((84, 58, 40)), "panel": atlas.swatch((140, 152, 142))}

    def back_wall(c, x0, y0, w, h):
        c.fill(x0, y0, w, h, (176, 188, 180))
        c.fill(x0 + w * 0.6, y0 + h * 0.12, w * 0.22, h * 0.88, (140, 152, 142))
        c.rect(x0 + w * 0.6, y0 + h * 0.12, w * 0.22, h * 0.88, (60, 60, 60), 3)
        c.text(x0 + w * 0.71, y0 + h * 0.25, 14, "в дизельное", (50, 50, 50), "c")
        c.text(x0 + w * 0.25, y0 + h * 0.3, 22, "ТЭП70", (60, 60, 60), "c", True)
    uv["back"] = atlas.region(0, 48, 256, 200, back_wall)
    m = Mesh()
    r = ROOM
    cab_kit.room_shell(m, r, uv, SCREENS, SCREEN_Z, side_window=(0.25, 1.45, 2.95, 3.55))
    cab_kit.windscreen_frames(m, r, SCREENS, SCREEN_Z, uv["frame"])
    # The driver's seat behind the desk.
    cab_kit.driver_seat(m, 0.5, 1.0, 8.75, r["floor"], 2.25, 2.85, uv["seat"])
    save_model(out_dir, number, "cab.vkx", m)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "cab.bmp"))


def windows(out_dir, batch, number):
    """The windscreens' rubber seals and a faint sheen along their lower
    edge: the glass itself is left open so the line shows through."""
    atlas = Atlas(64, 64, (30, 30, 30), swatch_rows=2)
    seal, glare = atlas.swatch((25, 25, 25)), atlas.swatch((200, 215, 225))
    m = Mesh()
    cab_kit.windscreen_seals(m, SCREENS, ROOM["front"] - 0.055, SCREEN_Z, seal, glare)
    save_model(out_dir, number, "okna.vkx", m)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "okna.tga"))


# --- The desk ---------------------------------------------------------------------------

def desk_atlas():
    atlas = Atlas(1024, 512, (70, 80, 76), swatch_rows=2)
    colours = {
        "desk": (70, 78, 86), "top": (50, 56, 62), "panel": (36, 42, 46), "black": (12, 12, 12),
        "white": (240, 240, 240), "red": (200, 30, 25), "knob": (25, 25, 25), "chrome": (190, 190, 190),
        "lens": (60, 40, 30), "frame": (55, 55, 55), "brass": panel.BRASS, "glow": (255, 240, 200),
        "orange": (220, 120, 30),
    }
    uv = {name: atlas.swatch(colour) for name, colour in colours.items()}
    for name, _x, colour, _caption in LAMPS:
        uv["lit " + name] = atlas.swatch(colour)
    for k, dial in enumerate(DIALS):
        rest, zero, per_unit, first, last, steps, shown, label = dial[4:11] + [dial[12]]
        draw = dial_kit.painter(zero - rest, per_unit, first, last, steps, label, ground=(36, 42, 46), ticks=4,
                                shown=shown)
        uv["dial%d" % k] = atlas.region((k % 8) * 128, 32 + (k // 8) * 128, 128, 128, draw)

    def plate(c, x0, y0, w, h):
        c.fill(x0, y0, w, h, (36, 42, 46))
        for k, (_name, _x, _colour, caption) in enumerate(LAMPS[:4]):
            c.text(x0 + w * (k + 0.5) / 4, y0 + h * 0.15, 13, caption, (230, 230, 220), "c")
    uv["plate"] = atlas.region(0, 300, 256, 24, plate)

    def toggles_plate(c, x0, y0, w, h):
        c.fill(x0, y0, w, h, (36, 42, 46))
        c.text(x0 + w * 0.25, y0 + h * 0.2, 14, "ТН", (230, 230, 220), "c", True)
        c.text(x0 + w * 0.75, y0 + h * 0.2, 14, "ВВ", (230, 230, 220), "c", True)
    uv["toggles plate"] = atlas.region(512, 300, 128, 64, toggles_plate)
    return atlas, uv


def desk(out_dir, batch, number):
    atlas, uv = desk_atlas()
    m = Mesh()
    r = ROOM
    # The desk across the cab under the windscreens, its top rising towards
    # the glass, the instrument panel leaning back above it and the diesel's
    # console on the left.
    m.box(r["left"] + 0.02, 9.6, r["floor"], r["right"] - 0.02, 10.28, 2.54, uv["desk"], skip=("+z",))
    m.quad((r["right"] - 0.02, 9.6, 2.54), (r["right"] - 0.02, 10.1, 2.6), (r["left"] + 0.02, 10.1, 2.6),
           (r["left"] + 0.02, 9.6, 2.54), uv["top"])
    right, up, back_of = tilted(PANEL_TILT)
    m.plane(on_face((0.37, 10.21, 2.77), back_of, 0.012), right, up, 1.5, 0.3, uv["panel"])
    m.box(-0.42, 10.1, 2.59, 1.16, 10.28, 2.62, uv["desk"])
    cx, cz, cw, ch = LAMP_CAPTIONS
    m.plane(on_face((cx, LAMP_Y - (LAMP_Z - cz) * math.tan(math.radians(PANEL_TILT)), cz), back_of, 0.004), right, up,
            cw, ch, uv["plate"])
    diesel_console(m, uv)
    # The pedestal the KLUB or the speedometer stands on.
    m.box(INSTRUMENT[0] - 0.1, INSTRUMENT[1] - 0.08, 2.56, INSTRUMENT[0] + 0.1, INSTRUMENT[1] + 0.08,
          INSTRUMENT[2] - 0.12, uv["desk"])
    for k, dial in enumerate(DIALS):
        x, y, z, tilt, radius = dial[0], dial[1], dial[2], dial[3], dial[11]
        face = Mesh()
        face.round_face((0, 0.004, 0), (1, 0, 0), (0, 0, 1), radius, uv["dial%d" % k])
        face.cylinder((0, 0.011, 0), "y", radius + 0.006, 0.006, uv["chrome"], segments=20)
        m.add(face, dial_kit.frame(x, y, z, tilt))
    for _name, x, _colour, _caption in LAMPS:
        m.round_face(on_face((x, LAMP_Y, LAMP_Z), back_of, 0.004), right, up, 0.015, uv["lens"], segments=12)
    # The stand of the brake valves on the driver's right, the controller's
    # and the reverser's bases, the toggles' plate.
    m.box(1.05, 9.3, r["floor"], 1.38, 10.2, STAND_TOP, uv["desk"])
    m.cylinder((CONTROLLER[0], CONTROLLER[1], 2.55), "z", 0.11, CONTROLLER[2] - 2.55, uv["top"], segments=20)
    m.cylinder((REVERSER[0], REVERSER[1], 2.55), "z", 0.05, REVERSER[2] - 2.55, uv["top"], segments=14)
    tz, ty = TOGGLES[0][2], TOGGLES[0][1]
    m.box(0.11, ty - 0.04, 2.55, 0.29, ty + 0.04, tz - 0.005, uv["panel"])
    m.plane((0.2, ty, tz - 0.003), (1, 0, 0), (0, 1, 0), 0.18, 0.08, uv["toggles plate"])
    x, y, z = VIGILANCE_BUTTON
    m.box(x - 0.045, y - 0.045, STAND_TOP, x + 0.045, y + 0.045, z, uv["desk"])
    save_model(out_dir, number, "pult.vkx", m)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "pult.bmp"))
    return uv


# The diesel's console: its face reaches this far up and down its slope
# from the middle of its four dials. Each dial names what it measures; a
# plate with the console's name under them would stand below the view.
CONSOLE_WIDTH = 0.2
CONSOLE_ABOVE, CONSOLE_BELOW = 0.095, 0.095


def diesel_console(m, uv):
    """The diesel's four gauges two by two on a face tilted back 57
    degrees, on a wedge standing on the desk top."""
    right, up, back_of = tilted(CONSOLE_TILT)
    pivots = [dial[0:3] for dial in DIALS[WATER:]]
    middle = tuple(sum(p[i] for p in pivots) / len(pivots) for i in range(3))

    def up_the_face(s):
        return tuple(middle[i] + up[i] * s for i in range(3))
    height = CONSOLE_ABOVE + CONSOLE_BELOW
    m.plane(on_face(up_the_face((CONSOLE_ABOVE - CONSOLE_BELOW) / 2), back_of, 0.01), right, up, CONSOLE_WIDTH,
            height, uv["panel"])
    # The wedge under the face: its foot on the desk, its sides closed.
    _, y0, z0 = on_face(up_the_face(-CONSOLE_BELOW), back_of, 0.01)
    _, y1, z1 = on_face(up_the_face(CONSOLE_ABOVE), back_of, 0.01)
    x0, x1 = middle[0] - CONSOLE_WIDTH / 2, middle[0] + CONSOLE_WIDTH / 2
    foot = 2.56
    m.box(x0, y0, foot, x1, y1, z0, uv["desk"], skip=("+z",))
    u0, v0, u1, v1 = uv["desk"]
    grey = ((u0 + u1) / 2, (v0 + v1) / 2)
    for x in (x0, x1):
        m.face([((x, y0, z0), grey), ((x, y1, z0), grey), ((x, y1, z1), grey)])
    m.quad((x1, y1, z0), (x0, y1, z0), (x0, y1, z1), (x1, y1, z1), uv["desk"])


def needle(length, colour, rest, uv):
    m = Mesh()
    w = 0.004
    a = math.radians(rest)
    # Built pointing up, then turned to its rest direction in the dial's
    # plane (x to the right, z up, seen from -y).
    pts = [(-w / 2, -0.008), (w / 2, -0.008), (w / 4, length), (-w / 4, length)]
    turned = [(x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)) for x, z in pts]
    m.quad(*[(x, -0.001, z) for x, z in turned], uv[colour])
    m.round_face((0, -0.0015, 0), (1, 0, 0), (0, 0, 1), 0.005, uv["chrome"], segments=8)
    return m


def desk_items(out_dir, number, uv):
    # The controller's handwheel: a rim on three spokes and a knob, turned
    # 20.3 degrees a notch about its shaft.
    m = Mesh()
    m.cylinder((0, 0, 0), "z", 0.02, 0.07, uv["chrome"], segments=10)
    for k in range(3):
        a = math.radians(120 * k)
        m.beam((0, 0, 0.06), (0.12 * math.sin(a), -0.12 * math.cos(a), 0.06), 0.012, 0.012, uv["black"])
    for k in range(24):
        a0, a1 = math.radians(15 * k), math.radians(15 * (k + 1))
        m.beam((0.13 * math.sin(a0), -0.13 * math.cos(a0), 0.06), (0.13 * math.sin(a1), -0.13 * math.cos(a1), 0.06),
               0.02, 0.02, uv["black"])
    m.cylinder((0, -0.13, 0.06), "z", 0.018, 0.07, uv["red"], segments=10)
    save_model(out_dir, number, "kontroller.vkx", m)
    # The reverser handle: a lever across its shaft, turned 20 degrees a step.
    m = Mesh()
    m.cylinder((0, 0, 0), "z", 0.02, 0.06, uv["chrome"], segments=10)
    m.beam((0, 0, 0.05), (0, -0.12, 0.05), 0.025, 0.02, uv["black"])
    m.cylinder((0, -0.12, 0.05), "z", 0.016, 0.05, uv["knob"], segments=10)
    save_model(out_dir, number, "reversivka.vkx", m)
    # The toggles: a lever turned about x; "tumb.vkx" is loaded and not drawn.
    for name in ("tumbler1.vkx", "tumb.vkx"):
        m = Mesh()
        m.beam((0, 0, 0), (0, 0, 0.05), 0.008, 0.008, uv["chrome"])
        m.cylinder((0, 0, 0.05), "z", 0.008, 0.012, uv["red"], segments=8)
        save_model(out_dir, number, name, m)
    for name, length, colour in (("strelka_black.vkx", 0.045, "black"), ("strelka_red.vkx", 0.05, "red"),
                                 ("strelka_amp.vkx", 0.04, "black"), ("strelka_temp.vkx", 0.035, "black"),
                                 ("strelka_davl.vkx", 0.035, "orange")):
        save_model(out_dir, number, name, needle(length, colour, NEEDLE_REST[name], uv))
    # The lamps' lit lenses, in place over the dark ones.
    right, up, back_of = tilted(PANEL_TILT)
    for name, x, _colour, _caption in LAMPS:
        m = Mesh()
        m.round_face(on_face((x, LAMP_Y, LAMP_Z), back_of, 0.002), right, up, 0.016, uv["lit " + name],
                     segments=12)
        save_model(out_dir, number, name, m)
    # The instrument lighting: a warm sheen over the panel.
    m = Mesh()
    m.plane(on_face((0.37, 10.21, 2.77), back_of, 0.0), right, up, 1.5, 0.3, uv["glow"])
    save_model(out_dir, number, "podsvetka.vkx", m)
    # The vigilance device's lamp block where the KLUB would stand: a box
    # with two lenses, lit by the lamps drawn over the panel.
    m = Mesh()
    x, y, z = VIGILANCE_BLOCK
    m.box(x - 0.06, y - 0.03, z - 0.02, x + 0.06, y + 0.03, z + 0.06, uv["frame"])
    for k in (-1, 1):
        m.round_face((x + 0.03 * k, y - 0.031, z + 0.025), (1, 0, 0), (0, 0, 1), 0.014, uv["lens"], segments=10)
    save_model(out_dir, number, "pss_lamps.vkx", m)


def klub_bracket(out_dir, number):
    """The KLUB's bracket on the desk under its case, textured from the
    KLUB's own picture (shared texture 26)."""
    u0, v0, u1, v1 = make_klub_assets.uv_of("frame")
    m = Mesh()
    x, y, z = INSTRUMENT
    m.box(x - 0.08, y - 0.06, z - 0.12, x + 0.08, y + 0.08, z + 0.07, (u0, v0, u1, v1))
    save_model(out_dir, number, "bil_pom_krep.vkx", m)


def headlight_beam(out_dir, number):
    """The glow of the headlights on the nose, drawn with the shared glow
    picture, below the driver's line of sight through the windscreen."""
    m = Mesh()
    m.plane((0.0, 11.02, 1.7), (-1, 0, 0), (0, 0, 1), 2.4, 0.5, FULL)
    save_model(out_dir, number, "lights.vkx", m)


def generate(out_dir, batch):
    for number in NUMBERS:
        body(out_dir, batch, number)
        cab_shell(out_dir, batch, number)
        windows(out_dir, batch, number)
        uv = desk(out_dir, batch, number)
        desk_items(out_dir, number, uv)
        klub_bracket(out_dir, number)
        headlight_beam(out_dir, number)
        chs4_models.speedometer_and_valves(out_dir, batch, folder(number))
        device_367(out_dir, batch, number)


def device_367(out_dir, batch, number):
    """Device 367, the brake valve's cut-out: a grey body with its lever,
    which the shared cab drawing loads from the vehicle's folder."""
    atlas = Atlas(64, 64, (120, 120, 120), swatch_rows=2)
    body_uv, lever = atlas.swatch((110, 116, 120)), atlas.swatch((200, 30, 25))
    m = Mesh()
    m.box(-0.06, -0.05, -0.08, 0.06, 0.05, 0.06, body_uv)
    m.cylinder((0, 0, 0.06), "z", 0.02, 0.03, body_uv, segments=10)
    m.beam((0, 0, 0.09), (0.12, 0, 0.09), 0.02, 0.015, lever)
    save_model(out_dir, number, "_367.vkx", m)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "_367.bmp"))
