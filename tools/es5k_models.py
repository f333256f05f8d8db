"""The 2ES5K's models and textures, in "data\\2es5k\\<LocNum>\\" for the
numbers 001 and 57 (57 one of the numbers without a KLUB, which carries the
simpler cab-signal set instead): the two box-cab sections with their one-arm
pantographs, the cab shell, the desk with the display screen, the
controller and reverser handles, the speed-setpoint knob, the toggles, the
needles, the lamps, the headlight glow and the KLUB's or the cab-signal
set's case; and "data\\2es5k\\msud.vkx", the display's screen, on which the
cab draws the display's render texture.

Everything is built in the section's frame: x across (positive to the
driver's right), y forward, z up, the rail at z 0. The moving parts are
built around their own pivot, where the cab drawing places and turns them.
Model and texture slots follow the loader (vehicles/es5k/loading.cpp).
"""

from assetkit import body_kit, panel
from assetkit.atlas import Atlas
from assetkit.mesh import FULL, Mesh, translate
from assetkit.paint import Canvas
from assetkit.paths import data_path

import shutil

from assetkit import cab_kit

import chs4_models
import chs8_models

LOC_NUMS = ("001", "57")
ASSET_FOLDER = "data\\2es5k\\"

HALF_LENGTH = 8.4
ROOF = 4.2
LIVERY = body_kit.Livery(body=(196, 42, 36), stripe=(240, 240, 235), roof=(110, 114, 118), grilles=(70, 40, 36),
                         doors=(170, 36, 32))

# The cab: x from the right wall to the left, y from the back wall to the
# windscreen, z from the floor to the ceiling (section frame).
ROOM = dict(right=1.45, left=-1.45, back=5.6, front=8.1, floor=2.0, ceiling=4.1)
SCREEN_Z = (3.0, 3.85)
SCREENS = [(0.06, 1.38), (-1.38, -0.06)]
DESK_TOP = 2.78

# The desk's dials: (x, caption); the needles pivot at their centres.
DIALS = [(-0.95, "ТМ"), (-0.75, "ТЦ"), (-0.55, "ГР"), (0.55, "I"), (0.75, "кВ")]


def folder(number):
    return ASSET_FOLDER + number + "\\"


def body(number):
    return body_kit.Body(number="2ЭС5К-" + number, short_name="2ЭС5К", half_length=HALF_LENGTH, half_width=1.55,
                         floor=0.9, eave=3.9, roof=ROOF, bogie_centres=(4.3, -4.3), axles=2, axle_spacing=2.9,
                         cabs=("front",), livery=LIVERY, pantographs=(-2.8,))


def bodies(out_dir, batch, number):
    first, second = body_kit.twin_sections(body(number))
    for name, section in (("2es5k_a.vkx", first), ("2es5k_b.vkx", second)):
        mesh, atlas = body_kit.build(section)
        mesh.transformed(translate(0, 0, -body_kit.RAIL)).save(data_path(out_dir, folder(number) + name),
                                                              "2ES5K " + name)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "kuzov.tga"))


def cab(out_dir, batch, number):
    atlas = Atlas(512, 512, (184, 190, 176))
    uv = {"floor": atlas.swatch((80, 70, 60)), "ceiling": atlas.swatch((228, 228, 218)),
          "frame": atlas.swatch((50, 52, 56)), "seat": atlas.swatch((40, 44, 60))}

    def wall(c, x, y, w, h):
        c.fill(x, y, w, h, (184, 190, 176))
        for k in range(1, 6):
            c.line(x, y + h * k / 6, x + w, y + h * k / 6, (160, 166, 152), 2)
        c.fill(x, y + h * 0.8, w, h * 0.2, (120, 126, 116))

    def back(c, x, y, w, h):
        wall(c, x, y, w, h)
        c.fill(x + w * 0.55, y + h * 0.1, w * 0.25, h * 0.9, (150, 156, 146))
        c.rect(x + w * 0.55, y + h * 0.1, w * 0.25, h * 0.9, (60, 60, 60), 3)
        c.text(x + w * 0.675, y + h * 0.2, 14, "в машинное", (50, 50, 50), "c")
    uv["wall"] = atlas.region(0, 64, 256, 256, wall)
    uv["back"] = atlas.region(256, 64, 256, 256, back)
    m = Mesh()
    r = ROOM
    width, depth, height = r["right"] - r["left"], r["front"] - r["back"], r["ceiling"] - r["floor"]
    screens = [(r["right"] - x1, SCREEN_Z[0] - r["floor"], r["right"] - x0, SCREEN_Z[1] - r["floor"])
               for x0, x1 in SCREENS]
    m.wall((r["right"], r["front"], r["floor"]), (-1, 0, 0), (0, 0, 1), width, height, screens, uv["wall"])
    side = (0.25, 3.0 - r["floor"], 1.5, 3.8 - r["floor"])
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
    m.box(0.3, 5.95, r["floor"], 0.85, 6.4, 2.45, uv["seat"])
    m.box(0.3, 5.8, 2.45, 0.85, 5.92, 3.1, uv["seat"])
    m.save(data_path(out_dir, folder(number) + "cab.vkx"), "2ES5K cab.vkx")
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "cab.tga"))


def desk(out_dir, batch, number):
    atlas = Atlas(1024, 256, (70, 78, 70))
    body_uv = atlas.swatch((70, 78, 70))
    top = atlas.swatch((48, 52, 48))

    def face(c, x, y, w, h):
        c.fill(x, y, w, h, (40, 46, 42))
        c.text(x + w / 2, y + 6, 16, "2ЭС5К-" + number, (230, 230, 220), "c", True)
        for dx, caption in DIALS:
            cx = x + w * (dx + 1.2) / 2.4
            cy = y + h * 0.55
            panel.dial(c, cx, cy, h * 0.3, -120, 120, ["0", "", "", "", "max"], colour=(245, 243, 230), ticks=4)
            c.text(cx, cy + h * 0.12, 12, caption, panel.INK, "c", True)
        # The display's bezel in the middle of the panel.
        c.fill(x + w * 0.38, y + h * 0.2, w * 0.24, h * 0.7, (20, 22, 24))
        c.text(x + w * 0.5, y + h * 0.25, 12, "МСУД", (200, 200, 190), "c", True)
    face_uv = atlas.region(0, 64, 1024, 160, face)
    m = Mesh()
    r = ROOM
    m.box(r["left"] + 0.02, 7.35, r["floor"], r["right"] - 0.02, 8.0, DESK_TOP, body_uv, skip=("+z",))
    m.quad((r["right"] - 0.02, 7.35, DESK_TOP), (r["right"] - 0.02, 7.85, DESK_TOP + 0.08),
           (r["left"] + 0.02, 7.85, DESK_TOP + 0.08), (r["left"] + 0.02, 7.35, DESK_TOP), top)
    m.quad((-1.2, 7.85, DESK_TOP + 0.08), (1.2, 7.85, DESK_TOP + 0.08), (1.2, 7.95, DESK_TOP + 0.48),
           (-1.2, 7.95, DESK_TOP + 0.48), face_uv)
    m.save(data_path(out_dir, folder(number) + "pult.vkx"), "2ES5K pult.vkx")
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "pult.bmp"))


def screen():
    """The display's screen: a 4:3 pane facing the driver, its texture the
    whole render texture."""
    m = Mesh()
    w, h = 0.26, 0.195
    m.quad((w / 2, 0, -h / 2), (-w / 2, 0, -h / 2), (-w / 2, 0, h / 2), (w / 2, 0, h / 2), FULL)
    return m


def knob(radius, height):
    m = Mesh()
    m.cylinder((0, 0, 0), "z", radius, height, segments=14)
    m.beam((0, 0, height), (0, radius, height), 0.004, 0.004)
    return m


def toggle():
    m = Mesh()
    m.box(-0.012, -0.008, 0, 0.012, 0.008, 0.006)
    m.beam((0, 0, 0.006), (0, 0, 0.03), 0.004, 0.004)
    return m


def case(width, height, depth, caption, colour, out_dir, batch, number, model, texture):
    c = Canvas(256, 256, colour)
    c.fill(20, 40, 216, 150, (24, 26, 30))
    c.text(128, 12, 20, caption, (240, 240, 230), "c", True)
    for k in range(5):
        c.disc(40 + k * 44, 220, 14, (90, 92, 96))
    batch.save(c, data_path(out_dir, folder(number) + texture))
    m = Mesh()
    m.box(-width / 2, -depth, -height / 2, width / 2, 0, height / 2, FULL, skip=("+y",))
    m.quad((width / 2, -depth, -height / 2), (-width / 2, -depth, -height / 2), (-width / 2, -depth, height / 2),
           (width / 2, -depth, height / 2), FULL)
    m.save(data_path(out_dir, folder(number) + model), "2ES5K " + model)


def desk_items(out_dir, batch, number):
    def save(name, mesh):
        mesh.save(data_path(out_dir, folder(number) + name), "2ES5K " + name)
    save("kontroller.vkx", chs8_models.handle(0.16, 0.022))
    save("reversivka.vkx", chs8_models.handle(0.09, 0.016))
    save("kontr_skor.vkx", knob(0.025, 0.03))
    save("tumb1.vkx", toggle())
    save("tumb2.vkx", toggle())
    save("strelka_amp.vkx", chs8_models.needle(0.045))
    save("strelka_man_black.vkx", chs8_models.needle(0.05))
    save("strelka_man_red.vkx", chs8_models.needle(0.05))
    for name in ("lamp_tm", "lamp_s1", "lamp_red", "lamp_green", "night_prib"):
        save(name + ".vkx", chs8_models.lens(0.03 if name == "night_prib" else 0.016))
    m = Mesh()
    centre = (0.0, HALF_LENGTH + 0.2, 4.0)
    m.plane(centre, (1, 0, 0), (0, 0, 1), 0.8, 0.8, FULL)
    m.plane(centre, (-1, 0, 0), (0, 0, 1), 0.8, 0.8, FULL)
    save("lights.vkx", m)
    # The KLUB's case, and the simpler cab-signal set of the numbers without one.
    case(0.3, 0.22, 0.12, "КЛУБ-У", (60, 64, 70), out_dir, batch, number, "saut.vkx", "saut.bmp")
    case(0.26, 0.18, 0.1, "АЛСН", (70, 66, 60), out_dir, batch, number, "alsmu.vkx", "alsmu.bmp")


def brake_valves(out_dir, batch, number):
    """The speedometer, the brake valves and the EPK the shared cab drawing
    loads from the vehicle's folder; the locomotive brake valve is the 013,
    drawn like the 254 of the other cabs, with its own picture."""
    chs4_models.speedometer_and_valves(out_dir, batch, folder(number))
    for part in ("pod", "ruk"):
        shutil.copyfile(data_path(out_dir, folder(number) + "_254%s.vkx" % part),
                        data_path(out_dir, folder(number) + "_013%s.vkx" % part))
    atlas, _uv = cab_kit.valve_atlas()
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "_013.bmp"))


def generate(out_dir, batch):
    for number in LOC_NUMS:
        bodies(out_dir, batch, number)
        cab(out_dir, batch, number)
        desk(out_dir, batch, number)
        desk_items(out_dir, batch, number)
        brake_valves(out_dir, batch, number)
    screen().save(data_path(out_dir, ASSET_FOLDER + "msud.vkx"), "2ES5K msud.vkx")
