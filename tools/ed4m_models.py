"""The ED4m's 32 models and four textures, in "data\\ed4m\\<LocNum>\\" for
163 with the first desk layout, 164 with the second and 001, the shipped
settings' number, with the first (the layout changes from number 164 on). In each folder also the brake valves and the EPK that
the shared cab drawing loads for every vehicle.

The cars (head car, motor car with its pantograph base, trailer, tail car)
are built in the car frame with the rail at z 0; the motor and trailer cars
share "kuzov_vag.tga", the head and tail cars "golova.tga". The cab is built
in the same frame: x across (positive to the driver's side, the right),
y forward, z up. Moving parts are built around the points the cab drawing
(vehicles/ed4m/cab_drawing.cpp) places them at and turned there as the
engine turns them: the needles about y on dials tilted back about x (and
on the second layout's console turned 45 degrees about z first), the
handles about z on shafts tilted -25 degrees. A needle at rotation r
points at a0 - r degrees clockwise from the top as the driver sees it,
where a0 is the direction it is modelled in.
"""

import math
from collections import namedtuple

from assetkit import body_kit, cab_kit, dial_kit, panel
from assetkit.atlas import Atlas
from assetkit.mesh import FULL, Mesh, rotate_x, rotate_z, translate
from assetkit.paths import data_path

import chs4_models
import make_klub_assets

NUMBERS = {"163": "A", "164": "B", "001": "A"}

# --- Poses, as the cab drawing places them ----------------------------------------

# Per layout: the first of its three dials' rows in vehicles/emu/dials_table.h
# (gauges 4 and 1, gauges 3 and 2, the voltmeter: pivot, tilt, console turn,
# the needle model's direction, the needle's turn at 0 and per unit, the
# face's values, steps and label), the handles, the KLUB, the switches and
# buttons on the desk's front and the first of the second layout's lamp
# places (vehicles/emu/cab_drawing.cpp keeps the same numbers).
DIAL_ROWS = dial_kit.dial_rows("emu")
FIRST_DESK_DIALS, SECOND_DESK_DIALS, SECOND_DESK_25KV_DIALS = 0, 3, 6
LAYOUTS = {
    "A": dict(dials=FIRST_DESK_DIALS, controller=(0.52, 10.27, 2.62), reverser=(0.30, 10.27, 2.62),
              klub=(1.24, 10.50, 2.70), headlight_switch=(0.18, 10.25, 2.60),
              door_switches=[(0.02, 10.25, 2.60), (0.10, 10.25, 2.60)],
              buttons=[(0.72, 10.25, 2.60), (0.80, 10.25, 2.60)], lamp_row=(0.30, 10.30, 2.64)),
    "B": dict(dials=SECOND_DESK_DIALS, controller=(0.40, 10.22, 2.62), reverser=(0.24, 10.24, 2.62),
              klub=(0.58, 10.48, 2.74), headlight_switch=(0.14, 10.22, 2.60),
              door_switches=[(0.0, 10.22, 2.60), (0.07, 10.22, 2.60)],
              buttons=[(0.62, 10.22, 2.60), (0.70, 10.22, 2.60)], lamp_row=(0.52, 10.36, 2.64)),
}
# The direction each needle model is built in, as the table gives it.
PRESSURE_REST = DIAL_ROWS[FIRST_DESK_DIALS][5]
VOLT_REST = DIAL_ROWS[FIRST_DESK_DIALS + 2][5]
DIAL_RADIUS = 0.05
# The strip with the switches' and buttons' captions in front of them: its
# left edge and width across the desk.
SWITCH_PLATE = (-0.03, 0.88)
# The second layout's lamp places: fourteen in a row, this far apart.
LAMP_ROW_STEP = 0.035


def dials_of(layout):
    return DIAL_ROWS[layout["dials"]:layout["dials"] + 3]


# The first layout's lamps on the panel's top edge: model, lit colour, caption.
LAMP_Y, LAMP_Z = 10.63, 2.965
LAMPS_A = [
    ("lamp_ept_k.vkx", (250, 250, 230), "ЭПТ"), ("lamp_ept_o.vkx", (250, 210, 40), "П"),
    ("lamp_ept_t.vkx", (230, 50, 40), "Т"), ("lamp_sot.vkx", (230, 50, 40), "ТЦ"),
    ("lamp_sot_h.vkx", (230, 50, 40), "ТЦх"), ("lamp_rn.vkx", (250, 210, 40), "РН"),
    ("lamp_bv.vkx", (230, 50, 40), "БВ"), ("lamp_lk_t.vkx", (250, 210, 40), "ЛК"),
    ("lamp_dveri.vkx", (80, 220, 90), "ДВ"),
]
LAMP_X0, LAMP_STEP = 0.14, 0.095
UNDRAWN_LAMPS = ["lamp_rb.vkx", "lamp_preob.vkx", "lamp_vspom.vkx"]
VIGILANCE_LAMP = (0.97, 10.63, 2.965)

ROOM = dict(right=1.45, left=-1.45, back=8.3, front=10.9, floor=1.5, ceiling=3.8)
SCREEN_Z = (2.95, 3.7)
SCREENS = [(0.05, 1.40), (-1.40, -0.05)]


# A unit built from these parts: its folder under data\, its name in the
# models' headers, the name painted on it, its desk layouts by key, and
# whether its desk has the switches, buttons, lamps and the KLUB bracket
# (the models after the fourteenth).
Unit = namedtuple("Unit", "key label plate layouts full_desk")
ED4M = Unit("ed4m", "ED4m", "ЭД4М", LAYOUTS, True)


def folder(number, unit=ED4M):
    return "data\\%s\\%s\\" % (unit.key, number)


def save_model(out_dir, number, name, mesh, unit=ED4M):
    mesh.save(data_path(out_dir, folder(number, unit) + name), unit.label + " " + name)


def tilted(tilt, turn=0.0):
    """The right, up and into-the-panel directions of a face tilted back by
    tilt and its console turned clockwise (seen from above) by turn."""
    t = rotate_x(-tilt)
    z = rotate_z(-turn)
    return z(t((1, 0, 0))), z(t((0, 0, 1))), z(t((0, 1, 0)))


def on_face(p, back_of, depth):
    return tuple(p[i] + back_of[i] * depth for i in range(3))


# --- The cars ---------------------------------------------------------------------------

LIVERY = body_kit.Livery(body=(214, 214, 208), stripe=(196, 32, 30), roof=(112, 112, 118), grilles=(80, 80, 86),
                         doors=(178, 40, 36))
LIFT = -body_kit.RAIL  # the kit builds with the rail under z 0; the cars stand on it


def car_body(number, cabs, pantograph, unit=ED4M):
    # Heights given above the kit's zero, which lies LIFT above the rail:
    # floor 1.3 m, eave 3.85 m and roof 4.19 m above the rail, so that the
    # pantograph drawn 4.5 m over the rail stands on its base.
    return body_kit.Body(number="%s-%s" % (unit.plate, number.zfill(4)), short_name=unit.plate, half_length=11.0,
                         half_width=1.6, floor=1.3 - LIFT, eave=3.85 - LIFT, roof=4.19 - LIFT,
                         bogie_centres=(7.157, -8.248), axles=2, axle_spacing=2.308, cabs=cabs, livery=LIVERY,
                         passenger=True,
                         pantographs=(0.0,) if pantograph else ())


def save_car(out_dir, batch, number, body, model, texture=None, unit=ED4M):
    mesh, atlas = body_kit.build(body)
    mesh = mesh.transformed(translate(0, 0, LIFT))
    save_model(out_dir, number, model, mesh, unit)
    if texture:
        batch.save(atlas.canvas(), data_path(out_dir, folder(number, unit) + texture))


def cars(out_dir, batch, number, unit=ED4M):
    def car(cabs, pantograph, model, texture=None):
        save_car(out_dir, batch, number, car_body(number, cabs, pantograph, unit), model, texture, unit)
    car(("front",), False, "golova.vkx", "golova.tga")
    car(("rear",), False, "hvost.vkx")
    car((), True, "motor.vkx", "kuzov_vag.tga")
    car((), False, "pric.vkx")


# --- The cab shell and the windows --------------------------------------------------------

def cab_shell(out_dir, batch, number, unit=ED4M, windows=True):
    atlas = Atlas(512, 256, (190, 196, 192), swatch_rows=2)
    uv = {"wall": atlas.swatch((200, 204, 198)), "floor": atlas.swatch((70, 72, 76)),
          "ceiling": atlas.swatch((232, 232, 226)), "frame": atlas.swatch((40, 40, 40)),
          "seat": atlas.swatch((50, 60, 90)), "seal": atlas.swatch((22, 22, 22)),
          "glare": atlas.swatch((200, 215, 225))}

    def back_wall(c, x0, y0, w, h):
        c.fill(x0, y0, w, h, (200, 204, 198))
        c.fill(x0 + w * 0.38, y0 + h * 0.1, w * 0.24, h * 0.9, (160, 166, 170))
        c.rect(x0 + w * 0.38, y0 + h * 0.1, w * 0.24, h * 0.9, (60, 60, 60), 3)
        c.text(x0 + w * 0.5, y0 + h * 0.3, 14, "в салон", (50, 50, 50), "c")
        c.text(x0 + w * 0.18, y0 + h * 0.3, 22, unit.plate, (190, 40, 30), "c", True)
    uv["back"] = atlas.region(0, 48, 256, 200, back_wall)
    m = Mesh()
    r = ROOM
    cab_kit.room_shell(m, r, uv, SCREENS, SCREEN_Z, side_window=(0.2, 1.2, 2.85, 3.55))
    # The driver's seat behind the desk.
    cab_kit.driver_seat(m, 0.55, 1.15, 8.9, r["floor"], 2.0, 2.7, uv["seat"], depth=0.5)
    save_model(out_dir, number, "cab.vkx", m, unit)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number, unit) + "cab.tga"))
    if not windows:
        return

    # The windscreens' rubber seals and a faint sheen along their lower
    # edge, textured from the same picture; the glass is left open.
    m = Mesh()
    cab_kit.windscreen_seals(m, SCREENS, r["front"] - 0.055, SCREEN_Z, uv["seal"], uv["glare"])
    save_model(out_dir, number, "okna.vkx", m)


# --- The desk -----------------------------------------------------------------------------

# The desk's top rises a little towards the glass.
DESK_TOP = ((9.75, 2.56), (ROOM["front"] - 0.06, 2.6))


def desk_z(y):
    (y0, z0), (y1, z1) = DESK_TOP
    return z0 + (z1 - z0) * (y - y0) / (y1 - y0)


def desk_atlas(layout, unit=ED4M):
    atlas = Atlas(1024, 512, (60, 66, 72), swatch_rows=2)
    colours = {
        "desk": (72, 80, 90), "top": (52, 58, 64), "panel": (38, 44, 50), "black": (12, 12, 12),
        "white": (240, 240, 240), "red": (200, 30, 25), "knob": (25, 25, 25), "chrome": (190, 190, 190),
        "lens": (60, 44, 34), "frame": (55, 55, 55), "glow": (255, 240, 200), "yellow": (250, 230, 60),
        "grey": (120, 124, 128),
    }
    uv = {name: atlas.swatch(colour) for name, colour in colours.items()}
    for name, colour, _caption in LAMPS_A:
        uv["lit " + name] = atlas.swatch(colour)
    for k, dial in enumerate(dials_of(layout)):
        rest, zero, per_unit, first, last, steps, label = dial[5:12]
        uv["dial%d" % k] = atlas.region(k * 128, 32, 128, 128,
                                        dial_kit.painter(zero - rest, per_unit, first, last, steps, label,
                                                         ground=(38, 44, 50), ticks=4))

    def plate(c, x0, y0, w, h):
        c.fill(x0, y0, w, h, (38, 44, 50))
        for k, (_name, _colour, caption) in enumerate(LAMPS_A):
            c.text(x0 + w * (k + 0.5) / len(LAMPS_A), y0 + h * 0.3, 14, caption, (230, 230, 220), "c")
    uv["lamp plate"] = atlas.region(0, 300, 512, 48, plate)

    def name_plate(c, x0, y0, w, h):
        c.fill(x0, y0, w, h, (38, 44, 50))
        c.text(x0 + w / 2, y0 + h * 0.25, 22, unit.plate, (230, 230, 220), "c", True)
    uv["name plate"] = atlas.region(512, 300, 256, 48, name_plate)

    # The captions of the switches and buttons, each over its part's place
    # across the strip in front of them.
    captions = [(layout["door_switches"][0][0], "ДВ-Л"), (layout["door_switches"][1][0], "ДВ-П"),
                (layout["headlight_switch"][0], "ПРОЖ"), (layout["buttons"][0][0], "СВ"),
                (layout["buttons"][1][0], "ТИФ")]

    def switch_plate(c, x0, y0, w, h):
        c.fill(x0, y0, w, h, (38, 44, 50))
        left, width = SWITCH_PLATE
        for x, caption in captions:
            c.text(x0 + w * (x - left) / width, y0 + h * 0.3, 12, caption, (230, 230, 220), "c")
    uv["switch plate"] = atlas.region(0, 360, 512, 40, switch_plate)

    def timetable(c, x0, y0, w, h):
        c.fill(x0, y0, w, h, (246, 244, 232))
        c.text(x0 + w / 2, y0 + 8, 14, "РАСПИСАНИЕ", (20, 20, 20), "c", True)
        rows = (("Берёзовая", "10:00", "10:01"), ("о.п. 12 км", "10:09", "10:10"), ("Сосновка", "10:17", "10:18"),
                ("Липки", "10:26", "10:27"), ("Ольховая", "10:35", ""))
        for k, (station, arrives, leaves) in enumerate(rows):
            y = y0 + 40 + k * 40
            c.line(x0 + 6, y - 6, x0 + w - 6, y - 6, (120, 120, 120))
            c.text(x0 + 8, y, 13, station, (20, 20, 20))
            c.text(x0 + w - 60, y + 16, 12, arrives, (20, 20, 20), "c")
            c.text(x0 + w - 22, y + 16, 12, leaves, (20, 20, 20), "c")
        c.rect(x0, y0, w, h, (40, 40, 40), 3)
    uv["timetable"] = atlas.region(768, 32, 192, 256, timetable)
    return atlas, uv


def dial_faces(m, layout, uv):
    """Each dial's face, rim and housing in the needle's own frame, the face
    a few millimetres behind the pivot."""
    for k, dial in enumerate(dials_of(layout)):
        x, y, z, tilt, turn = dial[0:5]
        part = Mesh()
        part.round_face((0, 0.004, 0), (1, 0, 0), (0, 0, 1), DIAL_RADIUS, uv["dial%d" % k])
        part.cylinder((0, 0.011, 0), "y", DIAL_RADIUS + 0.006, 0.006, uv["chrome"], segments=20)
        part.box(-0.07, 0.012, -0.07, 0.07, 0.06, 0.07, uv["panel"])
        m.add(part, dial_kit.frame(x, y, z, tilt, turn))


def desk(out_dir, batch, number, key, unit=ED4M):
    layout = unit.layouts[key]
    atlas, uv = desk_atlas(layout, unit)
    m = Mesh()
    r = ROOM
    # The desk across the cab under the windscreens, its top rising a little
    # towards the glass.
    (y0, z0), (y1, z1) = DESK_TOP
    m.box(r["left"] + 0.02, y0, r["floor"], r["right"] - 0.02, y1, z0, uv["desk"], skip=("+z",))
    m.quad((r["right"] - 0.02, y0, z0), (r["right"] - 0.02, y1, z1), (r["left"] + 0.02, y1, z1),
           (r["left"] + 0.02, y0, z0), uv["top"])
    if unit.full_desk:
        left, width = SWITCH_PLATE
        y = layout["door_switches"][0][1] - 0.07
        m.plane((left + width / 2, y, desk_z(y) + 0.002), (1, 0, 0), (0, 1, 0), width, 0.05,
                uv["switch plate"])
    if key == "A":
        # The instrument panel leaning back over the desk in front of the
        # driver, the lamps along its top edge.
        right, up, back_of = tilted(28.0)
        m.plane(on_face((0.54, 10.55, 2.80), back_of, 0.012), right, up, 0.96, 0.34, uv["panel"])
        m.box(0.06, 10.55, 2.58, 1.02, 10.75, 2.95, uv["desk"])
        m.plane((LAMP_X0 + LAMP_STEP * 4, LAMP_Y - 0.012, LAMP_Z - 0.045), (1, 0, 0), (0, 0, 1),
                LAMP_STEP * 9, 0.03, uv["lamp plate"])
        for k, _lamp in enumerate(LAMPS_A):
            m.round_face((LAMP_X0 + LAMP_STEP * k, LAMP_Y - 0.014, LAMP_Z), (1, 0, 0), (0, 0, 1), 0.014, uv["lens"],
                         segments=12)
        m.round_face((VIGILANCE_LAMP[0], LAMP_Y - 0.014, LAMP_Z), (1, 0, 0), (0, 0, 1), 0.014, uv["lens"],
                     segments=12)
        m.plane((-0.6, 10.6, 2.72), (1, 0, 0), (0, 0, 1), 0.5, 0.09, uv["name plate"])
    else:
        # The second layout: a strip of fourteen lamp places before the KLUB.
        x0, y, z = layout["lamp_row"]
        step = LAMP_ROW_STEP
        m.box(x0 - 0.03, y - 0.02, 2.56, x0 + step * 13 + 0.03, y + 0.03, z - 0.004, uv["panel"])
        for k in range(14):
            m.round_face((x0 + step * k, y - 0.021, z), (1, 0, 0), (0, 0, 1), 0.007, uv["lens"], segments=10)
        m.plane((-0.6, 10.6, 2.72), (1, 0, 0), (0, 0, 1), 0.5, 0.09, uv["name plate"])
    # A block for a vigilance button mounted on its face: the button's
    # place, heading and tilt as the drawing turns it.
    if "rb2_block" in layout:
        x, y, z, heading, tilt = layout["rb2_block"]
        block = Mesh()
        block.box(-0.05, -0.05, -0.12, 0.05, 0.09, 0.0, uv["desk"])
        m.add(block, dial_kit.frame(x, y, z, -tilt, heading))
    # The KLUB's pedestal, the brake valve's stand and the handles' bases.
    kx, ky, kz = layout["klub"]
    m.box(kx - 0.1, ky - 0.08, 2.58, kx + 0.1, ky + 0.08, kz - 0.1, uv["desk"])
    m.box(1.12, 9.5, r["floor"], 1.43, 10.0, 2.46, uv["desk"])
    for cx, cy, _cz in (layout["controller"], layout["reverser"]):
        m.cylinder((cx, cy, 2.56), "z", 0.06, 0.06, uv["top"], segments=16)
    if key == "A":
        dial_faces(m, layout, uv)
    save_model(out_dir, number, "pult.vkx", m, unit)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number, unit) + "pult.bmp"))

    # The second layout's gauge block on its console, turned towards the
    # driver (loaded by both; drawn by the second).
    block = Mesh()
    dial_faces(block, LAYOUTS["B"], uv)
    if key == "B":
        m = Mesh()
        dial_faces(m, layout, uv)
        block = m
    save_model(out_dir, number, "manometers.vkx", block, unit)
    return uv


def needle(length, colour, rest, uv):
    m = Mesh()
    w = 0.004
    a = math.radians(rest)
    pts = [(-w / 2, -0.008), (w / 2, -0.008), (w / 4, length), (-w / 4, length)]
    turned = [(x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)) for x, z in pts]
    m.quad(*[(x, -0.001, z) for x, z in turned], uv[colour])
    m.round_face((0, -0.0015, 0), (1, 0, 0), (0, 0, 1), 0.005, uv[colour], segments=8)
    return m


def desk_items(out_dir, number, key, uv, unit=ED4M):
    def save(name, mesh):
        save_model(out_dir, number, name, mesh, unit)
    save("strelka_man.vkx", needle(0.042, "black", PRESSURE_REST, uv))
    save("strelka_amp.vkx", needle(0.042, "black", VOLT_REST, uv))
    # The controller: on the first layout a lever turned about its upright
    # shaft, on the second a lever thrown forwards and back about x.
    m = Mesh()
    m.cylinder((0, 0, 0), "z", 0.025, 0.05, uv["chrome"], segments=12)
    if key == "A":
        m.beam((0, 0, 0.045), (0, -0.16, 0.06), 0.03, 0.022, uv["black"])
        m.cylinder((0, -0.16, 0.05), "z", 0.022, 0.06, uv["red"], segments=12)
    else:
        m.beam((0, 0, 0.04), (0, 0, 0.2), 0.03, 0.03, uv["black"])
        m.beam((-0.06, 0, 0.2), (0.06, 0, 0.2), 0.03, 0.03, uv["red"])
    save("kontroller.vkx", m)
    m = Mesh()
    m.cylinder((0, 0, 0), "z", 0.02, 0.04, uv["chrome"], segments=10)
    m.beam((0, 0, 0.035), (0, -0.1, 0.035), 0.022, 0.02, uv["black"])
    m.cylinder((0, -0.1, 0.03), "z", 0.015, 0.04, uv["knob"], segments=10)
    save("reversivka.vkx", m)
    # The instrument lighting: a warm sheen over the dials.
    m = Mesh()
    for centre in [dial[0:3] for dial in dials_of(unit.layouts[key])]:
        m.round_face((centre[0], centre[1] - 0.03, centre[2]), (1, 0, 0), (0, 0, 1), DIAL_RADIUS + 0.01, uv["glow"])
    save("night_prib.vkx", m)
    # The timetable holder on the left of the desk: a frame and its sheet.
    m = Mesh()
    m.plane((-0.9, 10.2, 2.74), (1, 0, 0), (0, 0.3, 1), 0.2, 0.28, uv["timetable"])
    m.plane((-0.9, 10.202, 2.735), (1, 0, 0), (0, 0.3, 1), 0.22, 0.3, uv["frame"])
    save("raspisanie.vkx", m)
    if unit.full_desk:
        switches_and_lamps(out_dir, number, uv)


def switches_and_lamps(out_dir, number, uv):
    # The toggles, turned about z: the headlight's and the doors'.
    for name, colour in (("tumb_proj.vkx", "white"), ("tumb_dver.vkx", "red")):
        m = Mesh()
        m.cylinder((0, 0, 0), "z", 0.012, 0.01, uv["chrome"], segments=10)
        m.beam((0, 0, 0.008), (0, 0.035, 0.008), 0.008, 0.008, uv[colour])
        save_model(out_dir, number, name, m)
    m = Mesh()  # the whistle's and horn's push button
    m.cylinder((0, 0, 0), "z", 0.018, 0.012, uv["frame"], segments=12)
    m.cylinder((0, 0, 0.012), "z", 0.013, 0.01, uv["yellow"], segments=12)
    save_model(out_dir, number, "knopka_svist.vkx", m)
    # Lamps lit in place over their dark lenses (first layout); the second
    # layout lights spheres, its lamp models stand where the first has them.
    for k, (name, _colour, _caption) in enumerate(LAMPS_A):
        m = Mesh()
        m.round_face((LAMP_X0 + LAMP_STEP * k, LAMP_Y - 0.016, LAMP_Z), (1, 0, 0), (0, 0, 1), 0.015,
                     uv["lit " + name], segments=12)
        save_model(out_dir, number, name, m)
    for k, name in enumerate(UNDRAWN_LAMPS):
        m = Mesh()
        m.round_face((-0.4 + 0.05 * k, LAMP_Y, LAMP_Z), (1, 0, 0), (0, 0, 1), 0.012, uv["lens"], segments=10)
        save_model(out_dir, number, name, m)
    m = Mesh()
    m.round_face((VIGILANCE_LAMP[0], LAMP_Y - 0.016, LAMP_Z), (1, 0, 0), (0, 0, 1), 0.015, uv["red"],
                 segments=12)
    save_model(out_dir, number, "lamp_bdit.vkx", m)


def klub_bracket(out_dir, number, key):
    """The KLUB's bracket on the desk under its case, textured from the
    KLUB's own picture (shared texture 26)."""
    u0, v0, u1, v1 = make_klub_assets.uv_of("frame")
    m = Mesh()
    x, y, z = LAYOUTS[key]["klub"]
    m.box(x - 0.08, y - 0.06, z - 0.1, x + 0.08, y + 0.08, z - 0.02, (u0, v0, u1, v1))
    save_model(out_dir, number, "ls_kronstein.vkx", m)


def headlight_beam(out_dir, number, unit=ED4M):
    """The glow of the headlights on the nose, drawn with the shared glow
    picture, below the driver's line of sight through the windscreen."""
    m = Mesh()
    m.plane((0.0, 11.3, 1.5), (-1, 0, 0), (0, 0, 1), 2.4, 0.5, FULL)
    save_model(out_dir, number, "lights.vkx", m, unit)


def generate(out_dir, batch):
    for number, key in NUMBERS.items():
        cars(out_dir, batch, number)
        cab_shell(out_dir, batch, number)
        uv = desk(out_dir, batch, number, key)
        desk_items(out_dir, number, key, uv)
        klub_bracket(out_dir, number, key)
        headlight_beam(out_dir, number)
        chs4_models.speedometer_and_valves(out_dir, batch, folder(number))
