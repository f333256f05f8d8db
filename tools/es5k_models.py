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
built around their own pivot, where the cab drawing places and turns them;
the dial faces are drawn from the rows the needles are turned by
(vehicles/es5k/dials_table.h). Model and texture slots follow the loader
(vehicles/es5k/loading.cpp).
"""

import math

from assetkit import body_kit, dial_kit
from assetkit.atlas import Atlas
from assetkit.mesh import FULL, Mesh, compose, rotate_z, translate
from assetkit.paint import Canvas
from assetkit.paths import data_path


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
ROOM = dict(right=1.45, left=-1.45, back=5.6, front=8.1, floor=2.0, ceiling=4.18)
# The windscreens start at the shelf over the instrument board, low enough
# that the driver (eye 3.5 m over the rail, 1.5 m behind the glass) sees the
# track from about 20 m ahead.
SCREEN_Z = (3.25, 3.85)
SCREENS = [(0.06, 1.38), (-1.38, -0.06)]

DIALS = dial_kit.dial_rows("es5k")
UPPER_MANOMETER, LOWER_MANOMETER = DIALS[0], DIALS[1]
# The desk: its top carries the handles, the knob and the switches the
# drawing places at about 2.97 m; the instrument board leans back 30
# degrees through the meters' pivots up to the shelf under the windscreen.
DESK_TOP = 2.96
DESK_FRONT = 7.25
BOARD_TILT = 30.0
BOARD = (7.839, 3.177)  # a point of the board's plane (y, z): the ammeters' pivots
SHELF_Z = 3.25
# The panel of the lamp-relay switches and their two lamps, turned 45
# degrees towards the driver left of him: a point of its face (x, y) and
# its height.
CORNER_PANEL = (-0.031, 7.594)
# The display's screen, 4:3, on the board right of the KLUB: its centre
# height and width.
SCREEN_CENTRE = (0.95, 3.12)
SCREEN_WIDTH = 0.26
# The cab lamp's second lamp, the one that carries its place in its own
# model, on the board left of the armature ammeter.
CAB_LAMP = (0.17, 3.12)
# The signal-lamp panel over the windscreens, under the ceiling: its two
# rows of lamps (y, z) lean back towards the driver below them, from x0 to
# x1.
SIGNAL_ROWS = ((7.663, 4.137), (7.682, 4.105))
SIGNAL_PANEL_X = (-0.15, 0.32)
# The blocks the desk's parts stand on (x0, y0, x1, y1, top): the rows of
# toggles, the round switches, the controller's column and the setpoint
# knob's base.
BASES = [(0.68, 7.62, 0.83, 7.652, 2.979), (0.68, 7.475, 0.915, 7.507, 2.972), (-0.062, 7.288, 0.014, 7.32, 2.98),
         (0.06, 7.36, 0.092, 7.39, 2.98), (0.36, 7.51, 0.45, 7.60, 3.015), (0.555, 7.62, 0.61, 7.675, 3.012)]


def on_board(z, behind=0.0):
    """The y of the board's plane at the height z, moved that far behind it
    (the board's normal has a part in z too: the z returned with it)."""
    a = math.radians(BOARD_TILT)
    return BOARD[0] + (z - BOARD[1]) * math.tan(a) + behind * math.cos(a), z - behind * math.sin(a)


def folder(number):
    return ASSET_FOLDER + number + "\\"


def body(number):
    return body_kit.Body(number="2ЭС5К-" + number, short_name="2ЭС5К", half_length=HALF_LENGTH, half_width=1.55,
                         floor=0.9, eave=3.9, roof=ROOF, bogie_centres=(4.3, -4.3), axles=2, axle_spacing=2.9,
                         cabs=("front",), livery=LIVERY, pantographs=(-2.8,))


def bodies(out_dir, batch, number):
    body_kit.save_twin(body(number), out_dir, batch, folder(number), ("2es5k_a.vkx", "2es5k_b.vkx"), "2ES5K")


def cab(out_dir, batch, number):
    atlas, uv = cab_kit.lined_room_atlas(wall=(184, 190, 176), line=(160, 166, 152), band=(120, 126, 116),
                                         floor=(80, 70, 60), ceiling=(228, 228, 218), frame=(50, 52, 56),
                                         seat=(40, 44, 60), door=(150, 156, 146))
    m = Mesh()
    r = ROOM
    cab_kit.room_shell(m, r, uv, SCREENS, SCREEN_Z, side_window=(0.25, 1.5, 3.0, 3.8))
    cab_kit.windscreen_frames(m, r, SCREENS, SCREEN_Z, uv["frame"])
    cab_kit.driver_seat(m, 0.3, 0.85, 5.95, r["floor"], 2.45, 3.1, uv["seat"])
    m.save(data_path(out_dir, folder(number) + "cab.vkx"), "2ES5K cab.vkx")
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "cab.tga"))


def desk(out_dir, batch, number):
    atlas = Atlas(1024, 256, (70, 78, 70))
    body_uv = atlas.swatch((70, 78, 70))
    top = atlas.swatch((48, 52, 48))
    board_uv = atlas.swatch((40, 46, 42))
    case_uv = atlas.swatch((28, 30, 32))

    def title(c, x, y, w, h):
        c.fill(x, y, w, h, (40, 46, 42))
        c.text(x + w / 2, y + 4, 20, "2ЭС5К-" + number, (230, 230, 220), "c", True)
    title_uv = atlas.region(640, 64, 256, 32, title)
    cells = [atlas.region(k * 120, 100, 120, 120, dial_kit.painter(*dial[6:11], dial[12], ground=(28, 30, 32),
                                                                     ticks=4))
             for k, dial in enumerate(DIALS)]
    m = Mesh()
    r = ROOM
    left, right = r["left"] + 0.02, r["right"] - 0.02
    # The board lies 8 mm behind the ammeters' pivots.
    y0, z0 = on_board(DESK_TOP, 0.008)
    y1, z1 = on_board(SHELF_Z, 0.008)
    m.quad((right, DESK_FRONT, r["floor"]), (right, DESK_FRONT, DESK_TOP), (left, DESK_FRONT, DESK_TOP),
           (left, DESK_FRONT, r["floor"]), body_uv)
    m.quad((right, DESK_FRONT, DESK_TOP), (right, y0, DESK_TOP), (left, y0, DESK_TOP), (left, DESK_FRONT, DESK_TOP),
           top)
    m.quad((right, y0, DESK_TOP), (right, y1, SHELF_Z), (left, y1, SHELF_Z), (left, y0, DESK_TOP), board_uv)
    m.quad((right, y1, SHELF_Z), (right, r["front"], SHELF_Z), (left, r["front"], SHELF_Z), (left, y1, SHELF_Z), top)
    for x0, y0_, x1, y1_, z in BASES:
        m.box(x0, y0_, DESK_TOP, x1, y1_, z, case_uv, skip=("-z",))
    # The locomotive's name on the board over the meters' left.
    ty, tz = on_board(3.235, 0.004)
    dy = 0.015 * math.tan(math.radians(BOARD_TILT))
    m.quad((-0.05, ty - dy, tz - 0.015), (0.25, ty - dy, tz - 0.015), (0.25, ty + dy, tz + 0.015),
           (-0.05, ty + dy, tz + 0.015), title_uv)
    # Each dial's face 4 mm behind its needles' pivot in their frame: the
    # manometers in round cases turned to the driver, the meters on the
    # board.
    for dial, cell in zip(DIALS, cells):
        part = Mesh()
        part.round_face((0, 0.004, 0), (1, 0, 0), (0, 0, 1), dial[11], cell, segments=28)
        if dial[3]:
            part.cylinder((0, 0.005, 0), "y", dial[11] + 0.006, 0.05, case_uv, segments=28)
        m.add(part, dial_kit.frame(dial[0], dial[1], dial[2], dial[4], dial[3]))
    # The corner panel, turned 45 degrees: its lower part carries the two
    # switches, its upper part the two lamps, each face a little behind
    # them (y 0 is the lamps' line, -y towards the driver).
    corner = Mesh()
    corner.box(-0.07, -0.017, DESK_TOP, 0.07, 0.04, 3.17, body_uv)
    corner.box(-0.07, 0.02, 3.17, 0.07, 0.04, 3.24, body_uv)
    m.add(corner, compose(rotate_z(45.0), translate(CORNER_PANEL[0], CORNER_PANEL[1], 0.0)))
    # The signal-lamp panel, 6 mm behind its lamps' faces, from its lower
    # edge to the ceiling.
    (uy, uz), (ly, lz) = SIGNAL_ROWS
    along = ((uy - ly) / math.hypot(uy - ly, uz - lz), (uz - lz) / math.hypot(uy - ly, uz - lz))
    back_y, back_z = along[1] * 0.006, -along[0] * 0.006
    reach = (r["ceiling"] - 0.005 - lz) / along[1]
    foot = (ly - 0.03 * along[0] + back_y, lz - 0.03 * along[1] + back_z)
    head = (ly + reach * along[0] + back_y, lz + reach * along[1] + back_z)
    x0, x1 = SIGNAL_PANEL_X
    m.quad((x1, foot[0], foot[1]), (x1, head[0], head[1]), (x0, head[0], head[1]), (x0, foot[0], foot[1]), board_uv)
    m.quad((x0, foot[0], foot[1]), (x0, r["front"], foot[1]), (x1, r["front"], foot[1]), (x1, foot[0], foot[1]),
           board_uv)
    # The display's bezel around its screen.
    w, h = SCREEN_WIDTH + 0.03, SCREEN_WIDTH * 3 / 4 + 0.03
    x, z = SCREEN_CENTRE
    bezel = Mesh()
    bezel.box(-w / 2, 0.001, -h / 2, w / 2, 0.012, h / 2, case_uv)
    m.add(bezel, dial_kit.frame(x, on_board(z, -0.004)[0], z, BOARD_TILT))
    m.save(data_path(out_dir, folder(number) + "pult.vkx"), "2ES5K pult.vkx")
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "pult.bmp"))


def screen():
    """The display's screen in its place on the board, 4:3, its texture the
    whole render texture, upright and the picture's left edge on the
    driver's left; with its bezel."""
    w = SCREEN_WIDTH
    h = w * 3 / 4
    x, z = SCREEN_CENTRE
    y, _ = on_board(z, -0.004)
    m = Mesh()
    m.quad((-w / 2, 0, -h / 2), (w / 2, 0, -h / 2), (w / 2, 0, h / 2), (-w / 2, 0, h / 2), (0.0, 0.0, 1.0, 1.0))
    return m.transformed(dial_kit.frame(x, y, z, BOARD_TILT))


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


def case(caption, colour, out_dir, batch, number, model, texture, place, width, height, depth):
    """The safety device's case, in its place: behind the KLUB's face, or
    the cab-signal set's plate on the board behind its lamp column; place
    is its lower middle edge in the frame of the board or the KLUB."""
    c = Canvas(256, 256, colour)
    c.fill(20, 40, 216, 150, (24, 26, 30))
    c.text(128, 12, 20, caption, (240, 240, 230), "c", True)
    batch.save(c, data_path(out_dir, folder(number) + texture))
    m = Mesh()
    m.box(-width / 2, 0.0, 0.0, width / 2, depth, height, (0.0, 0.0, 0.1, 0.1))
    m.quad((-width / 2, -0.0005, 0.0), (width / 2, -0.0005, 0.0), (width / 2, -0.0005, height),
           (-width / 2, -0.0005, height), FULL)
    m.transformed(place).save(data_path(out_dir, folder(number) + model), "2ES5K " + model)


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
    for name in ("lamp_s1", "lamp_red", "lamp_green", "night_prib"):
        save(name + ".vkx", chs8_models.lens(0.03 if name == "night_prib" else 0.016))
    y, z = on_board(CAB_LAMP[1], 0.004)
    save("lamp_tm.vkx", chs8_models.lens(0.016).transformed(dial_kit.frame(CAB_LAMP[0], y, z, BOARD_TILT)))
    # The headlight's glow before its lamp, facing ahead only: seen from the
    # seat through the windscreen its back is culled, and no pane of light
    # hangs over the line.
    m = Mesh()
    centre = (0.0, HALF_LENGTH + 0.2, 4.0)
    m.plane(centre, (-1, 0, 0), (0, 0, 1), 0.8, 0.8, FULL)
    save("lights.vkx", m)
    # The KLUB's case behind its face (drawn at 0.665, 7.716, 3.018, tilted
    # 33 degrees), and the simpler cab-signal set's plate on the board
    # behind its lamp column and speed texts, for the numbers without one.
    case("КЛУБ-У", (60, 64, 70), out_dir, batch, number, "saut.vkx", "saut.bmp",
         dial_kit.frame(0.665, 7.716 + 0.006 * math.cos(math.radians(33)), 3.018 - 0.006 * math.sin(math.radians(33)),
                        33.0), 0.23, 0.27, 0.035)
    y, z = on_board(3.04, 0.002)
    case("АЛСН", (70, 66, 60), out_dir, batch, number, "alsmu.vkx", "alsmu.bmp",
         dial_kit.frame(0.675, y, z, BOARD_TILT), 0.22, 0.2, 0.005)


def brake_valves(out_dir, batch, number):
    """The speedometer, the brake valves and the EPK the shared cab drawing
    loads from the vehicle's folder; the locomotive brake valve is the 013,
    drawn like the 254 of the other cabs, with its own picture."""
    chs4_models.speedometer_and_valves(out_dir, batch, folder(number))
    chs4_models.brake_valve_013(out_dir, batch, folder(number))


def generate(out_dir, batch):
    for number in LOC_NUMS:
        bodies(out_dir, batch, number)
        cab(out_dir, batch, number)
        desk(out_dir, batch, number)
        desk_items(out_dir, batch, number)
        brake_valves(out_dir, batch, number)
    screen().save(data_path(out_dir, ASSET_FOLDER + "msud.vkx"), "2ES5K msud.vkx")
