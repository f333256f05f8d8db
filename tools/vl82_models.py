"""The VL82m's models and textures, in "data\\vl82\\<LocNum>\\" for the
numbers 42 (without the electro-pneumatic brake) and 7 (with it): the two
box-cab sections with a pantograph each ("vl82a.vkx", "vl82b.vkx" and
"kuzov.tga"), the cab shell, the desk with its ten dials and the signal
panel, the three handles, the needles, the toggles and rotary switches, the
lamps, the gauge lighting, the EPT panel and the headlight's glow; and in
each folder the speedometer, brake valves, EPK and device 367 the shared
cab drawing loads for every vehicle.

Everything is built in section 1's frame: x across (positive to the
driver's right), y forward, z up, the rail at z 0. The moving parts are
built around their own pivot, where the cab drawing (vehicles/vl82/
cab_drawing.cpp) places and turns them: the needles about y on dials tilted
33 degrees about x, the handles about z, the toggles and rotary switches
about x.
"""

from assetkit import body_kit, panel
from assetkit.atlas import Atlas
from assetkit.mesh import FULL, Mesh, compose, rotate_x, translate
from assetkit.paint import Canvas
from assetkit.paths import data_path

import chs4_models
import chs8_models

LOC_NUMS = ("42", "7")
ASSET_FOLDER = "data\\vl82\\"

HALF_LENGTH = 8.1
LIVERY = body_kit.Livery(body=(60, 110, 70), stripe=(230, 215, 70), roof=(118, 122, 124), grilles=(40, 70, 50),
                         doors=(50, 96, 60))

# The cab: x from the right wall to the left, y from the back wall to the
# windscreen, z from the floor to the ceiling.
ROOM = dict(right=1.5, left=-1.5, back=5.2, front=7.45, floor=2.25, ceiling=4.2)
SCREEN_Z = (3.35, 4.0)
SCREENS = [(0.08, 1.4), (-1.4, -0.08)]
DESK_TOP = 3.0
DIAL_TILT = 33.0

# The dials as the cab drawing places their needles: x, y, z, radius,
# scale marks and caption. The needles turn 130 - 26 v (16.4 v for the main
# reservoir), the meters 112 - k v degrees about y.
PRESSURE_DIALS = [(0.672, 6.922, 3.095, "ТЦ", 26.0, 10), (0.823, 6.922, 3.095, "ГР", 16.4, 16),
                  (0.972, 6.922, 3.095, "ТМ", 26.0, 10), (1.119, 6.922, 3.095, "УР", 26.0, 10)]
METER_DIALS = [(1.117, 7.001, 3.219, "I1 А", 0.31, 800), (0.973, 7.001, 3.219, "I2 А", 0.31, 800),
               (0.824, 7.001, 3.219, "U", 0.0, 0), (0.673, 7.001, 3.219, "= кВ", 55.0, 4),
               (0.522, 7.001, 3.219, "~ кВ", 7.2, 30)]
SIGNAL_PANEL = (0.352, 6.96, 3.16)


def folder(number):
    return ASSET_FOLDER + number + "\\"


def save(out_dir, number, name, mesh):
    mesh.save(data_path(out_dir, folder(number) + name), "VL82m " + name)


def body(number):
    return body_kit.Body(number="ВЛ82м-" + number, short_name="ВЛ82м", half_length=HALF_LENGTH, half_width=1.55,
                         floor=0.9, eave=3.9, roof=4.2, bogie_centres=(3.8, -3.75), axles=2, axle_spacing=2.96,
                         cabs=("front",), livery=LIVERY, pantographs=(4.25,))


def bodies(out_dir, batch, number):
    first, second = body_kit.twin_sections(body(number))
    for name, section in (("vl82a.vkx", first), ("vl82b.vkx", second)):
        mesh, atlas = body_kit.build(section)
        save(out_dir, number, name, mesh.transformed(translate(0, 0, -body_kit.RAIL)))
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "kuzov.tga"))


def cab(out_dir, batch, number):
    atlas = Atlas(512, 512, (170, 186, 170))
    uv = {"floor": atlas.swatch((84, 70, 58)), "ceiling": atlas.swatch((228, 228, 216)),
          "frame": atlas.swatch((50, 54, 52)), "seat": atlas.swatch((60, 44, 36))}

    def wall(c, x, y, w, h):
        c.fill(x, y, w, h, (170, 186, 170))
        for k in range(1, 6):
            c.line(x, y + h * k / 6, x + w, y + h * k / 6, (146, 162, 146), 2)
        c.fill(x, y + h * 0.8, w, h * 0.2, (110, 124, 110))

    def back(c, x, y, w, h):
        wall(c, x, y, w, h)
        c.fill(x + w * 0.55, y + h * 0.1, w * 0.25, h * 0.9, (140, 156, 140))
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
    side = (0.25, 3.2 - r["floor"], 1.4, 3.95 - r["floor"])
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
    m.box(0.5, 5.5, r["floor"], 1.0, 5.95, 2.7, uv["seat"])
    m.box(0.5, 5.35, 2.7, 1.0, 5.47, 3.3, uv["seat"])
    save(out_dir, number, "cab.vkx", m)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "cab.tga"))


def dial_face(c, x, y, w, h, caption, step, top):
    """One dial painted so that the needle's turn reads its value: the mark
    of v stands where the needle turned 130 - step v (112 for the meters)
    points."""
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) * 0.46
    start = 130.0 if caption in ("ТЦ", "ГР", "ТМ", "УР") else 112.0
    if step == 0:
        panel.dial(c, cx, cy, r, -start, -start + 1, ["0", ""], colour=(245, 243, 230), ticks=1)
    else:
        marks = [str(v) for v in range(0, top + 1, max(1, top // 5))]
        last = -(start - step * top)
        panel.dial(c, cx, cy, r, -start, last, marks, colour=(245, 243, 230), ticks=4)
    c.text(cx, cy + r * 0.3, max(10, int(r * 0.22)), caption, panel.INK, "c", True)


def desk(out_dir, batch, number):
    atlas = Atlas(1024, 512, (58, 72, 66))
    body_uv = atlas.swatch((58, 72, 66))
    top = atlas.swatch((44, 52, 48))
    dials = PRESSURE_DIALS + METER_DIALS
    cells = []
    for k, (_x, _y, _z, caption, step, top_value) in enumerate(dials):
        cells.append(atlas.region(k * 100, 64, 100, 100,
                                  lambda c, x, y, w, h, cap=caption, s=step, t=top_value: dial_face(c, x, y, w, h,
                                                                                                     cap, s, t)))

    def signal_panel(c, x, y, w, h):
        c.fill(x, y, w, h, (30, 34, 32))
        c.text(x + w / 2, y + 4, 12, "ВЛ82м-" + number, (230, 230, 220), "c", True)
        for row in range(6):
            for col in range(3):
                c.disc(x + w * (0.25 + 0.25 * col), y + h * (0.2 + 0.13 * row), 6, (70, 70, 70))
    panel_uv = atlas.region(0, 200, 200, 300, signal_panel)
    m = Mesh()
    r = ROOM
    # The desk across the cab under the windscreen, its instrument board
    # leaning back at the dials' tilt.
    m.box(r["left"] + 0.02, 6.55, r["floor"], r["right"] - 0.02, 7.3, DESK_TOP, body_uv, skip=("+z",))
    m.quad((r["right"] - 0.02, 6.55, DESK_TOP), (r["right"] - 0.02, 7.3, DESK_TOP),
           (r["left"] + 0.02, 7.3, DESK_TOP), (r["left"] + 0.02, 6.55, DESK_TOP), top)
    for (x, y, z, _caption, _step, _top), cell in zip(dials, cells):
        radius = 0.06 if (x, y, z) in [d[:3] for d in PRESSURE_DIALS] else 0.055
        face = Mesh()
        face.quad((radius, 0.003, -radius), (-radius, 0.003, -radius), (-radius, 0.003, radius),
                  (radius, 0.003, radius), cell)
        m.add(face, compose(rotate_x(DIAL_TILT), translate(x, y, z)))
    sx, sy, sz = SIGNAL_PANEL
    board = Mesh()
    board.quad((0.09, 0.012, -0.16), (-0.09, 0.012, -0.16), (-0.09, 0.012, 0.16), (0.09, 0.012, 0.16), panel_uv)
    m.add(board, compose(rotate_x(DIAL_TILT), translate(sx, sy, sz)))
    save(out_dir, number, "pult.vkx", m)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "pult.bmp"))


def toggle():
    m = Mesh()
    m.box(-0.012, -0.008, -0.004, 0.012, 0.008, 0.004)
    m.beam((0, 0, 0.0), (0, 0, 0.03), 0.005, 0.005)
    return m


def rotary():
    m = Mesh()
    m.cylinder((0, 0, 0), "x", 0.014, 0.012, segments=12)
    m.beam((0.012, 0, 0), (0.012, 0, 0.02), 0.005, 0.005)
    return m


def desk_items(out_dir, batch, number):
    def put(name, mesh):
        save(out_dir, number, name, mesh)
    put("kontroller.vkx", chs8_models.handle(0.16, 0.022))
    put("reversivka.vkx", chs8_models.handle(0.09, 0.016))
    put("kontr_op.vkx", chs8_models.handle(0.11, 0.016))
    put("strelka_man.vkx", chs8_models.needle(0.05))
    put("strelka_amp.vkx", chs8_models.needle(0.045))
    put("strelka_amp2.vkx", chs8_models.needle(0.03))
    put("tumbler.vkx", toggle())
    put("tumbler2.vkx", rotary())
    put("lamp.vkx", chs8_models.lens(0.012))
    # The gauge lighting: a pale glow over the two rows of dials.
    m = Mesh()
    m.plane((0.82, 6.9, 3.18), (1, 0, 0), (0, 0, 1), 0.75, 0.22, FULL)
    put("meters_light.vkx", m)
    # The EPT panel on the desk's right wing and the valve's attachment.
    m = Mesh()
    # Facing the driver, its writing running left to right as he sees it.
    m.plane((0.765, 7.06, 3.405), (1, 0, 0), (0, 0, 1), 0.37, 0.15, FULL)
    put("ept.vkx", m)
    c = Canvas(256, 128, (40, 44, 48))
    c.text(128, 8, 18, "ЭПТ", (235, 235, 225), "c", True)
    for k, caption in enumerate(("питание", "перекрыша", "торможение")):
        c.disc(60 + k * 70, 70, 12, (90, 90, 90))
        c.text(60 + k * 70, 92, 11, caption, (235, 235, 225), "c")
    batch.save(c, data_path(out_dir, folder(number) + "ept.bmp"))
    m = Mesh()
    m.box(-0.04, -0.04, -0.12, 0.04, 0.04, -0.04)
    put("_395ept.vkx", m)
    m = Mesh()
    centre = (0.0, HALF_LENGTH + 0.2, 4.0)
    m.plane(centre, (1, 0, 0), (0, 0, 1), 0.8, 0.8, FULL)
    m.plane(centre, (-1, 0, 0), (0, 0, 1), 0.8, 0.8, FULL)
    put("lights_proj.vkx", m)


def device_367(out_dir, batch, number):
    """Device 367, the brake valve's cut-out: a grey body with its lever."""
    atlas = Atlas(64, 64, (120, 120, 120), swatch_rows=2)
    body_uv, lever = atlas.swatch((110, 116, 120)), atlas.swatch((200, 30, 25))
    m = Mesh()
    m.box(-0.06, -0.05, -0.08, 0.06, 0.05, 0.06, body_uv)
    m.cylinder((0, 0, 0.06), "z", 0.02, 0.03, body_uv, segments=10)
    m.beam((0, 0, 0.09), (0.12, 0, 0.09), 0.02, 0.015, lever)
    save(out_dir, number, "_367.vkx", m)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "_367.bmp"))


def generate(out_dir, batch):
    for number in LOC_NUMS:
        bodies(out_dir, batch, number)
        cab(out_dir, batch, number)
        desk(out_dir, batch, number)
        desk_items(out_dir, batch, number)
        chs4_models.speedometer_and_valves(out_dir, batch, folder(number))
        device_367(out_dir, batch, number)
