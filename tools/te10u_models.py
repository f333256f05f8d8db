"""The 2TE10U's 19 cab models, four textures and section 2's body in
"data\\2te10u\\<LocNum>\\" for the number the shipped data offers (001); in
the same folder the speedometer, brake valves, EPK and device 367 that the
shared cab drawing loads for every vehicle.

Everything is built in the cab frame the 2TE10U's cab drawing uses
(vehicles/te10u/cab_drawing.cpp): x across (positive to the driver's side,
the right), y forward, z up, the rail at z -0.3 (the drawing raises its
frame 0.3 m). Moving parts are built around the point the drawing places
them at: needles pointing up (a needle at rotation r about y points r
degrees anticlockwise from the top, as the driver sees it) on dials tilted
30 degrees about x, the handles about z on shafts tilted -9 degrees, the
toggles about x. Parts the drawing puts at the frame's origin (shell, desk,
lamps, glow, windows) carry their places themselves.
"""

import math
import os
from dataclasses import replace

from assetkit import body_kit, cab_kit, panel
from assetkit.atlas import Atlas
from assetkit.cxx_tables import read_table
from assetkit.mesh import FULL, Mesh, rotate_z
from assetkit.paths import data_path

import chs4_models
from tep70_models import needle, on_face, tilted

NUMBERS = ["001"]
DIAL_TILT = 30.0

# The dials, as the cab drawing turns their needles (vehicles/te10u/
# dials_table.h): each needle stands at zero - per_unit x value degrees
# about the dial's axis, anticlockwise as the driver sees it, so the mark of
# value v is drawn at -(zero - per_unit x v) degrees clockwise from the top.
# Each dial: centre, radius, first and last angle of its scale (clockwise
# from the top), the marks and a caption.
def read_dials():
    rows = read_table(os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "vehicles", "te10u",
                                   "dials_table.h"), "DialRows")
    dials = []
    for x, y, z, zero, per_unit, first, last, steps, radius, caption in rows:
        values = [first + (last - first) * k / steps for k in range(steps + 1)]
        dials.append(((x, y, z), radius, -(zero - per_unit * first), -(zero - per_unit * last),
                      ["%g" % v for v in values], caption))
    return dials


DIALS = read_dials()
CONTROLLER = (0.396, 7.197, 3.159)
REVERSER = (0.396, 7.195, 3.174)
# Lamps the drawing places at the origin: model, centre, lit colour.
LAMPS = [
    ("pss.vkx", (0.88, 7.427, 3.407), (255, 70, 50)),
    ("propusk.vkx", (0.96, 7.427, 3.407), (250, 210, 40)),
    ("lamp_ept_s.vkx", (0.94, 7.25, 3.15), (255, 255, 230)),
    ("lamp_ept_p.vkx", (1.0, 7.25, 3.15), (90, 230, 90)),
    ("lamp_ept_t.vkx", (1.06, 7.25, 3.15), (255, 60, 40)),
]

# The room: x from the right wall to the left, y from the back wall to the
# windscreen, z from the floor to the ceiling.
ROOM = dict(right=1.55, left=-1.55, back=5.6, front=7.95, floor=2.3, ceiling=4.5)
# The windscreens' lower edge lies well under the driver's eye (3.55 here):
# over the desk's instrument panel he sees the track from 50 m ahead on.
SCREEN_Z = (3.2, 4.3)
SCREENS = [(0.08, 1.45), (-1.45, -0.08)]

LIVERY = body_kit.Livery(body=(46, 92, 70), stripe=(228, 196, 80), roof=(92, 96, 96), grilles=(30, 52, 40),
                         doors=(36, 84, 54))


def folder(number):
    return "data\\2te10u\\%s\\" % number


def save_model(out_dir, number, name, mesh):
    mesh.save(data_path(out_dir, folder(number) + name), "2TE10U " + name)


def bodies(out_dir, batch, number):
    """Both sections' long-hood bodies, each with its cab at its outer end:
    section 2 runs behind section 1 in the same direction, so its body is
    section 1's turned round. Both take section 1's picture (the loader
    gives section 2 texture 2), so the sides carry the number alone."""
    shape = body_kit.Body(number="2ТЭ10У-" + number, short_name="2ТЭ10У", half_length=8.5, half_width=1.55,
                          floor=0.85, eave=3.85, roof=4.2, bogie_centres=(4.35, -4.55), axles=3,
                          axle_spacing=1.85, livery=LIVERY, hood=True, exhaust_y=-1.5)
    mesh, atlas = body_kit.build(replace(shape, cabs=("front",)))
    mesh.save(data_path(out_dir, folder(number) + "2te10u_a.vkx"), "2TE10U 2te10u_a.vkx")
    mesh.transformed(rotate_z(180.0)).save(data_path(out_dir, folder(number) + "2te10u_b.vkx"),
                                          "2TE10U 2te10u_b.vkx")
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "kuzov.bmp"))


def cab_shell(out_dir, batch, number):
    atlas = Atlas(512, 256, (170, 180, 172), swatch_rows=2)
    uv = {"wall": atlas.swatch((180, 190, 176)), "floor": atlas.swatch((96, 74, 52)),
          "ceiling": atlas.swatch((228, 228, 216)), "frame": atlas.swatch((55, 55, 55)),
          "seat": atlas.swatch((84, 58, 40))}

    def back_wall(c, x0, y0, w, h):
        c.fill(x0, y0, w, h, (180, 190, 176))
        c.fill(x0 + w * 0.6, y0 + h * 0.12, w * 0.22, h * 0.88, (140, 152, 142))
        c.rect(x0 + w * 0.6, y0 + h * 0.12, w * 0.22, h * 0.88, (60, 60, 60), 3)
        c.text(x0 + w * 0.71, y0 + h * 0.25, 14, "в дизельное", (50, 50, 50), "c")
        c.text(x0 + w * 0.25, y0 + h * 0.3, 22, "2ТЭ10У", (60, 60, 60), "c", True)
    uv["back"] = atlas.region(0, 48, 256, 200, back_wall)
    m = Mesh()
    r = ROOM
    cab_kit.room_shell(m, r, uv, SCREENS, SCREEN_Z, side_window=(0.25, 1.45, 3.45, 4.15))
    cab_kit.windscreen_frames(m, r, SCREENS, SCREEN_Z, uv["frame"])
    cab_kit.driver_seat(m, 0.45, 0.95, 6.3, r["floor"], 2.8, 3.4, uv["seat"])
    save_model(out_dir, number, "cab.vkx", m)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "cab.bmp"))


def windows(out_dir, batch, number):
    """The windscreens' seals; the glass is left open so the line shows."""
    atlas = Atlas(64, 64, (30, 30, 30), swatch_rows=2)
    seal = atlas.swatch((25, 25, 25))
    m = Mesh()
    cab_kit.windscreen_seals(m, SCREENS, ROOM["front"] - 0.055, SCREEN_Z, seal)
    save_model(out_dir, number, "okna.vkx", m)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "okna.tga"))


def desk_atlas():
    atlas = Atlas(1024, 512, (70, 80, 76), swatch_rows=2)
    colours = {"desk": (60, 84, 70), "top": (48, 58, 54), "panel": (36, 42, 40), "black": (12, 12, 12),
               "white": (240, 240, 240), "red": (200, 30, 25), "knob": (25, 25, 25), "chrome": (190, 190, 190),
               "lens": (60, 40, 30), "frame": (55, 55, 55), "orange": (220, 120, 30), "green": (40, 140, 60)}
    uv = {name: atlas.swatch(colour) for name, colour in colours.items()}
    for name, _centre, colour in LAMPS:
        uv["lit " + name] = atlas.swatch(colour)
    for k, (_centre, _radius, first, last, marks, caption) in enumerate(DIALS):
        def draw(c, x0, y0, w, h, first=first, last=last, marks=marks, caption=caption):
            c.fill(x0, y0, w, h, (36, 42, 40))
            panel.dial(c, x0 + w / 2, y0 + h / 2, w * 0.48, first, last, marks, colour=(245, 243, 230), ticks=4)
            c.text(x0 + w / 2, y0 + h * 0.66, 13, caption, panel.INK, "c", True)
        uv["dial%d" % k] = atlas.region((k % 8) * 128, 32 + (k // 8) * 128, 128, 128, draw)

    def plate(c, x0, y0, w, h):
        c.fill(x0, y0, w, h, (36, 42, 40))
        c.text(x0 + w * 0.5, y0 + h * 0.15, 16, "ТН1  ПУСК1  ТН2  ПУСК2", (230, 230, 220), "c", True)
    uv["plate"] = atlas.region(0, 300, 256, 64, plate)
    return atlas, uv


def desk(out_dir, batch, number):
    atlas, uv = desk_atlas()
    m = Mesh()
    r = ROOM
    # The desk across the cab under the windscreens, the instrument panel
    # leaning back above it on the driver's side.
    m.box(r["left"] + 0.02, 6.95, r["floor"], r["right"] - 0.02, 7.9, 3.1, uv["desk"], skip=("+z",))
    m.quad((r["right"] - 0.02, 6.95, 3.1), (r["right"] - 0.02, 7.5, 3.14), (r["left"] + 0.02, 7.5, 3.14),
           (r["left"] + 0.02, 6.95, 3.1), uv["top"])
    # The dash between the instrument panel and the windscreens.
    m.quad((r["right"] - 0.02, 7.5, 3.14), (r["right"] - 0.02, 7.9, 3.14), (r["left"] + 0.02, 7.9, 3.14),
           (r["left"] + 0.02, 7.5, 3.14), uv["top"])
    right, up, back_of = tilted(DIAL_TILT)
    m.plane(on_face((0.7, 7.43, 3.25), back_of, 0.03), right, up, 1.05, 0.26, uv["panel"])
    m.box(0.15, 7.45, 3.1, 1.25, 7.6, 3.38, uv["desk"])
    m.plane(on_face((0.69, 7.44, 3.33), back_of, 0.028), right, up, 0.3, 0.04, uv["plate"])
    for k, (centre, radius, *_rest) in enumerate(DIALS):
        m.round_face(on_face(centre, back_of, 0.004), right, up, radius, uv["dial%d" % k])
        m.cylinder(on_face(centre, back_of, 0.011), "y", radius + 0.005, 0.006, uv["chrome"], segments=20)
    for name, centre, _colour in LAMPS:
        m.round_face(on_face(centre, back_of, 0.004), right, up, 0.014, uv["lens"], segments=12)
    # The stand of the brake valves on the driver's right and the bases of
    # the controller, the reverser and the toggles.
    m.box(1.2, 6.7, r["floor"], 1.52, 7.4, 3.05, uv["desk"])
    m.cylinder((CONTROLLER[0], CONTROLLER[1], 3.1), "z", 0.1, 0.05, uv["top"], segments=20)
    save_model(out_dir, number, "pult.vkx", m)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "pult.bmp"))
    return uv


def desk_items(out_dir, number, uv):
    # The controller's handwheel, turned 20.3 degrees a notch.
    m = Mesh()
    m.cylinder((0, 0, 0), "z", 0.02, 0.07, uv["chrome"], segments=10)
    for k in range(3):
        a = math.radians(120 * k)
        m.beam((0, 0, 0.06), (0.11 * math.sin(a), -0.11 * math.cos(a), 0.06), 0.012, 0.012, uv["black"])
    for k in range(24):
        a0, a1 = math.radians(15 * k), math.radians(15 * (k + 1))
        m.beam((0.12 * math.sin(a0), -0.12 * math.cos(a0), 0.06), (0.12 * math.sin(a1), -0.12 * math.cos(a1), 0.06),
               0.02, 0.02, uv["black"])
    m.cylinder((0, -0.12, 0.06), "z", 0.018, 0.07, uv["red"], segments=10)
    save_model(out_dir, number, "kontroller.vkx", m)
    # The reverser handle over the controller's hub, 15 degrees a step.
    m = Mesh()
    m.beam((0, 0, 0.09), (0, -0.1, 0.09), 0.025, 0.02, uv["orange"])
    m.cylinder((0, -0.1, 0.09), "z", 0.016, 0.05, uv["knob"], segments=10)
    save_model(out_dir, number, "reversivka.vkx", m)
    m = Mesh()
    m.beam((0, 0, 0), (0, 0, 0.045), 0.007, 0.007, uv["chrome"])
    m.cylinder((0, 0, 0.045), "z", 0.008, 0.012, uv["black"], segments=8)
    save_model(out_dir, number, "tumbler.vkx", m)
    m = Mesh()
    m.cylinder((0, 0, 0), "z", 0.014, 0.012, uv["green"], segments=12)
    save_model(out_dir, number, "knopka.vkx", m)
    for name, length, colour in (("strelka_man_b.vkx", 0.04, "black"), ("strelka_man_r.vkx", 0.045, "red"),
                                 ("strelka_amp1.vkx", 0.035, "black"), ("strelka_temp.vkx", 0.03, "black"),
                                 ("strelka_masl.vkx", 0.03, "orange")):
        save_model(out_dir, number, name, needle(length, colour, 0.0, uv))
    right, up, back_of = tilted(DIAL_TILT)
    for name, centre, _colour in LAMPS:
        m = Mesh()
        m.round_face(on_face(centre, back_of, 0.002), right, up, 0.015, uv["lit " + name], segments=12)
        save_model(out_dir, number, name, m)


def headlight_glow(out_dir, number):
    """The headlight's glow on the nose, drawn with the shared glow picture."""
    m = Mesh()
    m.plane((0.0, 8.7, 3.2), (-1, 0, 0), (0, 0, 1), 1.6, 0.6, FULL)
    save_model(out_dir, number, "lights.vkx", m)


def device_367(out_dir, batch, number):
    """Device 367, the brake valve's cut-out, loaded by the shared drawing."""
    atlas = Atlas(64, 64, (120, 120, 120), swatch_rows=2)
    body_uv, lever = atlas.swatch((110, 116, 120)), atlas.swatch((200, 30, 25))
    m = Mesh()
    m.box(-0.06, -0.05, -0.08, 0.06, 0.05, 0.06, body_uv)
    m.beam((0, 0, 0.09), (0.12, 0, 0.09), 0.02, 0.015, lever)
    save_model(out_dir, number, "_367.vkx", m)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "_367.bmp"))


def generate(out_dir, batch):
    for number in NUMBERS:
        bodies(out_dir, batch, number)
        cab_shell(out_dir, batch, number)
        windows(out_dir, batch, number)
        uv = desk(out_dir, batch, number)
        desk_items(out_dir, number, uv)
        headlight_glow(out_dir, number)
        chs4_models.speedometer_and_valves(out_dir, batch, folder(number))
        device_367(out_dir, batch, number)
