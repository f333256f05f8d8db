"""The ChS2K's models and textures, in "data\\chs2k\\<LocNum>\\" for the
numbers the shipped data offers, and the two monitors' screens with their
still pictures in "data\\chs2k\\". In each number's folder: the body, the
cab and its desk with the two monitor frames, the windows, the controller
and reverser handles, the needles, the lamps, the button row and its lit
button, the desk's night light, the cut-out cock, the vigilance pedal, the
headlight's beam, the KON unit ("_kon", which the shell loads from the
folder), and the speedometer, brake valves and EPK every cab draws alike.

Frames (vehicles/chs2k/cab_drawing.cpp): the cab frame stands 0.3 m over
the section's frame with the rail at its z 0; x across (the driver on the
right, +x), y forward, z up. The driver's eye is at about (0.6, 7.4, 2.98).
The instrument panel is one plane leaning back 39 degrees, through the
speed needle's pivot (0.346, 8.371, 2.696); the needles, the cab signal and
the readouts stand on it. The parts drawn at the frame's origin (lamps,
monitors, buttons, the pedal) carry their places in their vertices; the
moving parts are built around their pivot as the engine turns them: angle
x about x (a positive tilt leans the top away from the driver), then y (a
needle along +x turns up towards +z), then z.
"""

import math

from assetkit import body_kit, cab_kit, dial_kit, panel
from assetkit.atlas import Atlas
from assetkit.mesh import FULL, Mesh, compose, rotate_x, rotate_z, translate
from assetkit.paths import data_path

import chs4_models
import chs7_models
import panel_pictures

NUMBERS = ("001", "082")
ASSET_FOLDER = "data\\chs2k\\"

# --- Places, as the cab drawing uses them ---------------------------------------------

HALF_LENGTH = 9.45
# The pantographs stand at the roof + 0.31 of the kit, whose rail is 0.3
# under its zero: 4.37 in the cab frame.
KIT_ROOF = 3.76
PANTOGRAPH_Y = 5.35
# The body is drawn in the cab frame, whose rail lies 0.3 under its zero.
# The kit's body is lifted by its own rail's depth so that its roof carries
# the pantographs and the cab fits under it; its running gear is built on
# a rail as far below so that the wheels stand on the cab frame's rail.
CAB_FRAME_RAIL = -0.3
BODY_LIFT = -body_kit.RAIL
# The body's headlight, in the cab frame.
HEADLIGHT_Z = body_kit.headlight_z(KIT_ROOF) + BODY_LIFT

ROOM = dict(right=1.45, left=-1.45, back=6.6, front=8.7, floor=1.8, ceiling=3.95)
# The windscreen leans back 27 degrees (the wipers' tilt), from its foot
# just over the panel's head to its head at z 3.8: low enough that the
# driver sees the track from about 25 m ahead over the panel.
SCREEN_LEAN = 27.0
SCREEN_FOOT, SCREEN_HEAD = (8.64 + 0.06 * math.tan(math.radians(SCREEN_LEAN)), 2.84), 3.8
SCREENS = [(0.06, 1.35), (-1.35, -0.06)]

# The instrument panel: y = PANEL_Y0 + (z - PANEL_Z0) * tan(PANEL_TILT).
PANEL_TILT = 39.0
PANEL_Y0, PANEL_Z0 = 8.371, 2.696
PANEL_Z = (2.53, 2.86)
DESK_TOP_Z = 2.55
DESK_FRONT_Y = 7.9

# The dials, in the rows the needles are turned by
# (vehicles/chs2k/dials_table.h): pivot x, y, z, zero angle, degrees a
# unit, first and last mark, steps, radius, caption.
DIALS = dial_kit.dial_rows("chs2k")
SPEED_R = DIALS[0][8]
PRESSURE_R = DIALS[1][8]

# The two monitors (4:3), both in the driver's view: monitor 1 left of the
# speedometer, monitor 2 over the air gauges (x and z of their centres).
MONITOR_W, MONITOR_H = 0.26, 0.195
MONITORS = [("monitor1", 0.12, 2.68), ("monitor2", 1.10, 2.78)]

# The lamp row over the instruments: model, lit colour, caption.
LAMP_Z = 2.815
LAMPS = [
    ("lamp_ps0", (240, 240, 230), "0"), ("lamp_ps_s", (250, 210, 40), "С"),
    ("lamp_ps_sp", (250, 210, 40), "СП"), ("lamp_ps_p", (250, 210, 40), "П"),
    ("lamp_hpos", (80, 220, 90), "ХП"), ("lamp_ps_op", (80, 200, 250), "ОП"),
    ("lamp_bv", (230, 50, 40), "БВ"), ("lamp_ks", (230, 50, 40), "КС"),
    ("lamp_vent", (250, 210, 40), "МВ"), ("lamp_ept_o", (250, 250, 230), "ЭПТ"),
    ("lamp_ept_p", (80, 220, 90), "П"), ("lamp_ept_t", (230, 50, 40), "Т"),
    ("lamp_ept_k", (250, 160, 40), "ТЦ"),
]
LAMP_X0, LAMP_STEP = 0.3, 0.052
VIGILANCE_LAMP_AT = (0.67, 2.63)

# The button row on the panel, between the speedometer and the lamp row in
# front of the driver: the first button at x offset 0.051 from BUTTON_X0
# and the lit button's model at offset 0, moved by the drawing.
BUTTON_X0, BUTTON_Z = 0.4215, 2.755
BUTTON_OFFSETS = [0.051, 0.077, 0.102, 0.128, 0.153, 0.179, 0.204, 0.230, 0.255, 0.281, 0.306]
BUTTON_CAPTIONS = ["Т1", "Т2", "", "МВ", "", "К1", "К2", "", "", "", "ЭПТ"]

PEDAL_AT = (0.45, 7.55, ROOM["floor"])


def folder(number):
    return ASSET_FOLDER + number + "\\"


def save_model(out_dir, path, name, mesh):
    mesh.save(data_path(out_dir, path + name), "ChS2K " + name)


def panel_y(z):
    return PANEL_Y0 + (z - PANEL_Z0) * math.tan(math.radians(PANEL_TILT))


def panel_axes():
    """Right and up along the panel's face, which faces the driver."""
    t = math.radians(PANEL_TILT)
    return (1.0, 0.0, 0.0), (0.0, math.sin(t), math.cos(t))


def on_panel(x, z, lift=0.0):
    """A point on the panel's face, lift metres towards the driver."""
    t = math.radians(PANEL_TILT)
    return (x, panel_y(z) - lift * math.cos(t), z + lift * math.sin(t))


# --- The body -------------------------------------------------------------------------------

LIVERY = body_kit.Livery(body=(40, 110, 150), stripe=(235, 225, 190), roof=(110, 112, 116), grilles=(30, 60, 80),
                         doors=(36, 100, 140))


def body(out_dir, batch, number):
    b = body_kit.Body(number="ЧС2К-" + number, short_name="ЧС2К", half_length=HALF_LENGTH, half_width=1.5,
                      floor=0.85, eave=3.4, roof=KIT_ROOF, bogie_centres=(4.03, -4.03), axles=3, axle_spacing=2.3,
                      cabs=("front", "rear"), livery=LIVERY, pantographs=(PANTOGRAPH_Y, -PANTOGRAPH_Y),
                      cab_window_z=(2.6, 3.3), rail=CAB_FRAME_RAIL - BODY_LIFT)
    mesh, atlas = body_kit.build(b)
    save_model(out_dir, folder(number), "kuzov.vkx", mesh.transformed(translate(0, 0, BODY_LIFT)))
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "kuzov.bmp"))


# --- The cab shell and windows --------------------------------------------------------------

def screen_corner(x, z):
    """The windscreen's point at height z (leaning back as it rises)."""
    y = SCREEN_FOOT[0] - (z - SCREEN_FOOT[1]) * math.tan(math.radians(SCREEN_LEAN))
    return (x, y, z)


def cab(out_dir, batch, number):
    atlas = Atlas(512, 512, (176, 190, 196))
    uv = {"floor": atlas.swatch((70, 64, 58)), "ceiling": atlas.swatch((226, 228, 222)),
          "frame": atlas.swatch((50, 50, 54)), "seat": atlas.swatch((60, 50, 80)),
          "front": atlas.swatch((150, 164, 170))}

    def wall(c, x, y, w, h):
        c.fill(x, y, w, h, (176, 190, 196))
        c.fill(x, y + h * 0.75, w, h * 0.25, (110, 124, 132))
        for k in range(1, 8):
            c.line(x + w * k / 8, y, x + w * k / 8, y + h * 0.75, (160, 174, 180), 1)

    def back(c, x, y, w, h):
        wall(c, x, y, w, h)
        c.fill(x + w * 0.6, y + h * 0.1, w * 0.26, h * 0.9, (140, 150, 156))
        c.rect(x + w * 0.6, y + h * 0.1, w * 0.26, h * 0.9, (60, 60, 60), 3)
        c.text(x + w * 0.73, y + h * 0.3, 14, "в машинное", (40, 40, 40), "c")
        c.text(x + w * 0.27, y + h * 0.25, 30, "ЧС2К", (30, 90, 130), "c", True)
    uv["wall"] = atlas.region(0, 64, 256, 256, wall)
    uv["back"] = atlas.region(256, 64, 256, 256, back)
    m = Mesh()
    r = ROOM
    cab_kit.room_shell(m, r, uv, side_window=(0.3, 1.4, 2.55, 3.45))
    # The front: below the windscreen down to the floor, the posts between
    # the panes and the strip above them, all facing the driver.
    foot, head = SCREEN_FOOT[1], SCREEN_HEAD
    m.quad(screen_corner(r["right"], foot), (r["right"], SCREEN_FOOT[0], r["floor"]),
           (r["left"], SCREEN_FOOT[0], r["floor"]), screen_corner(r["left"], foot), uv["front"])
    m.quad(screen_corner(r["left"], head), (r["left"], screen_corner(0, head)[1], r["ceiling"]),
           (r["right"], screen_corner(0, head)[1], r["ceiling"]), screen_corner(r["right"], head), uv["front"])
    edges = [r["left"]] + [x for pane in sorted(SCREENS) for x in pane] + [r["right"]]
    for k in range(0, len(edges), 2):
        x0, x1 = edges[k], edges[k + 1]
        m.quad(screen_corner(x1, foot), screen_corner(x1, head), screen_corner(x0, head), screen_corner(x0, foot),
               uv["frame"])
    # The driver's seat and the assistant's.
    for x in (0.6, -0.7):
        m.box(x - 0.25, 6.95, r["floor"], x + 0.25, 7.4, 2.3, uv["seat"])
        m.box(x - 0.25, 6.85, 2.3, x + 0.25, 6.95, 2.9, uv["seat"])
    save_model(out_dir, folder(number), "cab.vkx", m)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "cab.bmp"))


def windows(out_dir, number):
    panel_pictures.write_tga(data_path(out_dir, folder(number) + "okna.tga"), 16, 16,
                             [[(160, 190, 210, 40)] * 16] * 16)
    m = Mesh()
    for x0, x1 in SCREENS:
        a, b = screen_corner(x1, SCREEN_FOOT[1]), screen_corner(x0, SCREEN_FOOT[1])
        c, d = screen_corner(x0, SCREEN_HEAD), screen_corner(x1, SCREEN_HEAD)
        m.quad(*[(p[0], p[1] + 0.01, p[2]) for p in (a, b, c, d)])
    save_model(out_dir, folder(number), "okna.vkx", m)


# --- The desk -------------------------------------------------------------------------------

def desk_atlas():
    atlas = Atlas(1024, 512, (58, 66, 72), swatch_rows=2)
    uv = {name: atlas.swatch(colour) for name, colour in (
        ("body", (58, 66, 72)), ("top", (44, 50, 56)), ("black", (20, 20, 20)), ("white", (250, 250, 250)),
        ("chrome", (190, 192, 196)), ("knob", (30, 30, 30)), ("red", (200, 30, 30)), ("brass", (196, 160, 70)),
        ("glow", (120, 160, 255)), ("panel", (36, 42, 48)), ("bezel", (24, 24, 28)), ("button", (90, 96, 100)),
        ("lit_button", (255, 230, 120)), ("dark_lamp", (60, 60, 56)), ("rubber", (40, 40, 40)))}
    for name, colour, _ in LAMPS:
        uv[name] = atlas.swatch(colour)
    uv["pss"] = atlas.swatch((120, 120, 255))
    return atlas, uv


def scale_dial(caption, base, k, first_value, last_value, steps, colour=(245, 243, 230)):
    """A dial whose needle stands at base - k x value degrees (0 along the
    face's right, counter-clockwise), marked from the first value to the
    last in equal steps."""
    first = 90.0 - base + k * first_value
    last = 90.0 - base + k * last_value
    marks = ["%g" % round(first_value + (last_value - first_value) * n / steps, 6) for n in range(steps + 1)]
    # Where the scale leaves the bottom of the face free, the caption stands
    # there, below the last mark's text; else just under the pivot, between
    # the marks low on both sides.
    caption_y = 0.76 if last < 180.0 < first + 360.0 else 0.62

    def draw(c, x, y, w, h):
        c.fill(x, y, w, h, (36, 42, 48))
        panel.dial(c, x + w / 2, y + h / 2, w / 2 - 2, first, last, marks, colour=colour, ticks=4)
        c.text(x + w / 2, y + h * caption_y, 12, caption, panel.INK, "c", True)
    return draw


def desk(out_dir, batch, number):
    atlas, uv = desk_atlas()

    def labels(c, x, y, w, h):
        c.fill(x, y, w, h, (36, 42, 48))
        for k, (_, _, caption) in enumerate(LAMPS):
            c.text(x + 20 + 40 * k, y + 6, 13, caption, (235, 230, 210), "c", True)

    def buttons(c, x, y, w, h):
        c.fill(x, y, w, h, (44, 50, 56))
        for k, caption in enumerate(BUTTON_CAPTIONS):
            c.text(x + 12 + 24.5 * k, y + 4, 10, caption, (235, 230, 210), "c", True)

    def nameplate(c, x, y, w, h):
        c.fill(x, y, w, h, (36, 42, 48))
        c.text(x + w / 2, y + 6, 20, "ЧС2К-" + number, (235, 230, 210), "c", True)
    m = Mesh()
    r = ROOM
    right, up = panel_axes()
    # The desk's body and top, the panel leaning back over it, the hood
    # from the panel's head to the windscreen.
    panel_foot = (panel_y(PANEL_Z[0]), PANEL_Z[0])
    panel_head = (panel_y(PANEL_Z[1]), PANEL_Z[1])
    m.box(-1.4, DESK_FRONT_Y, r["floor"], 1.42, panel_foot[0], DESK_TOP_Z - 0.02, uv["body"], skip=("+z",))
    m.quad((1.42, DESK_FRONT_Y, DESK_TOP_Z), (1.42, panel_foot[0], DESK_TOP_Z), (-1.4, panel_foot[0], DESK_TOP_Z),
           (-1.4, DESK_FRONT_Y, DESK_TOP_Z), uv["top"])
    # The panel's face lies 4 mm behind the plane of the pivots, the dials
    # 1 mm behind it: the KLUB's marks, drawn in that plane, stay in sight.
    m.quad(on_panel(1.42, PANEL_Z[0], -0.004), on_panel(1.42, PANEL_Z[1], -0.004),
           on_panel(-1.4, PANEL_Z[1], -0.004), on_panel(-1.4, PANEL_Z[0], -0.004), uv["panel"])
    m.quad((1.42, panel_head[0], panel_head[1]), (1.42, SCREEN_FOOT[0], SCREEN_FOOT[1]),
           (-1.4, SCREEN_FOOT[0], SCREEN_FOOT[1]), (-1.4, panel_head[0], panel_head[1]), uv["top"])
    # The dials painted on faces at each needle's pivot.
    regions = [((x, z), radius, scale_dial(caption, zero, k, first, last, steps))
               for x, _y, z, zero, k, first, last, steps, radius, caption in DIALS]
    for n, ((x, z), radius, draw) in enumerate(regions):
        region = atlas.region(128 * n, 64, 124, 124, draw)
        m.round_face(on_panel(x, z, -0.001), right, up, radius, region)
    # The monitors' bezels (the screens are their own models).
    for _, x, z in MONITORS:
        m.plane(on_panel(x, z, 0.003), right, up, MONITOR_W + 0.03, MONITOR_H + 0.03, uv["bezel"])
    # Dark lamp lenses in the row and their captions.
    for k in range(len(LAMPS)):
        m.round_face(on_panel(LAMP_X0 + LAMP_STEP * k, LAMP_Z, 0.002), right, up, 0.012, uv["dark_lamp"],
                     segments=12)
    width = LAMP_STEP * len(LAMPS)
    caption_uv = atlas.region(0, 200, 40 * len(LAMPS), 24, labels)
    m.plane(on_panel(LAMP_X0 + LAMP_STEP * (len(LAMPS) - 1) / 2, LAMP_Z + 0.03, 0.002), right, up, width, 0.018,
            caption_uv)
    m.plane(on_panel(-0.1, 2.83, 0.002), right, up, 0.3, 0.03, atlas.region(600, 200, 240, 32, nameplate))
    # The button row's plate and its captions.
    plate_uv = atlas.region(0, 240, 24.5 * len(BUTTON_OFFSETS) + 10, 20, buttons)
    first, last = BUTTON_X0 + BUTTON_OFFSETS[0], BUTTON_X0 + BUTTON_OFFSETS[-1]
    m.plane(on_panel((first + last) / 2, BUTTON_Z + 0.022, 0.002), right, up, last - first + 0.03, 0.015, plate_uv)
    # The pedestal of the brake valves right of the driver.
    m.box(1.05, 7.5, r["floor"], 1.45, 7.9, 2.5, uv["body"])
    save_model(out_dir, folder(number), "pult.vkx", m)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "pult.bmp"))
    return uv


def desk_items(out_dir, batch, number, uv):
    path = folder(number)
    save_model(out_dir, path, "kontroller.vkx", chs7_models.handle(0.15, 0.024, uv["black"], uv["knob"]))
    save_model(out_dir, path, "reversivka.vkx", chs7_models.handle(0.1, 0.018, uv["chrome"], uv["black"]))
    save_model(out_dir, path, "strelka_skor.vkx", chs7_models.needle(SPEED_R * 0.85, uv["black"]))
    save_model(out_dir, path, "strelka_black.vkx", chs7_models.needle(PRESSURE_R * 0.85, uv["black"]))
    save_model(out_dir, path, "strelka_red.vkx", chs7_models.needle(PRESSURE_R * 0.8, uv["red"]))
    save_model(out_dir, path, "strelka_amp.vkx", chs7_models.needle(0.03, uv["black"]))
    right, up = panel_axes()
    for k, (name, _, _) in enumerate(LAMPS):
        at = on_panel(LAMP_X0 + LAMP_STEP * k, LAMP_Z, 0.004)
        save_model(out_dir, path, name + ".vkx", chs7_models.lens(at, 0.013, right, up, uv[name]))
    save_model(out_dir, path, "pss.vkx",
               chs7_models.lens(on_panel(*VIGILANCE_LAMP_AT, 0.004), 0.016, right, up, uv["pss"]))
    # The cut-out cock: a handle turned about z, tipped as it closes.
    m = Mesh()
    m.cylinder((0, 0, -0.03), "z", 0.02, 0.05, uv["brass"], segments=10)
    m.beam((0, 0, 0.02), (0.12, 0, 0.02), 0.02, 0.015, uv["red"])
    save_model(out_dir, path, "KombKran.vkx", m)
    # The second vigilance button: a pedal under the desk.
    m = Mesh()
    x, y, z = PEDAL_AT
    m.box(x - 0.06, y - 0.08, z, x + 0.06, y + 0.08, z + 0.04, uv["rubber"])
    save_model(out_dir, path, "rb.vkx", m)
    # A toggle the desk keeps (loaded, not drawn).
    m = Mesh()
    m.box(-0.012, -0.008, 0, 0.012, 0.008, 0.006, uv["black"])
    m.beam((0, 0, 0.006), (0, 0, 0.03), 0.004, 0.004, uv["chrome"])
    save_model(out_dir, path, "tumbler1.vkx", m)
    # The button row and the lit button at offset 0, standing out of the
    # panel towards the driver.
    def button(x, half, depth, uv_name):
        b = Mesh()
        b.box(-half, -depth, -half, half, 0.0, half, uv[uv_name])
        return b.transformed(compose(rotate_x(-PANEL_TILT), translate(*on_panel(x, BUTTON_Z, -0.004))))
    m = Mesh()
    for offset in BUTTON_OFFSETS:
        m.add(button(BUTTON_X0 + offset, 0.009, 0.012, "button"))
    save_model(out_dir, path, "knopki.vkx", m)
    save_model(out_dir, path, "lamp_knopka.vkx", button(BUTTON_X0, 0.0095, 0.0135, "lit_button"))
    # The backlight over the instruments (loaded, not drawn) and the night
    # desk: a blue glow over the panel, drawn half transparent.
    for name in ("podsvetka", "pult_night"):
        m = Mesh()
        m.plane(on_panel(0.35, 2.7, 0.006), right, up, 1.5, 0.3, FULL)
        save_model(out_dir, path, name + ".vkx", m)
    for name, colour in (("podsvetka.bmp", (255, 240, 200)), ("pult_night.bmp", (90, 130, 255))):
        atlas = Atlas(64, 64, colour)
        batch.save(atlas.canvas(), data_path(out_dir, path + name))
    # The headlight's glow before its lamp on the front cab's roof edge,
    # facing ahead only: seen from the seat through the windscreen, its back
    # is culled, and it stands no pane of light over the line.
    m = Mesh()
    centre = (0.0, HALF_LENGTH + 0.2, HEADLIGHT_Z)
    m.plane(centre, (-1, 0, 0), (0, 0, 1), 0.9, 0.9, FULL)
    save_model(out_dir, path, "lights.vkx", m)


def kon_device(out_dir, batch, number):
    """The locomotive's own KON unit, a small case with its lamps on the
    desk left of the monitors, modelled in place with its own picture."""
    atlas = Atlas(128, 128, (70, 74, 80), swatch_rows=1)
    case = atlas.swatch((70, 74, 80))

    def face(c, x, y, w, h):
        c.fill(x, y, w, h, (40, 44, 50))
        c.text(x + w / 2, y + 4, 16, "КОН", (235, 230, 210), "c", True)
        for k, colour in enumerate(((80, 220, 90), (250, 210, 40), (230, 50, 40))):
            c.disc(x + 20 + 30 * k, y + h - 18, 8, colour)
    front = atlas.region(0, 32, 128, 96, face)
    m = Mesh()
    x0, x1, y0, y1 = -0.62, -0.42, 8.0, 8.12
    m.box(x0, y0, DESK_TOP_Z, x1, y1, DESK_TOP_Z + 0.1, case, skip=("-y",))
    m.plane(((x0 + x1) / 2, y0, DESK_TOP_Z + 0.05), (1, 0, 0), (0, 0, 1), x1 - x0, 0.1, front)
    save_model(out_dir, folder(number), "_kon.vkx", m)
    batch.save(atlas.canvas(), data_path(out_dir, folder(number) + "_kon.bmp"))


def monitor_screens(out_dir):
    """The monitors' screens: 4:3 panes on the panel, the texture the whole
    render texture (or the still picture), upright to the driver."""
    right, up = panel_axes()
    for name, x, z in MONITORS:
        m = Mesh()
        m.plane(on_panel(x, z, 0.005), right, up, MONITOR_W, MONITOR_H, FULL)
        save_model(out_dir, ASSET_FOLDER, name + ".vkx", m)


def generate(out_dir, batch):
    for number in NUMBERS:
        body(out_dir, batch, number)
        cab(out_dir, batch, number)
        uv = desk(out_dir, batch, number)
        windows(out_dir, number)
        desk_items(out_dir, batch, number, uv)
        kon_device(out_dir, batch, number)
        chs4_models.speedometer_and_valves(out_dir, batch, folder(number))
    monitor_screens(out_dir)
