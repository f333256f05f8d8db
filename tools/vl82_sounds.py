"""The VL82m's sounds in "Data\\sound\\vl82\\"; the rail joints and the brake
scrape it plays from "Data\\sound\\" are made with the M62's and the TEP70's
sounds.
"""

from assetkit import sound as s
from assetkit import sound_kit as kit
from assetkit.paths import data_path

OWN = "Data\\sound\\vl82\\"


def sounds():
    return {
        OWN + "ezda.wav": kit.running(400),
        OWN + "compr.wav": kit.compressor(401),
        OWN + "vent.wav": kit.fan(402, 160, 0.8),
        OWN + "vspom.wav": kit.auxiliary_compressor(403),
        OWN + "svistok.wav": kit.whistle(1150),
        OWN + "tifon.wav": kit.horn(300, 378),
        OWN + "trans.wav": kit.transformer_hum(50),
        OWN + "motor.wav": kit.traction_motor(404, 330),
        OWN + "gvoff.wav": kit.main_switch_off(405),
        OWN + "gvon.wav": kit.main_switch_on(406),
        OWN + "tumbler.wav": kit.switch_click(407),
    }


def generate(out_dir, batch):
    del batch  # no pictures
    for name, samples in sounds().items():
        s.save_wav(data_path(out_dir, name), samples)
