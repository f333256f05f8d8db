"""The shared cab and running-gear models every vehicle's drawing uses
(Data\\loc\\... and Data\\global\\...): the speedometer's needle, hands, pens
and drives, the cab signal and its lamps, the isolating cock, the
pantographs' parts, the wheelset and brake shoe, the vigilance button, the
wiper blade, the raindrop and the mirror; and the pictures they are drawn
with. The brake shoe and the wiper blade borrow the 2D plan's shoe picture
and the raindrop picture, both made by panel_pictures.py.

Poses follow assetkit.cab_kit: each part is built around the point its
drawing places it at.
"""

from assetkit import cab_kit, panel
from assetkit.atlas import Atlas
from assetkit.mesh import Mesh, compose, rotate_z, translate, wheelset
from assetkit.paths import data_path

import panel_pictures

LOC = "Data\\loc\\"


def save_model(out_dir, name, mesh, frames=()):
    mesh.save(data_path(out_dir, name), name.replace("\\", "/"), frames)


def speedometer_parts(out_dir):
    _, uv = cab_kit.speedometer_atlas(150)
    m = Mesh()  # the speed needle, turned about y from the dial's centre
    m.quad((-0.003, -0.026, -0.012), (0.003, -0.026, -0.012), (0.002, -0.026, 0.075), (-0.002, -0.026, 0.075),
           uv["black"])
    save_model(out_dir, LOC + "strelka_skor.vkx", m)
    m = Mesh()  # a clock hand
    m.quad((-0.002, -0.027, 0.0), (0.002, -0.027, 0.0), (0.001, -0.027, 0.02), (-0.001, -0.027, 0.02), uv["black"])
    save_model(out_dir, LOC + "strelka_skor_time.vkx", m)
    m = Mesh()  # a pen of the chart
    m.box(-0.002, -0.03, -0.002, 0.002, -0.02, 0.002, uv["red"])
    save_model(out_dir, LOC + "pisec1.vkx", m)
    m = Mesh()  # a mark of the chart
    m.box(-0.003, -0.03, -0.002, 0.003, -0.02, 0.002, uv["black"])
    save_model(out_dir, LOC + "pisec2.vkx", m)
    m = Mesh()  # the drive shaft's coupling and the shaft
    m.cylinder((0, 0, -0.02), "z", 0.02, 0.04, uv["brass"], segments=8)
    m.box(-0.015, -0.003, -0.02, 0.015, 0.003, 0.02, uv["black"])
    save_model(out_dir, LOC + "skor_privod1.vkx", m)
    m = Mesh()
    m.cylinder((0, 0, -0.2), "z", 0.008, 0.2, uv["steel"], segments=8)
    m.box(-0.012, -0.003, -0.01, 0.012, 0.003, 0.01, uv["black"])
    save_model(out_dir, LOC + "skor_privod2.vkx", m)


# The cab signal: lenses in a column, white at the bottom, green at the top.
SIGNAL_LENSES = [("b", 0.049), ("k", 0.091), ("kzh", 0.133), ("zh", 0.176), ("z", 0.219)]
# Its face is turned 47 degrees from the model's -y, towards its right, and
# passes through this point: the drawing puts the lamps' glows just in front
# of it, turned the same way.
SIGNAL_FACE = (0.024, -0.073)
SIGNAL_TURN = 47.0


def cab_signal(out_dir, batch):
    atlas, uv = cab_kit.cab_signal_atlas()
    # Built facing -y from the plane y = 0, then turned and moved onto the face.
    place = compose(rotate_z(SIGNAL_TURN), translate(SIGNAL_FACE[0], SIGNAL_FACE[1], 0.0))
    body = Mesh()
    body.box(-0.03, 0.0, 0.0, 0.03, 0.06, 0.27, uv["case"])
    body.box(-0.035, -0.012, 0.25, 0.035, 0.0, 0.26, uv["case"])  # the hood over the lenses
    for _, z in SIGNAL_LENSES:
        body.plane((0.0, -0.0005, z), (1, 0, 0), (0, 0, 1), 0.03, 0.03, uv["lens_off"])
    save_model(out_dir, LOC + "ls.vkx", body.transformed(place))
    names = {"b": "ls_b", "k": "ls_k", "kzh": "ls_kzh", "zh": "ls_zh", "z": "ls_z"}
    for key, z in SIGNAL_LENSES:
        lamp = Mesh()
        lamp.round_face((0.0, -0.002, z), (1, 0, 0), (0, 0, 1), 0.016, uv[key], segments=12)
        if key == "kzh":  # the red-yellow lamp lights the red lens too
            lamp.round_face((0.0, -0.002, 0.091), (1, 0, 0), (0, 0, 1), 0.016, uv["k"], segments=12)
        save_model(out_dir, LOC + names[key] + ".vkx", lamp.transformed(place))
    batch.save(atlas.canvas(), data_path(out_dir, LOC + "ls.bmp"))


def isolating_cock(out_dir):
    _, uv = cab_kit.valve_atlas()
    m = Mesh()
    m.cylinder((0, 0, -0.012), "z", 0.012, 0.024, uv["brass"], segments=10)
    m.box(-0.004, -0.035, 0.01, 0.004, 0.0, 0.016, uv["knob"])
    save_model(out_dir, LOC + "raz_kran.vkx", m)


def pantograph(out_dir, batch, prefix, lever, half_span):
    """A two-lever-pair pantograph in parts: the base stands under 0, the
    levers turn about x from their own ends, the head rides on top."""
    atlas, uv = cab_kit.pantograph_atlas()
    base = Mesh()
    for sx in (-1, 1):
        for sy in (-1, 1):
            base.cylinder((sx * 0.55, sy * half_span, -0.25), "z", 0.05, 0.25, uv["insulator"], segments=8)
    base.box(-0.65, -half_span - 0.1, 0.0, 0.65, half_span + 0.1, 0.06, uv["frame"], skip=("-z",))
    base.box(-0.05, -half_span, 0.06, 0.05, half_span, 0.312, uv["frame"])
    save_model(out_dir, LOC + prefix + "_podstavka.vkx", base)
    head = Mesh()
    head.box(-0.95, -0.06, -0.02, 0.95, 0.06, 0.03, uv["copper"])
    head.box(-0.9, -0.25, -0.04, 0.9, -0.2, 0.0, uv["skid"])
    head.box(-0.9, 0.2, -0.04, 0.9, 0.25, 0.0, uv["skid"])
    save_model(out_dir, LOC + prefix + "_ski.vkx", head)
    for pair, direction in ((1, -1), (2, 1)):
        bottom = Mesh()
        for x in (-0.35, 0.35):
            bottom.beam((x, 0, 0), (x * 0.8, direction * lever, 0), 0.04, 0.04, uv["frame"])
        save_model(out_dir, LOC + "%s_lever%dbot.vkx" % (prefix, pair), bottom)
        top = Mesh()
        top.beam((0, 0, 0), (0, -direction * lever * 1.5, 0), 0.03, 0.03, uv["frame"])
        save_model(out_dir, LOC + "%s_lever%dtop.vkx" % (prefix, pair), top)
    batch.save(atlas.canvas(), data_path(out_dir, LOC + "2sls1.bmp"))


# The turning wheelsets and their shoes are placed by the point 0.3 m above
# the axle (the vehicles give that point's height over the rail), so the
# models hang their axle that far below their origin; the drawing turns the
# wheels about the axle there.
AXLE_BELOW_ORIGIN = 0.3


def hung_wheelset(radius, uv_wheel, uv_axle):
    return wheelset(1.52, radius, uv_wheel, uv_axle).transformed(translate(0, 0, -AXLE_BELOW_ORIGIN))


def running_gear(out_dir, batch):
    atlas = Atlas(64, 64, (60, 60, 60))
    wheel, axle = atlas.swatch((70, 70, 72)), atlas.swatch((140, 140, 140))
    save_model(out_dir, LOC + "kolpara_el.vkx", hung_wheelset(0.625, wheel, axle))
    batch.save(atlas.canvas(), data_path(out_dir, LOC + "kolpara_el.bmp"))
    # The shoe is textured with the brake shoe picture of the 2D plan
    # (panel_pictures.py), from the middle of its body.
    shoe = Mesh()
    low = -AXLE_BELOW_ORIGIN
    for x in (-0.83, 0.69):  # in front of both wheels, along the tread, level with the axle
        shoe.box(x, 0.62, low - 0.2, x + 0.14, 0.7, low + 0.2, panel_pictures.SHOE_BODY_UV)
    save_model(out_dir, LOC + "kolodka.vkx", shoe)
    diesel_wheelset(out_dir, batch)


# The diesels' and multiple units' wheelset (wheels of 1050 mm): one picture
# serves the 3D wheelset and the wheels on the 2D plans, which turn it. The
# 3D wheels take their colours from the picture's rim and web.
WHEEL_PICTURE = 128


def diesel_wheelset(out_dir, batch):
    def uv_at(x0, y0, x1, y1):
        s = WHEEL_PICTURE
        return (x0 / s, 1.0 - y1 / s, x1 / s, 1.0 - y0 / s)
    rim, web = uv_at(58, 4, 70, 10), uv_at(20, 60, 28, 68)
    save_model(out_dir, LOC + "kolpara_tepl.vkx", hung_wheelset(0.525, rim, web))
    batch.save(panel.wheel(), data_path(out_dir, LOC + "kolpara_tepl.bmp"))


def vigilance_button(out_dir, batch):
    atlas = Atlas(64, 64, (40, 40, 40))
    uv_body, uv_cap, uv_rim = atlas.swatch((40, 40, 40)), atlas.swatch((220, 30, 30)), atlas.swatch((220, 220, 220))
    m = Mesh()
    m.cylinder((0, 0, 0), "z", 0.035, 0.02, uv_body, segments=16)
    m.cylinder((0, 0, 0.02), "z", 0.026, 0.008, uv_rim, segments=16)
    # Frame 0 the cap up, frame 1 pressed into its rim.
    caps = []
    for top in (0.028, 0.02):
        cap = Mesh()
        cap.cylinder((0, 0, top), "z", 0.02, 0.012, uv_cap, segments=16)
        caps.append(cap)
    save_model(out_dir, LOC + "rb.vkx", m, caps)
    batch.save(atlas.canvas(), data_path(out_dir, LOC + "rb.bmp"))


def windscreen_parts(out_dir):
    # The arm along x from the pivot, turned about y by the wiper angle. It
    # is drawn with the raindrop picture, from the opaque patch in its
    # corners (panel_pictures.py).
    blade = Mesh()
    uv = panel_pictures.DROP_CORNER_UV
    blade.box(0.0, -0.01, -0.008, 1.0, 0.0, 0.008, uv)
    blade.box(0.55, -0.02, -0.012, 1.0, -0.01, 0.012, uv)
    save_model(out_dir, "Data\\global\\dvornik.vkx", blade)
    drop = Mesh()  # a drop on the glass (x, z), scaled by its size
    drop.round_face((0, -0.001, 0), (1, 0, 0), (0, 0, 1), 0.004, segments=8)
    save_model(out_dir, "Data\\global\\drop_on_glass.vkx", drop)
    mirror = Mesh()  # the glass faces back along the train
    mirror.plane((0, 0.0, 0), (1, 0, 0), (0, 0, 1), 0.22, 0.3)
    save_model(out_dir, LOC + "mirror.vkx", mirror)
    housing = Mesh()
    housing.box(-0.12, 0.0, -0.16, 0.12, 0.06, 0.16)
    housing.beam((0.12, 0.03, 0.0), (0.35, 0.03, -0.05), 0.03, 0.03)
    save_model(out_dir, LOC + "mirror_korp.vkx", housing)


def generate(out_dir, batch):
    speedometer_parts(out_dir)
    cab_signal(out_dir, batch)
    isolating_cock(out_dir)
    pantograph(out_dir, batch, "tp", 1.18, 0.61)
    pantograph(out_dir, batch, "l13u", 1.07, 0.5)
    running_gear(out_dir, batch)
    vigilance_button(out_dir, batch)
    windscreen_parts(out_dir)
