"""The VL80t's models and textures, in "data\\vl80t\\<LocNum>\\" for number
1422 (with the electro-pneumatic brake equipment) and 1423 (without): the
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

from assetkit import body_kit, panel
from assetkit.atlas import Atlas
from assetkit.mesh import FULL, Mesh, translate
from assetkit.paint import Canvas
from assetkit.paths import data_path

import chs4_models
import chs8_models

LOC_NUMS = ("1422", "1423")

HALF_LENGTH = 8.0
ROOF = 4.15
LIVERY = body_kit.Livery(body=(70, 96, 70), stripe=(230, 200, 60), roof=(110, 114, 116), grilles=(40, 56, 40),
                         doors=(60, 84, 60))

# The cab: x from the right wall to the left, y from the back wall to the
# windscreen, z from the floor to the ceiling (section frame).
ROOM = dict(right=1.45, left=-1.45, back=5.4, front=7.6, floor=2.0, ceiling=4.1)
SCREEN_Z = (3.0, 3.75)
SCREENS = [(0.08, 1.35), (-1.35, -0.08)]
DESK_TOP = 2.75
DIALS = [(-0.45, "ТМ"), (-0.25, "ТЦ"), (-0.05, "ГР"), (0.45, "А"), (0.65, "кВ"), (0.85, "U")]


def folder(loc_num):
    return "data\\vl80t\\" + loc_num + "\\"


def bodies(out_dir, batch, loc_num):
    body = body_kit.Body(number="ВЛ80т-" + loc_num, short_name="ВЛ80т", half_length=HALF_LENGTH, half_width=1.5,
                         floor=0.85, eave=3.85, roof=ROOF, bogie_centres=(4.0, -4.0), axles=2, axle_spacing=3.0,
                         cabs=("front",), livery=LIVERY, pantographs=(-2.5,))
    first, second = body_kit.twin_sections(body)
    for name, section in (("vl80t_a.vkx", first), ("vl80t_b.vkx", second)):
        mesh, atlas = body_kit.build(section)
        mesh.transformed(translate(0, 0, -body_kit.RAIL)).save(data_path(out_dir, folder(loc_num) + name),
                                                                "VL80t " + name)
    batch.save(atlas.canvas(), data_path(out_dir, folder(loc_num) + "kuzov.tga"))


def cab(out_dir, batch, loc_num):
    atlas = Atlas(512, 512, (190, 196, 180))
    uv = {"floor": atlas.swatch((90, 70, 50)), "ceiling": atlas.swatch((226, 226, 214)),
          "frame": atlas.swatch((55, 55, 60)), "seat": atlas.swatch((70, 50, 40))}

    def wall(c, x, y, w, h):
        c.fill(x, y, w, h, (190, 196, 180))
        for k in range(1, 6):
            c.line(x, y + h * k / 6, x + w, y + h * k / 6, (160, 168, 150), 2)
        c.fill(x, y + h * 0.8, w, h * 0.2, (120, 130, 112))
    uv["wall"] = atlas.region(0, 64, 256, 256, wall)
    m = Mesh()
    r = ROOM
    width, depth, height = r["right"] - r["left"], r["front"] - r["back"], r["ceiling"] - r["floor"]
    screens = [(r["right"] - x1, SCREEN_Z[0] - r["floor"], r["right"] - x0, SCREEN_Z[1] - r["floor"])
               for x0, x1 in SCREENS]
    m.wall((r["right"], r["front"], r["floor"]), (-1, 0, 0), (0, 0, 1), width, height, screens, uv["wall"])
    m.wall((r["right"], r["back"], r["floor"]), (0, 1, 0), (0, 0, 1), depth, height, [], uv["wall"])
    m.wall((r["left"], r["front"], r["floor"]), (0, -1, 0), (0, 0, 1), depth, height, [], uv["wall"])
    m.wall((r["left"], r["back"], r["floor"]), (1, 0, 0), (0, 0, 1), width, height, [], uv["wall"])
    m.quad((r["left"], r["back"], r["floor"]), (r["right"], r["back"], r["floor"]),
           (r["right"], r["front"], r["floor"]), (r["left"], r["front"], r["floor"]), uv["floor"])
    m.quad((r["left"], r["front"], r["ceiling"]), (r["right"], r["front"], r["ceiling"]),
           (r["right"], r["back"], r["ceiling"]), (r["left"], r["back"], r["ceiling"]), uv["ceiling"])
    m.box(0.35, 5.75, r["floor"], 0.85, 6.2, 2.45, uv["seat"])
    m.box(0.35, 5.6, 2.45, 0.85, 5.72, 3.05, uv["seat"])
    m.save(data_path(out_dir, folder(loc_num) + "kab.vkx"), "VL80t kab.vkx")
    batch.save(atlas.canvas(), data_path(out_dir, folder(loc_num) + "kab.tga"))


def desk(out_dir, batch, loc_num):
    atlas = Atlas(1024, 256, (70, 80, 70))
    body = atlas.swatch((70, 80, 70))
    top = atlas.swatch((50, 56, 50))

    def face(c, x, y, w, h):
        c.fill(x, y, w, h, (40, 46, 42))
        c.text(x + w / 2, y + 6, 16, "ВЛ80т", (230, 230, 220), "c", True)
        for dx, caption in DIALS:
            cx, cy = x + w * (dx + 0.6) / 1.7, y + h * 0.55
            panel.dial(c, cx, cy, h * 0.32, -120, 120, ["0", "", "", "", "max"], colour=(245, 243, 230), ticks=4)
            c.text(cx, cy + h * 0.12, 12, caption, panel.INK, "c", True)
    face_uv = atlas.region(0, 64, 1024, 160, face)
    m = Mesh()
    r = ROOM
    m.box(r["left"] + 0.02, 6.9, r["floor"], r["right"] - 0.02, 7.55, DESK_TOP, body, skip=("+z",))
    m.quad((r["right"] - 0.02, 6.9, DESK_TOP), (r["right"] - 0.02, 7.4, DESK_TOP + 0.08),
           (r["left"] + 0.02, 7.4, DESK_TOP + 0.08), (r["left"] + 0.02, 6.9, DESK_TOP), top)
    m.quad((-0.6, 7.4, DESK_TOP + 0.08), (1.1, 7.4, DESK_TOP + 0.08), (1.1, 7.5, DESK_TOP + 0.45),
           (-0.6, 7.5, DESK_TOP + 0.45), face_uv)
    m.save(data_path(out_dir, folder(loc_num) + "pult.vkx"), "VL80t pult.vkx")
    batch.save(atlas.canvas(), data_path(out_dir, folder(loc_num) + "pult.bmp"))


def toggle():
    m = Mesh()
    m.cylinder((0, 0, 0), "y", 0.012, -0.01, segments=10)
    m.beam((0, -0.01, 0), (0, -0.01, 0.03), 0.006, 0.006)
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
    save("lamp.vkx", chs8_models.lens(0.016))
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
    m = Mesh()
    centre = (0.0, HALF_LENGTH + 0.2, 4.0)
    m.plane(centre, (1, 0, 0), (0, 0, 1), 0.8, 0.8, FULL)
    m.plane(centre, (-1, 0, 0), (0, 0, 1), 0.8, 0.8, FULL)
    save("lights.vkx", m)
    m = Mesh()
    m.plane((0.0, HALF_LENGTH + 6.0, 0.3), (1, 0, 0), (0, 1, 0), 3.0, 10.0, FULL)
    save("lights_proj.vkx", m)


def device_367(out_dir, batch, loc_num):
    """Device 367, the brake valve's cut-out: a grey body with its red lever."""
    atlas = Atlas(64, 64, (120, 120, 120), swatch_rows=2)
    body_uv, lever = atlas.swatch((110, 116, 120)), atlas.swatch((200, 30, 25))
    m = Mesh()
    m.box(-0.06, -0.05, -0.08, 0.06, 0.05, 0.06, body_uv)
    m.cylinder((0, 0, 0.06), "z", 0.02, 0.03, body_uv, segments=10)
    m.beam((0, 0, 0.09), (0.12, 0, 0.09), 0.02, 0.015, lever)
    m.save(data_path(out_dir, folder(loc_num) + "_367.vkx"), "VL80t _367.vkx")
    batch.save(atlas.canvas(), data_path(out_dir, folder(loc_num) + "_367.bmp"))


def generate(out_dir, batch):
    for loc_num in LOC_NUMS:
        bodies(out_dir, batch, loc_num)
        cab(out_dir, batch, loc_num)
        desk(out_dir, batch, loc_num)
        desk_items(out_dir, batch, loc_num)
        # The speedometer, brake valves and EPK every cab draws alike, which
        # the shell loads from the number's folder.
        chs4_models.speedometer_and_valves(out_dir, batch, folder(loc_num))
        device_367(out_dir, batch, loc_num)
