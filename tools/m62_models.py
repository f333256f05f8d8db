"""The M62's models and their two textures, in "data\\m62\\<LocNum>\\": the
desk with the whole cab around it (the cab drawing draws no walls of its
own), the body, the controller's handwheel, the reverser handle, the fuel
pump toggle, the black and red needles, the signal lamp and the headlight
glow; and, in the same folder, the recording speedometer, brake valves and
EPK that the shared cab drawing loads for every vehicle.

Everything is built in the cab frame the M62's cab drawing uses: x across
(positive to the driver's side, the right), y forward, z up, the rail at
z 0. Moving parts are built around the point the drawing places them at and
turned there as the engine turns them (positive angles clockwise seen from
the positive end of an axis): the needles about y on dials tilted 20.5
degrees about x, the handles about z on shafts tilted -23 degrees about x.
"""

import math

from assetkit import body_kit, cab_kit, dial_kit, panel
from assetkit.atlas import Atlas
from assetkit.mesh import FULL, Mesh, compose, rotate_x, rotate_y, rotate_z, translate
from assetkit.paths import data_path

import chs4_models

FOLDER = "data\\m62\\001\\"

# --- Poses, as the cab drawing (vehicles/m62/cab_drawing.cpp) places them ---------

CONTROLLER = (0.699, 7.651, 2.722)
# The controller's handwheel rides this far up its shaft from the point the
# drawing turns it about, level with the driver's view of the desk; the
# shaft stands in the desk.
HANDWHEEL_RISE = 0.12
# The reverser and the fuel pump toggle on a block left of the speedometer.
REVERSER = (0.12, 7.78, 2.78)
TOGGLE = (-0.04, 7.80, 2.78)
HANDLE_TILT = -23.0
DIAL_TILT = 20.5
# The dials: pivot (x, y, z), tilt, the needle's turn at 0 and per unit, the
# face's values, steps, radius and label (vehicles/m62/dials_table.h).
DIALS = dial_kit.dial_rows("m62")
LAMPS = [(-0.06 + 0.07 * k, 7.932, 2.89) for k in range(4)]
# The lamps' captions, in the order of the cab drawing's lamps 1 to 4.
LAMP_CAPTIONS = ["", "ТЦ", "ЭПК", "ЭПК"]

# The room: x from the right wall to the left, y from the back wall to the
# windscreen, z from the floor to the ceiling.
ROOM = dict(right=1.42, left=-1.42, back=6.0, front=8.02, floor=1.9, ceiling=4.05)
SCREEN_Z = (3.0, 3.8)
SCREENS = [(0.08, 1.3), (-1.3, -0.08)]  # x ranges of the two windscreens


def engine_pose(x, y, z, about_x=0.0, about_y=0.0, about_z=0.0):
    """The transform of the engine's Position3D, RotateX, RotateY, RotateZ:
    its rotations turn the other way from the mesh kit's."""
    return compose(rotate_z(-about_z), rotate_y(-about_y), rotate_x(-about_x), translate(x, y, z))


def save_model(out_dir, name, mesh):
    mesh.save(data_path(out_dir, FOLDER + name), "M62 " + name)


# --- The body ---------------------------------------------------------------------------

LIVERY = body_kit.Livery(body=(42, 98, 64), stripe=(228, 192, 64), roof=(92, 96, 96), grilles=(30, 52, 40),
                         doors=(36, 84, 54))
BODY = body_kit.Body(number="М62-001", short_name="М62", half_length=8.1, half_width=1.5, floor=0.85, eave=3.85,
                     roof=4.15, bogie_centres=(4.39, -4.34), axles=3, axle_spacing=2.2, livery=LIVERY)
EXHAUST_Y = -3.0


def body(out_dir, batch):
    mesh, atlas = body_kit.build(BODY)
    dark = atlas.swatch((35, 35, 35))
    grille = atlas.swatch(LIVERY.grilles)
    # The exhaust stack over the diesel and the radiator grilles on the roof.
    mesh.cylinder((0, EXHAUST_Y, BODY.roof - 0.1), "z", 0.2, 0.45, dark, segments=12)
    mesh.box(-0.9, -6.6, BODY.roof - 0.12, 0.9, -4.8, BODY.roof + 0.05, grille)
    # The kit builds on a rail 0.3 m under its z 0; the cab frame has it at 0.
    placed = mesh.transformed(translate(0, 0, -body_kit.RAIL))
    placed.save(data_path(out_dir, FOLDER + "kuzov.vkx"), "M62 kuzov.vkx")
    batch.save(atlas.canvas(), data_path(out_dir, FOLDER + "kuzov.tga"))


# --- The desk and the cab ---------------------------------------------------------------

def desk_atlas():
    atlas = Atlas(1024, 512, (70, 80, 76), swatch_rows=2)
    uv = {
        "wall": atlas.swatch((172, 186, 176)), "floor": atlas.swatch((92, 72, 52)),
        "ceiling": atlas.swatch((226, 226, 214)), "desk": atlas.swatch((60, 84, 70)),
        "top": atlas.swatch((48, 58, 54)), "panel": atlas.swatch((36, 42, 40)),
        "black": atlas.swatch((12, 12, 12)), "white": atlas.swatch((240, 240, 240)),
        "red": atlas.swatch((200, 30, 25)), "knob": atlas.swatch((25, 25, 25)),
        "chrome": atlas.swatch((190, 190, 190)), "lens": atlas.swatch((60, 40, 30)),
        "lit": atlas.swatch((255, 170, 60)), "frame": atlas.swatch((55, 55, 55)),
        "seat": atlas.swatch((80, 56, 40)), "brass": atlas.swatch(panel.BRASS),
        "yellow": atlas.swatch((230, 200, 40)),
    }
    for k, dial in enumerate(DIALS):
        zero, per_unit, first, last, steps, label = dial[4:9] + [dial[10]]
        uv["dial%d" % k] = atlas.region(k * 128, 32, 128, 128,
                                        dial_kit.painter(zero, per_unit, first, last, steps, label,
                                                         ground=(36, 42, 40), ticks=4))

    # The lamps' captions under the lamps, the locomotive's name under them.
    def plate(c, x0, y0, w, h):
        c.fill(x0, y0, w, h, (36, 42, 40))
        for k, text in enumerate(LAMP_CAPTIONS):
            c.text(x0 + w * (k + 0.5) / 4, y0 + h * 0.08, 12, text, (230, 230, 220), "c")
        c.text(x0 + w / 2, y0 + h * 0.45, 20, "М62", (230, 230, 220), "c", True)
    uv["plate"] = atlas.region(512, 32, 256, 64, plate)

    def back_wall(c, x0, y0, w, h):
        c.fill(x0, y0, w, h, (172, 186, 176))
        c.fill(x0 + w * 0.6, y0 + h * 0.12, w * 0.22, h * 0.88, (140, 152, 142))
        c.rect(x0 + w * 0.6, y0 + h * 0.12, w * 0.22, h * 0.88, (60, 60, 60), 3)
        c.text(x0 + w * 0.71, y0 + h * 0.25, 16, "в дизельное", (50, 50, 50), "c")
    uv["back"] = atlas.region(0, 192, 256, 256, back_wall)
    return atlas, uv


def room(m, uv):
    r = ROOM
    cab_kit.room_shell(m, r, uv, SCREENS, SCREEN_Z, side_window=(0.25, 1.55, 3.05, 3.75))
    cab_kit.windscreen_frames(m, r, SCREENS, SCREEN_Z, uv["frame"])
    # The driver's seat behind the desk.
    cab_kit.driver_seat(m, 0.45, 0.95, 6.45, r["floor"], 2.35, 2.95, uv["seat"])


def desk(out_dir, batch):
    atlas, uv = desk_atlas()
    m = Mesh()
    room(m, uv)
    r = ROOM
    # The desk across the cab under the windscreens, its top rising towards
    # the glass, and the instrument panel leaning back above it.
    m.box(r["left"] + 0.02, 7.35, r["floor"], r["right"] - 0.02, 8.0, 2.64, uv["desk"], skip=("+z",))
    m.quad((r["right"] - 0.02, 7.35, 2.64), (r["right"] - 0.02, 7.8, 2.7), (r["left"] + 0.02, 7.8, 2.7),
           (r["left"] + 0.02, 7.35, 2.64), uv["top"])
    tilt = rotate_x(-DIAL_TILT)
    face_right = tilt((1, 0, 0))
    face_up = tilt((0, 0, 1))
    back_of = tilt((0, 1, 0))

    def on_panel(p, depth):
        return tuple(p[i] + back_of[i] * depth for i in range(3))
    panel_centre = (0.45, 7.93, 2.84)
    m.plane(on_panel(panel_centre, 0.012), face_right, face_up, 1.5, 0.26, uv["panel"])
    m.box(-0.35, 7.8, 2.69, 1.25, 8.0, 2.72, uv["desk"])
    # Each dial's face and rim in the needle's own frame, a few millimetres
    # behind its pivot.
    for k, dial in enumerate(DIALS):
        x, y, z, tilt, radius = dial[0], dial[1], dial[2], dial[3], dial[9]
        face = Mesh()
        face.round_face((0, 0.004, 0), (1, 0, 0), (0, 0, 1), radius, uv["dial%d" % k])
        face.cylinder((0, 0.011, 0), "y", radius + 0.006, 0.006, uv["chrome"], segments=20)
        m.add(face, dial_kit.frame(x, y, z, tilt))
    for x, y, z in LAMPS:
        m.round_face(on_panel((x, y, z), 0.004), face_right, face_up, 0.018, uv["lens"], segments=12)
    plate_z = 2.83
    plate_y = 7.93 + (plate_z - 2.84) * math.tan(math.radians(DIAL_TILT))
    m.plane(on_panel((0.045, plate_y, plate_z), 0.004), face_right, face_up, 0.3, 0.075, uv["plate"])
    # The stand of the brake valves on the driver's right; the controller's
    # base on the desk top, with the handwheel's shaft leaning as the drawing
    # tilts the handwheel; the block under the reverser and the toggle.
    m.box(1.05, 7.3, r["floor"], 1.38, 7.95, 2.85, uv["desk"])
    m.cylinder((CONTROLLER[0], CONTROLLER[1], 2.67), "z", 0.11, 0.05, uv["top"], segments=20)
    shaft = Mesh()
    shaft.cylinder((0, 0, -0.06), "z", 0.03, HANDWHEEL_RISE + 0.04, uv["chrome"], segments=12)
    m.add(shaft, engine_pose(*CONTROLLER, about_x=HANDLE_TILT))
    block_top = REVERSER[2]
    m.box(TOGGLE[0] - 0.08, 7.70, 2.68, REVERSER[0] + 0.1, 7.86, block_top, uv["panel"])
    save_model(out_dir, "cab_pult.vkx", m)
    batch.save(atlas.canvas(), data_path(out_dir, FOLDER + "cab_pult.tga"))
    return uv


def desk_items(out_dir, uv):
    # The controller's handwheel: a rim on three spokes and a knob at the
    # top of its shaft, turned 20.3 degrees a notch about the shaft.
    m = Mesh()
    h = HANDWHEEL_RISE
    m.cylinder((0, 0, h - 0.06), "z", 0.02, 0.07, uv["chrome"], segments=10)
    for k in range(3):
        a = math.radians(120 * k)
        m.beam((0, 0, h), (0.12 * math.sin(a), -0.12 * math.cos(a), h), 0.012, 0.012, uv["black"])
    for k in range(24):
        a0, a1 = math.radians(15 * k), math.radians(15 * (k + 1))
        m.beam((0.13 * math.sin(a0), -0.13 * math.cos(a0), h), (0.13 * math.sin(a1), -0.13 * math.cos(a1), h),
               0.02, 0.02, uv["black"])
    m.cylinder((0, -0.13, h), "z", 0.018, 0.05, uv["red"], segments=10)
    save_model(out_dir, "kontroller.vkx", m)
    # The reverser handle: a lever across its shaft, turned 30 degrees a step.
    m = Mesh()
    m.cylinder((0, 0, 0), "z", 0.02, 0.06, uv["chrome"], segments=10)
    m.beam((0, 0, 0.05), (0, -0.12, 0.05), 0.025, 0.02, uv["black"])
    m.cylinder((0, -0.12, 0.05), "z", 0.016, 0.05, uv["knob"], segments=10)
    save_model(out_dir, "reversivka.vkx", m)
    # The fuel pump toggle: a lever turned about x.
    m = Mesh()
    m.beam((0, 0, 0), (0, 0, 0.06), 0.008, 0.008, uv["chrome"])
    m.cylinder((0, 0, 0.06), "z", 0.008, 0.012, uv["red"], segments=8)
    save_model(out_dir, "tumb.vkx", m)
    # Needles, pointing up from their pivot, just in front of the dial.
    for name, length, colour in (("strelka_black.vkx", 0.045, "black"), ("strelka_red.vkx", 0.05, "red")):
        m = Mesh()
        w = 0.004
        m.quad((-w / 2, -0.001, -0.008), (w / 2, -0.001, -0.008), (w / 4, -0.001, length), (-w / 4, -0.001, length),
               uv[colour])
        m.round_face((0, -0.0015, 0), (1, 0, 0), (0, 0, 1), 0.005, uv["chrome"], segments=8)
        save_model(out_dir, name, m)
    # A signal lamp's lit lens, drawn over the dark one at the lamp's place.
    m = Mesh()
    m.round_face((0, -0.002, 0), (1, 0, 0), (0, 0, 1), 0.018, uv["lit"], segments=12)
    save_model(out_dir, "pss.vkx", m)


def headlight_glow(out_dir):
    """The glow in front of the headlight, drawn with the shared glow
    picture: two crossed quads so it shows from the side as well."""
    m = Mesh()
    centre = (0.0, BODY.half_length + 0.2, 4.3)
    m.plane(centre, (1, 0, 0), (0, 0, 1), 0.8, 0.8, FULL)
    m.plane(centre, (-1, 0, 0), (0, 0, 1), 0.8, 0.8, FULL)
    save_model(out_dir, "lights.vkx", m)


def generate(out_dir, batch):
    body(out_dir, batch)
    uv = desk(out_dir, batch)
    desk_items(out_dir, uv)
    headlight_glow(out_dir)
    chs4_models.speedometer_and_valves(out_dir, batch, FOLDER)
