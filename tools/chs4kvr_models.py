"""The ChS4 KVR's models and cab textures in "data\\chs4kvr\\001\\": the
ChS4's body with its two pantographs (the KVR's number on the sides), its
cab and desk with the handles, packet switches, indicator discs, needles and
lamps, and what only the KVR's cab draws: the windows, the headlight glow,
the gauge backlight, the main switch's knife, the cocks and the shadows of
the two handles; and the speedometer and brake valves the shell draws. Model slots follow the loader (vehicles/chs4kvr/loading.cpp).
"""

from dataclasses import replace

import chs4_models as chs4
from assetkit import body_kit
from assetkit.mesh import FULL, Mesh
from assetkit.paint import Canvas
from assetkit.paths import data_path

FOLDER = "data\\chs4kvr\\001\\"

# The ChS4's cab parts under the names the KVR loads them by.
CAB_MODELS = {
    "cab_chs4_stenki.vkx": ["cab"],
    "cab_chs4_pult.vkx": ["pult"],
    "cab_chs_kontroller.vkx": ["kontroller"],
    "cab_strelka_man.vkx": ["strelka_man"],
    "Cab_chs_paketnik.vkx": [],
    "Cab_chs_limb_gv.vkx": [],
    "Cab_chs_reversivka.vkx": [],
    "ukaz_ps.vkx": ["ukaz_ps"],
    "Cab_chs_strelka_amp.vkx": ["strelka_amp1", "strelka_amp2"],
    "lamp.vkx": [],
    "podsvetka_rs.vkx": ["podsvetka_rs"],
    "Cab_chs_pss.vkx": ["pss"],
    "rs.vkx": [],
}
CAB_TEXTURES = {"cab_chs4_inside.bmp": "cab.bmp", "cab_pult.tga": "pult.bmp"}

BODY = replace(chs4.BODY, number="ЧС4КВР-001", short_name="ЧС4КВР")


class RenamingBatch:
    """Passes the ChS4's cab textures on under the KVR's names."""

    def __init__(self, batch, out_dir):
        self.batch = batch
        self.out_dir = out_dir

    def save(self, canvas, path):
        name = path.replace("\\", "/").split("/")[-1]
        if name in CAB_TEXTURES:
            self.batch.save(canvas, data_path(self.out_dir, FOLDER + CAB_TEXTURES[name]))


# The KVR's dials: the ChS4's desk with each dial graduated for the KVR's
# needle (turned by -a about x for a value whose angle is a, as the cab
# drawing turns it: vehicles/chs4kvr/cab_drawing.cpp), and the EPT ammeter
# at the left end. (y, radius, first angle, last angle, marks, label).
GAUGES = [
    (0.045, 0.055, -136.5, 33.5, ["0", "2", "4", "6", "8", "10"], "ГР"),
    (-0.1, 0.055, -138, 22.8, ["0", "1", "2", "3", "4", "5", "6"], "ТЦ"),
    (-0.244, 0.055, -138, 22.8, ["0", "1", "2", "3", "4", "5", "6"], "УР"),
    (-0.385, 0.055, -138, 22.8, ["0", "1", "2", "3", "4", "5", "6"], "ТМ"),
    (0.502, 0.042, -138, 175.6, ["0", "8", "16", "24", "32"], "ПС"),
    (0.297, 0.042, -118, 128, ["0", "500", "1000", "1500", "2000"], "I1"),
    (0.197, 0.042, -118, 128, ["0", "500", "1000", "1500", "2000"], "I6"),
    (0.598, 0.042, -116, 120, ["0", "10", "20", "30", "40"], "кВ"),
    (0.399, 0.042, -116, 122, ["0", "250", "500", "750", "1000"], "Uтд"),
    (0.756, 0.042, -116, 128, ["0", "25", "50", "75", "100"], "Iнагр"),
    (0.855, 0.042, -108.5, 106.5, ["-50", "0", "50"], "Iбат"),
    (1.049, 0.042, -120, 125, ["0", "25", "50", "75", "100"], "Uупр"),
    (0.953, 0.042, -120, 125, ["0", "25", "50", "75", "100"], "Uбат"),
    (1.15, 0.042, -121, 116, ["0", "5", "10", "15"], "ЭПТ"),
]

# The lamps of the instrument panel, each modelled in place (y on the lamp
# row), in the cab drawing's order.
LAMPS = [
    ("lamp_ept_s", -0.42), ("lamp_ept_p", -0.367), ("lamp_ept_t", -0.311), ("lamp_blok850", 0.73),
    ("lamp_zemlya", 0.78), ("lamp_buhgolc", 0.838), ("lamp_vent_td", 0.0), ("lamp_vent_vu", 0.155),
    ("lamp_vent_reak", 0.21), ("lamp_nasos", 0.265), ("lamp_zamedl_ps", 0.355), ("lamp_ps0", 0.412),
    ("lamp_ps_prom", 0.466), ("lamp_380", 1.035), ("lamp_vspom", 1.091), ("lamp_pesok", 1.145),
]
REST_FRAME = {}


def turned_parts(out_dir, uv):
    """The parts the KVR's cab turns about their own pivot, each modelled
    about the origin: the packet switch (pointer towards +x, forward), the
    reverser's lever (lying towards -x, the driver) and the indicator disc
    (its bar across, at -45 degrees of the ChS4's dial)."""
    def save(name, mesh):
        mesh.save(data_path(out_dir, FOLDER + name + ".vkx"), "ChS4 KVR " + name)
    m = Mesh()
    m.cylinder((0, 0, 0), "z", 0.03, 0.015, uv["panel"], segments=12)
    m.cylinder((0, 0, 0.015), "z", 0.018, 0.02, uv["knob"], segments=10)
    m.box(-0.01, -0.006, 0.035, 0.035, 0.006, 0.045, uv["knob"])
    m.box(0.02, -0.003, 0.045, 0.033, 0.003, 0.047, uv["white"])
    save("paketnik", m)
    m = Mesh()
    m.cylinder((0, 0, 0), "z", 0.03, 0.03, uv["knob"], segments=12)
    m.beam((0, 0, 0.03), (-0.12, 0, 0.04), 0.025, 0.02, uv["black"])
    m.box(-0.15, -0.02, 0.025, -0.11, 0.02, 0.06, uv["red"])
    save("reversivka", m)
    m = Mesh()
    m.cylinder((0, 0, 0), "z", 0.035, 0.012, uv["panel"], segments=16)
    m.round_face((0, 0, 0.013), (0, -1, 0), (1, 0, 0), 0.028, uv["white"], segments=16)
    m.beam((-0.0177, -0.0177, 0.0145), (0.0177, 0.0177, 0.0145), 0.006, 0.003, uv["red"])
    save("limb", m)
    for name, y in LAMPS:
        m = Mesh()
        m.plane((chs4.panel_x(chs4.LAMP_Z) - 0.004, y, chs4.LAMP_Z), chs4.PANEL_RIGHT, chs4.PANEL_UP, 0.03, 0.03,
                uv["lit"])
        save(name, m)


def cab_parts(out_dir, batch):
    def save_model(out_dir_, name, mesh, folder=None, frames=()):
        del folder
        if frames:
            mesh = Mesh().add(mesh).add(frames[REST_FRAME.get(name, 0)])
        for kvr in CAB_MODELS[name]:
            mesh.save(data_path(out_dir_, FOLDER + kvr + ".vkx"), "ChS4 KVR " + kvr)
    saved, saved_gauges = chs4.save_model, chs4.GAUGES
    chs4.save_model = save_model
    chs4.GAUGES = GAUGES
    try:
        renaming = RenamingBatch(batch, out_dir)
        chs4.walls(out_dir, renaming)
        uv = chs4.desk(out_dir, renaming)
        chs4.desk_items(out_dir, uv)
    finally:
        chs4.save_model, chs4.GAUGES = saved, saved_gauges
    turned_parts(out_dir, uv)


def own_parts(out_dir, batch):
    def save(name, mesh):
        mesh.save(data_path(out_dir, FOLDER + name + ".vkx"), "ChS4 KVR " + name)
    # The cab windows: two windscreens and the side windows, see-through.
    m = Mesh()
    for y0, y1 in chs4.SCREENS:
        m.plane((chs4.ROOM["front"] - 0.01, (y0 + y1) / 2, sum(chs4.SCREEN_Z) / 2), (0, -1, 0), (0, 0, 1),
                y1 - y0, chs4.SCREEN_Z[1] - chs4.SCREEN_Z[0], FULL)
    save("okna", m)
    # The headlight's glow: a disc ahead of the cab.
    m = Mesh()
    m.round_face((0, 9.8, 3.9), (1, 0, 0), (0, 0, 1), 0.5, FULL, segments=20)
    save("lights", m)
    # The gauge backlight: a thin strip along the instrument panel.
    m = Mesh()
    m.plane((chs4.panel_x(chs4.GAUGE_Z) - 0.01, 0.4, chs4.GAUGE_Z + 0.08), (0, -1, 0), (0, 0, 1), 1.6, 0.04, FULL)
    save("podsvetka", m)
    # The main switch's knife on the roof, turned about its hinge by the drawing.
    m = Mesh()
    m.beam((0, 0, 4.3), (0.9, 0, 4.3), 0.08, 0.05, FULL)
    m.cylinder((0, 0, 4.15), "z", 0.06, 0.15, FULL, segments=10)
    save("nozh_gv", m)
    # A cock: a short body and its lever.
    m = Mesh()
    m.cylinder((-0.05, 0, 0), "x", 0.025, 0.1, FULL, segments=10)
    m.beam((0, 0, 0.02), (0, 0, 0.12), 0.02, 0.01, FULL)
    save("kran", m)
    # The handles' shadows: flat shapes of the controller and the reverser.
    m = Mesh()
    m.plane((0.0, 0.08, 0.0), (1, 0, 0), (0, 1, 0), 0.05, 0.16, FULL)
    save("kontroller_shad", m)
    m = Mesh()
    m.plane((0.0, 0.06, 0.0), (1, 0, 0), (0, 1, 0), 0.04, 0.12, FULL)
    save("reversivka_shad", m)

    glass = Canvas(64, 64, (150, 180, 200))
    glass.fill(0, 0, 64, 8, (120, 150, 170))
    batch.save(glass, data_path(out_dir, FOLDER + "okna.tga"))
    light = Canvas(64, 64, (255, 220, 150))
    light.disc(32, 32, 24, (255, 245, 210))
    batch.save(light, data_path(out_dir, FOLDER + "podsvetka.bmp"))


def generate(out_dir, batch):
    body_kit.save(BODY, out_dir, batch, FOLDER + "kuzov.vkx", FOLDER + "kuzov.bmp", "ChS4 KVR kuzov.vkx")
    cab_parts(out_dir, batch)
    own_parts(out_dir, batch)
    # The recording speedometer, the brake valves and the EPK, which the
    # shell's cab drawing loads from the locomotive's folder.
    chs4.speedometer_and_valves(out_dir, batch, FOLDER)
