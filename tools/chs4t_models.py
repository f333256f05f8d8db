"""The ChS4t's models and cab textures in "data\\chs4t\\<LocNum>\\", for a
locomotive numbered below 396 (001) and one from 396 on (412): the ChS4's body
with its two pantographs under the ChS4t's number; the cab shell with the
desk, the instrument panels, their dials and the lamps' dark lenses; the
controller, the rheostat-controller handle, the reverser, the dial pointers,
the packet switches, the needles and the tap indicator, each about its pivot;
the lamps' faces, the instrument lighting and the headlight glow; and the
speedometer and brake valves the shell draws. Model slots follow the loader
(vehicles/chs4t/loading.cpp).
"""

import os
from dataclasses import replace

import chs4_models as chs4
from assetkit import body_kit, cab_kit, panel
from assetkit.atlas import Atlas
from assetkit.cxx_tables import read_table
from assetkit.mesh import FULL, Mesh, compose, rotate_x, rotate_y, rotate_z, translate
from assetkit.paths import data_path

LOC_NUMS = ("001", "412")


def folder_of(loc_num):
    return "data\\chs4t\\" + loc_num + "\\"

# --- The cab -----------------------------------------------------------------------
#
# The cab is modelled in the section's frame (x across, y forward, z up),
# where the cab drawing (vehicles/chs4t/cab_drawing.cpp) places every part.
# Each turned part is modelled about its pivot; the shell carries the desk,
# the instrument panels with the dials under the needles and the dark
# lenses under the lamps, all posed as the drawing poses the parts over
# them. The engine turns a part by -angle about each axis (RotateX, then
# RotateY, then RotateZ), so a pose here is the same sequence.

ROOM = dict(x0=-1.45, x1=1.45, back=7.4, front=9.5, floor=2.6, ceiling=4.45)
SCREENS = [(-1.3, -0.06), (0.06, 1.3)]  # x ranges of the two windscreens
SCREEN_Z = (3.62, 4.28)
SIDE_WINDOW = (8.2, 9.2, 3.55, 4.15)  # y and z ranges of the side windows


def desk_top(y):
    """The desk top rises away from the driver, through the packet switches'
    bases (their pivots stand 1 cm above it)."""
    return 3.525 + 0.18 * (y - 8.745)


def pose(x, y, z, ax=0.0, ay=0.0, az=0.0):
    return compose(rotate_z(-az), rotate_y(-ay), rotate_x(-ax), translate(x, y, z))


# The dials, as the cab drawing turns their needles (vehicles/chs4t/
# dials_table.h): the pivot, the dial frame's turn about z and tilt about x,
# the needle's angle at 0 and per unit (it turns anticlockwise as the driver
# sees it, so the mark of value v stands at -(zero - per_unit x v) degrees
# clockwise from the top), the marks, the face's radius and its caption.
DIALS = read_table(os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "vehicles", "chs4t",
                                "dials_table.h"), "DialRows")


def dial_scale(dial):
    """The first and last mark's angle (clockwise from the top) and the
    marks' texts."""
    zero, per_unit, first, last, steps = dial[5:10]
    values = [first + (last - first) * k / steps for k in range(steps + 1)]
    return -(zero - per_unit * first), -(zero - per_unit * last), ["%g" % v for v in values]


def dial_pose(dial):
    """The dial's frame as the drawing turns it: turned about z, tilted
    about x, at the pivot."""
    x, y, z, turn, tilt = dial[:5]
    return compose(rotate_x(-tilt), rotate_z(-turn), translate(x, y, z))


PANEL_Y, PANEL_Z, PANEL_TILT = 9.071, 3.705, 20.0
LAMP_Y = 9.042
LAMP_XZ = [(0.747, 3.624), (0.704, 3.624), (0.657, 3.624), (0.164, 3.624), (0.045, 3.624), (0.001, 3.624),
           (-0.243, 3.624), (-0.285, 3.624), (-0.5, 3.624), (-0.55, 3.623), (-0.594, 3.623), (0.253, 3.625),
           (0.402, 3.625), (0.538, 3.625), (0.612, 3.625)]
DIAL_POINTERS = [((0.069, 8.966, 3.58), -10.0), ((-0.398, 9.065, 3.705), -70.0)]


def cab_atlas():
    atlas = Atlas(1024, 512, (70, 80, 76), swatch_rows=2)
    uv = {
        "desk": atlas.swatch((70, 82, 76)), "top": atlas.swatch((55, 62, 60)), "panel": atlas.swatch((40, 44, 44)),
        "black": atlas.swatch((12, 12, 12)), "white": atlas.swatch((240, 240, 240)),
        "red": atlas.swatch((190, 30, 25)), "knob": atlas.swatch((25, 25, 25)), "lens": atlas.swatch((45, 45, 40)),
        "chrome": atlas.swatch((190, 190, 190)), "wall": atlas.swatch((176, 190, 178)),
        "floor": atlas.swatch((95, 70, 50)), "ceiling": atlas.swatch((225, 225, 215)),
        "frame": atlas.swatch((60, 60, 60)), "seat": atlas.swatch((70, 50, 40)), "lit": atlas.swatch((255, 240, 190)),
        "dial_gv": atlas.swatch((235, 235, 225)),
    }
    for k, dial in enumerate(DIALS):
        first, last, marks = dial_scale(dial)

        def draw(c, x0, y0, w, h, first=first, last=last, marks=marks, text=dial[11]):
            c.fill(x0, y0, w, h, (40, 44, 44))
            panel.dial(c, x0 + w / 2, y0 + h / 2, w * 0.48, first, last, marks, colour=(245, 243, 230), ticks=4)
            c.text(x0 + w / 2, y0 + h * 0.66, 14, text, panel.INK, "c", True)
        col, row = k % 8, k // 8
        uv["dial%d" % k] = atlas.region(col * 128, 32 + row * 128, 128, 128, draw)
    return atlas, uv


def shell(uv):
    m = Mesh()
    r = ROOM
    width, height, depth = r["x1"] - r["x0"], r["ceiling"] - r["floor"], r["front"] - r["back"]
    # The walls face into the room; the front wall has the two windscreens.
    screens = [(x0 - r["x0"], SCREEN_Z[0] - r["floor"], x1 - r["x0"], SCREEN_Z[1] - r["floor"]) for x0, x1 in SCREENS]
    m.wall((r["x0"], r["front"], r["floor"]), (1, 0, 0), (0, 0, 1), width, height, screens, uv["wall"])
    y0, y1, z0, z1 = SIDE_WINDOW
    left_hole = [(y0 - r["back"], z0 - r["floor"], y1 - r["back"], z1 - r["floor"])]
    right_hole = [(r["front"] - y1, z0 - r["floor"], r["front"] - y0, z1 - r["floor"])]
    m.wall((r["x0"], r["back"], r["floor"]), (0, 1, 0), (0, 0, 1), depth, height, left_hole, uv["wall"])
    m.wall((r["x1"], r["front"], r["floor"]), (0, -1, 0), (0, 0, 1), depth, height, right_hole, uv["wall"])
    m.wall((r["x1"], r["back"], r["floor"]), (-1, 0, 0), (0, 0, 1), width, height, [], uv["wall"])
    m.quad((r["x0"], r["back"], r["floor"]), (r["x1"], r["back"], r["floor"]), (r["x1"], r["front"], r["floor"]),
           (r["x0"], r["front"], r["floor"]), uv["floor"])
    m.quad((r["x0"], r["front"], r["ceiling"]), (r["x1"], r["front"], r["ceiling"]),
           (r["x1"], r["back"], r["ceiling"]), (r["x0"], r["back"], r["ceiling"]), uv["ceiling"])
    for x0, x1 in SCREENS:  # the windscreens' frames
        m.box(x0 - 0.03, r["front"] - 0.04, SCREEN_Z[0] - 0.03, x1 + 0.03, r["front"], SCREEN_Z[0], uv["frame"])
        m.box(x0 - 0.03, r["front"] - 0.04, SCREEN_Z[1], x1 + 0.03, r["front"], SCREEN_Z[1] + 0.03, uv["frame"])
    # The driver's seat behind the controller and brake valves.
    cab_kit.driver_seat(m, 0.4, 0.95, 7.75, 2.6, 3.15, 3.75, uv["seat"])
    return m


def desk(uv):
    m = Mesh()
    # The desk body and its top, rising away from the driver.
    xa, xb, ya, yb = -0.8, 1.4, 8.55, 9.02
    m.box(xa, ya, ROOM["floor"], xb, yb, desk_top(ya) - 0.001, uv["desk"], skip=("+z",))
    m.quad((xa, ya, desk_top(ya)), (xb, ya, desk_top(ya)), (xb, yb, desk_top(yb)), (xa, yb, desk_top(yb)), uv["top"])
    m.box(xa, yb, desk_top(ya), xb, yb + 0.02, desk_top(yb), uv["desk"])
    # The instrument panel through the electrical needles' pivots, leaning
    # back by 20 degrees, from the desk top to the hood.
    lean = pose(0.0, PANEL_Y, PANEL_Z, PANEL_TILT)
    panel_face = Mesh()
    panel_face.plane((0.3, 0.004, 0.0), (1, 0, 0), (0, 0, 1), 1.8, 0.36, uv["panel"])
    m.add(panel_face.transformed(lean))
    # The pressure gauges' sub-panels behind their dials, and the dials under
    # the needles, each in the frame its needle turns in.
    for k, dial in enumerate(DIALS):
        face = Mesh()
        face.round_face((0.0, 0.003, 0.0), (1, 0, 0), (0, 0, 1), dial[10], uv["dial%d" % k])
        if dial[3]:
            face.plane((0.0, 0.006, 0.0), (1, 0, 0), (0, 0, 1), 0.125, 0.115, uv["panel"])
        m.add(face.transformed(dial_pose(dial)))
    # The dark lenses under the lamps, just behind their lit faces.
    for x, z in LAMP_XZ:
        lens = Mesh()
        lens.round_face((0.0, 0.002, 0.0), (1, 0, 0), (0, 0, 1), 0.014, uv["lens"], segments=12)
        m.add(lens.transformed(pose(x, LAMP_Y, z, PANEL_TILT)))
    # The dial windows under the two dial pointers.
    for (x, y, z), tilt in DIAL_POINTERS:
        window = Mesh()
        window.cylinder((0.0, 0.0, -0.012), "z", 0.035, 0.01, uv["panel"], segments=16)
        window.round_face((0.0, 0.0, -0.0015), (1, 0, 0), (0, 1, 0), 0.03, uv["dial_gv"], segments=16)
        m.add(window.transformed(pose(x, y, z, tilt)))
    # The brake valves' stand on the right.
    m.box(0.85, 8.45, ROOM["floor"], 1.4, 8.95, 3.35, uv["desk"])
    return m


def moving_parts(uv):
    parts = {}
    # Controller handle: a lever over its pivot, turned about its z.
    m = Mesh()
    m.cylinder((0, 0, -0.02), "z", 0.03, 0.04, uv["knob"], segments=12)
    m.beam((0, 0, 0.02), (0, -0.15, 0.05), 0.03, 0.025, uv["black"])
    m.cylinder((0, -0.16, 0.03), "z", 0.022, 0.07, uv["red"], segments=12)
    parts["kontr"] = (m, [])
    # Rheostat-controller handle: a lever standing up, turned about x.
    m = Mesh()
    m.cylinder((0, 0, -0.01), "z", 0.02, 0.02, uv["knob"], segments=10)
    m.beam((0, 0, 0.0), (0, 0, 0.1), 0.02, 0.02, uv["black"])
    m.box(-0.015, -0.015, 0.1, 0.015, 0.015, 0.13, uv["red"])
    parts["kontr_reostat"] = (m, [])
    # Reverser handle: a lever pointing back to the driver.
    m = Mesh()
    m.cylinder((0, 0, -0.015), "z", 0.025, 0.03, uv["knob"], segments=10)
    m.beam((0, 0, 0.015), (0, -0.1, 0.02), 0.025, 0.02, uv["black"])
    m.box(-0.015, -0.12, 0.0, 0.015, -0.1, 0.05, uv["chrome"])
    parts["reversivka"] = (m, [])
    # Dial pointer: a bar through the dial's middle.
    m = Mesh()
    m.beam((-0.026, 0, 0.0), (0.026, 0, 0.0), 0.006, 0.003, uv["red"])
    parts["limb"] = (m, [])
    # Packet switch: a base and a pointer knob, turned about z.
    m = Mesh()
    m.cylinder((0, 0, -0.01), "z", 0.026, 0.01, uv["panel"], segments=12)
    m.box(-0.007, -0.025, 0.0, 0.007, 0.025, 0.02, uv["knob"])
    m.box(-0.002, 0.012, 0.02, 0.002, 0.024, 0.021, uv["white"])
    parts["paketnik"] = (m, [])
    # Needles: thin, pointing up from their pivot, turned about y.
    for name, length, width, colour in (("strelka_man", 0.045, 0.004, "black"), ("strelka_amp", 0.034, 0.003, "black"),
                                        ("ukaz_ps", 0.036, 0.004, "red")):
        m = Mesh()
        m.quad((-width / 2, 0, -0.008), (width / 2, 0, -0.008), (width / 4, 0, length), (-width / 4, 0, length),
               uv[colour])
        m.round_face((0, -0.0005, 0), (1, 0, 0), (0, 0, 1), 0.005, uv["chrome"], segments=8)
        parts[name] = (m, [])
    # The desk lamps' lit faces, in the panel's lean; their pictures are the
    # lamp textures, drawn brighter as the lamp lights.
    for name, radius in (("lamp", 0.016), ("lamp_small", 0.012)):
        m = Mesh()
        m.plane((0, 0, 0), (1, 0, 0), (0, 0, 1), 2 * radius, 2 * radius, FULL)
        parts[name] = (m.transformed(rotate_x(PANEL_TILT)), [])
    return parts


def cab_parts(out_dir, batch, folders):
    atlas, uv = cab_atlas()
    cab = Mesh().add(shell(uv)).add(desk(uv))
    models = {"cab_pult": (cab, [])}
    models.update(moving_parts(uv))
    for folder in folders:
        batch.save(atlas.canvas(), data_path(out_dir, folder + "cab.tga"))
        for name, (mesh, frames) in models.items():
            mesh.save(data_path(out_dir, folder + name + ".vkx"), "ChS4t " + name, frames)
    return uv


def own_parts(out_dir, folders, uv):
    def save(name, mesh):
        for folder in folders:
            mesh.save(data_path(out_dir, folder + name + ".vkx"), "ChS4t " + name)
    # The instrument lighting: a lit pane just in front of the instrument
    # panel, over its dials.
    m = Mesh()
    m.plane((0.3, -0.004, 0.0), (1, 0, 0), (0, 0, 1), 1.8, 0.36, uv["lit"])
    save("night_prib1", m.transformed(pose(0.0, PANEL_Y, PANEL_Z, PANEL_TILT)))
    # The headlight's glow: a disc ahead of the cab, facing forward (from
    # the cab only its back shows, which is not drawn).
    m = Mesh()
    m.round_face((0, 9.8, 3.9), (-1, 0, 0), (0, 0, 1), 0.5, FULL, segments=20)
    save("lights", m)


# The pantographs' bases on the roof, under the pantographs the cab drawing
# stands there.
PANTOGRAPH_YS = (3.8, -3.8)


def generate(out_dir, batch):
    folders = [folder_of(n) for n in LOC_NUMS]
    for loc_num in LOC_NUMS:
        folder = folder_of(loc_num)
        body = replace(chs4.BODY, number="ЧС4Т-" + loc_num, short_name="ЧС4Т", pantographs=PANTOGRAPH_YS)
        mesh, atlas = body_kit.build(body)
        # The body is drawn from outside in the section's own frame, whose
        # rail is at z 0: lifted off the kit's rail onto it.
        mesh = mesh.transformed(translate(0, 0, -body_kit.RAIL))
        mesh.save(data_path(out_dir, folder + "chs4t.vkx"), "ChS4t chs4t.vkx")
        batch.save(atlas.canvas(), data_path(out_dir, folder + "kuzov.tga"))
        # The recording speedometer, the brake valves and the EPK, which the
        # shell's cab drawing loads from the locomotive's folder.
        chs4.speedometer_and_valves(out_dir, batch, folder)
    uv = cab_parts(out_dir, batch, folders)
    own_parts(out_dir, folders, uv)
