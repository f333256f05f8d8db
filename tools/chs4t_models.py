"""The ChS4t's models and cab textures in "data\\chs4t\\<LocNum>\\", for a
locomotive numbered below 396 (001) and one from 396 on (412): the ChS4's body
with its two pantographs under the ChS4t's number, the desk with the
controller, the rheostatic-brake handle, the reverser, the main switch's
dial, the packet switches, the needles, the tap indicator and the lamps, the
instrument backlight and the headlight glow; and the speedometer and brake
valves the shell draws. Model slots follow the loader
(vehicles/chs4t/loading.cpp).
"""

from dataclasses import replace

import chs4_models as chs4
from assetkit import body_kit
from assetkit.mesh import FULL, Mesh
from assetkit.paint import Canvas
from assetkit.paths import data_path

LOC_NUMS = ("001", "412")

# The ChS4's cab parts under the names the ChS4t loads them by; the ChS4's
# desk texture becomes the ChS4t's cab texture.
CAB_MODELS = {
    "cab_chs4_pult.vkx": ["cab_pult"],
    "cab_chs_kontroller.vkx": ["kontr", "kontr_reostat"],
    "cab_strelka_man.vkx": ["strelka_man"],
    "Cab_chs_paketnik.vkx": ["paketnik"],
    "Cab_chs_limb_gv.vkx": ["limb"],
    "Cab_chs_reversivka.vkx": ["reversivka"],
    "ukaz_ps.vkx": ["ukaz_ps"],
    "Cab_chs_strelka_amp.vkx": ["strelka_amp"],
    "lamp.vkx": ["lamp", "lamp_small"],
}
CAB_TEXTURES = {"cab_pult.tga": "cab.tga"}

# The ChS4 keeps a frame for each position of a few parts; the ChS4t's cab
# will turn them itself, so each is saved in one pose: the reverser upright
# (its neutral frame), the others in their first frame.
REST_FRAME = {"Cab_chs_reversivka.vkx": 1}


def folder_of(loc_num):
    return "data\\chs4t\\" + loc_num + "\\"


class RenamingBatch:
    """Passes the ChS4's cab textures on under the ChS4t's names."""

    def __init__(self, batch, out_dir, folders):
        self.batch = batch
        self.out_dir = out_dir
        self.folders = folders

    def save(self, canvas, path):
        name = path.replace("\\", "/").split("/")[-1]
        if name in CAB_TEXTURES:
            for folder in self.folders:
                self.batch.save(canvas, data_path(self.out_dir, folder + CAB_TEXTURES[name]))


def cab_parts(out_dir, batch, folders):
    def save_model(out_dir_, name, mesh, folder=None, frames=()):
        del folder
        if name not in CAB_MODELS:
            return
        if frames:
            mesh = Mesh().add(mesh).add(frames[REST_FRAME.get(name, 0)])
        for own in CAB_MODELS[name]:
            for target in folders:
                mesh.save(data_path(out_dir_, target + own + ".vkx"), "ChS4t " + own)
    saved = chs4.save_model
    chs4.save_model = save_model
    try:
        renaming = RenamingBatch(batch, out_dir, folders)
        uv = chs4.desk(out_dir, renaming)
        chs4.desk_items(out_dir, uv)
    finally:
        chs4.save_model = saved


def own_parts(out_dir, folders):
    def save(name, mesh):
        for folder in folders:
            mesh.save(data_path(out_dir, folder + name + ".vkx"), "ChS4t " + name)
    # The instrument backlight: a thin strip along the instrument panel.
    m = Mesh()
    m.plane((chs4.panel_x(chs4.GAUGE_Z) - 0.01, 0.4, chs4.GAUGE_Z + 0.08), (0, -1, 0), (0, 0, 1), 1.6, 0.04, FULL)
    save("night_prib1", m)
    # The headlight's glow: a disc ahead of the cab.
    m = Mesh()
    m.round_face((0, 9.8, 3.9), (1, 0, 0), (0, 0, 1), 0.5, FULL, segments=20)
    save("lights", m)


def generate(out_dir, batch):
    folders = [folder_of(n) for n in LOC_NUMS]
    for loc_num in LOC_NUMS:
        folder = folder_of(loc_num)
        body = replace(chs4.BODY, number="ЧС4Т-" + loc_num, short_name="ЧС4Т")
        body_kit.save(body, out_dir, batch, folder + "chs4t.vkx", folder + "kuzov.tga", "ChS4t chs4t.vkx")
        # The recording speedometer, the brake valves and the EPK, which the
        # shell's cab drawing loads from the locomotive's folder.
        chs4.speedometer_and_valves(out_dir, batch, folder)
    cab_parts(out_dir, batch, folders)
    own_parts(out_dir, folders)
