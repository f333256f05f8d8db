"""The VL82m's models and textures, in "data\\vl82\\<LocNum>\\" for the
numbers 42 (without the electro-pneumatic brake), 7 (with it) and 001, the
shipped settings' number (with it, as every number but 42 and 49): the two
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
about x. The dial faces are drawn from the rows the needles are turned by
(vehicles/vl82/dials_table.h).
"""

import math

from assetkit import body_kit, cab_kit, dial_kit
from assetkit.atlas import Atlas
from assetkit.mesh import FULL, Mesh
from assetkit.paths import data_path

import chs4_models
import chs8_models
import vl80t_models

LOC_NUMS = ("42", "7", "001")
ASSET_FOLDER = "data\\vl82\\"

HALF_LENGTH = 8.1
LIVERY = body_kit.Livery(body=(60, 110, 70), stripe=(230, 215, 70), roof=(118, 122, 124), grilles=(40, 70, 50),
                         doors=(50, 96, 60))

# The cab: x from the right wall to the left, y from the back wall to the
# windscreen, z from the floor to the ceiling.
ROOM = dict(right=1.5, left=-1.5, back=5.2, front=7.45, floor=2.25, ceiling=4.2)
# The windscreens start at the shelf under them, low enough that the driver
# (eye 3.45 m over the rail, 1.55 m behind the glass) sees the track from
# about 30 m ahead.
SCREEN_Z = (3.30, 4.0)
SCREENS = [(0.08, 1.4), (-1.4, -0.08)]
DIAL_TILT = 33.0

DIALS = dial_kit.dial_rows("vl82")
EPT_DIAL = DIALS[-1]
DESK_DIALS = DIALS[:-1]

# The desk: its top, on which the vigilance button stands, runs from its
# front edge back to the instrument board, which leans back at the dials'
# tilt through the manometers' pivots up to the shelf under the windscreen.
DESK_TOP = 2.91
DESK_FRONT = 6.5
BOARD = (6.922, 3.095)    # a point of the board's plane (y, z): the manometers' pivots
BOARD_UP = (-0.2205, 0.25)  # along the board from that point, down to the desk top and up to the shelf
SHELF_Z = 3.30
# The signal panel stands 22 mm proud of the board, its lamps (placed by the
# drawing, in three columns) on its face; it is built about the middle lamp
# of its fourth row.
SIGNAL_PANEL = (0.352, 6.922, 3.136)
SIGNAL_COLUMNS = (0.301, 0.352, 0.402)
SIGNAL_ROWS = [(7.017, 3.283), (6.986, 3.234), (6.954, 3.185), (6.922, 3.136), (6.891, 3.088), (6.86, 3.041)]
# The switches on the desk top: two rows of toggles and the rotary switches.
TOGGLE_PLATE = (0.76, 6.655, 1.20, 6.79, 2.944)
ROTARY_PLATE = (0.50, 6.725, 0.72, 6.78, 2.952)
# The EPT panel's parts, as the drawing places them: three lamps, three
# rotary switches; its ammeter is the last dial.
EPT_LAMPS = [(0.749, 7.055, 3.411), (0.799, 7.055, 3.411), (0.85, 7.055, 3.411)]
EPT_SWITCHES = [(0.692, 7.066, 3.372), (0.791, 7.066, 3.356), (0.858, 7.066, 3.356)]


def along_board(up, behind=0.0):
    """The (y, z) of a point that far along the board from BOARD, and that
    far behind the plane of the manometers' pivots."""
    a = math.radians(DIAL_TILT)
    return BOARD[0] + up * math.sin(a) + behind * math.cos(a), BOARD[1] + up * math.cos(a) - behind * math.sin(a)


def folder(number):
    return ASSET_FOLDER + number + "\\"


def save(out_dir, number, name, mesh):
    mesh.save(data_path(out_dir, folder(number) + name), "VL82m " + name)


def body(number):
    return body_kit.Body(number="ВЛ82м-" + number, short_name="ВЛ82м", half_length=HALF_LENGTH, half_width=1.55,
                         floor=0.9, eave=3.9, roof=4.2, bogie_centres=(3.8, -3.75), axles=2, axle_spacing=2.96,
                         cabs=("front",), livery=LIVERY, pantographs=(4.25,))


def bodies(out_dir, batch, number):
    body_kit.save_twin(body(number), out_dir, batch, folder(number), ("vl82a.vkx", "vl82b.vkx"), "VL82m")


def cab(out_dir, batch, number):
    atlas, uv = cab_kit.lined_room_atlas(wall=(170, 186, 170), line=(146, 162, 146), band=(110, 124, 110),
                                         floor=(84, 70, 58), ceiling=(228, 228, 216), frame=(50, 54, 52),
                                         seat=(60, 44, 36), door=(140, 156, 140))
    m = Mesh()
    r = ROOM
    cab_kit.room_shell(m, r, uv, SCREENS, SCREEN_Z, side_window=(0.25, 1.4, 3.2, 3.95))
    cab_kit.windscreen_frames(m, r, SCREENS, SCREEN_Z, uv["frame"])
    cab_kit.driver_seat(m, 0.5, 1.0, 5.5, r["floor"], 2.7, 3.3, uv["seat"])
    save(out_dir, number, "cab.vkx", m)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "cab.tga"))


def desk(out_dir, batch, number):
    atlas = Atlas(1024, 512, (58, 72, 66))
    body_uv = atlas.swatch((58, 72, 66))
    top = atlas.swatch((44, 52, 48))
    board_uv = atlas.swatch((52, 62, 58))
    plate_uv = atlas.swatch((34, 38, 36))
    cells = [atlas.region(k * 100, 64, 100, 100, dial_kit.painter(*dial[6:11], dial[12], ground=(34, 38, 36),
                                                                    ticks=4))
             for k, dial in enumerate(DESK_DIALS)]
    panel_w, panel_up = 0.16, (-0.14, 0.20)

    def signal_panel(c, x, y, w, h):
        c.fill(x, y, w, h, (30, 34, 32))
        c.text(x + w / 2, y + 9, 12, "ВЛ82м-" + number, (230, 230, 220), "c", True)
        # A socket where each lamp's lens lies: three columns of four rows,
        # and the middle column's two rows below them.
        px, py, pz = SIGNAL_PANEL
        a = math.radians(DIAL_TILT)
        for row, (ly, lz) in enumerate(SIGNAL_ROWS):
            up = (ly - py) * math.sin(a) + (lz - pz) * math.cos(a)
            for lx in SIGNAL_COLUMNS if row < 4 else SIGNAL_COLUMNS[1:2]:
                cx = x + w * ((lx - px) / panel_w + 0.5)
                cy = y + h * (1 - (up - panel_up[0]) / (panel_up[1] - panel_up[0]))
                c.disc(cx, cy, w * 0.016 / panel_w, (70, 70, 70))
    panel_uv = atlas.region(900, 160, 120, 255, signal_panel)
    glow_uv = atlas.swatch((250, 240, 200))
    m = Mesh()
    r = ROOM
    left, right = r["left"] + 0.02, r["right"] - 0.02
    # The board lies 8 mm behind the needles' pivots, under the dial faces.
    (y0, z0), (y1, z1) = along_board(BOARD_UP[0], 0.008), along_board(BOARD_UP[1], 0.008)
    # The desk's front and its top back to the board.
    m.quad((right, DESK_FRONT, r["floor"]), (right, DESK_FRONT, DESK_TOP), (left, DESK_FRONT, DESK_TOP),
           (left, DESK_FRONT, r["floor"]), body_uv)
    m.quad((right, DESK_FRONT, DESK_TOP), (right, y0, DESK_TOP), (left, y0, DESK_TOP), (left, DESK_FRONT, DESK_TOP),
           top)
    # The instrument board across the cab, and the shelf from its upper edge
    # to the windscreen.
    m.quad((right, y0, z0), (right, y1, z1), (left, y1, z1), (left, y0, z0), board_uv)
    m.quad((right, y1, SHELF_Z), (right, r["front"], SHELF_Z), (left, r["front"], SHELF_Z), (left, y1, SHELF_Z), top)
    for x0, y0_, x1, y1_, z in (TOGGLE_PLATE, ROTARY_PLATE):
        m.box(x0, y0_, DESK_TOP, x1, y1_, z, plate_uv, skip=("-z",))
    # Each dial's face 4 mm behind its needle's pivot, in the needle's frame.
    for dial, cell in zip(DESK_DIALS, cells):
        face = Mesh()
        face.round_face((0, 0.004, 0), (1, 0, 0), (0, 0, 1), dial[11], cell, segments=28)
        m.add(face, dial_kit.frame(dial[1], dial[2], dial[3], dial[4]))
    # The signal panel, its face 2 mm behind the lamps' lenses, its back in
    # the board.
    board = Mesh()
    board.box(-panel_w / 2, 0.002, panel_up[0], panel_w / 2, 0.032, panel_up[1], body_uv, skip=("-y",))
    board.quad((-panel_w / 2, 0.002, panel_up[0]), (panel_w / 2, 0.002, panel_up[0]),
               (panel_w / 2, 0.002, panel_up[1]), (-panel_w / 2, 0.002, panel_up[1]), panel_uv)
    m.add(board, dial_kit.frame(*SIGNAL_PANEL, DIAL_TILT))
    save(out_dir, number, "pult.vkx", m)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "pult.bmp"))
    # The gauge lighting: a pale glow just in front of the meters' row and
    # the manometers', lying on the board.
    glow = Mesh()
    glow.quad((1.19, -0.012, -0.075), (1.19, -0.012, 0.2), (0.45, -0.012, 0.2), (0.45, -0.012, -0.075), glow_uv)
    save(out_dir, number, "meters_light.vkx", glow.transformed(dial_kit.frame(0.0, *BOARD, DIAL_TILT)))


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
    ept_panel(out_dir, batch, number)
    m = Mesh()
    m.box(-0.04, -0.04, -0.12, 0.04, 0.04, -0.04)
    put("_395ept.vkx", m)
    m = Mesh()
    centre = (0.0, HALF_LENGTH + 0.2, 4.0)
    m.plane(centre, (1, 0, 0), (0, 0, 1), 0.8, 0.8, FULL)
    m.plane(centre, (-1, 0, 0), (0, 0, 1), 0.8, 0.8, FULL)
    put("lights_proj.vkx", m)


def ept_panel(out_dir, batch, number):
    """The EPT panel of the locomotives with the electro-pneumatic brake, in
    its place under the windscreen: its lamps stand at the driver's eye
    height, so it is no more than a socket behind each lamp, a plate behind
    each rotary switch, the ammeter in its case and the panel's name over
    it, with the line ahead left clear between them."""
    atlas = Atlas(256, 256, (30, 32, 34))
    dark, plate = atlas.swatch((30, 32, 34)), atlas.swatch((48, 52, 50))

    def caption(c, x, y, w, h):
        c.fill(x, y, w, h, (30, 32, 34))
        c.text(x + w / 2, y + 2, 22, "ЭПТ", (235, 235, 225), "c", True)
    caption_uv = atlas.region(128, 64, 112, 40, caption)
    dial_uv = atlas.region(0, 64, 120, 120, dial_kit.painter(*EPT_DIAL[6:11], EPT_DIAL[12], ground=(30, 32, 34),
                                                              ticks=2))
    m = Mesh()
    for x, y, z in EPT_LAMPS:
        m.cylinder((x, y + 0.002, z), "y", 0.0135, 0.02, dark, segments=16)
    for x, y, z in EPT_SWITCHES:
        m.box(x - 0.012, y + 0.012, z - 0.02, x + 0.024, y + 0.02, z + 0.02, plate)
    x, y, z, radius = EPT_DIAL[1], EPT_DIAL[2], EPT_DIAL[3], EPT_DIAL[11]
    meter = Mesh()
    meter.round_face((0, 0.003, 0), (1, 0, 0), (0, 0, 1), radius, dial_uv, segments=28)
    meter.cylinder((0, 0.004, 0), "y", radius + 0.004, 0.03, dark, segments=28)
    m.add(meter, dial_kit.frame(x, y, z, EPT_DIAL[4]))
    w, h = 0.056, 0.02
    cz = z + radius + 0.006 + h / 2
    m.quad((x - w / 2, y + 0.004, cz - h / 2), (x + w / 2, y + 0.004, cz - h / 2), (x + w / 2, y + 0.004, cz + h / 2),
           (x - w / 2, y + 0.004, cz + h / 2), caption_uv)
    save(out_dir, number, "ept.vkx", m)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "ept.bmp"))


def generate(out_dir, batch):
    for number in LOC_NUMS:
        bodies(out_dir, batch, number)
        cab(out_dir, batch, number)
        desk(out_dir, batch, number)
        desk_items(out_dir, batch, number)
        chs4_models.speedometer_and_valves(out_dir, batch, folder(number))
        vl80t_models.device_367(out_dir, batch, folder(number), "VL82m")
