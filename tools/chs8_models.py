"""The ChS8's models and textures, in "data\\chs8\\<LocNum>\\": the bodies of
its two sections (each with its cab at its outer end, one pantograph and two
two-axle bogies), the roofs with the main breaker and the knives, the cab
shell and the desk, the windows, the controller and reverser handles with
their shadows, the rheostatic-brake handle, needles, the indicator disc, the
packet switch, the desk's lamps, and the textures they are drawn with; and
the speedometer, brake valves and EPK every cab draws alike.

Everything is built in the section's frame: x across (positive to the
driver's right), y forward, z up, the rail at z 0. The cab's moving parts
are built around their own pivot, where the cab drawing places and turns
them; the lamps are flat lenses facing the driver, lit by the drawing.
"""

from assetkit import body_kit, panel
from assetkit.atlas import Atlas
from assetkit.mesh import FULL, Mesh, insulator, translate
from assetkit.paint import Canvas
from assetkit.paths import data_path

import chs4_models
import panel_pictures

LOC_NUM = "001"
FOLDER = "data\\chs8\\" + LOC_NUM + "\\"

HALF_LENGTH = 8.6
ROOF = 4.15
LIVERY = body_kit.Livery(body=(40, 70, 150), stripe=(235, 225, 190), roof=(120, 124, 126), grilles=(40, 50, 80),
                         doors=(36, 60, 130))
BODY = body_kit.Body(number="ЧС8-" + LOC_NUM, short_name="ЧС8", half_length=HALF_LENGTH, half_width=1.5,
                     floor=0.85, eave=3.85, roof=ROOF, bogie_centres=(4.2, -4.2), axles=2, axle_spacing=3.0,
                     cabs=("front",), livery=LIVERY, pantographs=(-3.0,))

# The cab: x from the right wall to the left, y from the back wall to the
# windscreen, z from the floor to the ceiling (section frame).
ROOM = dict(right=1.45, left=-1.45, back=5.5, front=8.0, floor=2.0, ceiling=4.1)
SCREEN_Z = (3.0, 3.8)
SCREENS = [(0.08, 1.35), (-1.35, -0.08)]
DESK_TOP = 2.75

# The desk's dials: (x, caption); needles pivot at their centres.
DIALS = [(-0.45, "ТМ"), (-0.25, "ТЦ"), (-0.05, "ГР"), (0.5, "I1"), (0.7, "I2"), (0.9, "кВ")]
DIAL_Y, DIAL_Z, DIAL_R = 7.75, 3.0, 0.06


def save_model(out_dir, name, mesh):
    mesh.save(data_path(out_dir, FOLDER + name), "ChS8 " + name)


def save_picture(batch, out_dir, name, canvas):
    batch.save(canvas, data_path(out_dir, FOLDER + name))


# --- Bodies and roofs -------------------------------------------------------------

def bodies(out_dir, batch):
    first, second = body_kit.twin_sections(BODY)
    for name, body in (("kuzov_a.vkx", first), ("kuzov_b.vkx", second)):
        mesh, atlas = body_kit.build(body)
        save_model(out_dir, name, mesh.transformed(translate(0, 0, -body_kit.RAIL)))
    save_picture(batch, out_dir, "kuzov.bmp", atlas.canvas())


def roofs(out_dir, batch):
    c = Canvas(256, 256, (120, 124, 126))
    c.fill(0, 0, 128, 128, (60, 60, 64))       # steel
    c.fill(128, 0, 128, 128, (150, 90, 60))    # insulators
    c.fill(0, 128, 128, 128, (190, 120, 60))   # copper
    c.fill(128, 128, 128, 128, (200, 200, 200))  # knives
    save_picture(batch, out_dir, "roof.bmp", c)
    steel, porcelain = (0.02, 0.52, 0.48, 0.98), (0.52, 0.52, 0.98, 0.98)
    copper, knife = (0.02, 0.02, 0.48, 0.48), (0.52, 0.02, 0.98, 0.48)
    top = ROOF
    for name, sign in (("roof.vkx", 1), ("roof_b.vkx", -1)):
        m = Mesh()
        # The main breaker and its insulators, the bus to the pantograph.
        m.box(-0.4, sign * 0.5 - 0.5, top, 0.4, sign * 0.5 + 0.5, top + 0.5, steel)
        for y in (-1.2, 1.2):
            m.add(insulator((0, y, top), 0.35, porcelain))
        m.beam((0, -3.0, top + 0.35), (0, 1.2, top + 0.35), 0.05, 0.05, copper)
        for y in (-6.0, 6.0):
            m.box(-0.6, y - 0.8, top - 0.02, 0.6, y + 0.8, top + 0.15, steel)
        save_model(out_dir, name, m)
    # The earthing knife of the roof, turned about x at its hinge.
    m = Mesh()
    m.beam((0, 0, 0), (0, 0.8, 0), 0.04, 0.02, knife)
    m.box(-0.05, -0.05, -0.05, 0.05, 0.05, 0.05, steel)
    save_model(out_dir, "bil_pom_krep.vkx", m)


# --- The cab shell, desk and windows -------------------------------------------------

def cab_atlas():
    atlas = Atlas(512, 512, (176, 186, 196))
    uv = {"floor": atlas.swatch((92, 72, 52)), "ceiling": atlas.swatch((226, 226, 214)),
          "frame": atlas.swatch((55, 55, 60)), "seat": atlas.swatch((70, 50, 40))}

    def wall(c, x, y, w, h):
        c.fill(x, y, w, h, (176, 186, 196))
        for k in range(1, 6):
            c.line(x, y + h * k / 6, x + w, y + h * k / 6, (150, 160, 172), 2)
        c.fill(x, y + h * 0.8, w, h * 0.2, (110, 120, 134))

    def back(c, x, y, w, h):
        wall(c, x, y, w, h)
        c.fill(x + w * 0.55, y + h * 0.1, w * 0.25, h * 0.9, (140, 150, 160))
        c.rect(x + w * 0.55, y + h * 0.1, w * 0.25, h * 0.9, (60, 60, 60), 3)
        c.text(x + w * 0.675, y + h * 0.2, 14, "в машинное", (50, 50, 50), "c")
    uv["wall"] = atlas.region(0, 64, 256, 256, wall)
    uv["back"] = atlas.region(256, 64, 256, 256, back)
    return atlas, uv


def cab(out_dir, batch):
    atlas, uv = cab_atlas()
    m = Mesh()
    r = ROOM
    width, depth, height = r["right"] - r["left"], r["front"] - r["back"], r["ceiling"] - r["floor"]
    screens = [(r["right"] - x1, SCREEN_Z[0] - r["floor"], r["right"] - x0, SCREEN_Z[1] - r["floor"])
               for x0, x1 in SCREENS]
    m.wall((r["right"], r["front"], r["floor"]), (-1, 0, 0), (0, 0, 1), width, height, screens, uv["wall"])
    side = (0.25, 3.0 - r["floor"], 1.5, 3.75 - r["floor"])
    m.wall((r["right"], r["back"], r["floor"]), (0, 1, 0), (0, 0, 1), depth, height,
           [(depth - side[2], side[1], depth - side[0], side[3])], uv["wall"])
    m.wall((r["left"], r["front"], r["floor"]), (0, -1, 0), (0, 0, 1), depth, height, [side], uv["wall"])
    m.wall((r["left"], r["back"], r["floor"]), (1, 0, 0), (0, 0, 1), width, height, [], uv["back"])
    m.quad((r["left"], r["back"], r["floor"]), (r["right"], r["back"], r["floor"]),
           (r["right"], r["front"], r["floor"]), (r["left"], r["front"], r["floor"]), uv["floor"])
    m.quad((r["left"], r["front"], r["ceiling"]), (r["right"], r["front"], r["ceiling"]),
           (r["right"], r["back"], r["ceiling"]), (r["left"], r["back"], r["ceiling"]), uv["ceiling"])
    for x0, x1 in SCREENS:
        m.box(x0 - 0.03, r["front"] - 0.05, SCREEN_Z[0] - 0.04, x1 + 0.03, r["front"], SCREEN_Z[0], uv["frame"])
        m.box(x0 - 0.03, r["front"] - 0.05, SCREEN_Z[1], x1 + 0.03, r["front"], SCREEN_Z[1] + 0.04, uv["frame"])
    m.box(0.35, 5.85, r["floor"], 0.85, 6.3, 2.45, uv["seat"])
    m.box(0.35, 5.7, 2.45, 0.85, 5.82, 3.05, uv["seat"])
    save_model(out_dir, "cab.vkx", m)
    save_picture(batch, out_dir, "cab.bmp", atlas.canvas())
    # The inside of the machine-room door and the cab's small fittings.
    c = Canvas(256, 256, (150, 160, 172))
    c.rect(20, 20, 216, 216, (60, 60, 60), 4)
    c.text(128, 110, 18, "ЧС8", (40, 40, 40), "c", True)
    save_picture(batch, out_dir, "inside.bmp", c)


def desk(out_dir, batch):
    atlas = Atlas(1024, 256, (60, 70, 80))
    body = atlas.swatch((60, 70, 80))
    top = atlas.swatch((45, 50, 58))

    def face(c, x, y, w, h):
        c.fill(x, y, w, h, (36, 42, 48))
        c.text(x + w / 2, y + 6, 16, "ЧС8", (230, 230, 220), "c", True)
        for k, (dx, caption) in enumerate(DIALS):
            cx = x + w * (dx + 0.6) / 1.7
            cy = y + h * 0.55
            panel.dial(c, cx, cy, h * 0.32, -120, 120, ["0", "", "", "", "max"], colour=(245, 243, 230), ticks=4)
            c.text(cx, cy + h * 0.12, 12, caption, panel.INK, "c", True)
    face_uv = atlas.region(0, 64, 1024, 160, face)
    m = Mesh()
    r = ROOM
    m.box(r["left"] + 0.02, 7.3, r["floor"], r["right"] - 0.02, 7.95, DESK_TOP, body, skip=("+z",))
    m.quad((r["right"] - 0.02, 7.3, DESK_TOP), (r["right"] - 0.02, 7.8, DESK_TOP + 0.08),
           (r["left"] + 0.02, 7.8, DESK_TOP + 0.08), (r["left"] + 0.02, 7.3, DESK_TOP), top)
    # The instrument panel leaning back over the desk, its dials painted on.
    m.quad((-0.6, 7.8, DESK_TOP + 0.08), (1.1, 7.8, DESK_TOP + 0.08), (1.1, 7.9, DESK_TOP + 0.45),
           (-0.6, 7.9, DESK_TOP + 0.45), face_uv)
    save_model(out_dir, "pult.vkx", m)
    save_picture(batch, out_dir, "pult.bmp", atlas.canvas())
    # The windows: panes of lightly tinted glass the world shows through.
    panel_pictures.write_tga(data_path(out_dir, FOLDER + "okna.tga"), 16, 16, [[(160, 190, 210, 40)] * 16] * 16)
    m = Mesh()
    for x0, x1 in SCREENS:
        m.quad((x1, r["front"] - 0.01, SCREEN_Z[0]), (x0, r["front"] - 0.01, SCREEN_Z[0]),
               (x0, r["front"] - 0.01, SCREEN_Z[1]), (x1, r["front"] - 0.01, SCREEN_Z[1]))
    save_model(out_dir, "okna.vkx", m)


# --- Handles, needles, switches and lamps ----------------------------------------

def handle(length, knob_radius, shadow=False):
    """A handle on its shaft, pointing forward (+y) from the pivot; a shadow
    is the same outline flat on the desk top."""
    m = Mesh()
    if shadow:
        m.quad((-0.02, 0, 0), (0.02, 0, 0), (0.02, length, 0), (-0.02, length, 0))
        m.round_face((0, length, 0.001), (1, 0, 0), (0, 1, 0), knob_radius, segments=12)
        return m
    m.cylinder((0, 0, 0), "z", 0.02, 0.06, segments=10)
    m.beam((0, 0, 0.05), (0, length, 0.05), 0.025, 0.02)
    m.cylinder((0, length, 0.05), "z", knob_radius, 0.05, segments=12)
    return m


def needle(length):
    m = Mesh()
    w = 0.004
    m.quad((-w / 2, -0.001, -0.008), (w / 2, -0.001, -0.008), (w / 4, -0.001, length), (-w / 4, -0.001, length))
    m.round_face((0, -0.0015, 0), (1, 0, 0), (0, 0, 1), 0.005, segments=8)
    return m


def lens(radius=0.016):
    m = Mesh()
    m.round_face((0, -0.002, 0), (1, 0, 0), (0, 0, 1), radius, segments=12)
    return m


LAMP_MODELS = ["lamp_ept_s", "lamp_ept_p", "lamp_ept_t", "lamp_sign", "lamp_otpusk", "lamp_vspom", "lamp_blok850",
               "lamp_nasos", "lamp_compr", "lamp_vent_tr", "lamp_vent_2", "lamp_vent_1", "lamp_zem_sil",
               "lamp_zem_vspom", "lamp_380"]

# The lamps with a caption of their own, and the texture they are lit with.
LAMP_TEXTURES = [("lamp_blok850.bmp", "850", (255, 60, 40)), ("lamp_compr.bmp", "КОМПР", (255, 200, 40)),
                 ("lamp_zem_sil.bmp", "ЗЕМЛЯ", (255, 60, 40)), ("lamp_zem_vp.bmp", "ЗЕМ.ВП", (255, 60, 40)),
                 ("lamp_380.bmp", "380", (80, 255, 80))]


def desk_items(out_dir, batch):
    save_model(out_dir, "kontroller.vkx", handle(0.14, 0.02))
    save_model(out_dir, "kontroller_shad.vkx", handle(0.14, 0.02, shadow=True))
    save_model(out_dir, "reversivka.vkx", handle(0.1, 0.016))
    save_model(out_dir, "reversivka_shad.vkx", handle(0.1, 0.016, shadow=True))
    save_model(out_dir, "reostat_kontr.vkx", handle(0.12, 0.018))
    save_model(out_dir, "strelka_man.vkx", needle(0.05))
    save_model(out_dir, "strelka_amp.vkx", needle(0.045))
    # The indicator disc of the tap position, marked round its edge.
    m = Mesh()
    m.round_face((0, -0.002, 0), (1, 0, 0), (0, 0, 1), 0.05, segments=24)
    save_model(out_dir, "limb.vkx", m)
    # A packet switch: a knob with a pointer.
    m = Mesh()
    m.cylinder((0, 0, 0), "y", 0.018, -0.02, segments=12)
    m.beam((0, -0.02, 0), (0, -0.02, 0.022), 0.008, 0.008)
    save_model(out_dir, "paketnik.vkx", m)
    # The main breaker's button and the two valve handles of the desk.
    m = Mesh()
    m.cylinder((0, 0, 0), "y", 0.02, -0.015, segments=12)
    save_model(out_dir, "gv.vkx", m)
    for name in ("raz_kran.vkx", "pit_kran.vkx"):
        m = Mesh()
        m.cylinder((0, 0, 0), "z", 0.012, 0.04, segments=8)
        m.beam((0, 0, 0.035), (0.08, 0, 0.035), 0.015, 0.012)
        save_model(out_dir, name, m)
    for name in LAMP_MODELS + ["pss", "pss_lamps", "propusk", "podsvetka"]:
        save_model(out_dir, name + ".vkx", lens(0.03 if name == "podsvetka" else 0.016))
    for name, text, colour in LAMP_TEXTURES:
        c = Canvas(64, 64, colour)
        c.disc(32, 32, 30, tuple(min(255, v + 40) for v in colour))
        c.text(32, 24, 10 if len(text) > 3 else 14, text, panel.INK, "c", True)
        save_picture(batch, out_dir, name, c)
    # The headlight's glow in front of each section's cab.
    m = Mesh()
    centre = (0.0, HALF_LENGTH + 0.2, 4.0)
    m.plane(centre, (1, 0, 0), (0, 0, 1), 0.8, 0.8, FULL)
    m.plane(centre, (-1, 0, 0), (0, 0, 1), 0.8, 0.8, FULL)
    save_model(out_dir, "lights.vkx", m)


def generate(out_dir, batch):
    bodies(out_dir, batch)
    roofs(out_dir, batch)
    cab(out_dir, batch)
    desk(out_dir, batch)
    desk_items(out_dir, batch)
    # The speedometer, brake valves and EPK the shared cab drawing loads from
    # the vehicle's folder.
    chs4_models.speedometer_and_valves(out_dir, batch, FOLDER)
