"""The ChS7's models and textures, in "data\\chs7\\<LocNum>\\" for the two
numbers the shipped data offers: 001 with the KLUB and 120 without it (the
speedometer and the plain cab signal, with the vigilance lamps "pss" and
"propusk"). In each folder: both sections' bodies and roofs, the cab and
its desk, the windows, the handles, levers, toggles, needles and lamps,
the headlight's beam, the KLUB bracket, the wiper blade, and the
speedometer, brake valves and EPK every cab draws alike.

Frames (vehicles/chs7/cab_drawing.cpp and exterior.cpp): the cab frame
stands 0.3 m over the section's frame, and the rail lies at z 0 of the cab
frame (0.3 of the section's). Section 1's body and roof are drawn in the
cab frame, section 2's in its own section frame, which has the same heading
(so section 2's cab is at its -y end). The moving parts are built around
their pivot, as the engine turns them: angle x clockwise about x (a
positive tilt leans a part's top away from the driver), then y (a needle
along +x turns up towards +z), then z (clockwise seen from above).
"""

import math

from assetkit import body_kit, cab_kit, dial_kit, panel
from assetkit.atlas import Atlas
from assetkit.mesh import FULL, Mesh, compose, rotate_x, rotate_z, translate
from assetkit.paths import data_path

import chs4_models
import panel_pictures

NUMBERS = {"001": True, "120": False}  # LocNum: KLUB fitted

# --- Poses, as the cab drawing places them ------------------------------------------

CAB_SHIFT = 0.3  # the cab frame over the section frame
HALF_LENGTH = 8.4
KIT_ROOF = 4.108  # pantographs stand at roof + 0.31 + the frame's shift: 4.718 in the cab frame
PANTOGRAPH_Y = 4.189

ROOM = dict(right=1.5, left=-1.5, back=5.6, front=8.05, floor=2.2, ceiling=4.15)
SCREEN_Z = (3.15, 3.95)
SCREENS = [(0.06, 1.38), (-1.38, -0.06)]

# The desk: its top slopes up away from the driver at the toggles' tilt.
DESK_FRONT, DESK_BACK = 7.05, 7.42
DESK_TILT = 8.8


def desk_z(y):
    return 3.064 + (y - 7.158) * math.tan(math.radians(DESK_TILT))


# The instrument row (needle pivots) and the air gauges' console.
# The dials, in the rows the needles are turned by
# (vehicles/chs7/dials_table.h): pivot x, y, z, turn about z, tilt, zero
# angle, degrees a unit, first and last mark, steps, radius, caption. The
# first eight stand along the instrument row, the rest on the air gauges'
# console.
DIALS = dial_kit.dial_rows("chs7")
AMP_DIALS, PRESSURE_DIALS = DIALS[:8], DIALS[8:]
AMP_Y, AMP_Z, AMP_TILT = AMP_DIALS[0][1], AMP_DIALS[0][2], AMP_DIALS[0][4]
PRESSURE_TURN, PRESSURE_TILT = PRESSURE_DIALS[0][3], PRESSURE_DIALS[0][4]
PRESSURE_DIAL_R = PRESSURE_DIALS[0][10]

# The lamps in a row over the instruments: model, lit colour, caption.
LAMP_Z = 3.27
LAMP_Y = AMP_Y + (LAMP_Z - AMP_Z) * math.tan(math.radians(AMP_TILT)) - 0.004  # just before the panel
LAMPS = [
    ("lamp_pos_0", (240, 240, 230), "0"), ("lamp_pos_h", (80, 220, 90), "ХП"),
    ("lamp_pos_s", (250, 210, 40), "С"), ("lamp_pos_sp", (250, 210, 40), "СП"),
    ("lamp_pos_p", (250, 210, 40), "П"), ("lamp_ept_s", (250, 250, 230), "ЭПТ"),
    ("lamp_ept_p", (80, 220, 90), "О"), ("lamp_ept_t", (230, 50, 40), "Т"),
]
LAMP_X0, LAMP_STEP = -0.2, 0.07
VIGILANCE_LAMPS = [("pss", (240, 240, 240), 0.7), ("propusk", (230, 50, 40), 0.78)]

KLUB_AT, KLUB_HEADING = (1.0, 7.6, 3.33), 15.0


def folder(number):
    return "data\\chs7\\%s\\" % number


def save_model(out_dir, number, name, mesh):
    mesh.save(data_path(out_dir, folder(number) + name), "ChS7 " + name)


def save_picture(batch, out_dir, number, name, canvas):
    batch.save(canvas, data_path(out_dir, folder(number) + name))


def posed(at, tilt=0.0, turn=0.0):
    """The engine's pose: a tilt about x, then a turn about z, at a place."""
    return compose(rotate_x(-tilt), rotate_z(-turn), translate(*at))


def face_axes(tilt, turn=0.0):
    """The right and up directions of a dial face tilted back and turned."""
    pose = compose(rotate_x(-tilt), rotate_z(-turn))
    return pose((1, 0, 0)), pose((0, 0, 1))


# --- The bodies and roofs ---------------------------------------------------------------

LIVERY = body_kit.Livery(body=(150, 30, 30), stripe=(235, 225, 190), roof=(110, 112, 116), grilles=(70, 30, 28),
                         doors=(130, 28, 26))


def body(number, cab_end, pantograph_y, bogies):
    return body_kit.Body(number="ЧС7-" + number, short_name="ЧС7", half_length=HALF_LENGTH, half_width=1.5,
                         floor=0.85, eave=3.85, roof=KIT_ROOF, bogie_centres=bogies, axles=2, axle_spacing=3.21,
                         cabs=(cab_end,), livery=LIVERY, pantographs=(pantograph_y,),
                         cab_window_z=(SCREEN_Z[0] - CAB_SHIFT, SCREEN_Z[1] - CAB_SHIFT))


def bodies(out_dir, batch, number):
    # Section 1 in the cab frame (the kit's rail 0.3 under its zero lands
    # on 0); section 2 in its section frame, 0.3 lower, its cab behind.
    first = body(number, "front", PANTOGRAPH_Y, (3.832, -4.098))
    second = body(number, "rear", -PANTOGRAPH_Y, (4.098, -3.832))
    mesh, atlas = body_kit.build(first)
    save_model(out_dir, number, "kuzov.vkx", mesh.transformed(translate(0, 0, -body_kit.RAIL)))
    save_picture(batch, out_dir, number, "kuzov.bmp", atlas.canvas())
    mesh, _ = body_kit.build(second)
    save_model(out_dir, number, "kuzov_2.vkx", mesh.transformed(translate(0, 0, -body_kit.RAIL + CAB_SHIFT)))


def roofs(out_dir, batch, number):
    """The roof's own equipment over the body's: the starting resistors'
    boxes with their louvres, the horn and the roof walkway."""
    c, (louvres, walkway, dark, copper) = body_kit.roof_quarters((110, 112, 116), (70, 72, 76), (150, 150, 150),
                                                                 (60, 60, 60), (190, 120, 60))
    for k in range(8):
        c.fill(4, 6 + 15 * k, 120, 8, (40, 40, 44))
    save_picture(batch, out_dir, number, "roof.bmp", c)
    top = KIT_ROOF - body_kit.RAIL  # the roof's ridge in the cab frame
    for name, sign, lift in (("roof.vkx", 1, 0.0), ("roof_2.vkx", -1, CAB_SHIFT)):
        m = Mesh()
        for y in (-0.8, 0.8, -6.4):
            m.box(-0.65, sign * y - 0.7, top + lift - 0.05, 0.65, sign * y + 0.7, top + lift + 0.25, louvres)
        m.box(-0.25, sign * 1.9 - 1.0, top + lift, 0.25, sign * 1.9 + 1.0, top + lift + 0.04, walkway)
        m.cylinder((0.4, sign * 7.2, top + lift + 0.05), "y", 0.06, sign * 0.4, dark, segments=10, radius2=0.12)
        m.beam((0.0, sign * 2.0, top + lift + 0.3), (0.0, sign * PANTOGRAPH_Y, top + lift + 0.3), 0.04, 0.04, copper)
        save_model(out_dir, number, name, m)


# --- The cab shell, desk and windows ----------------------------------------------------

def cab(out_dir, batch, number):
    atlas = Atlas(512, 512, (186, 196, 186))
    uv = {"floor": atlas.swatch((84, 70, 56)), "ceiling": atlas.swatch((228, 228, 216)),
          "frame": atlas.swatch((50, 50, 54)), "seat": atlas.swatch((70, 46, 36))}

    def wall(c, x, y, w, h):
        c.fill(x, y, w, h, (186, 196, 186))
        c.fill(x, y + h * 0.78, w, h * 0.22, (120, 132, 124))
        for k in range(1, 8):
            c.line(x + w * k / 8, y, x + w * k / 8, y + h * 0.78, (170, 180, 170), 1)

    def back(c, x, y, w, h):
        wall(c, x, y, w, h)
        c.fill(x + w * 0.58, y + h * 0.08, w * 0.26, h * 0.92, (150, 158, 150))
        c.rect(x + w * 0.58, y + h * 0.08, w * 0.26, h * 0.92, (60, 60, 60), 3)
        c.text(x + w * 0.71, y + h * 0.3, 14, "в машинное", (40, 40, 40), "c")
        c.text(x + w * 0.25, y + h * 0.25, 30, "ЧС7", (150, 30, 30), "c", True)
    uv["wall"] = atlas.region(0, 64, 256, 256, wall)
    uv["back"] = atlas.region(256, 64, 256, 256, back)
    m = Mesh()
    r = ROOM
    cab_kit.room_shell(m, r, uv, SCREENS, SCREEN_Z, side_window=(0.25, 1.5, 3.15, 3.9))
    cab_kit.windscreen_frames(m, r, SCREENS, SCREEN_Z, uv["frame"])
    # The driver's seat and the assistant's.
    for x in (0.6, -0.7):
        m.box(x - 0.25, 5.95, r["floor"], x + 0.25, 6.4, 2.7, uv["seat"])
        m.box(x - 0.25, 5.85, 2.7, x + 0.25, 5.95, 3.3, uv["seat"])
    save_model(out_dir, number, "cab.vkx", m)
    save_picture(batch, out_dir, number, "cab.bmp", atlas.canvas())


def desk_atlas():
    atlas = Atlas(1024, 512, (58, 72, 70), swatch_rows=2)
    uv = {name: atlas.swatch(colour) for name, colour in (
        ("body", (58, 72, 70)), ("top", (44, 54, 52)), ("black", (20, 20, 20)), ("white", (250, 250, 250)),
        ("chrome", (190, 192, 196)), ("knob", (30, 30, 30)), ("red", (190, 30, 30)), ("brass", (196, 160, 70)),
        ("glow", (255, 240, 200)), ("panel", (36, 44, 44)))}
    for name, colour, _ in LAMPS:
        uv[name] = atlas.swatch(colour)
    for name, colour, _ in VIGILANCE_LAMPS:
        uv[name] = atlas.swatch(colour)
    uv["dark_lamp"] = atlas.swatch((60, 60, 56))
    return atlas, uv


def dial_face(dial):
    """The face of a row of the dials' table: a needle at zero - k x value
    degrees (0 along the face's right, counter-clockwise) points at the
    mark of the value."""
    zero, k, first_value, last_value, steps, caption = dial[5], dial[6], dial[7], dial[8], dial[9], dial[11]
    first = 90.0 - zero + k * first_value
    last = 90.0 - zero + k * last_value
    marks = ["%g" % round(first_value + (last_value - first_value) * n / steps, 6) for n in range(steps + 1)]

    def draw(c, x, y, w, h):
        c.fill(x, y, w, h, (36, 44, 44))
        panel.dial(c, x + w / 2, y + h / 2, w / 2 - 2, first, last, marks, colour=(245, 243, 230), ticks=4)
        c.text(x + w / 2, y + h * 0.53, 11, caption, panel.INK, "c", True)
    return draw


def desk(out_dir, batch, number):
    atlas, uv = desk_atlas()

    def labels(c, x, y, w, h):
        c.fill(x, y, w, h, (36, 44, 44))
        c.text(x + w / 2, y + 4, 18, "ЧС7-" + number, (235, 230, 210), "c", True)
        for k, (_, _, caption) in enumerate(LAMPS):
            c.text(x + 40 + 62 * k, y + 34, 14, caption, (235, 230, 210), "c", True)
    m = Mesh()
    r = ROOM
    label_uv = atlas.region(0, 40, 560, 60, labels)
    # The desk's body and its sloping top, the instrument panel leaning
    # back over it.
    front_z, back_z = desk_z(DESK_FRONT), desk_z(DESK_BACK)
    m.box(-1.0, DESK_FRONT, r["floor"], 1.45, DESK_BACK + 0.3, front_z - 0.02, uv["body"], skip=("+z",))
    m.quad((1.45, DESK_FRONT, front_z), (1.45, DESK_BACK, back_z), (-1.0, DESK_BACK, back_z),
           (-1.0, DESK_FRONT, front_z), uv["top"])
    amp_right, amp_up = face_axes(AMP_TILT)
    back_of_panel = tuple(-c for c in _cross(amp_right, amp_up))  # into the panel
    low = (0.0, AMP_Y - 0.07 * amp_up[1], AMP_Z - 0.07 * amp_up[2])
    high = (0.0, AMP_Y + 0.23 * amp_up[1], AMP_Z + 0.23 * amp_up[2])
    m.quad((0.72, low[1] + 0.004, low[2]), (0.72, high[1] + 0.004, high[2]), (-0.7, high[1] + 0.004, high[2]),
           (-0.7, low[1] + 0.004, low[2]), uv["panel"])
    # Lamp captions over the lamp row.
    caption_z = LAMP_Z + 0.04
    caption_y = AMP_Y + (caption_z - AMP_Z) * math.tan(math.radians(AMP_TILT)) - 0.002
    m.plane((LAMP_X0 + LAMP_STEP * 3.5, caption_y, caption_z), (1, 0, 0), amp_up, 0.62, 0.06, label_uv)
    # Dials painted on faces at each needle's pivot.
    for col, dial in enumerate(AMP_DIALS):
        region = atlas.region(600 + 100 * (col % 4), 40 + 100 * (col // 4), 96, 96, dial_face(dial))
        centre = (dial[0], dial[1] + 0.002 * back_of_panel[1], dial[2] + 0.002 * back_of_panel[2])
        m.round_face(centre, amp_right, amp_up, dial[10], region)
    for k, dial in enumerate(PRESSURE_DIALS):
        region = atlas.region(120 * k, 300, 116, 116, dial_face(dial))
        right, up = face_axes(dial[4], dial[3])
        into = tuple(-c for c in _cross(right, up))
        at = tuple(dial[i] + 0.002 * into[i] for i in range(3))
        m.round_face(at, right, up, dial[10], region)
    # Dark lamp lenses in the row (the lit ones are their own models).
    for k in range(len(LAMPS)):
        m.round_face((LAMP_X0 + LAMP_STEP * k, LAMP_Y + 0.004, LAMP_Z), amp_right, amp_up, 0.012, uv["dark_lamp"],
                     segments=12)
    # The KLUB's or speedometer's shelf, the brake valves' pedestal.
    # The air gauges' console, turned to the driver, under the speed device.
    right, up = face_axes(PRESSURE_TILT, PRESSURE_TURN)
    into = tuple(-c for c in _cross(right, up))
    centre = (1.06, 7.4, 3.2)
    m.plane(tuple(centre[i] + 0.01 * into[i] for i in range(3)), right, up, 0.5, 0.3, uv["panel"])
    m.box(0.78, 7.45, desk_z(7.45), 1.32, 7.75, 3.3, uv["body"])
    m.box(0.98, 6.8, r["floor"], 1.45, 7.05, 3.0, uv["body"])
    save_model(out_dir, number, "pult.vkx", m)
    save_picture(batch, out_dir, number, "pult.bmp", atlas.canvas())
    return uv


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def windows(out_dir, number):
    panel_pictures.write_tga(data_path(out_dir, folder(number) + "okna.tga"), 16, 16,
                             [[(160, 190, 210, 40)] * 16] * 16)
    m = Mesh()
    y = ROOM["front"] - 0.01
    for x0, x1 in SCREENS:
        m.quad((x1, y, SCREEN_Z[0]), (x0, y, SCREEN_Z[0]), (x0, y, SCREEN_Z[1]), (x1, y, SCREEN_Z[1]))
    save_model(out_dir, number, "okna.vkx", m)


# --- Handles, levers, toggles, needles and lamps -------------------------------------------

def handle(length, knob, uv_arm, uv_knob):
    """A handle on its shaft (along +z from the pivot), pointing at the
    driver (-y) at rest."""
    m = Mesh()
    m.cylinder((0, 0, 0), "z", 0.018, 0.05, uv_arm, segments=10)
    m.beam((0, 0, 0.045), (0, -length, 0.045), 0.022, 0.018, uv_arm)
    m.cylinder((0, -length, 0.045), "z", knob, 0.045, uv_knob, segments=12)
    return m


def needle(length, uv):
    """A needle along +x from its pivot on the dial's face (x-z), facing -y."""
    m = Mesh()
    w = 0.0035
    m.quad((-0.008, -0.003, -w / 2), (length, -0.003, -w / 4), (length, -0.003, w / 4), (-0.008, -0.003, w / 2), uv)
    m.round_face((0, -0.0035, 0), (1, 0, 0), (0, 0, 1), 0.004, uv, segments=8)
    return m


def lens(centre, radius, right, up, uv):
    m = Mesh()
    m.round_face(centre, right, up, radius, uv, segments=14)
    return m


def desk_items(out_dir, batch, number, uv):
    save_model(out_dir, number, "kontroller.vkx", handle(0.15, 0.024, uv["black"], uv["knob"]))
    save_model(out_dir, number, "reversivka.vkx", handle(0.1, 0.018, uv["chrome"], uv["black"]))
    save_model(out_dir, number, "limb.vkx", handle(0.07, 0.012, uv["red"], uv["black"]))
    m = Mesh()  # the packet switch: a knob with a white pointer towards the driver
    m.cylinder((0, 0, 0), "z", 0.016, 0.02, uv["knob"], segments=12)
    m.beam((0, 0.006, 0.021), (0, -0.016, 0.021), 0.006, 0.004, uv["white"])
    save_model(out_dir, number, "paketnik.vkx", m)
    save_model(out_dir, number, "strelka_amp.vkx", needle(0.028, uv["black"]))
    save_model(out_dir, number, "strelka_man.vkx", needle(0.036, uv["white"]))
    # The driver's valve cut-out cock and the wiper valve: a handle turned
    # about z, tipped about x as the cock closes.
    m = Mesh()
    m.cylinder((0, 0, -0.03), "z", 0.02, 0.05, uv["brass"], segments=10)
    m.beam((0, 0, 0.02), (0.12, 0, 0.02), 0.02, 0.015, uv["red"])
    save_model(out_dir, number, "komb_kran.vkx", m)
    m = Mesh()
    m.cylinder((0, 0, 0), "y", 0.015, -0.02, uv["chrome"], segments=10)
    m.beam((0, -0.02, 0), (0, -0.02, 0.045), 0.012, 0.01, uv["black"])
    save_model(out_dir, number, "dvor_kran.vkx", m)
    right, up = face_axes(AMP_TILT)
    for k, (name, _, _) in enumerate(LAMPS):
        at = (LAMP_X0 + LAMP_STEP * k, LAMP_Y - 0.002, LAMP_Z)
        save_model(out_dir, number, name + ".vkx", lens(at, 0.014, right, up, uv[name]))
    for name, _, x in VIGILANCE_LAMPS:
        save_model(out_dir, number, name + ".vkx", lens((x, LAMP_Y - 0.002, LAMP_Z), 0.016, right, up, uv[name]))
    # The desk's backlight: a warm glow over the instrument row.
    m = Mesh()
    m.plane((0.0, AMP_Y - 0.03, AMP_Z + 0.02), (1, 0, 0), up, 1.4, 0.22, uv["glow"])
    save_model(out_dir, number, "pult_podsvetka.vkx", m)
    # The KLUB's bracket under its case.
    bracket = Mesh()
    bracket.box(-0.12, -0.08, -0.12, 0.12, 0.02, -0.02, uv["chrome"])
    m = Mesh().add(bracket, posed(KLUB_AT, 0.0, KLUB_HEADING))
    save_model(out_dir, number, "bil-pom_krep.vkx", m)
    # The headlight's beam ahead of the front cab, facing ahead only: seen
    # from the seat through the windscreen its back is culled, and no pane
    # of light hangs over the line.
    m = Mesh()
    centre = (0.0, HALF_LENGTH + 0.3, 3.85)
    m.plane(centre, (-1, 0, 0), (0, 0, 1), 0.9, 0.9, FULL)
    save_model(out_dir, number, "lights.vkx", m)
    # The wiper blade, drawn with the raindrop picture's opaque corner: the
    # arm along +x from the pivot, one unit long.
    blade = Mesh()
    drop_uv = panel_pictures.DROP_CORNER_UV
    blade.box(0.0, -0.01, -0.008, 1.0, 0.0, 0.008, drop_uv)
    blade.box(0.45, -0.02, -0.012, 1.0, -0.01, 0.012, drop_uv)
    save_model(out_dir, number, "dvornik.vkx", blade)


def generate(out_dir, batch):
    for number in NUMBERS:
        bodies(out_dir, batch, number)
        roofs(out_dir, batch, number)
        cab(out_dir, batch, number)
        uv = desk(out_dir, batch, number)
        windows(out_dir, number)
        desk_items(out_dir, batch, number, uv)
        chs4_models.speedometer_and_valves(out_dir, batch, folder(number))
